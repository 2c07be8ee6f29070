#include "platform/win32/PaintedPeer.h"

#include "platform/Application.h"

TPaintedControl::TPaintedControl(TNativeParent parent, Kind kind)
    : nativePeer(new TPaintedControlPeer(this, parent, kind == Kind::Windowed))
{
}

TPaintedControl::~TPaintedControl()
{
    if (nativePeer) {
        nativePeer->owner = nullptr;
        delete nativePeer;
    }
}

int TPaintedControl::width() const
{
    return nativePeer ? nativePeer->width() : 0;
}

int TPaintedControl::height() const
{
    return nativePeer ? nativePeer->height() : 0;
}

void TPaintedControl::setAlign(TAlign align)
{
    if (nativePeer)
        nativePeer->SetAlign(align);
}

void TPaintedControl::setCursor(TCursor cursor)
{
    if (nativePeer)
        nativePeer->SetCursor(cursor);
}

void TPaintedControl::setFontSpec(const TFontSpec& spec)
{
    ownFont = spec;
    if (nativePeer)
        nativePeer->setFontSpec(spec);
    update();
}

TFontSpec TPaintedControl::font() const
{
    return ownFont ? *ownFont : windowFont();
}

TColor TPaintedControl::textColor() const
{
    return nativePeer ? nativePeer->textColor() : clWindowText;
}

TColor TPaintedControl::parentColor() const
{
    return nativePeer && nativePeer->Parent() ? nativePeer->Parent()->groundColor() : clBtnFace;
}

void TPaintedControl::update()
{
    if (nativePeer)
        nativePeer->update();
}

void TPaintedControl::repaint()
{
    if (nativePeer)
        nativePeer->repaint();
}

TObject* TPaintedControl::sender() const
{
    return nativePeer;
}

void TPaintedControl::click()
{
    dispatchClick(OnClick, sender());
}

void TPaintedControl::followPointer()
{
    // The parent's window hands its light-weight children enter and leave from every move over it,
    // also while a button is held, so there is nothing more to ask for here.
}

TPaintedControlPeer::TPaintedControlPeer(TPaintedControl* control, TControl* within, bool windowedPeer)
    : TControl(within, windowedPeer ? Kind::Windowed : Kind::Lightweight), owner(control)
{
}

TPaintedControlPeer::~TPaintedControlPeer()
{
    if (TPaintedControl* control = owner) {
        owner = nullptr;
        control->nativePeer = nullptr;
        delete control;
    }
}

void TPaintedControlPeer::paint(TCanvas& canvas)
{
    if (owner)
        owner->paint(canvas);
}

void TPaintedControlPeer::mousePress(const TMouseEvent& event)
{
    if (owner)
        owner->mousePress(event);
}

void TPaintedControlPeer::mouseRelease(const TMouseEvent& event)
{
    if (owner)
        owner->mouseRelease(event);
}

void TPaintedControlPeer::mouseMove(const TMouseEvent& event)
{
    if (owner)
        owner->mouseMove(event);
}

void TPaintedControlPeer::mouseDoubleClick(const TMouseEvent& event)
{
    if (owner)
        owner->mouseDoubleClick(event);
}

void TPaintedControlPeer::mouseEnter()
{
    if (owner)
        owner->mouseEnter();
}

void TPaintedControlPeer::mouseLeave()
{
    if (owner)
        owner->mouseLeave();
}
