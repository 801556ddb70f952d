#include "platform/widgetset/headless/headless.h"

#include <iostream>

namespace lcl {

void HeadlessWidget::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void HeadlessWidget::Click() {
    DeliverEvent([this] { client_.WidgetClicked(); });
}

void HeadlessWidget::EditText(const std::string& text) {
    text_ = text;
    DeliverEvent([this, &text] { client_.WidgetTextEdited(text); });
}

void HeadlessWidgetSet::ShowException(const std::string& message) {
    std::cerr << "exception in an event handler: " << message << std::endl;
}

std::unique_ptr<NativeWidget> HeadlessWidgetSet::CreateWidget(WidgetKind kind, NativeWidget*, WidgetClient& client) {
    return std::make_unique<HeadlessWidget>(kind, client);
}

}  // namespace lcl
