#include "platform/streaming/form_tree.h"

namespace lcl::form_syntax {

std::string_view describe(value_kind kind) {
    switch (kind) {
        case value_kind::integer: return "an integer";
        case value_kind::floating: return "a floating-point number";
        case value_kind::string: return "a string";
        case value_kind::identifier: return "an identifier";
        case value_kind::set: return "a set";
        case value_kind::list: return "a list";
        case value_kind::collection: return "a collection";
        case value_kind::binary: return "binary data";
    }
    return "a value";
}

}  // namespace lcl::form_syntax
