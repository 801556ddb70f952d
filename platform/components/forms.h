#pragma once
// TCustomForm and TForm: a top-level window. After its description is loaded
// the form runs the layout pass; Show creates the native widgets and shows the
// window, centred on the screen for poScreenCenter.
#include "platform/components/wincontrol.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace lcl {

enum TPosition : std::int32_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
    poWorkAreaCenter
};
// Identifiers of the TPosition values by ordinal.
extern const std::array<std::string_view, 9> position_names;

class TCustomForm : public TWinControl {
public:
    using TWinControl::TWinControl;

    std::string_view ClassName() const override { return "TCustomForm"; }
    const PropertyTable& PublishedProperties() const override;

    const std::string& Caption() const { return GetText(); }
    void SetCaption(std::string caption) { SetTextBuf(std::move(caption)); }
    // The window has no frame of its own: the client area is the whole control.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // Ends loading for the form, then lays it out.
    void Loaded() override;
    void Show();
    bool Showing() const { return showing_; }

protected:
    WidgetKind NativeKind() const override { return WidgetKind::Window; }

private:
    TPosition position_ = poDesigned;
    bool showing_ = false;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    std::string_view ClassName() const override { return "TForm"; }
};

}  // namespace lcl
