#pragma once
// The command's output file: its format by the file name's extension, looked
// up in the library's table of formats (output/file_formats.h), PNG for
// standard output; its bytes from the control as last rendered.
#include "cli/command_line.h"
#include "output/file_formats.h"

#include <ostream>
#include <string>

namespace ulvetrak_cli {

// The format the path's extension names (any case), PNG for "-"; raises
// usage_error naming the extensions otherwise.
const ulvetrak_output::file_format& output_format(const std::string& path);

// Whether -o names vector files (for a batch, by its template).
bool vector_output(const command& c);

// The bytes of the file at `path` for the control as last rendered (its
// drawing recorded when vector_output), carrying --dpi; raises
// std::runtime_error naming the file.
std::string output_bytes(ulvetraku::Ulvetrak& control, const std::string& path, const command& c);

// Writes the control's file whole, or PNG to `standard_output` for the path "-".
void write_output(ulvetraku::Ulvetrak& control, const command& c, std::ostream& standard_output);

}  // namespace ulvetrak_cli
