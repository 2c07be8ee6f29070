#include "Unit1.h"

#include "Publisher.h"
#include "Shell.h"
#include "Ticket.h"
#include "Unit1Layout.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <stdexcept>

#include "tremalux.xpm"

TForm1* Form1 = nullptr;

namespace {

QString latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QWidget* createControl(TControlKind kind, QWidget* parent)
{
    switch (kind) {
    case ckPanel:
        return new TPanel(parent);
    case ckLabel:
        return new TLabel(parent);
    case ckBackground:
        return new TBackground(parent);
    case ckSpinEdit:
        return new TSpinEdit(parent);
    case ckRichEdit:
        return new TRichEdit(parent);
    case ckShadowButton:
        return new TShadowButton(parent);
    case ckColor95Button:
        return new TColor95Button(parent);
    case ckCheckBox:
        return new TCheckBox(parent);
    }
    return nullptr;
}

// Settings that take the same form on every kind that has them.
template <class Control>
void applyCommon(Control* control, const TControlRow& row)
{
    if constexpr (requires { control->SetCaption(row.Caption); })
        control->SetCaption(row.Caption);
    if constexpr (requires { control->SetColor(row.Color); })
        if (row.Color.isValid())
            control->SetColor(row.Color);
    if constexpr (requires { control->setFontSpec(*row.Font); })
        if (row.Font)
            control->setFontSpec(*row.Font);
}

template <class Control>
void wireClick(Control* control, const TControlRow& row, TForm1* form)
{
    if (!row.OnClick)
        return;
    if constexpr (requires { control->OnClick; }) {
        const TForm1Handler handler = row.OnClick;
        control->OnClick = [form, handler](TObject* Sender) { (form->*handler)(Sender); };
    } else {
        throw std::logic_error(std::string("layout row ") + row.Name + ": this kind has no click");
    }
}

void applyKindSettings(QWidget* control, const TControlRow& row)
{
    if (const auto* s = std::get_if<TPanelSettings>(&row.Settings)) {
        auto* panel = static_cast<TPanel*>(control);
        panel->SetBorderStyle(s->BorderStyle);
        panel->SetBevelOuter(s->BevelOuter);
        panel->SetBorderWidth(s->BorderWidth);
        panel->SetBevelInner(s->BevelInner);
    } else if (const auto* s = std::get_if<TBackgroundSettings>(&row.Settings)) {
        auto* background = static_cast<TBackground*>(control);
        background->BackObj.SetBackStyle(s->BackStyle);
        background->BackObj.SetColor(s->Color);
        TGradient& gradient = background->BackObj.Gradient;
        gradient.SetGradientStyle(s->GradientStyle);
        gradient.SetLineDirection(s->LineDirection);
        gradient.SetLineSize(s->LineSize);
        gradient.SetColorCount(s->ColorCount);
        for (int i = 0; i < int(s->Colors.size()); ++i)
            gradient.SetColor(i + 1, s->Colors[i]);
    } else if (const auto* s = std::get_if<TShadowButtonSettings>(&row.Settings)) {
        auto* button = static_cast<TShadowButton*>(control);
        button->SetShadow(s->Shadow);
        button->SetShape(s->Shape);
        button->SetBorder(s->Border);
        button->SetBorderColor(s->BorderColor);
        button->SetDeepth(s->Deepth);
    } else if (const auto* s = std::get_if<TColorButtonSettings>(&row.Settings)) {
        auto* button = static_cast<TColor95Button*>(control);
        button->SetStyle(s->Style);
        button->SetOptions(s->Options);
    } else if (const auto* s = std::get_if<TSpinEditSettings>(&row.Settings)) {
        auto* spin = static_cast<TSpinEdit*>(control);
        // The bounds first: writing the value clamps it to them.
        spin->SetMinValue(s->MinValue);
        spin->SetMaxValue(s->MaxValue);
        spin->SetMaxLength(s->MaxLength);
        spin->SetEditorEnabled(s->EditorEnabled);
        spin->SetIncrement(s->Increment);
        spin->SetValue(s->Value);
    } else if (const auto* s = std::get_if<TCheckBoxSettings>(&row.Settings)) {
        static_cast<TCheckBox*>(control)->SetChecked(s->Checked);
    }
}

}  // namespace

TForm1::TForm1(QWidget* Owner) : TForm(Owner)
{
    const TFormSettings& settings = Form1Settings();
    setObjectName(QString::fromLatin1(settings.Name));
    SetCaption(settings.Caption);
    SetBorderStyle(settings.BorderStyle);
    SetFormStyle(settings.FormStyle);
    setPlacement(settings.Left, settings.Top, settings.ClientWidth, settings.ClientHeight);
    applyFont(this, settings.Font);
    const QIcon icon{QPixmap(tremalux_xpm)};
    setWindowIcon(icon);
    // The taskbar entry shows the application's icon. The program has this one window, so the
    // window sets both and start-up keeps to its four steps.
    QApplication::setWindowIcon(icon);

    QHash<QString, QWidget*> byName{{objectName(), this}};
    for (const TControlRow& row : Form1Layout()) {
        QWidget* parent = byName.value(QString::fromLatin1(row.Parent));
        if (!parent)
            throw std::logic_error(std::string("layout row ") + row.Name + ": parent " + row.Parent
                                   + " comes later or not at all");
        QWidget* control = createControl(row.Kind, parent);
        control->setObjectName(QString::fromLatin1(row.Name));
        byName.insert(control->objectName(), control);

        // The kind's own settings first: a panel's border moves its children's origin, and a
        // spin editor's bounds clamp its value.
        applyKindSettings(control, row);
        SetBounds(control, row.Left, row.Top, row.Width, row.Height);
        SetAlign(control, row.Align);
        if (row.TabOrder >= 0)
            SetTabOrder(control, row.TabOrder);
        SetCursor(control, row.Cursor);
        SetHint(control, row.Hint, row.ShowHint, row.ParentShowHint);

        std::visit(
            [&](auto reference) {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*reference)>>;
                auto* typed = qobject_cast<Control*>(control);
                if (!typed)
                    throw std::logic_error(std::string("layout row ") + row.Name
                                           + ": its kind does not match its reference");
                this->*reference = typed;
                applyCommon(typed, row);
                wireClick(typed, row, this);
                // A label keeps its left and top and takes the size of its caption.
                if constexpr (std::is_same_v<Control, TLabel>)
                    typed->AdjustBounds();
            },
            row.Reference);
    }

    // Stacking and the tab chain once everything exists.
    arrangeControls();
}

void TForm1::Panel1Click(TObject*)
{
    Application->Minimize();
}

void TForm1::ShadowButton1Click(TObject*)
{
    const int maximum = SpinEdit1->Value();
    const int count = SpinEdit2->Value();
    std::string ticket = DrawTicket(maximum, count);
    if (CheckBox1->Checked())
        ticket = SortTicket(ticket, count);
    RichEdit1->Lines.Add(ticket);
}

void TForm1::ShadowButton2Click(TObject*)
{
    RichEdit1->Clear();
}

std::string TForm1::homePage()
{
    return "http://" + PublisherHost + "/index.htm";
}

void TForm1::ShadowButton3Click(TObject*)
{
    // What happens to the address afterwards is the shell's and the browser's business; a
    // failure to open it changes nothing here.
    const std::string address = homePage();
    ShellExecuteA(reinterpret_cast<HWND>(Handle()), nullptr, address.c_str(), nullptr, nullptr,
                  SW_SHOWMAXIMIZED);
}

void TForm1::ShadowButton4Click(TObject*)
{
    Close();
}

void TForm1::ShadowButton5Click(TObject*)
{
    RichEdit1->Clear();
    RichEdit1->Lines.Add(latin1(PublisherHost).toUpper());
    RichEdit1->Lines.Add(PublisherMail);
    RichEdit1->Lines.Add(std::string());
    RichEdit1->Lines.Add(PublisherNotice);
}
