/*
 * Manages a windowed control's children. Native widgets are made parent first and chained in tab
 * order, they are destroyed children first, and the layout pass walks the tree bottom-up.
 */
#include "platform/components/wincontrol.h"

#include "platform/classes/published.h"

#include <algorithm>

namespace lcl {

TWinControl::~TWinControl() {
    // The children outlive this part of the control when they are owned by a
    // component destroyed later (the form owns its controls); they forget it.
    for (TControl* child : controls_) {
        // Only the handles are destroyed and the back pointer cleared; the children themselves
        // stay alive for their owner to delete.
        child->DestroyHandle();
        child->parent_ = nullptr;
    }
}

const PropertyTable& TWinControl::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        stored_when(accessor<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder"),
                    [](const TPersistent& o) { return static_cast<const TWinControl&>(o).TabOrder() != -1; }),
    };
    static const PropertyTable table{&TControl::PublishedProperties(), properties};
    return table;
}

void TWinControl::HandleNeeded() {
    if (Widget()) return;
    TControl::HandleNeeded();
    std::vector<TWinControl*> windowed;
    for (TControl* child : controls_) {
        child->HandleNeeded();
        if (auto* w = dynamic_cast<TWinControl*>(child)) windowed.push_back(w);
    }
    // The stable sort keeps equal tab orders, such as everyone's default -1, in child order. Tab
    // orders 2, -1, 0 give the chain -1, 0, 2.
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < windowed.size(); ++i) windowed[i]->Widget()->FollowInTabOrder(*windowed[i - 1]->Widget());
}

void TWinControl::DestroyHandle() {
    for (TControl* child : controls_) child->DestroyHandle();
    TControl::DestroyHandle();
}

void TWinControl::LayoutPass() {
    // An invisible control skips its whole subtree. Windowed children check their own visibility
    // in their own pass.
    if (!Visible()) return;
    for (TControl* child : controls_) {
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->LayoutPass();
        else if (child->Visible())
            child->Resize();
    }
    Resize();
}

}  // namespace lcl
