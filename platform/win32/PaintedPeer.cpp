#include "platform/win32/PaintedPeer.h"

#include "platform/Application.h"

PaintedControl::PaintedControl(NativeParent parent, Kind kind)
    : nativePeer(new PaintedControlPeer(this, parent, kind == Kind::Windowed))
{
}

PaintedControl::~PaintedControl()
{
    if (nativePeer) {
        nativePeer->owner = nullptr;
        delete nativePeer;
    }
}

int PaintedControl::width() const
{
    return nativePeer ? nativePeer->width() : 0;
}

int PaintedControl::height() const
{
    return nativePeer ? nativePeer->height() : 0;
}

void PaintedControl::setAlign(TAlign align)
{
    if (nativePeer)
        nativePeer->SetAlign(align);
}

void PaintedControl::setCursor(TCursor cursor)
{
    if (nativePeer)
        nativePeer->SetCursor(cursor);
}

void PaintedControl::setFontSpec(const FontSpec& spec)
{
    ownFont = spec;
    if (nativePeer)
        nativePeer->setFontSpec(spec);
    update();
}

FontSpec PaintedControl::font() const
{
    return ownFont ? *ownFont : windowFont();
}

TColor PaintedControl::textColor() const
{
    return nativePeer ? nativePeer->textColor() : clWindowText;
}

TColor PaintedControl::parentColor() const
{
    return nativePeer && nativePeer->Parent() ? nativePeer->Parent()->groundColor() : clBtnFace;
}

void PaintedControl::update()
{
    if (nativePeer)
        nativePeer->update();
}

void PaintedControl::repaint()
{
    if (nativePeer)
        nativePeer->repaint();
}

Object* PaintedControl::sender() const
{
    return nativePeer;
}

void PaintedControl::click()
{
    dispatchClick(OnClick, sender());
}

void PaintedControl::followPointer()
{
    // The parent's window hands its light-weight children enter and leave from every move over it,
    // also while a button is held, so there is nothing more to ask for here.
}

PaintedControlPeer::PaintedControlPeer(PaintedControl* control, Widget* within, bool windowedPeer)
    : Widget(within, windowedPeer ? Kind::Windowed : Kind::Lightweight), owner(control)
{
}

PaintedControlPeer::~PaintedControlPeer()
{
    if (PaintedControl* control = owner) {
        owner = nullptr;
        control->nativePeer = nullptr;
        delete control;
    }
}

void PaintedControlPeer::paint(Canvas& canvas)
{
    if (owner)
        owner->paint(canvas);
}

void PaintedControlPeer::mousePress(const MouseEvent& event)
{
    if (owner)
        owner->mousePress(event);
}

void PaintedControlPeer::mouseRelease(const MouseEvent& event)
{
    if (owner)
        owner->mouseRelease(event);
}

void PaintedControlPeer::mouseMove(const MouseEvent& event)
{
    if (owner)
        owner->mouseMove(event);
}

void PaintedControlPeer::mouseDoubleClick(const MouseEvent& event)
{
    if (owner)
        owner->mouseDoubleClick(event);
}

void PaintedControlPeer::mouseEnter()
{
    if (owner)
        owner->mouseEnter();
}

void PaintedControlPeer::mouseLeave()
{
    if (owner)
        owner->mouseLeave();
}
