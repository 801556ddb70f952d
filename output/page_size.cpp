#include "output/page_size.h"

#include <stdexcept>
#include <string>

namespace ulvetrak_output {

std::pair<double, double> page_points(int width, int height, int dots_per_inch) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("an empty page of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels: a page needs at least one pixel");
    return {width * points_per_inch / dots_per_inch, height * points_per_inch / dots_per_inch};
}

}  // namespace ulvetrak_output
