#pragma once
// The text form format, read into a tree before any component is made, so
// that a description with a syntax error creates nothing:
//
//   inherited Form1: TForm1       object, inherited or inline; "object TPanel" unnamed; [n] child order
//     Caption = 'Form1'#10'x'     'quoted' parts ('' for a quote) and #nnn code points, + across lines
//     Scale = 1.5E+002            integers (decimal, $hex, 64-bit), floating-point numbers (suffix s, c, d)
//     Images = DM.Icons16         identifiers, True, False, nil, dotted references
//     Font.Style = [fsBold]       dotted names, [sets]
//     Items.Strings = ('a' 'b')   lists of any values, nested
//     Columns = <item Width = 5 end>   collections of items
//     Picture.Data = {0754...}    binary data in hexadecimal
//   end
#include "platform/streaming/form_tree.h"

#include <string_view>

namespace lcl::form_syntax {

// The one object that the description holds; raises EReadError naming line and column.
object parse(std::string_view description);

}  // namespace lcl::form_syntax
