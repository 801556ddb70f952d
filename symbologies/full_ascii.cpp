/*
 * Rewrites each byte of a code as its Code 39 character pair from the full ASCII table and passes
 * the result to the Code 39 encoder with the caller's options.
 */
#include "symbologies/full_ascii.h"

#include "symbologies/wide_narrow.h"

namespace ulvetraku::encoders {

// The full ASCII table of Code 39: a row is 16 byte values (0-15, 16-31, ...),
// each the one or two Code 39 characters that carry it.
const std::array<std::string_view, 128> full_ascii_pairs{
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

std::string full_ascii_characters(std::string_view code) {
    std::string characters;
    // Each byte adds at most two characters, so one reservation suffices.
    characters.reserve(2 * code.size());
    for (const char c : code)
        if (static_cast<unsigned char>(c) < full_ascii_pairs.size()) characters += full_ascii_pairs[std::size_t(c)];
    return characters;
}

std::string encode_code39_full_ascii(std::string code, const symbol_options& options) {
    return encode_code39(full_ascii_characters(code), options);
}

}  // namespace ulvetraku::encoders
