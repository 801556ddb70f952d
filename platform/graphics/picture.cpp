#include "platform/graphics/picture.h"

#include "platform/classes/published.h"
#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/errors.h"

namespace lcl {

const PropertyTable& TPicture::PublishedProperties() const {
    static const PublishedProperty properties[] = {
        {"Data", PropertyKind::Binary, {},
         [](const TPersistent& o) -> PropertyValue { return static_cast<const TPicture&>(o).Data(); },
         [](TPersistent& o, const PropertyValue& v) { static_cast<TPicture&>(o).SetData(std::get<std::string>(v)); }},
    };
    static const PropertyTable table{nullptr, properties};
    return table;
}

void TPicture::Clear() {
    bitmap_.reset();
    Changed();
}

TBitmap& TPicture::Bitmap() {
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->OnChange = [this] { Changed(); };
    }
    return *bitmap_;
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

std::string TPicture::Data() const {
    if (!bitmap_) return {};
    const std::string_view name = bitmap_->ClassName();
    return char(name.size()) + std::string(name) + WriteBmp(*bitmap_);
}

void TPicture::SetData(std::string data) {
    if (data.empty()) {
        Clear();
        return;
    }
    const std::size_t name_length = std::uint8_t(data[0]);
    if (data.size() < 1 + name_length || data.compare(1, name_length, "TBitmap") != 0)
        throw EInvalidGraphic("picture data does not hold a TBitmap");
    TBitmap loaded;
    ReadBmp(std::string_view(data).substr(1 + name_length), loaded);
    Bitmap().Assign(loaded);
}

}  // namespace lcl
