// The notes on the whole dots --x-dim and --bar-height give at --dpi, and the
// GS1 symbol size tables' warnings at the edges of their ranges.
#include "tests/cli/cli_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace ulvetrak_cli {
namespace {

using cli_fixture::result;
using cli_fixture::ulvetrak;

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A temporary name of this process's own: other runs of these tests may share the folder.
std::string temporary(const std::string& name) {
    return testing::TempDir() + "ulvetrak-" + std::to_string(getpid()) + "-" + name;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(XDimensionNote, GivesTheWholeDotsAndTheMagnificationOfKindsWithANominalSize) {
    struct Case {
        std::vector<std::string> args;
        std::string note;
    };
    const Case cases[] = {
        {{"--kind", "ean13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "203"},
         "--x-dim: 0.330 mm asked, modules of 3 dots at 203 dpi: X-dimension 0.375 mm (114%)"},
        {{"--kind", "ean13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "300"},
         "--x-dim: 0.330 mm asked, modules of 4 dots at 300 dpi: X-dimension 0.339 mm (103%)"},
        {{"--kind", "ean13", "--code", "490123456789", "--x-dim", "0.33mm", "--dpi", "600"},
         "--x-dim: 0.330 mm asked, modules of 8 dots at 600 dpi: X-dimension 0.339 mm (103%)"},
        {{"--kind", "upca", "--code", "01234567890", "--x-dim", "13mil", "--dpi", "203"},
         "--x-dim: 0.330 mm asked, modules of 3 dots at 203 dpi: X-dimension 0.375 mm (114%)"},
        {{"--kind", "ean8", "--code", "9638507", "--x-dim", "0.264mm", "--dpi", "203"},
         "--x-dim: 0.264 mm asked, modules of 2 dots at 203 dpi: X-dimension 0.250 mm (76%)"},
        {{"--kind", "upce", "--code", "0123456", "--x-dim", "2", "--dpi", "203"},
         "--x-dim: modules of 2 dots at 203 dpi: X-dimension 0.250 mm (76%)"},
        {{"--kind", "itf14", "--code", "1540014128876", "--x-dim", "1.016mm", "--dpi", "300"},
         "--x-dim: 1.016 mm asked, modules of 12 dots at 300 dpi: X-dimension 1.016 mm (100%)"},
        {{"--kind", "code128", "--code", "abc", "--x-dim", "0.5mm", "--dpi", "300"},
         "--x-dim: 0.500 mm asked, modules of 6 dots at 300 dpi: X-dimension 0.508 mm"},
        {{"--gs1", "--code", "(01)09506000134352", "--x-dim", "0.5mm", "--dpi", "300"},
         "--x-dim: 0.500 mm asked, modules of 6 dots at 300 dpi: X-dimension 0.508 mm"},
        {{"--kind", "qr", "--code", "abc", "--x-dim", "0.5mm", "--dpi", "600"},
         "--x-dim: 0.500 mm asked, modules of 12 dots at 600 dpi: X-dimension 0.508 mm"},
        {{"--kind", "ean13", "--code", "490123456789", "--bar-height", "22.85mm", "--dpi", "203"},
         "--bar-height: 22.85 mm asked, bars of 183 dots at 203 dpi: 22.90 mm"},
    };
    for (const Case& c : cases) {
        const result r = ulvetrak(joined(c.args, {"--check-only"}));
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "ulvetrak: " + c.note) << r.err;
        EXPECT_EQ(ulvetrak(joined(c.args, {"--check-only", "--quiet"})).err, "");
    }
    // A kind of a stored control: the demonstration's Code 128 has no nominal size.
    const result stored = ulvetrak({"--form", DEMO_DESCRIPTION, "--x-dim", "0.33mm", "--dpi", "203", "--check-only"});
    EXPECT_NE(stored.err.find("X-dimension 0.375 mm\n"), std::string::npos) << stored.err;
}

TEST(XDimensionNote, ComesOnceForABatch) {
    const std::string lines = temporary("notes.txt");
    std::ofstream(lines) << "490123456789\n490123456788\n490123456787\n";
    const std::string folder = temporary("notes/");
    std::filesystem::create_directories(folder);
    for (const std::vector<std::string>& out : {std::vector<std::string>{"-o", folder + "%d.png"},
                                                {"-o", folder + "all.pdf"}, {"--pattern"}}) {
        const result r = ulvetrak(joined({"--kind", "ean13", "--batch", lines, "--x-dim", "0.33mm", "--dpi", "203",
                                          "--quiet-zones", "--bar-height", "26mm"},
                                         out));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(occurrences(r.err, "X-dimension 0.375 mm (114%)"), 1u) << r.err;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove(lines);
}

// The warnings --check-only lists that name a GS1 table; empty when there are none.
std::string table_warnings(const std::vector<std::string>& args) {
    const result r = ulvetrak(joined(args, {"--check-only"}));
    std::string found;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("GS1 symbol size table") != std::string::npos) found += line + "\n";
    return found;
}

TEST(Gs1SizeWarnings, XDimensionAtTheEdgesOfTheTablesRanges) {
    // At 2540 dpi a dot is 0.01 mm.
    struct Case {
        std::vector<std::string> kind;
        int dots;
        std::string warning;  // empty: none about the X-dimension
    };
    const std::vector<std::string> ean13{"--kind", "ean13", "--code", "490123456789"};
    const std::vector<std::string> gs1_128{"--kind", "gs1-128", "--code", "(01)09506000134352"};
    const std::vector<std::string> itf14{"--kind", "itf14", "--code", "1540014128876"};
    const std::vector<std::string> gs1_qr{"--kind", "qr", "--gs1", "--code", "(01)09506000134352"};
    const std::vector<std::string> gs1_dm{"--kind", "dm", "--gs1", "--code", "(01)09506000134352"};
    const std::string table_1 = "GS1 symbol size table 1 (general retail POS)";
    const std::string table_2 = "GS1 symbol size table 2 (general distribution)";
    const Case cases[] = {
        {ean13, 26, "EAN-13: X-dimension 0.260 mm (26 dots at 2540 dpi) is under the least that " + table_1 +
                        " allows (0.264 mm to 0.660 mm); make the modules 27 to 66 dots at 2540 dpi"},
        {ean13, 27, ""},
        {ean13, 66, ""},
        {ean13, 67, "EAN-13: X-dimension 0.670 mm (67 dots at 2540 dpi) is over the most that " + table_1},
        {gs1_128, 49, "GS1-128: X-dimension 0.490 mm (49 dots at 2540 dpi) is under the least that " + table_2 +
                          " allows (0.495 mm to 1.016 mm); make the modules 50 to 101 dots at 2540 dpi"},
        {gs1_128, 50, ""},
        {gs1_128, 101, ""},
        {gs1_128, 102, "GS1-128: X-dimension 1.020 mm (102 dots at 2540 dpi) is over the most that " + table_2},
        {itf14, 49, "ITF-14: X-dimension 0.490 mm (49 dots at 2540 dpi) is under the least that " + table_2},
        {itf14, 101, ""},
        {gs1_qr, 39, "QR Code: X-dimension 0.390 mm (39 dots at 2540 dpi) is under the least that " + table_1},
        {gs1_qr, 99, ""},
        {gs1_dm, 40, ""},
        {gs1_dm, 100, "Data Matrix: X-dimension 1.000 mm (100 dots at 2540 dpi) is over the most that " + table_1},
    };
    for (const Case& c : cases) {
        const std::string found =
            table_warnings(joined(c.kind, {"--x-dim", std::to_string(c.dots), "--dpi", "2540"}));
        const bool about_x = found.find(": X-dimension") != std::string::npos;
        if (c.warning.empty())
            EXPECT_FALSE(about_x) << c.kind[1] << " " << c.dots << "\n" << found;
        else
            EXPECT_NE(found.find("warning: " + c.warning), std::string::npos) << c.kind[1] << " " << c.dots << "\n"
                                                                             << found;
    }
    // At 24 dpi a dot is 1.058 mm: no whole number of dots lies in GS1-128's range.
    EXPECT_NE(table_warnings(joined(gs1_128, {"--x-dim", "1", "--dpi", "24"})).find("no whole number of dots at 24 dpi"),
              std::string::npos);
}

TEST(Gs1SizeWarnings, BarHeightAndQuietZonesAtTheTablesLeast) {
    struct Case {
        std::vector<std::string> args;
        std::string warning;  // empty: no table warning at all
    };
    // At 2540 dpi and 33-dot modules (0.330 mm): EAN-13's bars at least 22.85 mm, quiet zones 11 and 7 modules.
    const std::vector<std::string> ean13{"--kind", "ean13", "--code", "490123456789", "--x-dim", "33", "--dpi", "2540"};
    // ITF-14 at 50-dot modules: bars at least 32 mm between its bearer bars of 5 modules.
    const std::vector<std::string> itf14{"--kind", "itf14", "--code", "1540014128876", "--x-dim", "50", "--dpi", "2540"};
    // GS1 QR Code at 40-dot modules: quiet zones of 4 modules on every side.
    const std::vector<std::string> qr{"--kind", "qr", "--gs1", "--code", "(01)09506000134352", "--x-dim", "40",
                                      "--dpi", "2540", "--margin-left", "160", "--margin-right", "160"};
    const Case cases[] = {
        {joined(ean13, {"--bar-height", "2285", "--margin-left", "363", "--margin-right", "231"}), ""},
        {joined(ean13, {"--bar-height", "2285", "--margin-left", "363", "--margin-right", "231", "--no-ocr"}), ""},
        {joined(ean13, {"--bar-height", "2284", "--margin-left", "363", "--margin-right", "231"}),
         "the bars are 22.84 mm high, under the 22.85 mm that GS1 symbol size table 1 (general retail POS) "
         "asks for at an X-dimension of 0.330 mm; make them at least 2285 dots high"},
        {joined(ean13, {"--bar-height", "2285", "--margin-left", "362", "--margin-right", "231"}),
         "the quiet zone left of the symbol is 362 dots (3.62 mm), narrower than the 11 modules (363 dots) that GS1 "
         "symbol size table 1 (general retail POS) asks for; widen the left margin by 1 dot"},
        {joined(ean13, {"--bar-height", "2285", "--margin-left", "363", "--margin-right", "230"}),
         "the quiet zone right of the symbol is 230 dots"},
        {joined(ean13, {"--bar-height", "2285", "--quiet-zones"}), ""},
        {joined(itf14, {"--bar-height", "3700"}), ""},
        {joined(itf14, {"--bar-height", "3699"}), "the bars are 31.99 mm high, under the 32.00 mm"},
        {joined(itf14, {"--bar-height", "3200", "--bearer", "none"}), ""},
        {joined(qr, {"--margin-top", "160", "--margin-bottom", "160"}), ""},
        {joined(qr, {"--margin-top", "159", "--margin-bottom", "160"}), "the quiet zone above the symbol is 159 dots"},
        {joined(qr, {"--margin-top", "160", "--margin-bottom", "159"}), "the quiet zone below the symbol is 159 dots"},
        {joined(qr, {"--margin-top", "160", "--margin-bottom", "160", "--margin-right", "159"}),
         "the quiet zone right of the symbol is 159 dots"},
    };
    for (const Case& c : cases) {
        const std::string found = table_warnings(c.args);
        if (c.warning.empty())
            EXPECT_EQ(found, "") << c.args.back();
        else
            EXPECT_NE(found.find(c.warning), std::string::npos) << c.args.back() << "\n" << found;
    }
}

TEST(Gs1SizeWarnings, OnlyForGs1DataOnPaper) {
    const std::vector<std::string> small{"--x-dim", "1", "--dpi", "300"};  // 0.085 mm, far under every table
    // Kinds that carry no GS1 data, and 2-D symbols without --gs1.
    for (const std::vector<std::string>& kind : {std::vector<std::string>{"--kind", "code128", "--code", "abc"},
                                                 {"--kind", "code39", "--code", "ABC"},
                                                 {"--kind", "qr", "--code", "abc"},
                                                 {"--kind", "dm", "--code", "abc"}})
        EXPECT_EQ(table_warnings(joined(kind, small)), "") << kind[1];
    // A picture for a screen: no resolution and no length on paper.
    const std::vector<std::string> ean13{"--kind", "ean13", "--code", "490123456789"};
    EXPECT_EQ(table_warnings(joined(ean13, {"--base-size", "1"})), "");
    // A length on paper is taken at 300 dpi.
    EXPECT_NE(table_warnings(joined(ean13, {"--x-dim", "0.2mm"})).find("X-dimension 0.169 mm"), std::string::npos);
    EXPECT_NE(table_warnings(joined(ean13, {"--bar-height", "10mm"})).find("the bars are 9.99 mm high"),
              std::string::npos);
    // The warnings are the symbol check's: written with the file, silenced by --quiet, listed by line in a batch.
    const result written = ulvetrak(joined(ean13, {"--x-dim", "0.2mm", "-o", "-"}));
    EXPECT_EQ(written.status, 0);
    EXPECT_NE(written.err.find("warning: EAN-13: X-dimension 0.169 mm"), std::string::npos) << written.err;
    EXPECT_EQ(ulvetrak(joined(ean13, {"--x-dim", "0.2mm", "--quiet", "-o", "-"})).err, "");
    const std::string lines = temporary("table-lines.txt");
    std::ofstream(lines) << "490123456789\n490123456788\n";
    const std::string folder = temporary("table-lines/");
    std::filesystem::create_directories(folder);
    const result batch = ulvetrak(joined(ean13, {"--batch", lines, "--x-dim", "0.2mm", "-o", folder + "%d.png"}));
    EXPECT_NE(batch.err.find("ulvetrak: line 2: warning: EAN-13: X-dimension 0.169 mm"), std::string::npos) << batch.err;
    EXPECT_NE(batch.err.find("2 files written, 0 lines refused, 2 lines with warnings"), std::string::npos) << batch.err;
    std::filesystem::remove_all(folder);
    std::filesystem::remove(lines);
}

}  // namespace
}  // namespace ulvetrak_cli
