#include "session/HeldMessages.h"

#include "session/HeldStandardError.h"
#include "session/StartupFailure.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>

namespace {

struct HeldMessage {
    QtMsgType type;
    int line;
    QString text;
    QByteArray file, function, category;
};
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The user asked Qt to tell how it starts: QT_DEBUG_PLUGINS for the plugins it looks at and loads,
// QT_LOGGING_RULES or QT_LOGGING_CONF for the categories chosen. Where the platform then cannot
// start, what Qt said is what the user is looking for, so it goes out before the one line.
bool userAskedForQtsMessages()
{
    return qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0
           || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")
           || !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF");
}

// Lets the held messages out in the order they came; they are no longer held.
void passOnHeldMessages()
{
    if (!heldMessages)
        return;
    QList<HeldMessage> held = std::move(*heldMessages);
    heldMessages->clear();
    for (HeldMessage& m : held) {
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.constData());
        passOn(m.type, context, m.text);
    }
}

// Qt's users of a thread of their own (the D-Bus connections' thread, started for the session
// bus when the accessibility bridge is made) wait for the thread to take their work, and a thread
// that could not start never does: under a tight address-space limit (ulimit -v) the start-up
// would wait for ever, without a window. The one sign is Qt's warning from QThread::start.
void endIfAThreadCannotStart(const QString& text)
{
    static const QString threadFailure = QStringLiteral("QThread::start: Thread creation error");
    if (!text.startsWith(threadFailure))
        return;
    if (userAskedForQtsMessages())
        passOnHeldMessages();
    failStartupWithLine(threadStartFailureLine(text.mid(threadFailure.size())));
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        failStartup(text);
    endIfAThreadCannotStart(text);
    heldMessages->append({type, context.line, text, QByteArray(context.file), QByteArray(context.function),
                          context.category ? QByteArray(context.category) : QByteArray()});
}

// Once the platform works, messages go out as usual; a thread that cannot start still ends the
// program, whenever Qt first needs one.
void runningMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    endIfAThreadCannotStart(text);
    passOn(type, context, text);
}

}  // namespace

bool holdStartupMessages()
{
    if (heldMessages)
        return false;
    heldMessages = new QList<HeldMessage>;
    // After an earlier hold, the handler in place is the program's own, which passes on to the one
    // before it.
    const QtMessageHandler replaced = qInstallMessageHandler(startupMessageHandler);
    if (replaced != runningMessageHandler)
        previousHandler = replaced;
    return true;
}

bool startupMessagesHeld()
{
    return heldMessages != nullptr;
}

void failStartup(const QString& reason)
{
    QList<StartupLogLine> logged;
    if (heldMessages)
        for (const HeldMessage& m : *heldMessages)
            logged.append({m.category, m.text});
    bool toldWritten = false;
    const QString line = startupFailureLine(reason, logged, takeHeldStandardError(), toldWritten);
    if (userAskedForQtsMessages())
        passOnHeldMessages();
    // What the line does not tell goes out before it, as it came.
    if (!toldWritten)
        passOnHeldStandardError();
    failStartupWithLine(line);
}

void releaseStartupMessages()
{
    if (!heldMessages)
        return;
    qInstallMessageHandler(runningMessageHandler);
    passOnHeldMessages();
    delete heldMessages;
    heldMessages = nullptr;
}
