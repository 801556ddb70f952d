#pragma once
// The QR Code and Data Matrix rows of ulvetrak-bench against libqrencode,
// libdmtx and libzint, and the comparisons printed after the table.
#include <map>
#include <string>

void register_matrix_benchmarks();
void print_matrix_comparisons(const std::map<std::string, double>& seconds);
