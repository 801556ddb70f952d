#pragma once
// TButton and TEdit: a push button that raises OnClick when clicked, and a
// one-line edit box whose Text follows what the user types.
#include "platform/components/wincontrol.h"

namespace lcl {

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;

    std::string_view ClassName() const override { return "TButton"; }
    const PropertyTable& PublishedProperties() const override;

    const std::string& Caption() const { return GetText(); }
    void SetCaption(std::string caption) { SetTextBuf(std::move(caption)); }

    // Calls OnClick, as a click of the user does.
    void Click();
    TMethod OnClick;

protected:
    WidgetKind NativeKind() const override { return WidgetKind::Button; }
    void WidgetClicked() override { Click(); }
};

class TEdit : public TWinControl {
public:
    using TWinControl::TWinControl;

    std::string_view ClassName() const override { return "TEdit"; }
    const PropertyTable& PublishedProperties() const override;

    const std::string& Text() const { return GetText(); }
    void SetText(std::string text) { SetTextBuf(std::move(text)); }

protected:
    WidgetKind NativeKind() const override { return WidgetKind::Edit; }
    void WidgetTextEdited(const std::string& text) override { TextEditedByUser(text); }
};

}  // namespace lcl
