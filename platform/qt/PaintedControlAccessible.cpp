#include "platform/qt/PaintedControlAccessible.h"

#include "platform/Accessibility.h"
#include "platform/qt/PaintedPeer.h"
#include "platform/qt/QtCanvas.h"

namespace {

QAccessible::Role roleOf(const TPaintedControlPeer* peer)
{
    const TPaintedControl* control = peer->control();
    if (control && control->accessibleRole() == TAccessibleRole::Button)
        return QAccessible::Button;
    return QAccessible::Graphic;
}

class PaintedControlAccessible : public TClickableAccessible<TPaintedControlPeer> {
public:
    explicit PaintedControlAccessible(TPaintedControlPeer* peer) : TClickableAccessible(peer, roleOf(peer)) {}

    // Only a peer whose control is still there has anything to describe.
    static bool describes(const TPaintedControlPeer* peer) { return peer->control() != nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = TClickableAccessible::state();
        if (const TPaintedControl* painted = control()->control()) {
            const TAccessibleState own = painted->accessibleState();
            s.pressed = own.pressed;
            s.hotTracked = own.hotTracked;
        }
        return s;
    }

protected:
    // A caption names the control; without one the hint is all it has to say what it does.
    QString derivedName() const override
    {
        const TPaintedControl* painted = control()->control();
        const QString name = painted ? toQString(painted->accessibleName()) : QString();
        return name.isEmpty() ? accessibleHint(control()) : name;
    }
};

}  // namespace

void installPaintedControlAccessibility()
{
    installAccessible<PaintedControlAccessible>();
}
