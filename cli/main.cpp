#include "cli/run.h"
#include "cli/standard_output.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ulvetrak_cli::close_standard_output(ulvetrak_cli::run(args, std::cout, std::cerr), "ulvetrak", std::cerr);
}
