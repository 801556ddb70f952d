#pragma once
// The command's output by the file name: SVG, PDF and EPS files from the
// control's recorded drawing, PNG and BMP files from its picture; and a
// batch into one PDF file, a page per line.
#include "cli/command_line.h"

#include <istream>
#include <ostream>
#include <string>

namespace ulvetrak_cli {

// Whether -o names vector files (for a batch, by its template).
bool vector_output(const command& c);

// Whether a batch goes into one PDF file: -o names a .pdf file with no integer field.
bool pdf_batch(const command& c);

// The bytes of the file at `path` for the control as last rendered (its
// drawing recorded when vector_output); raises std::runtime_error naming the file.
std::string output_bytes(ulvetraku::Ulvetrak& control, const std::string& path, const command& c);

// Writes the control's file, or PNG to `standard_output` for the path "-".
void write_output(ulvetraku::Ulvetrak& control, const command& c, std::ostream& standard_output);

// One page per line of `codes`, written as it is rendered; the exit status,
// with a one-line summary on `err` as for other batches.
int run_pdf_batch(const command& c, std::istream& codes, std::ostream& err);

}  // namespace ulvetrak_cli
