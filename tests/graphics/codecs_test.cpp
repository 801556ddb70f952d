#include "platform/graphics/bmp_codec.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/errors.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/png_codec.h"
#include "tests/support/png_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lcl {
namespace {

void fill_distinct(TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.set_pixel(x, y, RGBToColor(x * 10, y * 20, (x + y) * 3));
}

void expect_same_pixels(const TBitmap& a, const TBitmap& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

TEST(Bmp, RoundTripsEveryPixelAt24And32Bits) {
    for (const int bits : {24, 32}) {
        for (const int width : {1, 3, 5, 8}) {  // row padding differs with the width
            TBitmap original, read;
            original.SetSize(width, 4);
            fill_distinct(original);
            ReadBmp(WriteBmp(original, bits), read);
            expect_same_pixels(original, read);
        }
    }
}

TEST(Bmp, ReadsBackBitmapsWithAnEmptySide) {
    // Rows of a bitmap 0 pixels wide take no bytes: a file of 0 x 5 pixels has no pixel data at all.
    struct Case {
        int width, height, bits;
    };
    const Case cases[] = {{0, 5, 24}, {0, 1, 32}, {5, 0, 24}, {0, 0, 32}};
    for (const Case& c : cases) {
        TBitmap original, read;
        original.SetSize(c.width, c.height);
        read.SetSize(1, 1);
        ReadBmp(WriteBmp(original, c.bits), read);
        EXPECT_EQ(read.Width(), c.width);
        EXPECT_EQ(read.Height(), c.height);
        TPicture picture, restored;
        picture.Bitmap().SetSize(c.width, c.height);
        restored.SetData(picture.Data());
        EXPECT_EQ(restored.Bitmap().Height(), c.height);
    }
}

TEST(Bmp, ReadsTopDownRows) {
    TBitmap original, read;
    original.SetSize(2, 3);
    fill_distinct(original);
    std::string file = WriteBmp(original);
    // Turn the bottom-up file into a top-down one: negative height, rows reversed.
    const std::size_t stride = 8, start = 54;
    std::string rows;
    for (int row = 2; row >= 0; --row) rows += file.substr(start + std::size_t(row) * stride, stride);
    file.replace(start, rows.size(), rows);
    const std::int32_t height = -3;
    file.replace(22, 4, std::string(reinterpret_cast<const char*>(&height), 4));
    ReadBmp(file, read);
    expect_same_pixels(original, read);
}

TEST(Bmp, RefusesWhatItCannotReadAndKeepsTheTarget) {
    TBitmap valid;
    valid.SetSize(4, 4);
    const std::string good = WriteBmp(valid);
    const auto with = [&](std::size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 30)},
        {"no signature", with(0, "XX")},
        {"8 bits per pixel", with(28, std::string("\x08\x00", 2))},
        {"compressed", with(30, std::string("\x01\x00\x00\x00", 4))},
        {"pixels cut short", good.substr(0, good.size() - 1)},
        {"huge width", with(18, std::string("\xff\xff\xff\x7f", 4))},
        {"negative width", with(18, std::string("\xff\xff\xff\xff", 4))},
        {"smallest height", with(22, std::string("\x00\x00\x00\x80", 4))},
        {"pixel offset past the end", with(10, std::string("\xff\xff\xff\x0f", 4))},
        {"header size past the end", with(14, std::string("\xff\xff\x00\x00", 4))},
    };
    for (const Case& c : cases) {
        TBitmap target;
        target.SetSize(1, 1);
        EXPECT_THROW(ReadBmp(c.file, target), std::runtime_error) << c.name;
        EXPECT_EQ(target.Width(), 1) << c.name;
    }
}

TEST(Png, WritesTheSmallestExactPixelFormat) {
    struct Case {
        const char* name;
        TColor odd_pixel;
        int bit_depth, colour_type;  // PNG colour types: 0 grey, 2 RGB, 4 grey and alpha, 6 RGB and alpha
    };
    const Case cases[] = {
        {"black and white", clBlack, 1, 0},
        {"grey of 2 bits", RGBToColor(170, 170, 170), 2, 0},
        {"grey of 4 bits, as text is drawn", RGBToColor(51, 51, 51), 4, 0},
        {"grey", RGBToColor(128, 128, 128), 8, 0},
        {"colour", RGBToColor(255, 0, 0), 8, 2},
        {"colour only in blue", RGBToColor(85, 85, 84), 8, 2},
        {"colour only in red", RGBToColor(254, 255, 255), 8, 2},
        {"grey partly transparent", with_opacity(RGBToColor(85, 85, 85), 128), 8, 4},
        {"colour transparent, a colour key", with_opacity(RGBToColor(255, 0, 0), 0), 8, 2},
        {"white transparent and opaque, no key", with_opacity(clWhite, 0), 8, 4},
        {"colour partly transparent", with_opacity(RGBToColor(255, 0, 0), 7), 8, 6},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(11, 2);  // rows of packed samples end in a partly used byte
        bitmap.Canvas().FillRect(0, 0, 11, 2);
        bitmap.set_pixel(10, 1, c.odd_pixel);
        const std::string png = WritePng(bitmap);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(png.at(24), c.bit_depth) << c.name;
        EXPECT_EQ(png.at(25), c.colour_type) << c.name;
    }
}

// The pixels of a PNG this writer makes (grey of 1 to 8 bits or RGB, no
// filters), read back with zlib.
void read_png(const std::string& png, TBitmap& bitmap) {
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    const int width = int(u32(16)), height = int(u32(20)), bits = png[24], rgb = png[25] == 2;
    std::string compressed;
    for (std::size_t at = 8; at < png.size(); at += 12 + u32(at))
        if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, u32(at));
    const std::size_t stride = rgb ? std::size_t(width) * 3 : (std::size_t(width) * std::size_t(bits) + 7) / 8;
    std::vector<unsigned char> data(std::size_t(height) * (stride + 1));
    uLongf size = uLongf(data.size());
    EXPECT_EQ(uncompress(data.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size())), Z_OK);
    EXPECT_EQ(size, data.size());
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data.data() + std::size_t(y) * (stride + 1);
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        for (int x = 0; x < width; ++x) {
            if (rgb) {
                bitmap.set_pixel(x, y, RGBToColor(row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]));
                continue;
            }
            const std::size_t bit = std::size_t(x) * std::size_t(bits);
            const unsigned sample = (row[1 + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            const auto level = std::uint8_t(sample * 255 / ((1u << bits) - 1));
            bitmap.set_pixel(x, y, RGBToColor(level, level, level));
        }
    }
}

// Bitmaps drawn as barcodes are (whole-row fills, columns, a few odd pixels)
// in each palette, at widths that end rows in part of a byte.
TEST(Png, ReadsBackAsTheBitmap) {
    struct Case {
        const char* name;
        std::vector<TColor> palette;
    };
    const std::vector<Case> cases = {
        {"black and white", {clBlack, clWhite}},
        {"grey of 2 bits", {clBlack, clWhite, RGBToColor(85, 85, 85), RGBToColor(170, 170, 170)}},
        {"grey of 4 bits", {clWhite, RGBToColor(17, 17, 17), RGBToColor(238, 238, 238)}},
        {"grey", {clBlack, RGBToColor(1, 1, 1), RGBToColor(128, 128, 128)}},
        {"colour", {clWhite, RGBToColor(255, 0, 0), RGBToColor(0, 0, 1)}},
    };
    std::mt19937 random(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            TBitmap bitmap;
            bitmap.SetSize(pick(1, 70), pick(1, 40));
            TCanvas& canvas = bitmap.Canvas();
            const auto colour = [&] { return c.palette[std::size_t(pick(0, int(c.palette.size()) - 1))]; };
            canvas.Brush.Color = colour();
            canvas.FillRect(0, 0, bitmap.Width(), bitmap.Height());
            for (int k = pick(0, 20); k > 0; --k) {
                canvas.Pen.Color = colour();
                const int x = pick(0, bitmap.Width() - 1);
                canvas.Line(x, pick(0, 2), x, bitmap.Height() - pick(0, 2));
            }
            for (int k = pick(0, 8); k > 0; --k) bitmap.set_pixel(pick(0, bitmap.Width() - 1), pick(0, bitmap.Height() - 1), colour());
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round) + ", " + std::to_string(bitmap.Width()) +
                         " x " + std::to_string(bitmap.Height()));
            TBitmap read;
            read_png(WritePng(bitmap), read);
            expect_same_pixels(read, bitmap);
        }
    }
}

TEST(Png, ReadsBackOpacityInGreyAndColour) {
    struct Case {
        const char* name;
        std::vector<TColor> palette;
    };
    const Case cases[] = {
        {"grey", {with_opacity(clBlack, 0), with_opacity(clBlack, 85), clBlack, clWhite}},
        {"colour", {with_opacity(RGBToColor(200, 10, 30), 0), with_opacity(RGBToColor(200, 10, 30), 254), clWhite}},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(13, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) bitmap.set_pixel(x, y, c.palette[std::size_t(x * 3 + y) % c.palette.size()]);
        expect_same_pixels(*test_support::read_png(WritePng(bitmap)), bitmap);
    }
}

TEST(Png, KeepsFullTransparencyOfOneColourAsAColourKey) {
    struct Case {
        const char* name;
        TColor opaque, transparent;
        int bit_depth, colour_type;
        std::string key;  // the tRNS chunk's data
    };
    const Case cases[] = {
        {"black bars on transparent white", clBlack, with_opacity(clWhite, 0), 1, 0, std::string("\0\1", 2)},
        {"grey levels", RGBToColor(85, 85, 85), with_opacity(RGBToColor(170, 170, 170), 0), 2, 0, std::string("\0\2", 2)},
        {"colour", RGBToColor(200, 10, 30), with_opacity(clWhite, 0), 8, 2, std::string("\0\xff\0\xff\0\xff", 6)},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(13, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) bitmap.set_pixel(x, y, (x + y) % 3 ? c.opaque : c.transparent);
        const std::string png = WritePng(bitmap);
        EXPECT_EQ(png.at(24), c.bit_depth) << c.name;
        EXPECT_EQ(png.at(25), c.colour_type) << c.name;
        const std::size_t at = png.find("tRNS");
        ASSERT_NE(at, std::string::npos) << c.name;
        EXPECT_EQ(png.substr(at + 4, c.key.size()), c.key) << c.name;
        expect_same_pixels(*test_support::read_png(png), bitmap);
    }
}

TEST(Png, CarriesAResolutionInAPhysChunkOnlyWhenGiven) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    EXPECT_EQ(WritePng(bitmap).find("pHYs"), std::string::npos);
    const std::string png = WritePng(bitmap, 600);
    const std::size_t at = png.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(png.substr(at + 4, 9), std::string("\x00\x00\x5c\x46\x00\x00\x5c\x46\x01", 9));  // 23622 per metre
    expect_same_pixels(*test_support::read_png(png), bitmap);
}

TEST(Png, RefusesAnEmptyBitmap) {
    TBitmap empty;
    empty.SetSize(0, 5);
    EXPECT_THROW(WritePng(empty), EInvalidGraphic);
}

TEST(Picture, DataRoundTripsTheBitmapAndRefusesOtherGraphics) {
    TPicture picture, restored;
    picture.Bitmap().SetSize(3, 2);
    fill_distinct(picture.Bitmap());
    restored.SetData(picture.Data());
    expect_same_pixels(picture.Bitmap(), restored.Bitmap());
    EXPECT_THROW(restored.SetData("\x08TPngFile"), EInvalidGraphic);
    EXPECT_THROW(restored.SetData("\x40TBitmap"), EInvalidGraphic);
}

TEST(Picture, ClearReleasesTheBitmapAndBitmapMakesAnEmptyOne) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.Bitmap().SetSize(2, 2);
    EXPECT_EQ(changes, 1);
    picture.Clear();
    EXPECT_FALSE(picture.HasGraphic());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(picture.Bitmap().Empty());
}

}  // namespace
}  // namespace lcl
