#include "platform/qt/X11Connection.h"

#include "session/SessionEnd.h"

#include <QMessageLogContext>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Read from any thread that logs and from the handlers that run at exit, so an atomic.
std::atomic<xcb_connection_t*> watchedConnection = nullptr;
QtMessageHandler nextHandler = nullptr;
bool exitHandlerSet = false;

bool connectionBroken()
{
    xcb_connection_t* connection = watchedConnection.load();
    return connection && xcb_connection_has_error(connection) != 0;
}

void endForBrokenConnection()
{
    std::fputs("tremalux: the X server closed the connection; ending\n", stderr);
    endSessionAtOnce();
}

// Qt's X11 platform ends the process with exit(1) once it finds its connection broken, after a
// warning of its own. The warning comes first, so the program ends there; where the user's logging
// rules keep the warning from any handler, the exit handler below still turns the ending into
// ours.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (connectionBroken())
        endForBrokenConnection();
    if (nextHandler)
        nextHandler(type, context, message);
}

extern "C" void atExit()
{
    if (connectionBroken())
        endForBrokenConnection();
}

}  // namespace

X11ConnectionWatch::X11ConnectionWatch()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    watchedConnection = connection;
    nextHandler = qInstallMessageHandler(watchMessages);
    if (!exitHandlerSet)
        exitHandlerSet = std::atexit(atExit) == 0;
}

X11ConnectionWatch::~X11ConnectionWatch()
{
    if (!watchedConnection.load())
        return;
    watchedConnection = nullptr;
    qInstallMessageHandler(nextHandler);
    nextHandler = nullptr;
}
