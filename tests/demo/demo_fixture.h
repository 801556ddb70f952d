#pragma once
// What the demonstration window's barcode control goes through while the
// window is created: the class registry makes every Ulvetrak through a probe
// that watches the control's picture. A render is seen where it starts, when
// it clears the picture; a stored picture is seen when it arrives while the
// control is loading.
#include "demo/unit1.h"
#include "platform/graphics/errors.h"
#include "platform/streaming/class_registry.h"

#include <string>
#include <vector>

namespace demo_test {

struct picture_event {
    enum { stored_picture, render } what;
    bool loading;
    char code_set;
    ulvetraku::deg_kind rotate;
    int width, height;
    bool window_shown;
};

class probe {
public:
    probe() : replaced_(lcl::RegisterClass("Ulvetrak", &create)) { events().clear(); }
    ~probe() { lcl::RegisterClass("Ulvetrak", replaced_); }
    probe(const probe&) = delete;
    probe& operator=(const probe&) = delete;

    static std::vector<picture_event>& events() {
        static std::vector<picture_event> seen;
        return seen;
    }
    // The size of the picture that each control held when its constructor returned.
    static std::vector<std::pair<int, int>>& constructed() {
        static std::vector<std::pair<int, int>> sizes;
        return sizes;
    }
    static int renders() {
        int n = 0;
        for (const picture_event& e : events()) n += e.what == picture_event::render;
        return n;
    }

private:
    static lcl::TComponent* create(lcl::TComponent* owner) {
        auto* control = new ulvetraku::Ulvetrak(owner);
        const lcl::TBitmap* picture = control->Picture().Graphic();
        constructed().emplace_back(picture ? picture->Width() : 0, picture ? picture->Height() : 0);
        control->Picture().OnChange = [control, inherited = control->Picture().OnChange] {
            note(*control);
            inherited();
        };
        return control;
    }

    static void note(const ulvetraku::Ulvetrak& c) {
        const bool render = !c.Picture().HasGraphic();
        if (!render && !c.HasState(lcl::csLoading)) return;
        const auto* form = dynamic_cast<const lcl::TCustomForm*>(c.Owner());
        events().push_back({render ? picture_event::render : picture_event::stored_picture, c.HasState(lcl::csLoading),
                            c.code_set, c.rotate, c.Width(), c.Height(), form && form->Showing()});
    }

    lcl::ComponentFactory replaced_;
};

// Makes the control larger than a bitmap may be, so that every render of it
// fails; the message of that failure ("" if the render did not fail).
inline std::string fail_every_render(ulvetraku::Ulvetrak& control) {
    try {
        control.SetBounds(control.Left(), control.Top(), 10000, 10000);
    } catch (const lcl::EOutOfResources& e) {
        return e.what();
    }
    return {};
}

}  // namespace demo_test
