#include "platform/widgetset/widgetset.h"

#include "platform/widgetset/headless/headless.h"

#include <cstdio>
#include <exception>

namespace lcl {

namespace {
TWidgetSet* current = nullptr;
WidgetSetFactory factory = nullptr;
}  // namespace

TWidgetSet& WidgetSet() {
    static HeadlessWidgetSet headless;
    return current ? *current : headless;
}

void SetWidgetSet(TWidgetSet* widgetset) { current = widgetset; }

void SetWidgetSetFactory(WidgetSetFactory chosen) { factory = chosen; }

void ShowCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            WidgetSet().ShowException(e.what());
        } catch (...) {
            WidgetSet().ShowException("an exception of unknown type");
        }
    } catch (...) {
        std::fputs("an exception was raised in an event handler, and another while showing it\n", stderr);
    }
}

std::unique_ptr<TWidgetSet> CreateWidgetSet() {
    return factory ? factory() : std::make_unique<HeadlessWidgetSet>();
}

}  // namespace lcl
