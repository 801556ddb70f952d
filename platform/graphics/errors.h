#pragma once
// Exceptions raised by the graphics layer.
#include <stdexcept>

namespace lcl {

// A bitmap larger than the platform allows: raised before anything is allocated.
class EOutOfResources : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Image data that cannot be read or written (a broken file, an empty picture).
class EInvalidGraphic : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace lcl
