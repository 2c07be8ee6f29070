#include "platform/qt/WindowIcon.h"

#include "platform/qt/X11Connection.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace {

const char iconNameWriterName[] = "iconNameWriter";

// Qt names the icon in the desktop's property, _NET_WM_ICON_NAME, only. Window managers and pagers
// that keep to the older ICCCM read WM_ICON_NAME, so on X11 that property is written as well.
// It lives on the native window, which Qt may make later or make anew (a change of window flags
// does), so it is written each time the window gets a native handle.
class IconNameWriter : public QObject {
public:
    IconNameWriter(QWidget* window, const QString& iconName) : QObject(window), name(iconName.toLatin1())
    {
        setObjectName(QLatin1String(iconNameWriterName));
        window->installEventFilter(this);
        write(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange)
            write(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void write(QWidget* window) const
    {
        // Only the X11 platform has the property. internalWinId() is 0 until the native window
        // exists, and asking for it never creates one early.
        const WId id = window->internalWinId();
        xcb_connection_t* connection = id ? x11Connection() : nullptr;
        if (!connection)
            return;
        // An ICCCM text property of type STRING holds Latin-1.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(id),
                            XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, std::uint32_t(name.size()),
                            name.constData());
        xcb_flush(connection);
    }

    const QByteArray name;
};

}  // namespace

void setWindowIconAndName(QWidget* window, const QIcon& icon, const QString& iconName)
{
    window->setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    window->setWindowIconText(iconName);
    // A second call names the icon anew: the earlier writer must not write the old name back.
    delete window->findChild<QObject*>(QLatin1String(iconNameWriterName), Qt::FindDirectChildrenOnly);
    new IconNameWriter(window, iconName);
}
