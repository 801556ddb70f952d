// The form designer's view of the demonstration window: builds TForm1 in code
// with the values of its window, renders the barcode control as the designer
// shows it, and prints the description that the program compiles in:
//
//   build/debug/bin/ulvetrak-demo-designer > demo/unit1.lfm
#include "demo/unit1.h"
#include "platform/streaming/form_writer.h"

#include <iostream>

namespace {

using unit1::TForm1;

template <class T>
T* add(TForm1& form, const char* name, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return control;
}

void set_barcode(ulvetraku::Ulvetrak& u) {
    u.kind = ulvetraku::ul_code128;
    u.code_set = 'B';
    u.code = "ULVETRAK";
    u.base_size = 2;
    u.rotate = ulvetraku::deg90;
    u.margin_left = u.margin_right = 10;
    u.margin_top = u.margin_bottom = 2;
    u.display_ocr = true;
    u.ocr_margin_left = u.ocr_margin_right = 10;
    u.ocr_margin_top = u.ocr_margin_bottom = 2;
    u.add_check_degit = true;
    u.nw_ratio = 3;
    u.start_char = u.stop_char = 'a';
    u.draw_barcode();
}

}  // namespace

int main() {
    TForm1 form(nullptr);
    form.SetName("Form1");
    form.SetBounds(455, 271, 465, 463);
    form.SetCaption("Form1");
    form.SetClientWidth(465);
    form.SetClientHeight(463);
    form.SetPosition(lcl::poScreenCenter);

    auto* edit = add<lcl::TEdit>(form, "Edit1", 48, 32, 270, 23);
    edit->SetText("ULVETRAK");
    edit->SetTabOrder(1);
    set_barcode(*add<ulvetraku::Ulvetrak>(form, "Ulvetrak1", 40, 80, 120, 304));
    auto* button = add<lcl::TButton>(form, "Button1", 40, 408, 128, 40);
    button->SetCaption("表示");
    button->OnClick = form.MethodAddress("Button1Click");
    button->SetTabOrder(0);

    std::cout << lcl::WriteComponentRes(form);
}
