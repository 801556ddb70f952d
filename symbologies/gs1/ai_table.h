#pragma once
// The GS1 application identifiers as the GS1 Barcode Syntax Dictionary gives
// them: for each AI (or range of AIs) whether its data has a predefined
// length, the components its data splits into with their character sets,
// lengths and content checks (linters), and the AIs it requires or excludes.
// The rows are made at build time from third_party/gs1/.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ulvetraku::gs1 {

// Numeric digits; GS1 character sets 82, 39 and 64 (base64url).
enum class character_set : std::uint8_t { numeric, cset82, cset39, cset64 };

// The content checks the dictionary names for a component.
enum class linter : std::uint8_t {
    none, csum, csumalpha, gcppos1, gcppos2, hasnondigit, hh, hhmi, hyphen, iban, importeridx, iso3166,
    iso3166999, iso3166alpha2, iso4217, iso5218, latitude, longitude, mediatype, mi, nonzero, nozeroprefix,
    packagetype, pcenc, pieceoftotal, posinseqslash, ss, winding, yesno, yymmd0, yymmdd, yyyymmdd, zero,
    couponcode, couponposoffer
};

// One part of an AI's data: `least` to `most` characters of one set, checked
// by up to three linters. Only the last component varies in length; optional
// components may be left off once the data ends.
struct component {
    character_set set;
    std::uint8_t least, most;
    bool optional;
    std::array<linter, 3> linters;
};

struct ai_entry {
    std::string_view first, last;  // the AIs from first to last, of equal length
    bool predefined_length;        // no FNC1 separator follows its data
    std::uint8_t component_count;
    std::array<component, 5> components;
    // "req" groups, separated by spaces, each to be met: one of its
    // comma-separated alternatives, each AIs joined by '+', 'n' any digit.
    std::string_view requires_ais;
    std::string_view excludes;  // AIs or patterns ('n' any digit), comma-separated
    std::string_view title;

    std::span<const component> parts() const { return {components.data(), component_count}; }
};

// Every row, in the AIs' lexical order.
std::span<const ai_entry> ai_entries();

// The row of an AI (2 to 4 digits); none for an AI the dictionary lacks.
const ai_entry* find_ai(std::string_view ai);

}  // namespace ulvetraku::gs1
