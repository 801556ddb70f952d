#pragma once
// TWinControl: a control with a native window of its own that holds other
// controls (its children, in the order they were given this parent).
#include "platform/components/control.h"

#include <vector>

namespace lcl {

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    std::string_view ClassName() const override { return "TWinControl"; }
    const PropertyTable& PublishedProperties() const override;

    const std::vector<TControl*>& Controls() const { return controls_; }

    // Position in the keyboard focus order among the parent's windowed controls.
    int TabOrder() const { return tab_order_; }
    void SetTabOrder(int tab_order) { tab_order_ = tab_order; }

    // Creates the native widget, then those of the children, in tab order.
    void HandleNeeded() override;
    void DestroyHandle() override;

    // The layout pass: the resize notification to every visible control,
    // children before their parent.
    void LayoutPass();

private:
    std::vector<TControl*> controls_;
    int tab_order_ = -1;
    friend class TControl;
};

}  // namespace lcl
