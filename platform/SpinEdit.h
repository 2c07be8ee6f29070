#pragma once
// The spin editor: a one-line numeric field with up and down arrows at its right end. What it
// does with a value, a key and a held arrow is the same on every platform and is written here
// once; each backend defines the class TSpinEdit over its own edit field and follows these rules.
#include "platform/Geometry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>

// A spin editor's own settings in a layout row; the defaults are a new editor's.
struct TSpinEditSettings {
    int MinValue = 0;
    int MaxValue = 100;
    int MaxLength = 0;  // 0: no limit
    bool EditorEnabled = true;
    int Increment = 1;
    int Value = 0;
};

// A layout row's settings onto an editor of either backend. The bounds come first: writing the
// value clamps it to them.
template <class Editor>
void applySpinEditSettings(Editor& editor, const TSpinEditSettings& settings)
{
    editor.SetMinValue(settings.MinValue);
    editor.SetMaxValue(settings.MaxValue);
    editor.SetMaxLength(settings.MaxLength);
    editor.SetEditorEnabled(settings.EditorEnabled);
    editor.SetIncrement(settings.Increment);
    editor.SetValue(settings.Value);
}

// The value rules: the text read as a decimal number, the bounds and the step.
struct SpinRange {
    int MinValue = 0;
    int MaxValue = 100;
    int Increment = 1;

    // The value kept to MinValue..MaxValue; with equal bounds there is no range to keep to.
    constexpr int clamp(long long value) const
    {
        if (MaxValue != MinValue) {
            if (value < MinValue)
                return MinValue;
            if (value > MaxValue)
                return MaxValue;
        }
        return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    }

    // The text as a decimal number, unclamped: blanks around it and a sign are allowed; a text
    // that is no number, or none that an int holds, reads as MinValue.
    constexpr int valueOf(std::string_view text) const
    {
        constexpr std::string_view blanks = " \t\n\v\f\r";
        const auto first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return MinValue;
        text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
        const bool negative = text.front() == '-';
        if (text.front() == '-' || text.front() == '+')
            text.remove_prefix(1);
        if (text.empty())
            return MinValue;
        long long magnitude = 0;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return MinValue;
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > -(long long)INT_MIN)
                return MinValue;
        }
        const long long value = negative ? -magnitude : magnitude;
        return value > INT_MAX ? MinValue : int(value);
    }

    // One step up (+1) or down (-1) from the text's value, clamped: what an arrow or a key writes.
    constexpr int stepped(std::string_view text, int direction) const
    {
        return clamp((long long)valueOf(text) + (long long)direction * Increment);
    }

    // What leaving the field writes back: the clamped value when the text's value lies outside
    // the bounds, nothing when it lies inside (an empty field stays empty).
    constexpr std::optional<int> onLeaving(std::string_view text) const
    {
        const int value = valueOf(text);
        if (clamp(value) == value)
            return std::nullopt;
        return clamp(value);
    }
};

// A key as the rules see it; each backend sorts its own keys into these kinds.
enum class SpinKey {
    Up,  // a step up, on every key-down, the keyboard's own repetition included
    Down,
    Typing,  // a character, Backspace or Enter: what writes into the field as typing
    Writing,  // cut, paste and the like: what writes without being typed
    Reading,  // Delete, the caret and selection keys, copy, undo and redo of what Delete did
};

// What the editor does with a key.
enum class SpinKeyOutcome {
    Step,  // steps up or down, the key goes no further
    Pass,  // the field handles it as it would
    Beep,  // swallowed with the default beep
    Swallow,  // swallowed silently
};

// With EditorEnabled false nothing can be typed: typing beeps, cut and paste do nothing, and what
// only reads or moves, and Delete, still work.
constexpr SpinKeyOutcome spinKeyOutcome(SpinKey key, bool editorEnabled)
{
    switch (key) {
    case SpinKey::Up:
    case SpinKey::Down:
        return SpinKeyOutcome::Step;
    case SpinKey::Typing:
        return editorEnabled ? SpinKeyOutcome::Pass : SpinKeyOutcome::Beep;
    case SpinKey::Writing:
        return editorEnabled ? SpinKeyOutcome::Pass : SpinKeyOutcome::Swallow;
    case SpinKey::Reading:
        break;
    }
    return SpinKeyOutcome::Pass;
}

// The width of the arrows' strip at the editor's right end, in pixels.
inline constexpr int spinArrowsWidth = 15;

// Where the up (+1) or down (-1) arrow lies in the strip: the strip split in two, up above down.
constexpr Rect spinArrowBox(const Size& strip, int direction)
{
    return direction > 0 ? Rect::sized(0, 0, strip.width, strip.height / 2)
                         : Rect::sized(0, strip.height / 2, strip.width, strip.height - strip.height / 2);
}

// The small solid triangle drawn in the middle of an arrow's box, pointing up or down, one pixel
// lower and to the right while the arrow is pressed in.
constexpr std::array<Point, 3> spinArrowTriangle(const Rect& box, int direction, bool pressed)
{
    const int across = (box.width() - 6) / 2;
    const int down = (box.height() - 4) / 2;
    const int half = std::max(1, std::min(across, down));
    const int x = (box.left + box.right - 1) / 2 + (pressed ? 1 : 0);
    const int y = (box.top + box.bottom - 1) / 2 + (pressed ? 1 : 0);
    const int tip = direction > 0 ? y - half / 2 : y + half / 2;
    const int base = direction > 0 ? tip + half : tip - half;
    return {Point{x, tip}, Point{x - half, base}, Point{x + half, base}};
}

// A held arrow. A press on an arrow steps nothing at once; held, it steps after repeatDelay and
// then every repeatInterval while the pointer stays over it (off it nothing repeats, back on it the
// repetition goes on at its interval); the release over the arrow adds one last step, so a plain
// click steps once. Each call tells the backend what to do with its one repetition timer.
class SpinRepeat {
public:
    static constexpr int repeatDelay = 400;  // first repeat of a held arrow, ms
    static constexpr int repeatInterval = 100;  // later repeats, ms

    struct Action {
        int step = 0;  // +1 up, -1 down, 0 none
        int timer = keepTimer;  // start the timer with this delay, or keep or stop it
    };
    static constexpr int keepTimer = 0;
    static constexpr int stopTimer = -1;

    // arrow: the arrow under the pointer, +1 up, -1 down, 0 none.
    constexpr Action press(int arrow)
    {
        held = arrow;
        over = arrow != 0;
        return {0, over ? repeatDelay : keepTimer};
    }
    constexpr Action moved(int arrow)
    {
        if (held == 0 || (arrow == held) == over)
            return {};
        over = arrow == held;
        return {0, over ? repeatInterval : stopTimer};
    }
    constexpr Action timerDue()
    {
        if (held == 0 || !over)
            return {0, stopTimer};
        return {held, repeatInterval};
    }
    constexpr Action release(int arrow)
    {
        const int direction = held;
        held = 0;
        over = false;
        return {direction != 0 && arrow == direction ? direction : 0, stopTimer};
    }
    // The arrow drawn pressed in: the held one while the pointer is over it.
    constexpr int pressed() const { return over ? held : 0; }
    constexpr int heldArrow() const { return held; }

private:
    int held = 0;
    bool over = false;
};

#if defined(_WIN32)
#include "platform/win32/SpinEdit.h"
#else
#include "platform/qt/SpinEdit.h"
#endif
