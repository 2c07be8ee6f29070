#pragma once
// The Qt half of the layout builder (platform/Layout.h): ControlSlot makes each control as a
// widget in its parent's widget, and buildLayout creates the window's controls from its rows.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Layout.h"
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

// The widget that the layout places, names and stacks: the control itself, or a painted control's
// peer.
inline QWidget* widgetOfControl(QWidget* control)
{
    return control;
}
inline QWidget* widgetOfControl(PaintedControl* control)
{
    return widgetOf(control);
}

// The slot is given the member, then the class's own settings when it has any to give, then the
// look: {&TForm1::Panel3, buttonPanel, {.Color = clSilver}}, {&TForm1::Label1, {.Caption = ...}}.
template <class Form, class Row>
class ControlSlot {
    // The window's member that holds a control of this class.
    template <class Control>
    using Member = Control* Form::*;

public:
    template <class Control>
    ControlSlot(Member<Control> member, SettingsOf<Control> settings = {},
                const ControlLook<Control>& look = {})
        : makeControl([member, settings, look](Form& form, QWidget* parent, const Row& row) -> QWidget* {
              auto* control = [parent] {
                  const DefaultFontScope inherited(parent->font());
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
    template <AppliesLook Control>
    ControlSlot(Member<Control> member, const ControlLook<Control>& look)
        : ControlSlot(member, SettingsOf<Control>{}, look)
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
                         const ControlLook<Control>& look)
    {
        SetBounds(widget, row.Left, row.Top, row.Width, row.Height);
        SetAlign(widget, row.Align);
        if (row.TabOrder >= 0)
            SetTabOrder(widget, row.TabOrder);
        SetCursor(widget, row.Cursor);
        SetHint(widget, toQString(row.Hint), row.ShowHint, row.ParentShowHint);
        // The font before the caption: a control that measures its caption (a label sizes itself to
        // it) then measures it once, in the font it shows, and not first in the inherited one.
        if constexpr (AppliesFont<Control>)
            if (look.Font)
                control->setFontSpec(*look.Font);
        // A Qt control takes its caption as a QString, a painted control as the 8-bit text it is.
        if constexpr (requires { control->SetCaption(look.Caption); })
            control->SetCaption(look.Caption);
        else if constexpr (AppliesCaption<Control>)
            control->SetCaption(toQString(look.Caption));
        if constexpr (AppliesColor<Control>)
            if (look.Color.isValid())
                control->SetColor(look.Color);
        if (row.OnClick) {
            if constexpr (requires { control->OnClick; }) {
                const auto handler = row.OnClick;
                control->OnClick = [&form, handler](Object* sender) { (form.*handler)(sender); };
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

// Creates every control of rows on form, parents first, then links each label to the control it
// captions, and finally stacks the controls and builds the tab chain once (TForm::arrangeControls).
template <class Form, std::ranges::input_range Rows>
    requires LayoutRow<std::ranges::range_value_t<Rows>, Form>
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
