#pragma once
// A zlib stream (RFC 1950) of image rows, compressed by a deflate encoder
// made for them: a row equal to the one above becomes copies of that row,
// the other rows a quick search for runs, the row above and repeats.
#include <cstddef>
#include <string>

namespace lcl {

// The complete zlib stream of the row_size * row_count bytes at data.
std::string CompressRows(const unsigned char* data, std::size_t row_size, std::size_t row_count);

}  // namespace lcl
