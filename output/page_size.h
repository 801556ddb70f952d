#pragma once
// The size of a vector file's page: the picture's pixels at a resolution, in
// points (1/72 inch), the unit of SVG, PDF and EPS pages.
#include <utility>

namespace ulvetrak_output {

constexpr double points_per_inch = 72;

// The page's size in points; raises std::runtime_error for an empty page.
std::pair<double, double> page_points(int width, int height, int dots_per_inch);

}  // namespace ulvetrak_output
