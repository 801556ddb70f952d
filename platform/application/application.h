#pragma once
// TApplication and the global Application: the program's widget set, its
// forms and its message loop. CreateForm creates a form and reads the
// description registered for its class; with RequireDerivedFormResource set,
// a form class without one is refused.
#include "platform/components/forms.h"
#include "platform/graphics/bitmap.h"
#include "platform/widgetset/widgetset.h"

#include <concepts>
#include <memory>
#include <vector>

namespace lcl {

// When true, CreateForm raises EResNotFound for a form class that has no description.
extern bool RequireDerivedFormResource;

// The program's icon: one picture in several sizes, made by the function that
// the program registers as its icon resource.
using IconResource = std::vector<std::unique_ptr<TBitmap>> (*)();
void RegisterIconResource(IconResource make);

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    ~TApplication() override;

    std::string_view ClassName() const override { return "TApplication"; }

    // Creates the widget set that the program chose, makes it current and
    // gives it the program's icon, if the program registered one.
    void Initialize();


    // Creates a form of class F owned by the application, reads its description
    // and sets `reference`; the first form created is the main form. On an error
    // nothing of the form is left and `reference` is null.
    template <std::derived_from<TCustomForm> F>
    void CreateForm(F*& reference) {
        reference = nullptr;
        auto form = std::make_unique<F>(this);
        LoadForm(*form);
        reference = form.release();
        if (!MainForm()) main_form_ = reference;
    }

    // The first form created, while it exists.
    TCustomForm* MainForm() const;

    // Shows the main form and runs the message loop until it is closed.
    void Run();

private:
    void LoadForm(TCustomForm& form);
    std::unique_ptr<TWidgetSet> widgetset_;
    TCustomForm* main_form_ = nullptr;
};

extern TApplication Application;

}  // namespace lcl
