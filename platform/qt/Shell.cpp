#include "platform/Shell.h"

#ifndef Q_OS_WIN
#include "session/Environment.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {
ShellExecuteSpy& installedSpy()
{
    static ShellExecuteSpy spy;
    return spy;
}
}  // namespace

void setShellExecuteSpy(ShellExecuteSpy spy)
{
    installedSpy() = std::move(spy);
}

HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                        const char* lpDirectory, int nShowCmd)
{
    if (installedSpy() && installedSpy()(hwnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd))
        return 0;
    if (!lpFile || !*lpFile)
        return 0;
    // The address is one argument of xdg-open, never part of a command line: no shell parses it.
    // startDetached forks twice, so the opener is nobody's child here and leaves no zombie.
    // A desktop without xdg-open opens nothing, as a shell without a handler would.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({QString::fromLatin1(lpFile)});
    // The opener, and the browser it starts, get the environment the program was started with,
    // not what the start-up set in the program's own (the session bus address, for one).
    opener.setProcessEnvironment(startupEnvironment());
    const bool started = opener.startDetached();
    // The shell's own convention: above 32 is success, 2 is "file not found".
    return started ? 42 : 2;
}
#endif
