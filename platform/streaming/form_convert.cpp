/*
 * Chooses the reader by the first bytes: binary when is_binary_form matches, the text parser
 * otherwise. convert_form then writes the tree in the other format.
 */
#include "platform/streaming/form_convert.h"

#include "platform/streaming/form_binary_reader.h"
#include "platform/streaming/form_binary_writer.h"
#include "platform/streaming/form_syntax.h"
#include "platform/streaming/form_text_writer.h"

namespace lcl::form_syntax {

object read_form(std::string_view bytes) { return is_binary_form(bytes) ? read_binary(bytes) : parse(bytes); }

std::string convert_form(std::string_view bytes) {
    return is_binary_form(bytes) ? write_text(read_binary(bytes)) : write_binary(parse(bytes));
}

}  // namespace lcl::form_syntax
