#include "platform/widgetset/widgetset.h"

#include "platform/widgetset/headless/headless.h"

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

std::unique_ptr<TWidgetSet> CreateWidgetSet() {
    return factory ? factory() : std::make_unique<HeadlessWidgetSet>();
}

}  // namespace lcl
