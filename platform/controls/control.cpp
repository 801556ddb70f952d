/*
 * Keeps a control's bounds and sends the resize notification. SetBounds decides whether to resize
 * and repaint, and Resize drops repeats of the last notified size.
 */
#include "platform/controls/control.h"

#include "platform/classes/published.h"

#include <algorithm>

namespace lcl {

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
    // The sizes are compared after clamping, so SetBounds(0, 0, -5, 10) on a 0 x 10 control counts
    // as no resize.
    const bool resized = width != width_ || height != height_;
    const bool moved = left != left_ || top != top_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized && !HasState(csLoading)) Resize();
    if (resized || moved) Invalidate();
}

void TControl::Resize() {
    if (HasState(csLoading) || HasState(csDestroying)) return;
    // The last notified size starts at -1 x -1, so the first call always fires. A size set during
    // loading is notified by the first call after loading.
    if (width_ == last_resize_width_ && height_ == last_resize_height_) return;
    last_resize_width_ = width_;
    last_resize_height_ = height_;
    if (OnResize) OnResize(this);
}

}  // namespace lcl
