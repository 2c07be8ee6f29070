#pragma once
// The Win32 half of the layout builder (platform/Layout.h): TControlSlot makes each control of a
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
#include <utility>

// The control that the layout places, names and stacks: the control itself, or a painted
// control's peer.
inline TControl* widgetOfControl(TControl* control)
{
    return control;
}
inline TControl* widgetOfControl(TPaintedControl* control)
{
    return widgetOf(control);
}

// The control of class Control in parent, and the control that the layout places for it: the
// control itself, or a painted control's peer.
template <class Control>
std::pair<Control*, TControl*> makeControlIn(TControl* parent)
{
    auto* control = new Control(parent);
    return {control, widgetOfControl(control)};
}

template <class Form, class Row>
class TControlSlot {
    template <class Control>
    using TMember = Control* Form::*;

public:
    template <class Control>
    TControlSlot(TMember<Control> member, TSettingsOf<Control> settings = {},
                 const TControlLook<Control>& look = {})
        : makeControl([member, settings, look](Form& form, TControl* parent, const Row& row) -> TControl* {
              const auto [control, widget] = makeControlIn<Control>(parent);
              widget->setName(row.Name);
              form.*member = control;
              if constexpr (requires { control->applySettings(settings); })
                  control->applySettings(settings);
              applyRow(form, control, widget, row, look);
              return widget;
          }),
          setFocusControl([member](Form& form, TControl* target, const Row& row) {
              Control* control = form.*member;
              if constexpr (requires { control->SetFocusControl(target); })
                  control->SetFocusControl(target);
              else
                  throw std::logic_error(std::string("layout row ") + row.Name
                                         + ": only a label captions a control");
          })
    {
    }

    template <TAppliesLook Control>
    TControlSlot(TMember<Control> member, const TControlLook<Control>& look)
        : TControlSlot(member, TSettingsOf<Control>{}, look)
    {
    }

    std::function<TControl*(Form& form, TControl* parent, const Row& row)> makeControl;
    std::function<void(Form& form, TControl* target, const Row& row)> setFocusControl;

private:
    // The same steps in the same order as on every platform: the kind's own settings first, then
    // place, alignment, tab order, cursor, hint, font, caption, colour and click.
    template <class Control>
    static void applyRow(Form& form, Control* control, TControl* widget, const Row& row,
                         const TControlLook<Control>& look)
    {
        widget->SetBounds(row.Left, row.Top, row.Width, row.Height);
        widget->SetAlign(row.Align);
        if (row.TabOrder >= 0)
            widget->SetTabOrder(row.TabOrder);
        widget->SetCursor(row.Cursor);
        widget->SetHint(row.Hint, row.ShowHint, row.ParentShowHint);
        if constexpr (TAppliesFont<Control>)
            if (look.Font)
                control->setFontSpec(*look.Font);
        if constexpr (TAppliesCaption<Control>)
            control->SetCaption(look.Caption);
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
        if constexpr (requires { control->AdjustBounds(); })
            control->AdjustBounds();
    }
};

// Creates every control of rows on form, parents first, then links each label to the control it
// captions, and finally builds the tab chain (TForm::arrangeControls).
template <class Form, std::ranges::input_range Rows>
    requires TLayoutRow<std::ranges::range_value_t<Rows>, Form>
void buildLayout(Form& form, const Rows& rows)
{
    std::map<std::string, TControl*> byName{{form.name(), &form}};
    for (const auto& row : rows) {
        const auto parent = byName.find(row.Parent);
        if (parent == byName.end())
            throw std::logic_error(std::string("layout row ") + row.Name + ": parent " + row.Parent
                                   + " comes later or not at all");
        TControl* control = row.control.makeControl(form, parent->second, row);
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
