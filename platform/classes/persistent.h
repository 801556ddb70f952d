#pragma once
// TPersistent: the root of every class whose published properties can be
// listed, read and written by name (the basis of form-description streaming).
#include <string_view>

namespace lcl {

struct PropertyTable;
// The table of a class that publishes nothing.
extern const PropertyTable NoPublishedProperties;

class TPersistent {
public:
    virtual ~TPersistent() = default;
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;

    // The class's name as form descriptions spell it.
    virtual std::string_view ClassName() const = 0;
    // The published properties of the class, chained to those of its base.
    virtual const PropertyTable& PublishedProperties() const { return NoPublishedProperties; }
};

}  // namespace lcl
