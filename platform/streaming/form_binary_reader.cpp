/*
 * Reads a binary form stream with one cursor, pos_, over bytes the reader does not own. read skips
 * an optional resource header, checks the signature, reads the root object recursively and then
 * allows only zero bytes. Objects, property lists, lists and collections each end at a va_null
 * byte, which the loops peek at and then step over. Every read goes through take or peek, which
 * raise EReadError at the current offset when bytes run out. Depth counters passed down the
 * recursion stop it at max_depth.
 */
#include "platform/streaming/form_binary_reader.h"

#include "platform/streaming/binary_form.h"
#include "platform/streaming/read_error.h"
#include "platform/streaming/utf16.h"

#include <cfloat>
#include <cstring>

namespace lcl::form_syntax {

namespace {

using namespace binary_form;

// A Windows resource of the form, as binary .dfm files hold it: 0xFF, type 10 (RCDATA), its name, flags, size.
constexpr std::string_view resource_start = std::string_view("\xFF\x0A\x00", 3);

class binary_reader {
public:
    explicit binary_reader(std::string_view bytes) : in_(bytes) {}

    object read() {
        skip_resource_header();
        if (in_.substr(pos_, signature.size()) != signature) fail("expected the signature TPF0");
        pos_ += signature.size();
        object root = read_object(1);
        // Only zero bytes may follow the root object; any other byte is an error.
        for (; pos_ < in_.size(); ++pos_)
            if (in_[pos_] != 0) fail("bytes after the end of the form");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw EReadError::AtOffset(pos_, what); }

    std::string_view take(std::size_t n) {
        // This compares n with the remaining count instead of testing pos_ + n, so a huge length
        // read from the stream cannot overflow the sum.
        if (n > in_.size() - pos_) fail("the stream ends inside a value (" + std::to_string(n) + " bytes wanted)");
        const std::string_view bytes = in_.substr(pos_, n);
        pos_ += n;
        return bytes;
    }

    std::uint8_t byte() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint8_t peek() {
        if (pos_ >= in_.size()) fail("the stream ends before the form does");
        return static_cast<std::uint8_t>(in_[pos_]);
    }

    std::uint64_t little_endian(int bytes) {
        const std::string_view b = take(std::size_t(bytes));
        std::uint64_t v = 0;
        // Builds from the last byte down, so the bytes 01 02 read with bytes = 2 give 0x0201.
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[std::size_t(i)]);
        return v;
    }

    // The length byte comes first, and take then checks that those 0 to 255 bytes remain.
    std::string short_string() { return std::string(take(byte())); }

    void skip_resource_header() {
        // Without the resource prefix, the signature must start at offset 0.
        if (in_.substr(0, resource_start.size()) != resource_start) return;
        pos_ = resource_start.size();
        // A name byte of 0xFF and two more bytes form a numbered resource; otherwise the name runs
        // up to a NUL byte.
        if (peek() == 0xFF) {
            take(3);  // a numbered resource
        } else {
            const std::size_t end = in_.find('\0', pos_);
            if (end == std::string_view::npos) fail("the resource header has no end to its name");
            pos_ = end + 1;
        }
        // The header's size field is skipped, not compared with the stream.
        take(2 + 4);  // memory flags, size of the stream
    }

    object read_object(int depth) {
        if (depth > max_depth) fail("objects nested more than " + std::to_string(max_depth) + " deep");
        object o{0};
        // A high nibble of 0xF0 marks a flag byte. The writer keeps class-name lengths below 0xF0
        // when there are no flags, so a length byte is never taken for flags.
        if ((peek() & 0xF0) == flag_prefix) {
            const std::uint8_t flags = byte() & 0x0F;
            // When both bits are set, inline wins over inherited.
            o.kind = flags & flag_inline ? object_kind::inline_frame : flags & flag_inherited ? object_kind::inherited : object_kind::plain;
            if (flags & flag_child_position) {
                o.has_child_position = true;
                // The child position carries its own integer type byte, which is read here and
                // passed to integer.
                o.child_position = integer(byte());
            }
        }
        o.class_name = short_string();
        o.name = short_string();
        o.properties = read_properties(depth);
        while (peek() != va_null) o.children.push_back(read_object(depth + 1));
        // Steps over the va_null that ended the children; peek has already shown that it is there.
        ++pos_;
        return o;
    }

    std::vector<property> read_properties(int depth) {
        std::vector<property> properties;
        while (peek() != va_null) {
            std::string name = short_string();
            properties.push_back({0, std::move(name), read_value(depth)});
        }
        ++pos_;
        return properties;
    }

    std::int64_t integer(std::uint8_t type) {
        switch (type) {
            case va_int8: return std::int8_t(little_endian(1));
            case va_int16: return std::int16_t(little_endian(2));
            case va_int32: return std::int32_t(little_endian(4));
            case va_int64: return std::int64_t(little_endian(8));
        }
        // Moves back onto the type byte so the error offset points at it; fail never returns, so
        // no value is needed after the switch.
        --pos_;
        fail("expected an integer, found the value type " + std::to_string(type));
    }

    value read_value(int depth) {
        if (depth > max_depth) fail("values nested more than " + std::to_string(max_depth) + " deep");
        const std::uint8_t type = byte();
        switch (type) {
            case va_int8: case va_int16: case va_int32: case va_int64: {
                value v{value_kind::integer};
                v.integer = integer(type);
                return v;
            }
            case va_qword: {
                value v{value_kind::integer};
                const std::uint64_t q = little_endian(8);
                // Values above INT64_MAX are refused instead of wrapping to negative numbers.
                if (q > std::uint64_t(INT64_MAX)) fail("a 64-bit unsigned integer above the largest signed one");
                v.integer = std::int64_t(q);
                return v;
            }
            case va_extended: return floating(extended(), 0);
            case va_single: return floating(fixed_float<float>(), 's');
            case va_date: return floating(fixed_float<double>(), 'd');
            // The stored 64-bit integer becomes the value unscaled, with suffix 'c'; the writer
            // rounds it back to the same integer.
            case va_currency: return floating(static_cast<long double>(std::int64_t(little_endian(8))), 'c');
            case va_string: return with_text(value_kind::string, short_string());
            case va_lstring: case va_utf8string: return with_text(value_kind::string, std::string(take(length())));
            case va_wstring: case va_ustring: return wide_string();
            case va_ident: return with_text(value_kind::identifier, short_string());
            case va_false: return with_text(value_kind::identifier, "False");
            case va_true: return with_text(value_kind::identifier, "True");
            case va_nil: return with_text(value_kind::identifier, "nil");
            case va_binary: return with_text(value_kind::binary, std::string(take(length())));
            case va_set: return set();
            case va_list: return list(depth);
            case va_collection: return collection(depth);
        }
        --pos_;
        fail("unknown value type " + std::to_string(type));
    }

    std::size_t length() { return std::size_t(little_endian(4)); }

    static value floating(long double x, char suffix) {
        value v{value_kind::floating};
        v.floating = x;
        v.float_suffix = suffix;
        return v;
    }

    long double extended() {
        // The 10 copied bytes form the whole number only where long double is the 80-bit extended
        // type; the remaining bytes stay zero.
        static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");
        long double x = 0;
        std::memcpy(&x, take(extended_size).data(), extended_size);
        return x;
    }

    template <class T>
    long double fixed_float() {
        T x;
        std::memcpy(&x, take(sizeof x).data(), sizeof x);
        return x;
    }

    value wide_string() {
        const std::size_t units = length();
        // The unit count is checked against the remaining bytes before the vector is allocated, so
        // a huge length fails without allocating.
        if (units > (in_.size() - pos_) / 2) fail("the stream ends inside a string of " + std::to_string(units) + " characters");
        std::vector<std::uint16_t> text(units);
        for (std::uint16_t& unit : text) unit = std::uint16_t(little_endian(2));
        std::optional<std::string> utf8 = utf8_text(text);
        if (!utf8) fail("a string holds a UTF-16 surrogate without its pair");
        value v = with_text(value_kind::string, std::move(*utf8));
        // wide records whether any unit is above 127; the writer writes the string back as
        // va_wstring only then.
        for (const std::uint16_t unit : text) v.wide |= unit > 127;
        return v;
    }

    value set() {
        value v{value_kind::set};
        // A set ends at an empty short string, which is a 0 length byte.
        for (std::string element = short_string(); !element.empty(); element = short_string()) {
            value e = with_text(value_kind::identifier, element);
            // Up to 18 digits always fit stoll's range. For example, '7' becomes the integer 7,
            // while an element with any non-digit stays an identifier.
            if (element.find_first_not_of("0123456789") == std::string::npos && element.size() <= 18) {
                e.kind = value_kind::integer;
                e.integer = std::stoll(element);
            }
            v.elements.push_back(std::move(e));
        }
        return v;
    }

    value list(int depth) {
        value v{value_kind::list};
        while (peek() != va_null) v.elements.push_back(read_value(depth + 1));
        ++pos_;
        return v;
    }

    value collection(int depth) {
        value v{value_kind::collection};
        while (peek() != va_null) {
            collection_item item{0};
            // An item starts either directly with va_list or with an integer index before its
            // va_list.
            if (peek() != va_list) {
                item.has_index = true;
                item.index = integer(byte());
            }
            if (byte() != va_list) {
                // Moves back so the error offset names the byte that should have been va_list.
                --pos_;
                fail("expected the list of a collection item's properties");
            }
            item.properties = read_properties(depth + 1);
            v.items.push_back(std::move(item));
        }
        ++pos_;
        return v;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace

bool is_binary_form(std::string_view bytes) {
    // Either the bare signature or the resource prefix counts as binary.
    return bytes.substr(0, binary_form::signature.size()) == binary_form::signature ||
           bytes.substr(0, resource_start.size()) == resource_start;
}

object read_binary(std::string_view bytes) { return binary_reader(bytes).read(); }

}  // namespace lcl::form_syntax
