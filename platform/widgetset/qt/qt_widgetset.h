#pragma once
// The Qt 6 Widgets widget set: windows are QWidgets, buttons QPushButtons,
// edit boxes QLineEdits, and image controls widgets that paint the control's
// picture. It creates the QApplication if the program has none.
#include "platform/widgetset/widgetset.h"

#include <memory>

class QApplication;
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

private:
    std::unique_ptr<QApplication> application_;
};

// The QWidget behind a native widget of the Qt widget set.
QWidget* QtWidgetOf(const NativeWidget& widget);

}  // namespace lcl
