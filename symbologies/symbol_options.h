#pragma once
// The settings besides the code that encoders, readers and code checks read:
// the control's properties of the same names, with the control's defaults.
namespace ulvetraku {

struct symbol_options {
    bool add_check_degit = true;  // Code 39 carries its modulo-43 check character
    char start_char = 'a';        // Codabar's start character, as the control keys it
    char stop_char = 'a';         // Codabar's stop character
    char code_set = 'A';          // Code 128's code set: 'A', 'B' or 'C'
};

}  // namespace ulvetraku
