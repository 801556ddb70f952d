/*
 * Parses one description by recursive descent over the lexer's tokens into an object tree.
 * description requires one top object and nothing after its end; object_after_keyword reads the
 * header and then properties followed by child objects until 'end', counting depth from 1.
 * Property values are chosen by their first character, and lists and collections add a level of
 * depth. Every error goes through the lexer's fail, which gives the current position.
 */
#include "platform/streaming/form_syntax.h"

#include "platform/streaming/form_lexer.h"
#include "platform/streaming/text_codes.h"

namespace lcl::form_syntax {

namespace {

// The keyword that begins an object, if the word is one.
bool object_keyword(std::string_view word, object_kind& kind) {
    // Keywords are compared through same_identifier, like every other word the parser checks.
    if (same_identifier(word, "object")) kind = object_kind::plain;
    else if (same_identifier(word, "inherited")) kind = object_kind::inherited;
    else if (same_identifier(word, "inline")) kind = object_kind::inline_frame;
    else return false;
    return true;
}

// The grammar of objects, properties and values over the lexer's tokens.
class parser {
public:
    explicit parser(std::string_view text) : lx_(text) {}

    object description() {
        lx_.skip_space();
        if (lx_.at_end()) lx_.fail("expected 'object', found the end of the description");
        const int line = lx_.line();
        object_kind kind;
        if (!object_keyword(lx_.next_identifier(), kind))
            lx_.fail("expected 'object', 'inherited' or 'inline', found " + lx_.next_thing());
        // Consumes the keyword already recognized; the expected text stays empty because an
        // identifier is known to stand next.
        lx_.identifier("");
        object root = object_after_keyword(line, kind, 1);
        lx_.skip_space();
        if (!lx_.at_end()) lx_.fail("text after the end of the description: " + lx_.next_thing());
        return root;
    }

private:
    void expect(char c, std::string_view where) {
        lx_.skip_space();
        if (!lx_.next_is(c))
            lx_.fail("expected '" + std::string(1, c) + "' " + std::string(where) + ", found " + lx_.next_thing());
        lx_.advance();
    }

    // Called with '[' next; "[2]" gives 2, while a floating-point number or a missing ']' is an
    // error.
    std::int64_t bracketed_integer(std::string_view what) {
        lx_.advance();
        lx_.skip_space();
        if (!lx_.next_starts_number()) lx_.fail("expected " + std::string(what) + ", found " + lx_.next_thing());
        const value v = lx_.number();
        if (v.kind != value_kind::integer) lx_.fail("expected " + std::string(what) + ", found a floating-point number");
        expect(']', "after " + std::string(what));
        return v.integer;
    }

    object object_after_keyword(int line, object_kind kind, int depth) {
        // The first word is taken as the class; when ':' follows it was the name, so "object
        // TPanel" is unnamed and "object Panel1: TPanel" names Panel1.
        object o{line, {}, lx_.identifier("a component name or class"), kind};
        lx_.skip_space();
        if (lx_.next_is(':')) {
            lx_.advance();
            o.name = std::move(o.class_name);
            o.class_name = lx_.identifier("a class name");
            lx_.skip_space();
        }
        if (lx_.next_is('[')) {
            o.has_child_position = true;
            o.child_position = bracketed_integer("the child position");
        }
        for (;;) {
            lx_.skip_space();
            if (lx_.at_end())
                lx_.fail("object '" + (o.name.empty() ? o.class_name : o.name) + "' begun at line " + std::to_string(o.line) +
                         " has no 'end'");
            // Taken before the word, so children and properties carry the line where they begin.
            const int word_line = lx_.line();
            const std::string word = lx_.identifier("a property, 'object' or 'end'");
            // 'end' is tested first, so no property of that name can be written.
            if (same_identifier(word, "end")) return o;
            object_kind child_kind;
            if (object_keyword(word, child_kind)) {
                // The root is at depth 1, so no object lies deeper than max_depth.
                if (depth >= max_depth) lx_.fail("objects nested more than " + std::to_string(max_depth) + " deep");
                o.children.push_back(object_after_keyword(word_line, child_kind, depth + 1));
                continue;
            }
            // Once a child has been read, any further property is refused.
            if (!o.children.empty()) lx_.fail("property '" + word + "' after a child object: properties come first");
            o.properties.push_back(property_after_name(word_line, word, depth));
        }
    }

    property property_after_name(int line, std::string name, int depth) {
        // No white space is skipped before '.', so "Font .Style" is not joined and then fails at
        // the expected '='.
        while (lx_.next_is('.')) {
            lx_.advance();
            name += '.' + lx_.identifier("a property name after '.'");
        }
        expect('=', "after the property name '" + name + "'");
        return {line, std::move(name), value_here(depth)};
    }

    // Values inside lists and collections continue the depth of the object that holds the
    // property, so nested objects and nested values share one limit.
    value value_here(int depth) {
        lx_.skip_space();
        if (lx_.at_end()) lx_.fail("expected a value, found the end of the description");
        // Numbers are tried before strings and identifiers, and punctuation only after them.
        if (lx_.next_starts_number()) return lx_.number();
        if (lx_.next_starts_string()) return lx_.string();
        if (lx_.next_starts_identifier()) return with_text(value_kind::identifier, lx_.dotted_identifier("a value"));
        switch (lx_.peek()) {
            // Sets get no depth because their elements are only integers and identifiers.
            case '[': return set();
            case '(': return list(depth + 1);
            case '<': return collection(depth + 1);
            case '{': return with_text(value_kind::binary, lx_.binary());
        }
        lx_.fail("expected a value, found " + lx_.next_thing());
    }

    void check_depth(int depth) const {
        if (depth > max_depth) lx_.fail("values nested more than " + std::to_string(max_depth) + " deep");
    }

    // Identifiers of the set's elements, or bit numbers.
    value set() {
        lx_.advance();
        value v{value_kind::set};
        lx_.skip_space();
        // "[]" gives a set with no elements.
        if (lx_.next_is(']')) {
            lx_.advance();
            return v;
        }
        for (;;) {
            lx_.skip_space();
            // Anything that is not a number must be an identifier, or identifier raises the error.
            if (lx_.next_starts_number()) {
                v.elements.push_back(lx_.number());
                if (v.elements.back().kind != value_kind::integer) lx_.fail("a set element must be an identifier or an integer");
            } else {
                v.elements.push_back(with_text(value_kind::identifier, lx_.identifier("a set element")));
            }
            lx_.skip_space();
            if (lx_.next_is(']')) {
                lx_.advance();
                return v;
            }
            if (!lx_.next_is(',')) lx_.fail("expected ',' or ']' in a set, found " + lx_.next_thing());
            lx_.advance();
        }
    }

    value list(int depth) {
        check_depth(depth);
        lx_.advance();
        value v{value_kind::list};
        // Elements are separated by white space alone, so ('a' 'b') holds two strings.
        for (;;) {
            lx_.skip_space();
            if (lx_.next_is(')')) {
                lx_.advance();
                return v;
            }
            // Checked after ')' so that an unclosed list gets its own message.
            if (lx_.at_end()) lx_.fail("expected a value or ')' in a list, found the end of the description");
            v.elements.push_back(value_here(depth));
        }
    }

    value collection(int depth) {
        check_depth(depth);
        lx_.advance();
        value v{value_kind::collection};
        for (;;) {
            lx_.skip_space();
            if (lx_.next_is('>')) {
                lx_.advance();
                return v;
            }
            // The item's line is taken before its optional [index].
            collection_item item{lx_.line()};
            if (lx_.next_is('[')) {
                item.has_index = true;
                item.index = bracketed_integer("the item's index");
                lx_.skip_space();
            }
            if (!same_identifier(lx_.next_identifier(), "item"))
                lx_.fail("expected 'item' or '>' in a collection, found " + lx_.next_thing());
            lx_.identifier("");
            // Item properties keep the collection's depth, so values inside items count it too.
            item_properties(item, depth);
            v.items.push_back(std::move(item));
        }
    }

    void item_properties(collection_item& item, int depth) {
        for (;;) {
            lx_.skip_space();
            if (lx_.at_end()) lx_.fail("item begun at line " + std::to_string(item.line) + " has no 'end'");
            const int line = lx_.line();
            std::string word = lx_.identifier("a property or 'end' in a collection item");
            if (same_identifier(word, "end")) return;
            item.properties.push_back(property_after_name(line, std::move(word), depth));
        }
    }

    lexer lx_;
};

}  // namespace

// The parser and its lexer only view the text, which must stay alive until the call returns.
object parse(std::string_view description) { return parser(description).description(); }

}  // namespace lcl::form_syntax
