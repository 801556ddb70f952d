#pragma once
// The seam between controls and a native widget set: the few calls that
// controls make (create a native widget, set its bounds and text, repaint it,
// show a window, run the loop) and the few things a native widget reports
// back (a click, an edit of its text) or asks for (the picture to paint),
// with what it does about an exception raised while it reports.
#include <memory>
#include <span>
#include <string>

namespace lcl {

class TBitmap;

enum class WidgetKind { Window, Panel, Button, Edit, Image };

// The control behind a native widget, as the widget sees it.
class WidgetClient {
public:
    // The user clicked a button.
    virtual void WidgetClicked() {}
    // The user changed the text of an edit box.
    virtual void WidgetTextEdited(const std::string&) {}
    // The picture an image widget paints; null for none.
    virtual const TBitmap* WidgetPicture() const { return nullptr; }

protected:
    ~WidgetClient() = default;
};

// One native widget; destroying it destroys the native one.
class NativeWidget {
public:
    virtual ~NativeWidget() = default;
    // Position relative to the parent's client area (a window: on the screen) and size of the client area.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // A window's title, a button's caption, an edit box's text.
    virtual void SetText(const std::string& text) = 0;
    // Asks for the widget to be painted again.
    virtual void Repaint() = 0;
    // Makes the widget (a window: on the screen) visible.
    virtual void Show() = 0;
    // Puts this widget right after `previous` in the keyboard focus order.
    virtual void FollowInTabOrder(NativeWidget& previous) = 0;
};

struct ScreenSize {
    int width, height;
};

class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;
    // A new native widget inside `parent` (none: a top-level window) that reports to `client`.
    virtual std::unique_ptr<NativeWidget> CreateWidget(WidgetKind kind, NativeWidget* parent, WidgetClient& client) = 0;
    // The size of the screen's work area, for centred windows.
    virtual ScreenSize Screen() const = 0;
    // Runs the message loop until the last window is closed.
    virtual void RunLoop() = 0;
    // Shows these images, one picture in several sizes, as the program's icon; keeps copies of them.
    virtual void SetIcon(std::span<const TBitmap* const> images) = 0;
    // Tells the user of an exception that an event handler raised, as the
    // platform does, without waiting for the user: the message loop goes on.
    virtual void ShowException(const std::string& message) = 0;
};

// Shows the exception being handled through the current widget set
// (standard error when even that fails).
void ShowCurrentException() noexcept;

// Runs what a native widget reports (a click, an edit, a paint) in the
// controls; an exception it raises is shown by the current widget set and
// goes no further, so none crosses the native message loop.
template <class Handler>
void DeliverEvent(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

// The current widget set: the one made current, else a headless one.
TWidgetSet& WidgetSet();
// Makes `widgetset` current (null: back to headless); the caller keeps it alive while it is current.
void SetWidgetSet(TWidgetSet* widgetset);

// What the application's Initialize creates: the widget set that the program
// chose (by linking its interface), headless when it chose none.
using WidgetSetFactory = std::unique_ptr<TWidgetSet> (*)();
void SetWidgetSetFactory(WidgetSetFactory factory);
std::unique_ptr<TWidgetSet> CreateWidgetSet();

}  // namespace lcl
