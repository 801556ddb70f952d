#include "platform/components/forms.h"

#include "platform/classes/published.h"

namespace lcl {

const std::array<std::string_view, 9> position_names{
    "poDesigned",       "poDefault",          "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
    "poDesktopCenter",  "poMainFormCenter",   "poOwnerFormCenter", "poWorkAreaCenter"};

const PropertyTable& TCustomForm::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        accessor<&TCustomForm::Caption, &TCustomForm::SetCaption>("Caption"),
        accessor<&TCustomForm::ClientHeight, &TCustomForm::SetClientHeight>("ClientHeight"),
        accessor<&TCustomForm::ClientWidth, &TCustomForm::SetClientWidth>("ClientWidth"),
        accessor<&TCustomForm::Position, &TCustomForm::SetPosition>("Position", position_names),
    };
    static const PropertyTable table{&TWinControl::PublishedProperties(), properties};
    return table;
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    LayoutPass();
}

void TCustomForm::Show() {
    HandleNeeded();
    if (position_ == poScreenCenter) {
        const ScreenSize screen = WidgetSet().Screen();
        SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
    }
    Widget()->Show();
    showing_ = true;
}

}  // namespace lcl
