#pragma once
// TControl: a component with bounds on a window. A change of size sends the
// Resize notification unless the control is being loaded; OnResize fires only
// when the size differs from that of the last notification. Once its window is
// shown, a control has a native widget that follows its bounds and text.
#include "platform/components/component.h"
#include "platform/widgetset/widgetset.h"

#include <memory>

namespace lcl {

class TWinControl;

class TControl : public TComponent, protected WidgetClient {
public:
    using TComponent::TComponent;
    ~TControl() override;

    std::string_view ClassName() const override { return "TControl"; }
    const PropertyTable& PublishedProperties() const override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    // Negative sizes are taken as 0.
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The windowed control the control sits on; null for none.
    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    // The resize notification: fires OnResize when the size changed since the
    // last notification and the control is neither loading nor being destroyed.
    virtual void Resize();
    TNotifyEvent OnResize;

    // Asks the widget set to repaint the control.
    virtual void Invalidate();

    // The native widget; null until the control's window is shown.
    NativeWidget* Widget() const { return widget_.get(); }
    // Creates the native widget (inside the parent's) if there is none yet.
    virtual void HandleNeeded();
    // Destroys the native widget, if any.
    virtual void DestroyHandle();

protected:
    // The text a control shows: a window's title, a button's caption, an edit box's text.
    const std::string& GetText() const { return text_; }
    void SetTextBuf(std::string text);
    // Takes a text that the user typed into the native widget, without echoing it back.
    void TextEditedByUser(const std::string& text) { text_ = text; }
    // The native widget a control of this class gets.
    virtual WidgetKind NativeKind() const { return WidgetKind::Panel; }

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int last_resize_width_ = -1, last_resize_height_ = -1;
    bool visible_ = true;
    std::string text_;
    TWinControl* parent_ = nullptr;
    std::unique_ptr<NativeWidget> widget_;
    friend class TWinControl;
};

// A control without a window of its own, painted on its parent.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    std::string_view ClassName() const override { return "TGraphicControl"; }
};

}  // namespace lcl
