#pragma once
// The Win32 peer of a painted control (platform/PaintedControl.h): a control of the class library
// that paints the painted control through the GDI drawing surface and hands it the mouse. A
// windowed one is a child window of its own; a light-weight one is painted by its parent's window
// in creation order and hears the mouse from it by hit test.
#include "platform/PaintedControl.h"
#include "platform/win32/Controls.h"

class TPaintedControlPeer : public TControl {
public:
    TPaintedControlPeer(TPaintedControl* control, TControl* parent, bool windowed);
    ~TPaintedControlPeer() override;

    // The control this is the peer of; null once the control is being deleted.
    TPaintedControl* control() const { return owner; }

    void paint(TCanvas& canvas) override;
    void mousePress(const TMouseEvent& event) override;
    void mouseRelease(const TMouseEvent& event) override;
    void mouseMove(const TMouseEvent& event) override;
    void mouseDoubleClick(const TMouseEvent& event) override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    friend class TPaintedControl;
    TPaintedControl* owner;
};

// The peer control of a painted control, for the layout and the tests.
inline TControl* widgetOf(const TPaintedControl* control)
{
    return control ? control->peer() : nullptr;
}
