#pragma once
// Unit1: the main window of the demonstration program, with an edit box, a
// button and one barcode control. Its description (unit1.lfm) is compiled
// into the program; pressing the button renders the edit box's text.
#include "control/ulvetraku.h"
#include "platform/components/forms.h"
#include "platform/components/stdctrls.h"

namespace unit1 {

class TForm1 : public lcl::TForm {
public:
    using lcl::TForm::TForm;

    std::string_view ClassName() const override { return "TForm1"; }
    std::span<const lcl::PublishedField> PublishedFields() const override;
    std::span<const lcl::PublishedMethod> PublishedMethods() const override;

    lcl::TButton* Button1 = nullptr;
    lcl::TEdit* Edit1 = nullptr;
    ulvetraku::Ulvetrak* Ulvetrak1 = nullptr;

    // Copies the edit box's text into the control's code and renders it.
    void Button1Click(lcl::TComponent* Sender);
};

extern TForm1* Form1;

}  // namespace unit1
