# cmake -DINPUT=<description> -DOUTPUT=<file.cpp> -DCLASS=<form class> -P embed.cmake
# Writes a C++ file that registers the bytes of INPUT as the form resource of CLASS.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}: the form description of ${CLASS}, compiled in.
#include \"platform/streaming/form_resources.h\"

namespace {

const unsigned char description[] = {
${bytes}};

[[maybe_unused]] const bool registered = [] {
    lcl::RegisterFormResource(\"${CLASS}\", std::string_view(reinterpret_cast<const char*>(description), sizeof description));
    return true;
}();

}  // namespace
")
