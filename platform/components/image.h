#pragma once
// TCustomImage and TImage: a graphic control that shows its Picture and is
// repainted whenever the picture reports a change. New images are 90 x 90.
#include "platform/components/control.h"
#include "platform/graphics/picture.h"

namespace lcl {

class TCustomImage : public TGraphicControl {
public:
    explicit TCustomImage(TComponent* owner);

    std::string_view ClassName() const override { return "TCustomImage"; }

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }

    // With AutoSize the control takes the size of every new picture.
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool auto_size) { auto_size_ = auto_size; }

protected:
    WidgetKind NativeKind() const override { return WidgetKind::Image; }
    const TBitmap* WidgetPicture() const override { return picture_.Graphic(); }

private:
    void PictureChanged();
    TPicture picture_;
    bool auto_size_ = false;
};

class TImage : public TCustomImage {
public:
    using TCustomImage::TCustomImage;
    std::string_view ClassName() const override { return "TImage"; }
    const PropertyTable& PublishedProperties() const override;
};

}  // namespace lcl
