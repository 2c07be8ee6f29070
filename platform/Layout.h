#pragma once
// Builds a window from its stored layout: a table of rows, one per control in creation order
// (parents before children, siblings in the order they are created, which is also their stacking
// order within each group of windowed and light-weight controls).
//
// The row type belongs to the window, since it names the window's members and handlers; what
// buildLayout reads of it is the concept LayoutRow below. Its member control is a ControlSlot:
// the window's member that the control is stored in, which fixes the control's class, that
// class's own settings (TPanel::Settings, ...), and its caption, colour and font where the class
// applies them (ControlLook). Settings of another class, and a caption, colour or font that the
// class does not apply, do not compile. What a row may say is the same on every platform; each
// backend defines ControlSlot and buildLayout over its own controls, selected at the end.
#include "platform/Color.h"
#include "platform/ControlTypes.h"
#include "platform/Events.h"
#include "platform/FontSpec.h"
#include "platform/NativeTypes.h"
#include "platform/Text.h"

#include <concepts>
#include <optional>
#include <type_traits>

// The settings that only one class of control has: Control::Settings, or nothing to set.
struct NoSettings {};
template <class Control>
auto noSettingsOr()
{
    if constexpr (requires { typename Control::Settings; })
        return typename Control::Settings{};
    else
        return NoSettings{};
}
template <class Control>
using SettingsOf = decltype(noSettingsOr<Control>());

// What of a caption, a colour and a font a class of control applies: what it has a setter for.
// clang-format off
template <class Control>
concept AppliesCaption = requires(Control* control, const String& text) { control->SetCaption(text); }
                          || requires(Control* control, const NativeText& text) { control->SetCaption(text); };
template <class Control>
concept AppliesColor = requires(Control* control, const TColor& color) { control->SetColor(color); };
template <class Control>
concept AppliesFont = requires(Control* control, const FontSpec& font) { control->setFontSpec(font); };
// clang-format on
template <class Control>
concept AppliesLook = AppliesCaption<Control> || AppliesColor<Control> || AppliesFont<Control>;

// A setting that the control's class does not apply. It takes no value, so a row that gives one
// does not compile ("use of deleted function NotApplied::NotApplied"), rather than the control
// going without it unseen.
struct NotApplied {
    NotApplied() = default;
    template <class Value>
    NotApplied(const Value&) = delete;
};
template <bool Applied, class T>
using AppliedOr = std::conditional_t<Applied, T, NotApplied>;

// The caption, colour and font that a row gives its control, each only where the control's class
// applies it: a label takes a caption and a font, a panel a colour, a shadow button all three.
template <class Control>
struct ControlLook {
    AppliedOr<AppliesCaption<Control>, String> Caption{};  // 8-bit text
    AppliedOr<AppliesColor<Control>, TColor> Color{};  // clNone: transparent, or the kind's own fill
    AppliedOr<AppliesFont<Control>, std::optional<FontSpec>> Font{};  // none: the parent's font
};

// The slot of a row: the window's member a control is stored in, with its settings and look.
template <class Form, class Row>
class ControlSlot;

// A row of Form's layout: every member that buildLayout and ControlSlot read, with its type. A
// row type that lacks one, or has it with another type, is refused where buildLayout is called.
// One requirement a line: this formatter's version breaks a concept's conjunction mid-name.
// clang-format off
template <class Row, class Form>
concept LayoutRow = std::same_as<decltype(Row::control), ControlSlot<Form, Row>>
                     && std::convertible_to<decltype(Row::Name), const char*>
                     && std::convertible_to<decltype(Row::Parent), const char*>
                     && std::convertible_to<decltype(Row::Left), int>
                     && std::convertible_to<decltype(Row::Top), int>
                     && std::convertible_to<decltype(Row::Width), int>
                     && std::convertible_to<decltype(Row::Height), int>
                     && std::convertible_to<decltype(Row::Align), TAlign>
                     && std::convertible_to<decltype(Row::TabOrder), int>
                     && std::convertible_to<decltype(Row::Cursor), TCursor>
                     && std::convertible_to<decltype(Row::Hint), String>
                     && std::convertible_to<decltype(Row::ShowHint), bool>
                     && std::convertible_to<decltype(Row::ParentShowHint), bool>
                     && std::is_invocable_v<decltype(Row::OnClick), Form&, Object*>
                     && std::convertible_to<decltype(Row::accessibleName), String>
                     && std::convertible_to<decltype(Row::FocusControl), const char*>;
// clang-format on

#if defined(_WIN32)
#include "platform/win32/Layout.h"
#else
#include "platform/qt/Layout.h"
#endif
