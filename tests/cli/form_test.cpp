#include "tests/cli/cli_fixture.h"
#include "tests/support/bitmaps.h"
#include "tests/support/shell.h"
#include "demo/unit1.h"
#include "platform/streaming/form_convert.h"
#include "platform/streaming/form_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ulvetrak_cli {
namespace {

namespace fs = std::filesystem;

const std::string demo_description = DEMO_DESCRIPTION;

using cli_fixture::read_bmp;
using cli_fixture::read_file;
using cli_fixture::result;
using cli_fixture::ulvetrak;
using test_support::same_pixels;

// The picture the command writes for these arguments, read back from a BMP file.
std::unique_ptr<lcl::TBitmap> rendered(std::vector<std::string> args) {
    const fs::path path = fs::path(testing::TempDir()) / "ulvetrak-form.bmp";
    args.insert(args.end(), {"-o", path.string()});
    const result r = ulvetrak(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_bmp(path);
}

TEST(Form, RendersTheDemosControlAsTheDemoFirstShowsIt) {
    unit1::TForm1 form(nullptr);
    lcl::ReadComponentRes(read_file(demo_description), form);  // loading ends with the layout pass's render
    const auto stored = rendered({"--form", demo_description});
    EXPECT_TRUE(same_pixels(*stored, *form.Ulvetrak1->Picture().Graphic()));
    EXPECT_TRUE(same_pixels(*rendered({"--form", demo_description, "--component", "Ulvetrak1"}), *stored));
}

// The control's own lines, as a form holds them at any depth.
const std::string stored_control_lines =
    "    Width = 200\n    Height = 90\n    kind = ul_code39\n    code = 'FORMS'\n    base_size = 3\n    rotate = deg180\n";

// A form of classes and properties that are not ours around the control, with values of every kind.
const std::string crowded_form =
    "inherited MainForm: TMainForm\n"
    "  Caption = 'Gr'#246#223'e ' + 'x'\n  Scaled = 1.5E+002\n  Images = DM.Icons16\n"
    "  DesignSize = (\n    480\n    300)\n  Font.Style = [fsBold]\n"
    "  object Grid1: TDBGrid\n    Columns = <\n      item\n        Title.Caption = 'a'\n      end>\n  end\n"
    "  object TPanel [1]\n    Items.Strings = ('a' 'b')\n"
    "    inline Frame1: TFrame1\n      inherited Panel2: TPanel\n"
    "        object U1: Ulvetrak\n          Anchors = [akTop, akLeft]\n          BorderSpacing.Around = 4\n"
    "          OnClick = U1Click\n          Proportional = True\n" +
    stored_control_lines +
    "          object Child: TLabel\n          end\n        end\n      end\n    end\n  end\n"
    "  object Other: TImage\n    Picture.Data = {\n      0A544A706567496D616765FFD8\n    }\n  end\n"
    "end\n";

TEST(Form, FindsTheControlAnywhereAmongUnknownComponentsAndRendersItAsAlone) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-crowded";
    fs::create_directories(folder);
    const auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    const auto alone = rendered({"--form", file("alone.lfm", "object U1: Ulvetrak\n" + stored_control_lines + "end\n")});
    ASSERT_EQ(alone->Width(), 200);
    const std::string crowded = file("crowded.lfm", crowded_form);
    const std::string binary = file("crowded.bin", lcl::form_syntax::convert_form(crowded_form));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--form", crowded},
                                                 {"--form", crowded, "--component", "U1"},
                                                 {"--form", binary},
                                                 {"--form", binary, "--component", "U1"}}) {
        SCOPED_TRACE(args.back());
        EXPECT_TRUE(same_pixels(*rendered(args), *alone));
    }
}

TEST(Form, OptionsOverrideTheStoredValues) {
    const result pattern = ulvetrak({"--form", demo_description, "--pattern"});
    EXPECT_EQ(pattern.out, ulvetrak({"--code-set", "B", "--pattern"}).out);  // the stored code set, not the default
    EXPECT_NE(ulvetrak({"--form", demo_description, "--code-set", "C", "--pattern"}).out, pattern.out);
    const auto turned = rendered({"--form", demo_description, "--rotate", "0", "--width", "200"});
    EXPECT_EQ(turned->Width(), 200);
    EXPECT_EQ(turned->Height(), 304);
}

TEST(Form, ADescriptionThatCannotBeReadFailsWithTheReadersMessage) {
    const fs::path folder = fs::path(testing::TempDir()) / "ulvetrak-forms";
    fs::create_directories(folder);
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"--form", file("broken.lfm", "object U: Ulvetrak\n  base_size = 'two'\nend\n")}, "line 2"},
        {{"--form", file("unterminated.lfm", "object U: Ulvetrak\n  code = 'abc\nend\n")}, "line 2"},
        {{"--form", file("none.lfm", "object F: TForm\nend\n")}, "no Ulvetrak"},
        {{"--form", demo_description, "--component", "Edit1"}, "not an Ulvetrak"},
        {{"--form", demo_description, "--component", "Nothing"}, "'Nothing'"},
        {{"--form", (folder / "missing.lfm").string()}, "missing.lfm"},
        {{"--form", file("huge.lfm", std::string((16 << 20) + 1, ' '))}, "16777216"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--pattern");
        const result r = ulvetrak(args);
        EXPECT_EQ(r.status, 1) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_EQ(ulvetrak({"--component", "Ulvetrak1", "--pattern"}).status, 2);
}

// An endless input: a converter that reads all of it before its limit never
// ends (the timeout's status 124) or runs out of memory.
TEST(FormConv, StopsReadingStandardInputAtItsLimit) {
    const std::string said = test_support::output_of("cat /dev/zero | timeout 120 " + std::string(FORMCONV_PROGRAM) +
                                                     " - -o /dev/null 2>&1; echo \"status $?\"");
    EXPECT_EQ(said, "ulvetrak-formconv: standard input holds more than 16777216 bytes; form descriptions of more "
                    "than that are not read\nstatus 1\n");
}

}  // namespace
}  // namespace ulvetrak_cli
