#pragma once
// The Win32 half of the layout builder (platform/Layout.h): ControlSlot makes each control of a
// row in its parent control, and buildLayout creates the window's controls from its rows.
#include "platform/Form.h"
#include "platform/Layout.h"
#include "platform/win32/Controls.h"
#include "platform/win32/PaintedPeer.h"

#include <functional>
#include <map>
#include <ranges>
#include <stdexcept>
#include <string>

// The control that the layout places, names and stacks: the control itself, or a painted
// control's peer.
inline Widget* widgetOfControl(Widget* control)
{
    return control;
}
inline Widget* widgetOfControl(PaintedControl* control)
{
    return widgetOf(control);
}

template <class Form, class Row>
class ControlSlot {
    template <class Control>
    using Member = Control* Form::*;

public:
    template <class Control>
    ControlSlot(Member<Control> member, SettingsOf<Control> settings = {},
                const ControlLook<Control>& look = {})
        : makeControl([member, settings, look](Form& form, Widget* parent, const Row& row) -> Widget* {
              static_cast<void>(settings);  // NoSettings for a kind without settings of its own
              auto* control = new Control(parent);
              Widget* widget = widgetOfControl(control);
              widget->setName(row.Name);
              form.*member = control;
              if constexpr (requires { control->applySettings(settings); })
                  control->applySettings(settings);
              applyRow(form, control, widget, row, look);
              return widget;
          }),
          setFocusControl([member](Form& form, Widget* target, const Row& row) {
              Control* control = form.*member;
              if constexpr (requires { control->SetFocusControl(target); })
                  control->SetFocusControl(target);
              else
                  throw std::logic_error(std::string("layout row ") + row.Name
                                         + ": only a label captions a control");
          })
    {
    }

    template <AppliesLook Control>
    ControlSlot(Member<Control> member, const ControlLook<Control>& look)
        : ControlSlot(member, SettingsOf<Control>{}, look)
    {
    }

    std::function<Widget*(Form& form, Widget* parent, const Row& row)> makeControl;
    std::function<void(Form& form, Widget* target, const Row& row)> setFocusControl;

private:
    // The same steps in the same order as on every platform: the kind's own settings first, then
    // place, alignment, tab order, cursor, hint, font, caption, colour and click.
    template <class Control>
    static void applyRow(Form& form, Control* control, Widget* widget, const Row& row,
                         const ControlLook<Control>& look)
    {
        widget->SetBounds(row.Left, row.Top, row.Width, row.Height);
        widget->SetAlign(row.Align);
        if (row.TabOrder >= 0)
            widget->SetTabOrder(row.TabOrder);
        widget->SetCursor(row.Cursor);
        widget->SetHint(row.Hint, row.ShowHint, row.ParentShowHint);
        if constexpr (AppliesFont<Control>)
            if (look.Font)
                control->setFontSpec(*look.Font);
        if constexpr (AppliesCaption<Control>)
            control->SetCaption(look.Caption);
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
        if constexpr (requires { control->AdjustBounds(); })
            control->AdjustBounds();
    }
};

// Creates every control of rows on form, parents first, then links each label to the control it
// captions, and finally builds the tab chain (TForm::arrangeControls).
template <class Form, std::ranges::input_range Rows>
    requires LayoutRow<std::ranges::range_value_t<Rows>, Form>
void buildLayout(Form& form, const Rows& rows)
{
    std::map<std::string, Widget*> byName{{form.name(), &form}};
    for (const auto& row : rows) {
        const auto parent = byName.find(row.Parent);
        if (parent == byName.end())
            throw std::logic_error(std::string("layout row ") + row.Name + ": parent " + row.Parent
                                   + " comes later or not at all");
        Widget* control = row.control.makeControl(form, parent->second, row);
        byName.emplace(row.Name, control);
    }
    for (const auto& row : rows) {
        if (!row.FocusControl)
            continue;
        const auto target = byName.find(row.FocusControl);
        if (target == byName.end())
            throw std::logic_error(std::string("layout row ") + row.Name + ": no control " + row.FocusControl
                                   + " to caption");
        row.control.setFocusControl(form, target->second, row);
    }
    form.arrangeControls();
}
