#include "platform/widgetset/headless/headless.h"

namespace lcl {

void HeadlessWidget::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void HeadlessWidget::EditText(const std::string& text) {
    text_ = text;
    client_.WidgetTextEdited(text);
}

std::unique_ptr<NativeWidget> HeadlessWidgetSet::CreateWidget(WidgetKind kind, NativeWidget*, WidgetClient& client) {
    return std::make_unique<HeadlessWidget>(kind, client);
}

}  // namespace lcl
