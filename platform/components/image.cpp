/*
 * Shows a picture in a graphic control: any change the picture reports repaints the control and,
 * with AutoSize, gives it the graphic's size. TImage publishes AutoSize, Picture and Visible on
 * top of TControl's properties.
 */
#include "platform/components/image.h"

#include "platform/classes/published.h"

namespace lcl {

TCustomImage::TCustomImage(TComponent* owner) : TGraphicControl(owner) {
    picture_.OnChange = [this] { PictureChanged(); };
    SetBounds(0, 0, 90, 90);
}

void TCustomImage::PictureChanged() {
    // An absent or empty graphic leaves the size as it is. Setting AutoSize alone never resizes;
    // only the next picture change does.
    if (auto_size_ && picture_.HasGraphic() && !picture_.Graphic()->Empty())
        SetBounds(Left(), Top(), picture_.Graphic()->Width(), picture_.Graphic()->Height());
    Invalidate();
}

const PropertyTable& TImage::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        stored_when(accessor<&TImage::AutoSize, &TImage::SetAutoSize>("AutoSize"),
                    [](const TPersistent& o) { return static_cast<const TImage&>(o).AutoSize(); }),
        object<static_cast<TPicture& (TCustomImage::*)()>(&TCustomImage::Picture)>("Picture"),
        stored_when(accessor<&TImage::Visible, &TImage::SetVisible>("Visible"),
                    [](const TPersistent& o) { return !static_cast<const TImage&>(o).Visible(); }),
    };
    static const PropertyTable table{&TControl::PublishedProperties(), properties};
    return table;
}

}  // namespace lcl
