#include "cli/addon_code.h"

#include "platform/strings/quoted.h"

#include <stdexcept>

namespace ulvetrak_cli {

void set_code(ulvetraku::Ulvetrak& control, const std::string& text, const std::string& given_addon) {
    const ulvetraku::symbology* row = ulvetraku::symbology_of(control.kind);
    const std::size_t plus = text.find('+');
    control.code = text;
    control.addon = given_addon;
    if (!row || row->addon_gap == 0 || plus == std::string::npos) return;
    const std::string addon = text.substr(plus + 1);
    if (!given_addon.empty() && given_addon != addon)
        throw std::runtime_error("the code " + lcl::in_quotes(text) + " gives the add-on " + lcl::in_quotes(addon) +
                                 ", and --addon or the stored control " + lcl::in_quotes(given_addon) +
                                 "; give the add-on once");
    control.code = text.substr(0, plus);
    control.addon = addon;
}

}  // namespace ulvetrak_cli
