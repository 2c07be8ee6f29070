#include "DecorationAccessibility.h"

// The platform's header of the same name, with the clickable interface that these build on.
#include "Accessibility.h"

#include "Backgnd.h"
#include "ColorBtns.h"
#include "ShadowButton.h"

namespace {

template <class Control>
Control* Match(const QString& key, QObject* object, const char* name)
{
    // Only our own class name: every other widget stays Qt's, and a widget in its destructor
    // (whose class chain already reads QWidget) is never matched.
    return key == QLatin1String(name) ? qobject_cast<Control*>(object) : nullptr;
}

// A caption names the button; without one the hint is all it has to say what it does.
QString CaptionOrHint(const QWidget* control, const QString& caption)
{
    return caption.isEmpty() ? accessibleHint(control) : caption;
}

class ShadowButtonAccessible : public TClickableAccessible<TShadowButton> {
public:
    explicit ShadowButtonAccessible(TShadowButton* button) : TClickableAccessible(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = TClickableAccessible::state();
        s.pressed = control()->isPressed();
        return s;
    }

protected:
    QString Name() const override { return CaptionOrHint(control(), control()->Caption()); }
};

QAccessibleInterface* ShadowButtonFactory(const QString& key, QObject* object)
{
    if (auto* button = Match<TShadowButton>(key, object, "TShadowButton"))
        return new ShadowButtonAccessible(button);
    return nullptr;
}

class ColorButtonAccessible : public TClickableAccessible<TColor95Button> {
public:
    explicit ColorButtonAccessible(TColor95Button* button) : TClickableAccessible(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = TClickableAccessible::state();
        s.pressed = control()->state() == bs95Pressed;
        s.hotTracked = control()->state() == bs95Hovered;
        return s;
    }

protected:
    QString Name() const override { return CaptionOrHint(control(), control()->Caption()); }
};

QAccessibleInterface* ColorButtonFactory(const QString& key, QObject* object)
{
    if (auto* button = Match<TColor95Button>(key, object, "TColor95Button"))
        return new ColorButtonAccessible(button);
    return nullptr;
}

// A background is a picture behind the real controls. Its name is the hint it shows (the
// banner's "MINIMIZE"); the main area's has none, which tells a screen reader to pass over it.
class BackgroundAccessible : public TClickableAccessible<TBackground> {
public:
    explicit BackgroundAccessible(TBackground* background)
        : TClickableAccessible(background, QAccessible::Graphic)
    {
    }

protected:
    QString Name() const override { return accessibleHint(control()); }
};

QAccessibleInterface* BackgroundFactory(const QString& key, QObject* object)
{
    if (auto* background = Match<TBackground>(key, object, "TBackground"))
        return new BackgroundAccessible(background);
    return nullptr;
}

}  // namespace

void makeAccessible(TShadowButton*)
{
    static const bool installed = (QAccessible::installFactory(&ShadowButtonFactory), true);
    Q_UNUSED(installed);
}

void makeAccessible(TColor95Button*)
{
    static const bool installed = (QAccessible::installFactory(&ColorButtonFactory), true);
    Q_UNUSED(installed);
}

void makeAccessible(TBackground*)
{
    static const bool installed = (QAccessible::installFactory(&BackgroundFactory), true);
    Q_UNUSED(installed);
}
