#include "decorations/DecorationAccessibility.h"

// The platform's header of the same name, with the common ground these build on.
#include "platform/Accessibility.h"

#include "decorations/Backgnd.h"
#include "decorations/ColorBtns.h"
#include "decorations/ShadowButton.h"

namespace {

// A caption names the button; without one the hint is all it has to say what it does.
QString captionOrHint(const QWidget* control, const QString& caption)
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
    QString derivedName() const override { return captionOrHint(control(), control()->Caption()); }
};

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
    QString derivedName() const override { return captionOrHint(control(), control()->Caption()); }
};

// A background is a picture behind the real controls. Its name is the hint it shows (the
// banner's "MINIMIZE"); the main area's has none and does nothing, so the tree passes over it.
class BackgroundAccessible : public TClickableAccessible<TBackground> {
public:
    explicit BackgroundAccessible(TBackground* background)
        : TClickableAccessible(background, QAccessible::Graphic)
    {
    }

protected:
    QString derivedName() const override { return accessibleHint(control()); }
};

}  // namespace

void installDecorationAccessibility()
{
    installAccessibility();
    installAccessible<ShadowButtonAccessible>();
    installAccessible<ColorButtonAccessible>();
    installAccessible<BackgroundAccessible>();
}
