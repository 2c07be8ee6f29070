#include "session/Environment.h"

#include <QByteArray>
#include <QGuiApplication>
#include <optional>

namespace {

std::optional<QProcessEnvironment>& keptEnvironment()
{
    static std::optional<QProcessEnvironment> environment;
    return environment;
}

// A launcher gives the program an id for its start (the startup notification's, or a Wayland
// activation token), and Qt uses it up on the program's first window. A program started from the
// window that found the same id would act on a launch that has long ended (a browser sends its
// "remove" message for it); without one, it gets one of its own or none.
QProcessEnvironment withoutLaunchIds(QProcessEnvironment environment)
{
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    return environment;
}

// libdbus looks for the session bus in DBUS_SESSION_BUS_ADDRESS (an empty value counts as none),
// then at $XDG_RUNTIME_DIR/bus when that is a socket of this user's, and otherwise autolaunches
// one with dbus-launch. Qt's accessibility bridge asks for the session bus when the first control
// is made, to offer the window to screen readers; where no bus exists, a screen reader has none to
// listen on either, so the bridge gets an address where nothing listens and stays idle, and no bus
}  // namespace

bool keepStartupEnvironment()
{
    if (keptEnvironment())
        return false;
    keptEnvironment() = withoutLaunchIds(QProcessEnvironment::systemEnvironment());
    return true;
}

QProcessEnvironment startupEnvironment()
{
    return keptEnvironment() ? *keptEnvironment()
                             : withoutLaunchIds(QProcessEnvironment::systemEnvironment());
}

QByteArrayList platformArguments()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    if (wayland)
        return {QByteArrayLiteral("-platform"), QByteArrayLiteral("xcb")};
    return {};
}

void keepOffDesktopTheme()
{
    // Qt makes its theme from a list of names: the one the user named, then a theme for each
    // desktop that XDG_CURRENT_DESKTOP names (gtk3 and gnome on a GTK desktop, kde on Plasma), then
    // its built-in "generic". It tries every name of the list as a plugin before any as a built-in
    // theme, so naming "generic" with -platformtheme would still load GTK's plugin after it. The
    // desktop's names join the list only while the application takes the desktop's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        QGuiApplication::setDesktopSettingsAware(false);
}

void keepOffInputMethod()
{
    // Qt 6.8 reads QT_IM_MODULES before QT_IM_MODULE, Qt 6.4 only the latter. Any other value,
    // the empty one included, makes Qt fall back on its compose input method; "none" is the one
    // that loads none.
    qputenv("QT_IM_MODULE", "none");
    qputenv("QT_IM_MODULES", "none");
}
