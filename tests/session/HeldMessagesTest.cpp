// The messages Qt logs while its platform starts: held back, and let out in their order once it
// works; where it gives up, the program ends with the one line told from them.
#include "session/HeldMessages.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(xcbCategory, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(pluginCategory, "qt.qpa.plugin")

QStringList* seen = nullptr;

void record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    seen->append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
}

TEST(HeldMessages, GoOutInTheirOrderOnceThePlatformWorks)
{
    QStringList recorded;
    seen = &recorded;
    const QtMessageHandler before = qInstallMessageHandler(record);

    ASSERT_TRUE(holdStartupMessages());
    EXPECT_FALSE(holdStartupMessages());
    EXPECT_TRUE(startupMessagesHeld());
    qCWarning(xcbCategory) << "first";
    qCCritical(pluginCategory) << "second";
    qWarning("third");
    EXPECT_EQ(recorded, QStringList()) << "held while the platform starts";

    releaseStartupMessages();
    EXPECT_FALSE(startupMessagesHeld());
    EXPECT_EQ(recorded, QStringList({"qt.qpa.xcb: first", "qt.qpa.plugin: second", "default: third"}));
    qWarning("after");
    EXPECT_EQ(recorded.size(), 4);
    EXPECT_EQ(recorded.value(3), QStringLiteral("default: after"));

    qInstallMessageHandler(before);
    seen = nullptr;
}

TEST(HeldMessages, AFatalMessageEndsTheProgramWithTheOneLine)
{
    const ChildOutcome outcome = runInChild([] {
        holdStartupMessages();
        qCWarning(xcbCategory) << "could not connect to display :99";
        qFatal("This application failed to start because no Qt platform plugin could be initialized.");
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "the child ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tremalux: cannot open the display; set DISPLAY to a running X server\n");
}

}  // namespace
