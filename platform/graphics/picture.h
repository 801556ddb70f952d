#pragma once
// TPicture: holds the graphic an image control shows (here always a bitmap)
// and reports every change of it to OnChange.
#include "platform/classes/persistent.h"
#include "platform/graphics/bitmap.h"

#include <functional>
#include <memory>
#include <string>

namespace lcl {

class TPicture : public TPersistent {
public:
    std::string_view ClassName() const override { return "TPicture"; }
    const PropertyTable& PublishedProperties() const override;

    // Drops and releases the graphic.
    void Clear();
    // The graphic as a bitmap; an empty picture is given a new empty bitmap first.
    TBitmap& Bitmap();
    bool HasGraphic() const { return bitmap_ != nullptr; }
    const TBitmap* Graphic() const { return bitmap_.get(); }

    // The stored form of the picture: the graphic's class name as a length byte
    // and its characters, then the graphic as a BMP file. Empty for an empty picture.
    std::string Data() const;
    void SetData(std::string data);

    std::function<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace lcl
