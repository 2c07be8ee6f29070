#pragma once
// The base of the controls that paint themselves (the shadow buttons, the colour buttons, the
// backgrounds): written once for every platform, they paint through Canvas and hear the mouse as
// MouseEvent. Each holds a native peer that the backend makes: on Linux a QWidget in the parent's
// widget, which turns Qt's paint and mouse events into calls of paint() and the mouse handlers, and
// which the layout places, stacks, gives its cursor and hint, and shows to a screen reader.
//
// A windowed control (WindowedControl) has a window of its own in front of its light-weight
// siblings and paints every pixel of its box. A light-weight one (LightweightControl) is drawn
// on its parent's surface, behind the windowed ones, and paints only what it covers.
//
// The control and its peer go together: deleting the control removes its peer, and a peer that
// goes with its parent window takes the control with it.
#include "platform/Canvas.h"
#include "platform/ControlTypes.h"
#include "platform/Events.h"

#include <memory>
#include <optional>
#include <type_traits>

class PaintedControlPeer;

// What a screen reader is told of a control: its role, its name (empty: the hint it shows), and
// whether it is held down or under the pointer. Its default action is its OnClick.
enum class AccessibleRole { Button, Graphic };
struct AccessibleState {
    bool pressed = false;
    bool hotTracked = false;
};

class PaintedControl {
public:
    virtual ~PaintedControl();
    PaintedControl(const PaintedControl&) = delete;
    PaintedControl& operator=(const PaintedControl&) = delete;

    // Runs on a click by the control's own rule, and on a screen reader's press action.
    NotifyEvent OnClick;

    int width() const;
    int height() const;
    // (0, 0)-(width, height).
    Rect clientRect() const { return {0, 0, width(), height()}; }

    // Placed by its parent's alignment rule (alClient: the parent's whole client area), and the
    // pointer's shape over it (crDefault: the parent's).
    void setAlign(TAlign align);
    void setCursor(TCursor cursor);

    // The font that captions are drawn in: the one set here, or else the window's font.
    void setFontSpec(const FontSpec& spec);
    FontSpec font() const;
    // The caption's colour: the font's, or else the parent's text colour.
    TColor textColor() const;
    // The colour that the parent is filled with, which a windowed control erases its box to.
    TColor parentColor() const;

    // Paint again when the window system next paints (update), or at once (repaint).
    void update();
    void repaint();

    virtual AccessibleRole accessibleRole() const { return AccessibleRole::Graphic; }
    virtual String accessibleName() const { return {}; }
    virtual AccessibleState accessibleState() const { return {}; }

    // The object that a handler is given as its sender: the peer.
    Object* sender() const;
    PaintedControlPeer* peer() const { return nativePeer; }

protected:
    enum class Kind { Windowed, Lightweight };
    PaintedControl(NativeParent parent, Kind kind);

    // Runs OnClick with this control as the sender, as a click of the pointer; the application's
    // dispatch reports what escapes it.
    void click();

    // What a drawn control's setters share: a value it holds already changes nothing, a new one is
    // stored and the control is painted again. Returns whether the value changed.
    template <class T>
    bool assignAndUpdate(T& field, const std::type_identity_t<T>& value)
    {
        if (field == value)
            return false;
        field = value;
        update();
        return true;
    }

    // From now on enter and leave follow the pointer over the whole window, also while a button
    // is held from a press elsewhere, when the window system keeps the crossings from the control.
    void followPointer();

    // Whether the control still exists: a handler run by click() may have deleted it.
    class Alive {
    public:
        explicit operator bool() const { return !token.expired(); }

    private:
        friend class PaintedControl;
        explicit Alive(std::weak_ptr<void> of) : token(std::move(of)) {}
        std::weak_ptr<void> token;
    };
    Alive alive() const { return Alive(lifetime); }

    // Paints the whole control on canvas, in its own pixels.
    virtual void paint(Canvas& canvas) = 0;
    virtual void mousePress(const MouseEvent&) {}
    virtual void mouseRelease(const MouseEvent&) {}
    virtual void mouseMove(const MouseEvent&) {}
    // The second press of a double click on this control; a press like any other unless the
    // control says otherwise. A quick press after a click beside the control is a plain press.
    virtual void mouseDoubleClick(const MouseEvent& event) { mousePress(event); }
    virtual void mouseEnter() {}
    virtual void mouseLeave() {}

private:
    friend class PaintedControlPeer;
    PaintedControlPeer* nativePeer = nullptr;
    std::optional<FontSpec> ownFont;
    std::shared_ptr<void> lifetime = std::make_shared<int>(0);
};

class WindowedControl : public PaintedControl {
protected:
    explicit WindowedControl(NativeParent parent) : PaintedControl(parent, Kind::Windowed) {}
};

class LightweightControl : public PaintedControl {
protected:
    explicit LightweightControl(NativeParent parent) : PaintedControl(parent, Kind::Lightweight) {}
};
