/*
 * Publishes the properties of TButton and TEdit on top of TWinControl's, and runs a button's
 * OnClick handler.
 */
#include "platform/components/stdctrls.h"

#include "platform/classes/published.h"

namespace lcl {

const PropertyTable& TButton::PublishedProperties() const {
    // OnClick is stored only when a handler is assigned, while Caption is always stored.
    static const PublishedProperty properties[] = {
        accessor<&TButton::Caption, &TButton::SetCaption>("Caption"),
        stored_when(field<&TButton::OnClick>("OnClick"),
                    [](const TPersistent& o) { return bool(static_cast<const TButton&>(o).OnClick); }),
    };
    static const PropertyTable table{&TWinControl::PublishedProperties(), properties};
    return table;
}

void TButton::Click() {
    // A click does nothing while OnClick is unassigned; otherwise its code gets its data and this
    // button as the sender.
    if (OnClick) OnClick.Code(*OnClick.Data, this);
}

const PropertyTable& TEdit::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        accessor<&TEdit::Text, &TEdit::SetText>("Text"),
    };
    static const PropertyTable table{&TWinControl::PublishedProperties(), properties};
    return table;
}

}  // namespace lcl
