// The demonstration window with the Qt widget set on Qt's offscreen platform.
#include "demo_fixture.h"

#include "demo/icon.h"
#include "platform/application/application.h"
#include "platform/graphics/canvas.h"
#include "platform/widgetset/qt6/qt_widgetset.h"
#include "tests/support/bitmaps.h"
#include "tests/support/decoders.h"
#include "tests/support/qt_images.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using unit1::TForm1;

// One Qt widget set for the whole program, on the offscreen platform.
class qt_environment : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        widgetset_ = std::make_unique<lcl::QtWidgetSet>();
        lcl::SetWidgetSet(widgetset_.get());
    }
    void TearDown() override {
        lcl::SetWidgetSet(nullptr);
        widgetset_.reset();
    }

private:
    std::unique_ptr<lcl::QtWidgetSet> widgetset_;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new qt_environment);

// Counts the paint events that a widget receives.
class paint_counter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

using test_support::bitmap_of;
using test_support::same_pixels;

class QtDemoWindow : public testing::Test {
protected:
    void SetUp() override {
        lcl::Application.CreateForm(form);
        form->Show();
        QApplication::processEvents();
    }
    void TearDown() override { delete form; }

    QWidget* qt(const lcl::TControl* control) const { return lcl::QtWidgetOf(*control->Widget()); }
    QLineEdit* edit() const { return qobject_cast<QLineEdit*>(qt(form->Edit1)); }
    QPushButton* button() const { return qobject_cast<QPushButton*>(qt(form->Button1)); }

    void type(const QString& text) {
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }
    void click() { QTest::mouseClick(button(), Qt::LeftButton); }
    std::unique_ptr<lcl::TBitmap> grab_control() const { return bitmap_of(qt(form->Ulvetrak1)->grab().toImage()); }

    TForm1* form = nullptr;
};

TEST_F(QtDemoWindow, PlacesTheWidgetsAsTheDescriptionSays) {
    struct Case {
        const lcl::TControl* control;
        QRect geometry;
    };
    const Case cases[] = {
        {form->Edit1, {48, 32, 270, 23}},
        {form->Ulvetrak1, {40, 80, 120, 304}},
        {form->Button1, {40, 408, 128, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qt(c.control)->geometry(), c.geometry);
        EXPECT_EQ(qt(c.control)->parentWidget(), qt(form));
        EXPECT_TRUE(qt(c.control)->isVisible());
    }
    QWidget* window = qt(form);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(465, 463));
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_EQ(edit()->text(), "ULVETRAK");
    EXPECT_EQ(button()->text(), QString::fromUtf8("表示"));
}

TEST_F(QtDemoWindow, ShowsTheControlsPicture) { EXPECT_TRUE(same_pixels(*grab_control(), *form->Ulvetrak1->Picture().Graphic())); }

TEST_F(QtDemoWindow, TypingChangesTheTextButNotThePicture) {
    const auto before = grab_control();
    type("abc");
    EXPECT_EQ(edit()->text(), "abc");
    EXPECT_EQ(form->Edit1->Text(), "abc");
    EXPECT_EQ(form->Ulvetrak1->code, "ULVETRAK");
    EXPECT_TRUE(same_pixels(*grab_control(), *before));
}

TEST_F(QtDemoWindow, ClickingRendersTheTypedTextAndRepaintsTheControl) {
    paint_counter counter;
    qt(form->Ulvetrak1)->installEventFilter(&counter);
    type("abc");
    click();
    EXPECT_EQ(form->Ulvetrak1->code, "abc");
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(same_pixels(*grab_control(), *form->Ulvetrak1->Picture().Graphic()));
}

TEST_F(QtDemoWindow, APictureChangeRepaintsTheControl) {
    paint_counter counter;
    qt(form->Ulvetrak1)->installEventFilter(&counter);
    lcl::TCanvas& canvas = form->Ulvetrak1->Picture().Bitmap().Canvas();
    canvas.Brush.Color = lcl::clBlack;
    canvas.FillRect(0, 0, 20, 30);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    const auto grabbed = grab_control();
    EXPECT_EQ(grabbed->pixel(19, 29), lcl::clBlack);
    EXPECT_TRUE(same_pixels(*grabbed, *form->Ulvetrak1->Picture().Graphic()));
}

// The handler's failure is shown in a message box while the loop runs on:
// the steps after it are events that the same loop delivers.
TEST_F(QtDemoWindow, AClickWhoseRenderFailsShowsAMessageBoxAndTheLoopGoesOn) {
    const std::string failure = demo_test::fail_every_render(*form->Ulvetrak1);
    ASSERT_FALSE(failure.empty());
    QString shown;
    bool went_on = false;
    QTimer::singleShot(0, [&] {
        type("abc");
        click();
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
            form->Ulvetrak1->SetBounds(40, 80, 120, 304);
            click();
            went_on = true;
            QApplication::quit();
        });
    });
    QApplication::exec();
    EXPECT_EQ(shown.toStdString(), failure);
    EXPECT_TRUE(went_on);
    EXPECT_EQ(form->Ulvetrak1->code, "abc");
    EXPECT_TRUE(same_pixels(*grab_control(), *form->Ulvetrak1->Picture().Graphic()));
}

TEST_F(QtDemoWindow, TheGrabbedControlDecodesToTheTypedText) {
    EXPECT_EQ(test_support::zbar_read(*test_support::with_border(*grab_control(), 10), "code128"), "ULVETRAK");
    for (const char* text : {"abc", "Qt 6", "0123456789"}) {
        type(text);
        click();
        EXPECT_EQ(test_support::zbar_read(*test_support::with_border(*grab_control(), 10), "code128"), text);
    }
}

}  // namespace

namespace {

TEST(QtDemoIcon, TheProgramsIconHoldsSixSizesOfBlackBarsOnWhite) {
    const auto images = unit1::ApplicationIcon();
    std::vector<const lcl::TBitmap*> views;
    std::vector<int> sizes;
    for (const auto& image : images) {
        ASSERT_EQ(image->Width(), image->Height());
        sizes.push_back(image->Width());
        EXPECT_EQ(image->pixel(0, 0), lcl::clWhite) << image->Width();
        EXPECT_EQ(image->pixel(image->Width() / 8, image->Height() / 2), lcl::clBlack) << image->Width();
        views.push_back(image.get());
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
    lcl::WidgetSet().SetIcon(views);
    EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 6);
}

}  // namespace
