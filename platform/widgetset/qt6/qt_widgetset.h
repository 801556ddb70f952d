#pragma once
// The Qt 6 Widgets widget set: windows are QWidgets, buttons QPushButtons,
// edit boxes QLineEdits, and image controls widgets that paint the control's
// picture. It creates the QApplication if the program has none, and shows
// an exception raised by an event handler in a message box.
#include "platform/widgetset/widgetset.h"

#include <memory>

#include <QPointer>

class QApplication;
class QMessageBox;
class QWidget;

namespace lcl {

class QtWidgetSet : public TWidgetSet {
public:
    QtWidgetSet();
    ~QtWidgetSet() override;

    std::unique_ptr<NativeWidget> CreateWidget(WidgetKind kind, NativeWidget* parent, WidgetClient& client) override;
    ScreenSize Screen() const override;
    // QApplication::exec: until the last window is closed.
    void RunLoop() override;
    // The images become the sizes of the application's window icon.
    void SetIcon(std::span<const TBitmap* const> images) override;
    // An application-modal message box that the call does not wait for.
    void ShowException(const std::string& message) override;

private:
    std::unique_ptr<QApplication> application_;
    QPointer<QMessageBox> exception_box_;
};

// The QWidget behind a native widget of the Qt widget set.
QWidget* QtWidgetOf(const NativeWidget& widget);

}  // namespace lcl
