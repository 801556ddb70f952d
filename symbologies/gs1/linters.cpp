#include "symbologies/gs1/linters.h"

#include "symbologies/findings.h"
#include "symbologies/gs1/iso_codes.h"

#include <array>
#include <cstdint>

namespace ulvetraku::gs1 {

namespace {

// GS1 character set 82 in the order that gives each character its value in alphanumeric check pairs.
constexpr std::string_view cset82_order =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
// The characters of an alphanumeric check pair, by value.
constexpr std::string_view check_pair_characters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// Weights of an alphanumeric check pair: primes, the first for the character nearest the pair.
constexpr std::array<int, 24> check_pair_weights{2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                                 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89};
constexpr std::array<int, 12> days_in_month{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view text) {
    for (const char c : text)
        if (!is_digit(c)) return false;
    return true;
}
std::int64_t number(std::string_view digits) {
    std::int64_t n = 0;
    for (const char c : digits) n = n * 10 + (c - '0');
    return n;
}
std::string quoted(std::string_view value) { return excerpt(value); }

// Dates: the year's last two digits (or all four), month, day; day 00 where
// `day_zero` allows it. A two-digit year is a leap year when divisible by 4,
// as every such year from 2001 to 2099 and 2000 itself are.
std::optional<std::string> date_problem(std::string_view value, std::size_t year_digits, bool day_zero) {
    const auto year = number(value.substr(0, year_digits));
    const auto month = int(number(value.substr(year_digits, 2)));
    const auto day = int(number(value.substr(year_digits + 2, 2)));
    const auto not_date = [&](const std::string& why) { return quoted(value) + " is not a date (" + why + ")"; };
    if (month < 1 || month > 12) return not_date("month " + std::to_string(month));
    if (day == 0 && day_zero) return std::nullopt;
    const bool leap = year_digits == 2 ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    const int days = month == 2 && !leap ? 28 : days_in_month[std::size_t(month - 1)];
    if (day < 1 || day > days)
        return not_date("day " + std::to_string(day) + " of month " + std::to_string(month) +
                        (day == 0 ? "; day 00 is not allowed here" : ""));
    return std::nullopt;
}

std::optional<std::string> range_problem(std::string_view value, std::int64_t most, std::string_view what) {
    if (number(value) <= most) return std::nullopt;
    return quoted(value) + " is not " + std::string(what);
}

std::optional<std::string> one_of(std::string_view value, std::string_view allowed, std::string_view what) {
    if (value.size() == 1 && allowed.find(value[0]) != std::string_view::npos) return std::nullopt;
    return quoted(value) + " is not " + std::string(what);
}

std::optional<std::string> check_digit_problem(std::string_view value, std::size_t position) {
    const char expected = check_digit(value.substr(0, value.size() - 1));
    if (value.back() == expected) return std::nullopt;
    return "check digit " + quoted_character(value.back()) + at_position(position + value.size() - 1) +
           "; the check digit is " + quoted_character(expected);
}

std::optional<std::string> check_pair_problem(std::string_view value, std::size_t position) {
    if (value.size() < 3) return quoted(value) + " is too short for its two check characters";
    const std::string_view data = value.substr(0, value.size() - 2);
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t weight = (data.size() - 1 - i) % check_pair_weights.size();
        sum += int(cset82_order.find(data[i])) * check_pair_weights[weight];
    }
    sum %= 1021;
    const std::string expected{check_pair_characters[std::size_t(sum / 32)], check_pair_characters[std::size_t(sum % 32)]};
    if (value.substr(data.size()) == expected) return std::nullopt;
    return "check characters " + quoted(value.substr(data.size())) + at_position(position + data.size()) +
           "; they are " + quoted(expected);
}

// IBAN: country letters, two check digits, then letters and digits; modulo 97 of the rearranged number is 1.
std::optional<std::string> iban_problem(std::string_view value) {
    const auto bad = [&] { return quoted(value) + " is not an IBAN (its check digits do not hold)"; };
    if (value.size() < 5 || !is_country_letters(value.substr(0, 2)) || !all_digits(value.substr(2, 2))) return bad();
    int rest = 0;
    const std::string rearranged = std::string(value.substr(4)) + std::string(value.substr(0, 4));
    for (const char c : rearranged) {
        if (is_digit(c))
            rest = (rest * 10 + (c - '0')) % 97;
        else if (c >= 'A' && c <= 'Z')
            rest = (rest * 100 + (c - 'A' + 10)) % 97;
        else
            return bad();
    }
    return rest == 1 ? std::nullopt : std::optional<std::string>(bad());
}

std::optional<std::string> percent_problem(std::string_view value, std::size_t position) {
    const auto hex = [](char c) { return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i] == '%' && (i + 2 >= value.size() || !hex(value[i + 1]) || !hex(value[i + 2])))
            return "'%'" + at_position(position + i) + " starts no percent-encoded character (%hh)";
    return std::nullopt;
}

std::optional<std::string> piece_problem(std::string_view value) {
    const auto piece = number(value.substr(0, 2)), total = number(value.substr(2, 2));
    if (piece >= 1 && total >= 1 && piece <= total) return std::nullopt;
    return quoted(value) + " is not a piece of a total (piece and total from 01, the piece at most the total)";
}

std::optional<std::string> sequence_problem(std::string_view value) {
    if (value.size() == 3 && value[1] == '/' && value[0] >= '1' && value[0] <= '9' && value[2] >= '1' &&
        value[2] <= '9' && value[0] <= value[2])
        return std::nullopt;
    return quoted(value) + " is not a position in a sequence such as 1/2";
}

std::optional<std::string> characters_problem(std::string_view value, std::size_t position, bool (*allowed)(char),
                                              std::string_view what) {
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!allowed(value[i]))
            return "character " + quoted_character(value[i]) + at_position(position + i) + " is not " + std::string(what);
    return std::nullopt;
}

bool importer_character(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

std::optional<std::string> time_problem(linter check, std::string_view value) {
    if (check == linter::hhmi) {
        if (number(value.substr(0, 2)) > 23) return quoted(value) + " is not a time (hour " + std::string(value.substr(0, 2)) + ")";
        if (number(value.substr(2, 2)) > 59) return quoted(value) + " is not a time (minute " + std::string(value.substr(2, 2)) + ")";
        return std::nullopt;
    }
    if (check == linter::hh) return range_problem(value, 23, "an hour (00 to 23)");
    return range_problem(value, 59, check == linter::mi ? "a minute (00 to 59)" : "a second (00 to 59)");
}

std::optional<std::string> code_list_problem(linter check, std::string_view value) {
    switch (check) {
    case linter::iso3166:
        return is_country_number(value) ? std::nullopt : std::optional(quoted(value) + " is no ISO 3166 country code");
    case linter::iso3166999:
        return value == "999" || is_country_number(value)
                   ? std::nullopt
                   : std::optional(quoted(value) + " is no ISO 3166 country code nor 999");
    case linter::iso3166alpha2:
        return is_country_letters(value) ? std::nullopt
                                         : std::optional(quoted(value) + " is no ISO 3166 two-letter country code");
    default:
        return is_currency_number(value) ? std::nullopt : std::optional(quoted(value) + " is no ISO 4217 currency code");
    }
}

}  // namespace

char check_digit(std::string_view digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        sum += (digits[i] - '0') * weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

std::optional<std::string> lint(linter check, std::string_view value, std::size_t position) {
    switch (check) {
    case linter::csum: return check_digit_problem(value, position);
    case linter::csumalpha: return check_pair_problem(value, position);
    case linter::yymmd0: return date_problem(value, 2, true);
    case linter::yymmdd: return date_problem(value, 2, false);
    case linter::yyyymmdd: return date_problem(value, 4, false);
    case linter::hh:
    case linter::mi:
    case linter::ss:
    case linter::hhmi: return time_problem(check, value);
    case linter::iso3166:
    case linter::iso3166999:
    case linter::iso3166alpha2:
    case linter::iso4217: return code_list_problem(check, value);
    case linter::iban: return iban_problem(value);
    case linter::pcenc: return percent_problem(value, position);
    case linter::pieceoftotal: return piece_problem(value);
    case linter::posinseqslash: return sequence_problem(value);
    case linter::importeridx:
        return characters_problem(value, position, importer_character, "an importer index (0-9, A-Z, a-z, - or _)");
    case linter::hasnondigit:
        return all_digits(value) ? std::optional(quoted(value) + " is digits only; it needs a character other than a digit")
                                 : std::nullopt;
    case linter::nonzero:
        return number(value) == 0 && all_digits(value) ? std::optional(quoted(value) + " is zero; give a value above 0")
                                                       : std::nullopt;
    case linter::nozeroprefix:
        return value.size() > 1 && value[0] == '0'
                   ? std::optional(quoted(value) + " starts with 0; write it without leading zeros")
                   : std::nullopt;
    case linter::latitude: return range_problem(value, 1800000000, "a latitude (0 to 1800000000)");
    case linter::longitude: return range_problem(value, 3600000000, "a longitude (0 to 3600000000)");
    case linter::hyphen: return one_of(value, "-", "'-'");
    case linter::yesno: return one_of(value, "01", "0 or 1");
    case linter::zero: return one_of(value, "0", "0");
    case linter::winding: return one_of(value, "019", "a winding direction (0, 1 or 9)");
    case linter::iso5218: return one_of(value, "0129", "a sex of ISO 5218 (0, 1, 2 or 9)");
    // These need data the project does not carry (GS1 company prefixes,
    // package and media type lists, coupon layouts): their values are
    // checked for length and character set only.
    case linter::gcppos1:
    case linter::gcppos2:
    case linter::packagetype:
    case linter::mediatype:
    case linter::couponcode:
    case linter::couponposoffer:
    case linter::none: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ulvetraku::gs1
