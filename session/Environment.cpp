#include "session/Environment.h"

#include <QByteArray>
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
    const std::optional<QProcessEnvironment>& kept = keptEnvironment();
    return kept ? *kept : withoutLaunchIds(QProcessEnvironment::systemEnvironment());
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
