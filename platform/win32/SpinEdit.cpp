#include "platform/SpinEdit.h"

#include "platform/Canvas.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WindowClass.h"

#include <commctrl.h>
#include <string>

namespace {

constexpr UINT_PTR repeatTimer = 1;
constexpr UINT_PTR fieldSubclass = 1;

}  // namespace

TSpinEdit::TSpinEdit(NativeParent parent) : Widget(parent, Kind::Windowed)
{
    SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    field = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0,
                            0, 0, 0, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowSubclass(field, &TSpinEdit::fieldProc, fieldSubclass, reinterpret_cast<DWORD_PTR>(this));
    SetColor(color);
}

TSpinEdit::~TSpinEdit()
{
    // Nothing reaches the editor from here on: the field's loss of focus as it goes would clamp
    // through an editor half torn down.
    RemoveWindowSubclass(field, &TSpinEdit::fieldProc, fieldSubclass);
    KillTimer(Handle(), repeatTimer);
    if (GetCapture() == Handle())
        ReleaseCapture();
    // The field goes before the font and the brush it uses.
    DestroyWindow(field);
}

void TSpinEdit::applySettings(const TSpinEditSettings& settings)
{
    applySpinEditSettings(*this, settings);
}

int TSpinEdit::Value() const
{
    return range.valueOf(Text());
}

void TSpinEdit::SetValue(int value)
{
    // A text written here also empties the field's undo history, so undo never brings back a text
    // from before it.
    SetWindowTextA(field, std::to_string(range.clamp(value)).c_str());
}

String TSpinEdit::Text() const
{
    const int length = GetWindowTextLengthA(field);
    String text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(field, text.data(), length + 1)));
    return text;
}

void TSpinEdit::SetMaxLength(int v)
{
    // 0 means no limit here, as it does to the EDIT control.
    SendMessageA(field, EM_SETLIMITTEXT, WPARAM(v > 0 ? v : 0), 0);
}

void TSpinEdit::SetColor(const TColor& newColor)
{
    color = newColor;
    setGroundBrush(ground, color);
    InvalidateRect(field, nullptr, TRUE);
}

void TSpinEdit::setFontSpec(const FontSpec& spec)
{
    Widget::setFontSpec(spec);
    setChildFont(field, fieldFont, font());
    textColor = Widget::textColor();
    InvalidateRect(field, nullptr, TRUE);
}

int TSpinEdit::stripWidth() const
{
    return std::min(buttonWidth, width());
}

void TSpinEdit::resized()
{
    MoveWindow(field, 0, 0, width() - stripWidth(), height(), TRUE);
    update();
}

Rect TSpinEdit::arrowRect(int direction) const
{
    return spinArrowBox({stripWidth(), height()}, direction).translated(width() - stripWidth(), 0);
}

int TSpinEdit::arrowAt(LPARAM point) const
{
    const Point at{short(LOWORD(point)), short(HIWORD(point))};
    if (arrowRect(+1).contains(at))
        return +1;
    if (arrowRect(-1).contains(at))
        return -1;
    return 0;
}

void TSpinEdit::step(int direction)
{
    SetValue(range.stepped(Text(), direction));
}

void TSpinEdit::clampOnExit()
{
    if (const auto clamped = range.onLeaving(Text()))
        SetValue(*clamped);
}

void TSpinEdit::perform(const SpinRepeat::Action& action)
{
    if (action.timer == SpinRepeat::stopTimer) {
        KillTimer(Handle(), repeatTimer);
        repeatPending = -1;
    } else if (action.timer > 0) {
        SetTimer(Handle(), repeatTimer, UINT(action.timer), nullptr);
        repeatPending = action.timer;
    }
    if (arrows.pressed() != shownPressed) {
        shownPressed = arrows.pressed();
        update();
    }
    if (action.step != 0)
        step(action.step);
}

void TSpinEdit::paint(Canvas& canvas)
{
    for (const int direction : {+1, -1}) {
        const Rect box = arrowRect(direction);
        if (box.isEmpty())
            continue;
        const bool down = shownPressed == direction;
        canvas.fillRect(box, clBtnFace);
        // A raised edge, pressed in while held over.
        Rect edge = box;
        paintBevelRing(canvas, edge, down ? clBtnShadow : clBtnHighlight,
                       down ? clBtnHighlight : clBtnShadow);
        const auto triangle = spinArrowTriangle(box, direction, down);
        canvas.setPen(clNone);
        canvas.setBrush(clBlack);
        canvas.polygon(triangle);
    }
}

LRESULT TSpinEdit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = Handle();
    switch (message) {
    case WM_SETFOCUS:
        SetFocus(field);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, gdiColor(textColor));
        SetBkColor(dc, gdiColor(color));
        return reinterpret_cast<LRESULT>(ground.get());
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A quick second click on an arrow is a second press, a second step.
        SetCapture(window);
        const auto action = arrows.press(arrowAt(lParam));
        // A click on an arrow puts the keyboard into the field.
        SetFocus(field);
        perform(action);
        return 0;
    }
    case WM_MOUSEMOVE:
        perform(arrows.moved(arrowAt(lParam)));
        break;  // the control's own hover and cursor follow it too
    case WM_LBUTTONUP:
        if (arrows.heldArrow() != 0)
            perform(arrows.release(arrowAt(lParam)));
        if (GetCapture() == window)
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        // The capture taken away while an arrow is held (another window took it): a lost capture
        // is no release over the arrow, so the press ends with no last step.
        if (arrows.heldArrow() != 0)
            perform(arrows.release(0));
        break;
    case WM_TIMER:
        if (wParam == repeatTimer) {
            perform(arrows.timerDue());
            return 0;
        }
        break;
    default:
        break;
    }
    return Widget::handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK TSpinEdit::fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self)
{
    (void)hwnd;
    return reinterpret_cast<TSpinEdit*>(self)->handleField(message, wParam, lParam);
}

SpinKey TSpinEdit::kindOfKey(WPARAM key) const
{
    // Every key-down steps, the keyboard's own repetition included.
    if (key == VK_UP)
        return SpinKey::Up;
    if (key == VK_DOWN)
        return SpinKey::Down;
    // Shift+Delete cuts and Shift+Insert pastes, inside the EDIT control without a WM_CUT or
    // WM_PASTE on the way.
    const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    if ((key == VK_DELETE || key == VK_INSERT) && shift)
        return SpinKey::Writing;
    // Characters come as WM_CHAR, which has its own say.
    return SpinKey::Reading;
}

SpinKey TSpinEdit::kindOfCharacter(WPARAM character)
{
    switch (character) {
    case 0x16:  // Ctrl+V
    case 0x18:  // Ctrl+X
        return SpinKey::Writing;
    case '\b':  // Backspace
    case '\r':  // Enter
    case '\n':  // Ctrl+Enter
    case 0x7f:  // Ctrl+Backspace
        return SpinKey::Typing;
    default:
        // Ctrl+A, Ctrl+C, Ctrl+Z and the other control codes only read or undo.
        return character < 0x20 ? SpinKey::Reading : SpinKey::Typing;
    }
}

bool TSpinEdit::refuse(SpinKey kind)
{
    switch (spinKeyOutcome(kind, editorEnabled)) {
    case SpinKeyOutcome::Pass:
        return false;
    case SpinKeyOutcome::Beep:
        beep();
        return true;
    case SpinKeyOutcome::Step:
    case SpinKeyOutcome::Swallow:
        return true;
    }
    return true;
}

LRESULT TSpinEdit::handleField(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN: {
        const SpinKey kind = kindOfKey(wParam);
        if (kind == SpinKey::Up || kind == SpinKey::Down) {
            step(kind == SpinKey::Up ? +1 : -1);
            return 0;
        }
        if (refuse(kind))
            return 0;
        break;
    }
    case WM_CHAR:
        if (refuse(kindOfCharacter(wParam)))
            return 0;
        break;
    case WM_PASTE:
    case WM_CUT:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_CONTEXTMENU:
        // An input method's text, and the context menu's cut and paste, write without a key.
        if (refuse(SpinKey::Writing))
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        clampOnExit();
        return result;
    }
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}
