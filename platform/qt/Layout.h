#pragma once
// Builds a window from its stored layout: a table of rows, one per control in creation order
// (parents before children, siblings in the order they are created, which is also their stacking
// order within each group of windowed and light-weight controls).
//
// The row type belongs to the window, since it names the window's members and handlers; what
// buildLayout reads of it is the concept TLayoutRow below. Its member control is a TControlSlot:
// the window's member that the control is stored in, which fixes the control's class, that
// class's own settings (TPanel::Settings, ...), and its caption, colour and font where the class
// applies them (TControlLook). Settings of another class, and a caption, colour or font that the
// class does not apply, do not compile.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/qt/PaintedPeer.h"
#include "platform/qt/QtCanvas.h"

#include <QHash>
#include <QString>
#include <concepts>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

// The settings that only one class of control has: Control::Settings, or nothing to set.
struct TNoSettings {};
template <class Control>
auto noSettingsOr()
{
    if constexpr (requires { typename Control::Settings; })
        return typename Control::Settings{};
    else
        return TNoSettings{};
}
template <class Control>
using TSettingsOf = decltype(noSettingsOr<Control>());

// What of a caption, a colour and a font a class of control applies: what it has a setter for.
// clang-format off
template <class Control>
concept TAppliesCaption = requires(Control* control, const TString& text) { control->SetCaption(text); }
                          || requires(Control* control, const QString& text) { control->SetCaption(text); };
template <class Control>
concept TAppliesColor = requires(Control* control, const TColor& color) { control->SetColor(color); };
template <class Control>
concept TAppliesFont = requires(Control* control, const TFontSpec& font) { control->setFontSpec(font); };
// clang-format on
template <class Control>
concept TAppliesLook = TAppliesCaption<Control> || TAppliesColor<Control> || TAppliesFont<Control>;

// A setting that the control's class does not apply. It takes no value, so a row that gives one
// does not compile ("use of deleted function TNotApplied::TNotApplied"), rather than the control
// going without it unseen.
struct TNotApplied {
    TNotApplied() = default;
    template <class Value>
    TNotApplied(const Value&) = delete;
};
template <bool Applied, class T>
using TAppliedOr = std::conditional_t<Applied, T, TNotApplied>;

// The caption, colour and font that a row gives its control, each only where the control's class
// applies it: a label takes a caption and a font, a panel a colour, a shadow button all three.
template <class Control>
struct TControlLook {
    TAppliedOr<TAppliesCaption<Control>, TString> Caption{};  // 8-bit text
    TAppliedOr<TAppliesColor<Control>, TColor> Color{};  // clNone: transparent, or the kind's own fill
    TAppliedOr<TAppliesFont<Control>, std::optional<TFontSpec>> Font{};  // none: the parent's font
};

// The widget that the layout places, names and stacks: the control itself, or a painted control's
// peer.
inline QWidget* widgetOfControl(QWidget* control)
{
    return control;
}
inline QWidget* widgetOfControl(TPaintedControl* control)
{
    return widgetOf(control);
}

// The slot is given the member, then the class's own settings when it has any to give, then the
// look: {&TForm1::Panel3, buttonPanel, {.Color = clSilver}}, {&TForm1::Label1, {.Caption = ...}}.
template <class Form, class Row>
class TControlSlot {
    // The window's member that holds a control of this class.
    template <class Control>
    using TMember = Control* Form::*;

public:
    template <class Control>
    TControlSlot(TMember<Control> member, TSettingsOf<Control> settings = {},
                 const TControlLook<Control>& look = {})
        : makeControl([member, settings, look](Form& form, QWidget* parent, const Row& row) -> QWidget* {
              auto* control = [parent] {
                  const TDefaultFontScope inherited(parent->font());
                  return new Control(parent);
              }();
              QWidget* widget = widgetOfControl(control);
              widget->setObjectName(QString::fromLatin1(row.Name));
              form.*member = control;
              if constexpr (requires { control->applySettings(settings); })
                  control->applySettings(settings);
              applyRow(form, control, widget, row, look);
              return widget;
          }),
          setFocusControl([member](Form& form, QWidget* target, const Row& row) {
              Control* control = form.*member;
              if constexpr (requires { control->SetFocusControl(target); })
                  control->SetFocusControl(target);
              else
                  throw std::logic_error(std::string("layout row ") + row.Name
                                         + ": only a label captions a control");
          })
    {
    }

    // The member and the look, the class's settings left at their defaults.
    template <TAppliesLook Control>
    TControlSlot(TMember<Control> member, const TControlLook<Control>& look)
        : TControlSlot(member, TSettingsOf<Control>{}, look)
    {
    }

    std::function<QWidget*(Form& form, QWidget* parent, const Row& row)> makeControl;
    std::function<void(Form& form, QWidget* target, const Row& row)> setFocusControl;

private:
    // What every row says, in the order that keeps each step right: the kind's own settings came
    // first, since a panel's border moves its children's origin and a spin editor's bounds clamp
    // its value.
    template <class Control>
    static void applyRow(Form& form, Control* control, QWidget* widget, const Row& row,
                         const TControlLook<Control>& look)
    {
        SetBounds(widget, row.Left, row.Top, row.Width, row.Height);
        SetAlign(widget, row.Align);
        if (row.TabOrder >= 0)
            SetTabOrder(widget, row.TabOrder);
        SetCursor(widget, row.Cursor);
        SetHint(widget, toQString(row.Hint), row.ShowHint, row.ParentShowHint);
        // The font before the caption: a control that measures its caption (a label sizes itself to
        // it) then measures it once, in the font it shows, and not first in the inherited one.
        if constexpr (TAppliesFont<Control>)
            if (look.Font)
                control->setFontSpec(*look.Font);
        // A Qt control takes its caption as a QString, a painted control as the 8-bit text it is.
        if constexpr (requires { control->SetCaption(look.Caption); })
            control->SetCaption(look.Caption);
        else if constexpr (TAppliesCaption<Control>)
            control->SetCaption(toQString(look.Caption));
        if constexpr (TAppliesColor<Control>)
            if (look.Color.isValid())
                control->SetColor(look.Color);
        if (row.OnClick) {
            if constexpr (requires { control->OnClick; }) {
                const auto handler = row.OnClick;
                control->OnClick = [&form, handler](TObject* sender) { (form.*handler)(sender); };
            } else {
                throw std::logic_error(std::string("layout row ") + row.Name + ": this kind has no click");
            }
        }
        if (!row.accessibleName.empty())
            widget->setAccessibleName(toQString(row.accessibleName));
        // A label keeps its left and top and takes the size of its caption.
        if constexpr (requires { control->AdjustBounds(); })
            control->AdjustBounds();
    }
};

// A row of Form's layout: every member that buildLayout and TControlSlot read, with its type. A
// row type that lacks one, or has it with another type, is refused where buildLayout is called.
// One requirement a line: this formatter's version breaks a concept's conjunction mid-name.
// clang-format off
template <class Row, class Form>
concept TLayoutRow = std::same_as<decltype(Row::control), TControlSlot<Form, Row>>
                     && std::convertible_to<decltype(Row::Name), const char*>
                     && std::convertible_to<decltype(Row::Parent), const char*>
                     && std::convertible_to<decltype(Row::Left), int>
                     && std::convertible_to<decltype(Row::Top), int>
                     && std::convertible_to<decltype(Row::Width), int>
                     && std::convertible_to<decltype(Row::Height), int>
                     && std::convertible_to<decltype(Row::Align), TAlign>
                     && std::convertible_to<decltype(Row::TabOrder), int>
                     && std::convertible_to<decltype(Row::Cursor), TCursor>
                     && std::convertible_to<decltype(Row::Hint), TString>
                     && std::convertible_to<decltype(Row::ShowHint), bool>
                     && std::convertible_to<decltype(Row::ParentShowHint), bool>
                     && std::is_invocable_v<decltype(Row::OnClick), Form&, TObject*>
                     && std::convertible_to<decltype(Row::accessibleName), TString>
                     && std::convertible_to<decltype(Row::FocusControl), const char*>;
// clang-format on

// Creates every control of rows on form, parents first, then links each label to the control it
// captions, and finally stacks the controls and builds the tab chain once (TForm::arrangeControls).
template <class Form, std::ranges::input_range Rows>
    requires TLayoutRow<std::ranges::range_value_t<Rows>, Form>
void buildLayout(Form& form, const Rows& rows)
{
    QHash<QString, QWidget*> byName{{form.objectName(), &form}};
    for (const auto& row : rows) {
        QWidget* parent = byName.value(QString::fromLatin1(row.Parent));
        if (!parent)
            throw std::logic_error(std::string("layout row ") + row.Name + ": parent " + row.Parent
                                   + " comes later or not at all");
        QWidget* control = row.control.makeControl(form, parent, row);
        byName.insert(control->objectName(), control);
    }
    for (const auto& row : rows) {
        if (!row.FocusControl)
            continue;
        QWidget* target = byName.value(QString::fromLatin1(row.FocusControl));
        if (!target)
            throw std::logic_error(std::string("layout row ") + row.Name + ": no control " + row.FocusControl
                                   + " to caption");
        row.control.setFocusControl(form, target, row);
    }
    form.arrangeControls();
}
