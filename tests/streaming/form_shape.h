#pragma once
// A compact text of a form tree's objects and values, with every kind and
// flag spelled out, so that tests compare what was read in one string.
#include "platform/streaming/form_tree.h"

#include <string>

namespace form_shape {

std::string of(const lcl::form_syntax::value& v);
std::string of(const lcl::form_syntax::object& o);

}  // namespace form_shape
