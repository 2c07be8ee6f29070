#include "session/Startup.h"

#include "session/Descriptors.h"
#include "session/HeldMessages.h"
#include "session/HeldStandardError.h"
#include "session/ScaleFactor.h"
#include "session/ScreenProbe.h"
#include "session/SessionBus.h"
#include "session/SessionManager.h"
#include "session/StartupFailure.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <csignal>

void beginProcess()
{
    // Before the first descriptor is opened (the session-end pipe's): a closed standard
    // descriptor would be given to it.
    openClosedStandardDescriptors();
    watchSessionEnd();
    // A write to a pipe or socket whose reader has gone (a closed standard error, say) fails with
    // EPIPE instead of killing the program. An ignored signal stays ignored across exec, but
    // QProcess sets SIGPIPE back to the default in the child, so the programs started from the
    // window get the default.
    signal(SIGPIPE, SIG_IGN);
    if (keepStartupEnvironment())
        keepOffAbsentSessionBus();
}

void beginPlatformStartup()
{
    if (startupMessagesHeld())
        return;
    requireFreeDescriptors();
    dropUnusableScaleFactor();
    // Both questions go out before either answer is awaited: a silent bus and a silent session
    // manager together hold the start-up for one second, not two.
    askSessionBus();
    askSessionManager();
    keepOffSilentSessionBus();
    keepOffSilentSessionManager();
    holdStartupMessages();
    holdStandardError();
}

void endPlatformStartup()
{
    if (!startupMessagesHeld())
        return;
    // A platform without a screen (linuxfb with no framebuffer, say) starts, and Qt aborts at the
    // first window.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        failStartup(QStringLiteral("no screen available"));
    if (const QString problem = screenPaintProblem(screen); !problem.isEmpty())
        failStartupWithLine(QStringLiteral("tremalux: cannot start: %1\n").arg(problem));
    releaseStandardError();
    reportPassedOverSessionBus();
    reportPassedOverSessionManager();
    releaseStartupMessages();
}
