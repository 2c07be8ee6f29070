#pragma once
// The Win32 form: a top-level window with the border style, stay-on-top style, stored place and
// fixed client size of its settings (platform/Form.h). Without a border it is a pop-up window
// whose outer size is its client size; it has its own taskbar entry with the program's icon, whose
// menu offers Restore, Minimize and Close. Closing the main form ends the message loop, and so do
// the taskbar's Close and the end of the user's session.
#include "platform/Form.h"
#include "platform/win32/Controls.h"

#include <vector>

// The program's icon as the Windows form takes it: nothing to carry, since it is the program's
// resource.
struct ProgramIcon {};

class TForm : public Widget {
public:
    explicit TForm(NativeParent owner = nullptr);
    ~TForm() override;

    void applySettings(const TFormSettings& settings);

    void SetCaption(const String& caption);
    // bsNone: a frameless pop-up window whose outer size is its client size.
    void SetBorderStyle(TBorderStyle style);
    void SetFormStyle(TFormStyle style);
    TBorderStyle BorderStyle() const { return borderStyle; }
    TFormStyle FormStyle() const { return formStyle; }
    // The stored place, used as it is, and the client size.
    void setPlacement(int left, int top, int clientWidth, int clientHeight);
    // The program's icon (the resource the build puts in the program), on the window and its
    // taskbar entry; nothing when the program has none.
    void setProgramIcon();
    // The same, as the window's start-up asks for it on every platform; the icon's name is the
    // window's caption on Windows.
    void setIconAndName(const ProgramIcon&, const String&) { setProgramIcon(); }

    // Closing the main form ends the application; another form is hidden.
    void Close();
    using Widget::Handle;

    // The one step after every control exists: the tab chain, in tab order.
    void arrangeControls();
    const std::vector<Widget*>& tabChain() const { return tabStops; }

    // Shows the window in the given ShowWindow state (SW_SHOWNORMAL, ...).
    void show(int showCommand);

    TColor groundColor() const override { return clBtnFace; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD style() const;
    DWORD exStyle() const;
    void applyStyles();
    void placeOnScreen();

    TBorderStyle borderStyle = bsSingle;
    TFormStyle formStyle = fsNormal;
    Rect placement;  // screen place of the client area
    std::vector<Widget*> tabStops;
    bool activatedOnce = false;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};
