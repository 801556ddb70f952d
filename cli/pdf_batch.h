#pragma once
// A batch into one PDF file, a page per line, written as the lines are
// rendered under a temporary name that takes the file's name once the
// document is whole.
#include "cli/command_line.h"

#include <istream>
#include <ostream>

namespace ulvetrak_cli {

// Whether a batch goes into one PDF file: -o names a .pdf file with no integer field.
bool pdf_batch(const command& c);

// One page per line of `codes`, written as it is rendered; the exit status,
// with a one-line summary on `err` as for other batches.
int run_pdf_batch(const command& c, std::istream& codes, std::ostream& err);

}  // namespace ulvetrak_cli
