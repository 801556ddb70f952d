#include "platform/application/application.h"

#include "platform/streaming/form_resources.h"

#include <algorithm>

namespace lcl {

bool RequireDerivedFormResource = false;

TApplication Application;

namespace {
IconResource& icon_resource() {
    static IconResource make = nullptr;
    return make;
}
}  // namespace

void RegisterIconResource(IconResource make) { icon_resource() = make; }

TApplication::~TApplication() {
    // The forms' native widgets go before the widget set that made them.
    DestroyComponents();
    if (widgetset_) SetWidgetSet(nullptr);
}

void TApplication::Initialize() {
    if (widgetset_) return;
    widgetset_ = CreateWidgetSet();
    SetWidgetSet(widgetset_.get());
    if (!icon_resource()) return;
    const std::vector<std::unique_ptr<TBitmap>> icon = icon_resource()();
    std::vector<const TBitmap*> images;
    for (const auto& image : icon) images.push_back(image.get());
    widgetset_->SetIcon(images);  // the widget set keeps copies
}

void TApplication::LoadForm(TCustomForm& form) {
    if (!InitInheritedComponent(form) && RequireDerivedFormResource)
        throw EResNotFound("form resource " + std::string(form.ClassName()) + " not found: the class " +
                           std::string(form.ClassName()) + " has no form description");
}

TCustomForm* TApplication::MainForm() const {
    const auto& owned = Components();
    return std::find(owned.begin(), owned.end(), main_form_) == owned.end() ? nullptr : main_form_;
}

void TApplication::Run() {
    TCustomForm* main_form = MainForm();
    if (!main_form) return;
    main_form->Show();
    WidgetSet().RunLoop();
}

}  // namespace lcl
