#include "AppIcon.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include "tremalux.xpm"

QIcon appIcon()
{
    // The rendered sizes are resources of a library of their own; linked statically, their
    // registration is kept only when something asks for it by name.
    Q_INIT_RESOURCE(appicons);
    QIcon icon{QPixmap(tremalux_xpm)};
    for (const int size : {16, 24, 48, 64})
        icon.addFile(QStringLiteral(":/icons/tremalux-%1.png").arg(size), QSize(size, size));
    return icon;
}
