// Linked into a program, this object chooses the Qt widget set for the
// application's Initialize, as a program's interface unit does.
#include "platform/widgetset/qt6/qt_widgetset.h"

namespace {

[[maybe_unused]] const bool qt_chosen = [] {
    lcl::SetWidgetSetFactory([]() -> std::unique_ptr<lcl::TWidgetSet> { return std::make_unique<lcl::QtWidgetSet>(); });
    return true;
}();

}  // namespace
