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

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        failStartup(text);
    heldMessages->append({type, context.line, text, QByteArray(context.file), QByteArray(context.function),
                          context.category ? QByteArray(context.category) : QByteArray()});
}

}  // namespace

bool holdStartupMessages()
{
    if (heldMessages)
        return false;
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(startupMessageHandler);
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
    // What the line does not tell goes out before it, as it came.
    if (!toldWritten)
        passOnHeldStandardError();
    failStartupWithLine(line);
}

void releaseStartupMessages()
{
    if (!heldMessages)
        return;
    QList<HeldMessage> held = std::move(*heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    qInstallMessageHandler(previousHandler);
    for (HeldMessage& m : held) {
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.constData());
        passOn(m.type, context, m.text);
    }
}
