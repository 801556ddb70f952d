#pragma once
// A zlib stream (RFC 1950) of image rows, compressed by a deflate encoder
// made for them: a row equal to the one above becomes copies of that row,
// the other rows a quick search for runs, the row above and repeats.
#include <cstddef>
#include <span>
#include <string>

namespace lcl::deflate {

// The complete zlib stream of the row_size * row_count bytes at data.
std::string compress_rows(const unsigned char* data, std::size_t row_size, std::size_t row_count);
// The same for rows of which the caller knows which differ from the row
// above: `changed_rows`, ascending, row 0 first; every other row equals the row above it.
std::string compress_rows(const unsigned char* data, std::size_t row_size, std::size_t row_count, std::span<const int> changed_rows);

}  // namespace lcl::deflate
