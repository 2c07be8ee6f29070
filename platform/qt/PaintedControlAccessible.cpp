#include "platform/qt/PaintedControlAccessible.h"

#include "platform/Accessibility.h"
#include "platform/qt/PaintedPeer.h"
#include "platform/qt/QtCanvas.h"

namespace {

QAccessible::Role roleOf(const PaintedControlPeer* peer)
{
    const PaintedControl* control = peer->control();
    if (control && control->accessibleRole() == AccessibleRole::Button)
        return QAccessible::Button;
    return QAccessible::Graphic;
}

class PaintedControlAccessible : public ClickableAccessible<PaintedControlPeer> {
public:
    explicit PaintedControlAccessible(PaintedControlPeer* peer) : ClickableAccessible(peer, roleOf(peer)) {}

    // Only a peer whose control is still there has anything to describe.
    static bool describes(const PaintedControlPeer* peer) { return peer->control() != nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = ClickableAccessible::state();
        if (const PaintedControl* painted = control()->control()) {
            const AccessibleState own = painted->accessibleState();
            s.pressed = own.pressed;
            s.hotTracked = own.hotTracked;
        }
        return s;
    }

protected:
    // A caption names the control; without one the hint is all it has to say what it does.
    QString derivedName() const override
    {
        const PaintedControl* painted = control()->control();
        const QString name = painted ? toQString(painted->accessibleName()) : QString();
        return name.isEmpty() ? accessibleHint(control()) : name;
    }
};

}  // namespace

void installPaintedControlAccessibility()
{
    installAccessible<PaintedControlAccessible>();
}
