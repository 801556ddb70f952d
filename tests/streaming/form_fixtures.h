#pragma once
// Small descriptions of our own, one per construct and per kind of value, with
// the tree each must read as (in form_shape's notation), shared by the reader
// and the converter tests.
#include <string>
#include <vector>

namespace form_fixtures {

struct Fixture {
    const char* what;
    std::string text;
    std::string shape;
    bool reference_reads;  // whether the format's reference converter takes it (some forms are ours alone)
};

// One value of each kind and spelling, as the value of property P of "object A: T".
const std::vector<Fixture>& values();
// Objects, names, keywords, byte-order mark and line ends.
const std::vector<Fixture>& objects();

}  // namespace form_fixtures
