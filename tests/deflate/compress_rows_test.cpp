// compress_rows read back by zlib's inflate, on image rows of many shapes,
// and its size on a barcode's rows against zlib's best compression.
#include "platform/deflate/compress_rows.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 source(seed);
    bytes data(size);
    for (unsigned char& byte : data) byte = (unsigned char)(source() & 0xFF);
    return data;
}

// Rows like those of a barcode image in 4-bit grey, 420 pixels wide: each
// row a filter byte 0 and 210 bytes of samples; white rows, 60 equal rows of
// bars, 10 rows of text whose glyphs are grey shapes, some printed twice, and
// white rows again.
constexpr std::size_t barcode_row_size = 211;

bytes barcode_rows() {
    std::mt19937 source(128);
    bytes white(barcode_row_size, 0xFF), bars(barcode_row_size, 0xFF);
    white[0] = bars[0] = 0;
    for (std::size_t at = 10; at < barcode_row_size - 10;) {  // bars and spaces 1 to 4 modules of 2 bytes
        const std::size_t width = 2 * (1 + source() % 4);
        for (std::size_t i = at; i < std::min(at + width, barcode_row_size - 10); ++i) bars[i] = 0x00;
        at += width + 2 * (1 + source() % 4);
    }
    const int glyph_rows = 10, glyph_width = 5, glyphs = 10;
    const int text[] = {8, 1, 3, 0, 0, 0, 1, 2, 3, 9, 0, 5, 4, 2};  // glyph of each place: 0 comes back
    std::vector<bytes> glyph(glyphs * glyph_rows, bytes(glyph_width));
    for (bytes& slice : glyph)
        for (unsigned char& byte : slice) byte = source() % 3 == 0 ? 0xFF : (unsigned char)(source() & 0xFF);
    bytes rows;
    const auto add = [&](const bytes& row, int times) {
        for (int i = 0; i < times; ++i) rows.insert(rows.end(), row.begin(), row.end());
    };
    add(white, 2);
    add(bars, 60);
    for (int y = 0; y < glyph_rows; ++y) {
        bytes row = white;
        for (std::size_t place = 0; place < std::size(text); ++place) {
            const bytes& slice = glyph[std::size_t(text[place] * glyph_rows + y)];
            std::copy(slice.begin(), slice.end(), row.begin() + 40 + std::ptrdiff_t(place) * (glyph_width + 4));
        }
        add(row, 1);
    }
    add(white, 8);
    return rows;
}

// A row of `size` bytes: runs of one value, `run` bytes long, each value
// different from the last.
bytes runs_of(std::size_t size, std::size_t run) {
    bytes row(size);
    for (std::size_t i = 0; i < size; ++i) row[i] = (unsigned char)(i / run * 37 + 1);
    return row;
}

bytes repeated(const bytes& row, std::size_t times) {
    bytes rows;
    for (std::size_t i = 0; i < times; ++i) rows.insert(rows.end(), row.begin(), row.end());
    return rows;
}

bytes inflated(const std::string& stream, std::size_t expected_size) {
    bytes out(expected_size + 1);  // room for one byte too many, to see it
    uLongf size = uLongf(out.size());
    const int result = uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(size);
    return out;
}

struct Case {
    const char* name;
    std::size_t row_size;
    std::function<bytes()> rows;
};

const Case cases[] = {
    {"barcode rows", barcode_row_size, barcode_rows},
    {"random bytes", 97, [] { return random_bytes(97 * 61, 1); }},
    {"random bytes over several blocks", 1000, [] { return random_bytes(1000 * 150, 2); }},
    {"all bytes equal", 64, [] { return bytes(64 * 100, 0x55); }},
    {"a single row", 300, [] { return random_bytes(300, 3); }},
    {"rows of one byte", 1, [] { return bytes{0, 0, 0, 7, 7, 0, 0, 0, 0, 9}; }},
    {"rows of two bytes", 2, [] { return bytes{0, 1, 0, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1}; }},
    {"rows wider than the window", 40000, [] { return repeated(random_bytes(40000, 4), 3); }},
    {"rows as wide as the window", 32768, [] { return repeated(runs_of(32768, 5), 4); }},
    {"100000 equal rows", 11, [] { return repeated(runs_of(11, 2), 100000); }},
    {"runs just over the longest copy", 1041, [] { return repeated(runs_of(1041, 259), 2); }},
    {"runs two over the longest copy", 781, [] { return repeated(runs_of(781, 260), 3); }},
    {"two equal rows as long as the longest copy and one more", 259, [] { return repeated(random_bytes(259, 5), 2); }},
    {"two equal rows as long as the longest copy and two more", 260, [] { return repeated(random_bytes(260, 6), 2); }},
    {"a run covering the last row, which differs from the row above", 4, [] { return bytes{'x', 'y', 'z', 0, 1, 0, 0, 0, 0, 0, 0, 0}; }},
    {"a repeat reaching into a different row", 40, [] {
         bytes rows = repeated(runs_of(40, 3), 3);
         rows.back() = 0;
         return rows;
     }},
};

TEST(CompressRows, InflatesToTheRows) {
    for (const Case& c : cases) {
        const bytes rows = c.rows();
        const std::string stream = lcl::deflate::compress_rows(rows.data(), c.row_size, rows.size() / c.row_size);
        EXPECT_EQ(inflated(stream, rows.size()), rows) << c.name;
    }
}

TEST(CompressRows, InflatesNoRowsToNothing) {
    const unsigned char none[1] = {};
    EXPECT_TRUE(inflated(lcl::deflate::compress_rows(none, 0, 0), 0).empty());
    EXPECT_TRUE(inflated(lcl::deflate::compress_rows(none, 5, 0), 0).empty());
}

TEST(CompressRows, KeepsABarcodeAboutAsSmallAsZlibAtItsBest) {
    const bytes rows = barcode_rows();
    uLongf zlib_size = compressBound(uLong(rows.size()));
    bytes zlib_stream(zlib_size);
    ASSERT_EQ(compress2(zlib_stream.data(), &zlib_size, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION), Z_OK);
    const std::string stream = lcl::deflate::compress_rows(rows.data(), barcode_row_size, rows.size() / barcode_row_size);
    EXPECT_LE(double(stream.size()), 1.15 * double(zlib_size));
}

}  // namespace
