#include "platform/components/control.h"

#include "platform/classes/published.h"
#include "platform/components/wincontrol.h"

#include <algorithm>

namespace lcl {

TControl::~TControl() { SetParent(nullptr); }

const PropertyTable& TControl::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        accessor<&TControl::Left, &TControl::SetLeft>("Left"),
        accessor<&TControl::Height, &TControl::SetHeight>("Height"),
        accessor<&TControl::Top, &TControl::SetTop>("Top"),
        accessor<&TControl::Width, &TControl::SetWidth>("Width"),
    };
    static const PropertyTable table{&TComponent::PublishedProperties(), properties};
    return table;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != width_ || height != height_;
    const bool moved = left != left_ || top != top_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_ && (resized || moved)) widget_->SetBounds(left_, top_, width_, height_);
    if (resized && !HasState(csLoading)) Resize();
    if (resized || moved) Invalidate();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    DestroyHandle();
    if (parent_) std::erase(parent_->controls_, this);
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
}

void TControl::Resize() {
    if (HasState(csLoading) || HasState(csDestroying)) return;
    if (width_ == last_resize_width_ && height_ == last_resize_height_) return;
    last_resize_width_ = width_;
    last_resize_height_ = height_;
    if (OnResize) OnResize(this);
}

void TControl::Invalidate() {
    if (widget_) widget_->Repaint();
}

void TControl::HandleNeeded() {
    if (widget_) return;
    if (parent_ && !parent_->Widget()) {
        parent_->HandleNeeded();  // creates the widgets of its controls, this one's among them
        if (widget_) return;
    }
    widget_ = WidgetSet().CreateWidget(NativeKind(), parent_ ? parent_->Widget() : nullptr, *this);
    widget_->SetBounds(left_, top_, width_, height_);
    widget_->SetText(text_);
}

void TControl::DestroyHandle() { widget_.reset(); }

void TControl::SetTextBuf(std::string text) {
    text_ = std::move(text);
    if (widget_) widget_->SetText(text_);
}

}  // namespace lcl
