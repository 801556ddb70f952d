#pragma once
// TControl: a component with bounds on a window. A change of size sends the
// Resize notification unless the control is being loaded; OnResize fires only
// when the size differs from that of the last notification.
#include "platform/controls/component.h"

namespace lcl {

class TControl : public TComponent {
public:
    using TComponent::TComponent;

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

    // The resize notification: fires OnResize when the size changed since the
    // last notification and the control is neither loading nor being destroyed.
    virtual void Resize();
    TNotifyEvent OnResize;

    // Asks the widget set to repaint the control.
    virtual void Invalidate() {}

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int last_resize_width_ = -1, last_resize_height_ = -1;
    bool visible_ = true;
};

// A control without a window of its own, painted on its parent.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    std::string_view ClassName() const override { return "TGraphicControl"; }
};

}  // namespace lcl
