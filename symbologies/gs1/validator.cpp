#include "symbologies/gs1/validator.h"

#include "symbologies/findings.h"
#include "symbologies/gs1/ai_table.h"
#include "symbologies/gs1/linters.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ulvetraku::gs1 {

namespace {

// By character set: the characters it holds, and how a message names it.
struct set_description {
    std::string_view name;
    bool (*holds)(char c);
};
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool in_cset82(char c) {
    return is_digit(c) || is_letter(c) || std::string_view("!\"%&'()*+,-./:;<=>?_").find(c) != std::string_view::npos;
}
constexpr bool in_cset39(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || c == '#' || c == '-' || c == '/'; }
constexpr bool in_cset64(char c) { return is_digit(c) || is_letter(c) || c == '-' || c == '_' || c == '='; }
constexpr set_description sets[] = {
    {"a digit", is_digit},
    {"in GS1 character set 82 (letters, digits and ! \" % & ' ( ) * + , - . / : ; < = > ? _)", in_cset82},
    {"in GS1 character set 39 (capital letters, digits and # - /)", in_cset39},
    {"in GS1 character set 64 (letters, digits, - and _, = at the end)", in_cset64},
};

// By byte, the sets that hold it: bit n for sets[n].
constexpr std::array<std::uint8_t, 256> sets_holding = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t c = 0; c < bits.size(); ++c)
        for (std::size_t n = 0; n < std::size(sets); ++n)
            if (sets[n].holds(char(c))) bits[c] = std::uint8_t(bits[c] | 1u << n);
    return bits;
}();

std::string ai_name(std::string_view ai) { return "(" + std::string(ai) + ")"; }

struct element_report {
    const element& e;
    std::vector<gs1_finding>& findings;
    void add(const std::string& text) const {
        findings.push_back({e.position, "AI " + ai_name(e.ai) + " at position " + std::to_string(e.position) + ": " + text});
    }
};

std::string characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// "14", "at most 20", "6 to 7"
std::string length_range(std::size_t least, std::size_t most) {
    if (least == most) return std::to_string(most);
    return least <= 1 ? "at most " + std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
}

bool length_fits(const ai_entry& row, const element_report& r) {
    std::size_t least = 0, most = 0;
    for (const component& part : row.parts()) {
        least += part.optional ? 0 : part.least;
        most += part.most;
    }
    const std::size_t size = r.e.data.size();
    if (size >= least && size <= most) return true;
    r.add(excerpt(r.e.data) + " is " + characters(size) + "; AI " + ai_name(r.e.ai) + " takes " +
          length_range(least, most));
    return false;
}

bool characters_fit(const component& part, std::string_view value, std::size_t offset, const element_report& r) {
    const std::size_t set = std::size_t(part.set);
    const unsigned bit = 1u << set;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!(sets_holding[std::uint8_t(value[i])] & bit) || (value[i] == '=' && value.find_first_not_of('=', i) != std::string_view::npos)) {
            r.add("character " + quoted_character(value[i]) + at_position(r.e.position_of(offset + i)) + " is not " +
                  std::string(sets[set].name));
            return false;
        }
    return true;
}

// Each component takes its prefix of the data: its set, then its linters.
void check_components(const ai_entry& row, const element_report& r) {
    const std::string_view data = r.e.data;
    std::size_t offset = 0;
    for (const component& part : row.parts()) {
        if (offset == data.size() && part.optional) break;
        const std::size_t size = part.least == part.most ? part.most : std::min<std::size_t>(data.size() - offset, part.most);
        if (data.size() - offset < size) {
            r.add("the part at position " + std::to_string(r.e.position_of(offset)) + " is " +
                  characters(data.size() - offset) + "; it takes " + std::to_string(size));
            return;
        }
        const std::string_view value = data.substr(offset, size);
        if (characters_fit(part, value, offset, r))
            for (const linter check : part.linters)
                if (auto problem = lint(check, value, r.e.position_of(offset))) {
                    r.add(*problem);
                    break;
                }
        offset += size;
    }
    if (offset < data.size())
        r.add("the characters from position " + std::to_string(r.e.position_of(offset)) + " are more than AI " +
              ai_name(r.e.ai) + " takes");
}

void check_element(const element& e, std::vector<gs1_finding>& findings) {
    const element_report r{e, findings};
    const ai_entry* row = e.row;
    if (!row)
        r.add("no such AI in the GS1 dictionary; check the AI's digits");
    else if (e.data.empty())
        r.add("the AI has no data; write its data after it");
    else if (length_fits(*row, r))
        check_components(*row, r);
}

// An AI pattern: digits, 'n' standing for any digit.
bool matches(std::string_view pattern, std::string_view ai) {
    if (pattern.size() != ai.size()) return false;
    for (std::size_t i = 0; i < ai.size(); ++i)
        if (pattern[i] != 'n' && pattern[i] != ai[i]) return false;
    return true;
}

template <class Visit>
void for_each_part(std::string_view list, char separator, Visit&& visit) {
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(separator, at), list.size());
        if (end > at) visit(list.substr(at, end - at));
        at = end + 1;
    }
}

bool present(std::span<const element> elements, std::string_view pattern) {
    return std::any_of(elements.begin(), elements.end(), [pattern](const element& e) { return matches(pattern, e.ai); });
}

// "(01), (02) or (8006)"; "(01) with (21) or (03) with (21)"
std::string alternatives_text(std::string_view group) {
    std::vector<std::string> alternatives;
    for_each_part(group, ',', [&](std::string_view alternative) {
        std::string joined;
        for_each_part(alternative, '+', [&](std::string_view ai) { joined += (joined.empty() ? "" : " with ") + ai_name(ai); });
        alternatives.push_back(std::move(joined));
    });
    std::string text;
    for (std::size_t i = 0; i < alternatives.size(); ++i)
        text += (i == 0 ? "" : i + 1 == alternatives.size() ? " or " : ", ") + alternatives[i];
    return text;
}

void check_requirements(std::span<const element> elements, const element& e, const ai_entry& row,
                        std::vector<gs1_finding>& findings) {
    for_each_part(row.requires_ais, ' ', [&](std::string_view group) {
        bool met = false;
        for_each_part(group, ',', [&](std::string_view alternative) {
            bool all = true;
            for_each_part(alternative, '+', [&](std::string_view ai) { all = all && present(elements, ai); });
            met = met || all;
        });
        if (!met) element_report{e, findings}.add("it needs AI " + alternatives_text(group) + " in the same symbol");
    });
}

bool excludes(const ai_entry* row, std::string_view ai) {
    bool found = false;
    if (row) for_each_part(row->excludes, ',', [&](std::string_view pattern) { found = found || matches(pattern, ai); });
    return found;
}

// A pair is named once, by its earlier AI, whichever of the two excludes the other.
void check_exclusions(std::span<const element> elements, std::vector<gs1_finding>& findings) {
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const element &a = elements[i], &b = elements[j];
            if (a.ai != b.ai && (excludes(a.row, b.ai) || excludes(b.row, a.ai)))
                element_report{a, findings}.add("it cannot go with AI " + ai_name(b.ai) + " at position " +
                                                std::to_string(b.position) + "; remove one of them");
        }
}

void check_repeats(std::span<const element> elements, const element& e, std::vector<gs1_finding>& findings) {
    for (const element& earlier : elements) {
        if (&earlier == &e) return;
        if (earlier.ai == e.ai && earlier.data != e.data) {
            element_report{e, findings}.add("AI " + ai_name(e.ai) + " at position " + std::to_string(earlier.position) +
                                            " has other data; an AI occurs with one value only");
            return;
        }
    }
}

void check_pairs(std::span<const element> elements, std::vector<gs1_finding>& findings) {
    for (const element& e : elements) {
        check_repeats(elements, e, findings);
        if (e.row) check_requirements(elements, e, *e.row, findings);
    }
    check_exclusions(elements, findings);
}

bool separator_after(const ai_entry* row) { return !row || !row->predefined_length; }

}  // namespace

std::vector<gs1_finding> validate(std::span<const element> elements) {
    std::vector<gs1_finding> findings;
    for (const element& e : elements) check_element(e, findings);
    check_pairs(elements, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const gs1_finding& a, const gs1_finding& b) { return a.position < b.position; });
    return findings;
}

checked_element_string check_element_string(std::string_view text) {
    checked_element_string result{parse_element_string(text), {}};
    if (result.parsed.error)
        result.findings.push_back({result.parsed.error->position, result.parsed.error->message});
    else
        result.findings = validate(result.parsed.elements);
    return result;
}

bool separator_follows(std::string_view ai) { return separator_after(find_ai(ai)); }

void append_transmitted_data(std::string& data, std::span<const element> elements) {
    const auto separated = [&](std::size_t i) { return i + 1 < elements.size() && separator_after(elements[i].row); };
    std::size_t size = data.size();
    for (std::size_t i = 0; i < elements.size(); ++i)
        size += elements[i].ai.size() + elements[i].data.size() + (separated(i) ? 1 : 0);
    data.reserve(size);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        data += elements[i].ai;
        data += elements[i].data;
        if (separated(i)) data += group_separator;
    }
}

std::string transmitted_data(std::span<const element> elements) {
    std::string data;
    append_transmitted_data(data, elements);
    return data;
}

std::string bracketed_text(std::span<const element> elements) {
    std::size_t size = 0;
    for (const element& e : elements) size += e.ai.size() + e.data.size() + 2;
    std::string text;
    text.reserve(size);
    for (const element& e : elements) {
        text += '(';
        text += e.ai;
        text += ')';
        text += e.data;
    }
    return text;
}

}  // namespace ulvetraku::gs1
