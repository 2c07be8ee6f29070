#pragma once
// The Win32 peer of a painted control (platform/PaintedControl.h): a control of the class library
// that paints the painted control through the GDI drawing surface and hands it the mouse. A
// windowed one is a child window of its own; a light-weight one is painted by its parent's window
// in creation order and hears the mouse from it by hit test.
#include "platform/PaintedControl.h"
#include "platform/win32/Controls.h"

class PaintedControlPeer : public Widget {
public:
    PaintedControlPeer(PaintedControl* control, Widget* parent, bool windowed);
    ~PaintedControlPeer() override;

    // The control this is the peer of; null once the control is being deleted.
    PaintedControl* control() const { return owner; }

    void paint(Canvas& canvas) override;
    void mousePress(const MouseEvent& event) override;
    void mouseRelease(const MouseEvent& event) override;
    void mouseMove(const MouseEvent& event) override;
    void mouseDoubleClick(const MouseEvent& event) override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    friend class PaintedControl;
    PaintedControl* owner;
};

// The peer control of a painted control, for the layout and the tests.
inline Widget* widgetOf(const PaintedControl* control)
{
    return control ? control->peer() : nullptr;
}
