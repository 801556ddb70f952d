#pragma once
// The headless widget set: native widgets without windows, for tests and the
// command line. A widget remembers what it was told, and tests act as the user
// through Click and EditText. An exception that a handler raises is reported
// on standard error.
#include "platform/widgetset/widgetset.h"

namespace lcl {

class HeadlessWidget : public NativeWidget {
public:
    HeadlessWidget(WidgetKind kind, WidgetClient& client) : kind_(kind), client_(client) {}

    void SetBounds(int left, int top, int width, int height) override;
    void SetText(const std::string& text) override { text_ = text; }
    // Nothing on a screen to paint again.
    void Repaint() override {}
    void Show() override { shown_ = true; }
    void FollowInTabOrder(NativeWidget& previous) override { previous_in_tab_order_ = &previous; }

    // The user clicks the widget.
    void Click();
    // The user replaces the widget's text.
    void EditText(const std::string& text);

    WidgetKind Kind() const { return kind_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Text() const { return text_; }
    bool Shown() const { return shown_; }
    const NativeWidget* PreviousInTabOrder() const { return previous_in_tab_order_; }

private:
    WidgetKind kind_;
    WidgetClient& client_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string text_;
    bool shown_ = false;
    const NativeWidget* previous_in_tab_order_ = nullptr;
};

class HeadlessWidgetSet : public TWidgetSet {
public:
    std::unique_ptr<NativeWidget> CreateWidget(WidgetKind kind, NativeWidget* parent, WidgetClient& client) override;
    // A screen of 1024 x 768 pixels.
    ScreenSize Screen() const override { return {1024, 768}; }
    // No user can act on a headless window, so the loop ends at once.
    void RunLoop() override {}
    // No window shows an icon.
    void SetIcon(std::span<const TBitmap* const>) override {}
    // The message on standard error.
    void ShowException(const std::string& message) override;
};

}  // namespace lcl
