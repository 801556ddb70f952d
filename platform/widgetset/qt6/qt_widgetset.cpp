#include "platform/widgetset/qt6/qt_widgetset.h"

#include "platform/graphics/bitmap.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace lcl {

namespace {

QString from_bytes(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QImage image_of(const TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.pixel(x, y);
            line[x] = qRgb(Red(c), Green(c), Blue(c));
        }
    }
    return image;
}

// An image control: paints the control's picture at its top left corner.
class picture_widget : public QWidget {
public:
    picture_widget(QWidget* parent, WidgetClient& client) : QWidget(parent), client_(client) {}

protected:
    void paintEvent(QPaintEvent*) override {
        DeliverEvent([this] {
            const TBitmap* picture = client_.WidgetPicture();
            if (!picture || picture->Empty()) return;
            QPainter(this).drawImage(0, 0, image_of(*picture));
        });
    }

private:
    WidgetClient& client_;
};

QWidget* new_widget(WidgetKind kind, QWidget* parent, WidgetClient& client) {
    switch (kind) {
        case WidgetKind::Button: {
            auto* button = new QPushButton(parent);
            QObject::connect(button, &QPushButton::clicked, button, [&client] { DeliverEvent([&client] { client.WidgetClicked(); }); });
            return button;
        }
        case WidgetKind::Edit: {
            auto* edit = new QLineEdit(parent);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [&client](const QString& text) {
                DeliverEvent([&client, &text] { client.WidgetTextEdited(text.toStdString()); });
            });
            return edit;
        }
        case WidgetKind::Image: return new picture_widget(parent, client);
        case WidgetKind::Window:
        case WidgetKind::Panel: break;
    }
    return new QWidget(parent);
}

class qt_widget : public NativeWidget {
public:
    qt_widget(WidgetKind kind, QWidget* widget) : kind_(kind), widget_(widget) {}
    // A child is gone already when Qt destroyed it with its parent.
    ~qt_widget() override { delete widget_.data(); }

    void SetBounds(int left, int top, int width, int height) override {
        if (widget_) widget_->setGeometry(left, top, width, height);
    }
    void SetText(const std::string& text) override {
        if (!widget_) return;
        if (kind_ == WidgetKind::Window) widget_->setWindowTitle(from_bytes(text));
        if (auto* button = qobject_cast<QPushButton*>(widget_.data())) button->setText(from_bytes(text));
        if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()); edit && edit->text() != from_bytes(text))
            edit->setText(from_bytes(text));
    }
    void Repaint() override {
        if (widget_) widget_->update();
    }
    void Show() override {
        if (widget_) widget_->show();
    }
    void FollowInTabOrder(NativeWidget& previous) override {
        QWidget* before = QtWidgetOf(previous);
        if (widget_ && before) QWidget::setTabOrder(before, widget_);
    }

    QWidget* widget() const { return widget_.data(); }

private:
    WidgetKind kind_;
    QPointer<QWidget> widget_;
};

// QApplication keeps references to these for its whole life.
int argument_count = 1;
char program_name[] = "ulvetrak";
char* arguments[] = {program_name, nullptr};

}  // namespace

QtWidgetSet::QtWidgetSet() {
    if (!QApplication::instance()) application_ = std::make_unique<QApplication>(argument_count, arguments);
}

QtWidgetSet::~QtWidgetSet() = default;

std::unique_ptr<NativeWidget> QtWidgetSet::CreateWidget(WidgetKind kind, NativeWidget* parent, WidgetClient& client) {
    QWidget* parent_widget = parent ? QtWidgetOf(*parent) : nullptr;
    return std::make_unique<qt_widget>(kind, new_widget(kind, parent_widget, client));
}

ScreenSize QtWidgetSet::Screen() const {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.width(), area.height()};
}

void QtWidgetSet::RunLoop() { QApplication::exec(); }

void QtWidgetSet::SetIcon(std::span<const TBitmap* const> images) {
    QIcon icon;
    for (const TBitmap* image : images) icon.addPixmap(QPixmap::fromImage(image_of(*image)));
    QApplication::setWindowIcon(icon);
}

// A message box that does not wait: the loop goes on while it shows, and a
// handler that fails again while it is open changes its text rather than
// open another.
void QtWidgetSet::ShowException(const std::string& message) {
    if (!exception_box_) {
        exception_box_ = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), QString(),
                                         QMessageBox::Ok);
        exception_box_->setAttribute(Qt::WA_DeleteOnClose);
        exception_box_->setWindowModality(Qt::ApplicationModal);
    }
    exception_box_->setText(from_bytes(message));
    exception_box_->show();
}

QWidget* QtWidgetOf(const NativeWidget& widget) { return static_cast<const qt_widget&>(widget).widget(); }

}  // namespace lcl
