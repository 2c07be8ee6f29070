// The start-up's own choices: the platform asked of Qt in a desktop session, and the one line
// that a failed start-up prints, made from Qt's reason and what the platform logged while it
// tried, always a single line whatever the cause was given in.
#include "session/Environment.h"
#include "session/StartupFailure.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void aWaylandSessionGetsX11_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArrayList>("arguments");
        const QByteArrayList xcb{"-platform", "xcb"};
        QTest::newRow("a Wayland display") << QByteArray() << QByteArray("wayland-0") << QByteArray() << xcb;
        QTest::newRow("a Wayland session") << QByteArray() << QByteArray() << QByteArray("wayland") << xcb;
        QTest::newRow("a Wayland session, named in capitals")
            << QByteArray() << QByteArray() << QByteArray("Wayland") << xcb;
        QTest::newRow("an X11 session")
            << QByteArray() << QByteArray() << QByteArray("x11") << QByteArrayList();
        QTest::newRow("a platform the user chose")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArrayList();
    }
    void aWaylandSessionGetsX11()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArrayList, arguments);
        const auto set = [](const char* name, const QByteArray& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_QPA_PLATFORM", platform);
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("XDG_SESSION_TYPE", sessionType);
        QCOMPARE(platformArguments(), arguments);
    }

    void theLineIsOneLine_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("line");
        QTest::newRow("Qt's reason of several lines, nothing logged: its first line")
            << u"This application failed to start because no Qt platform plugin could be initialized. "
               "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
               "offscreen, xcb.\n"_s
            << QByteArray() << QString()
            << u"tremalux: cannot start: This application failed to start because no Qt platform plugin "
               "could be initialized. Reinstalling the application may fix this problem.\n"_s;
        QTest::newRow("the platform's words of several lines: their first line")
            << u"reason"_s << QByteArray("qt.qpa.plugin")
            << u"  Could not load the Qt platform plugin \"eglfs\"\n  because of this\nand that  "_s
            << u"tremalux: cannot start: Could not load the Qt platform plugin \"eglfs\"\n"_s;
        QTest::newRow("a display the platform names in capitals is the display")
            << u"reason"_s << QByteArray("qt.qpa.xcb") << u"Could not connect to Display :99"_s
            << u"tremalux: cannot open the display; set DISPLAY to a running X server\n"_s;
        QTest::newRow("another category's words are passed over")
            << u"no screen available"_s << QByteArray("qt.text.font") << u"no fonts\nat all"_s
            << u"tremalux: cannot start: no screen available\n"_s;
    }
    void theLineIsOneLine()
    {
        QFETCH(QString, reason);
        QFETCH(QByteArray, category);
        QFETCH(QString, logged);
        QFETCH(QString, line);
        QList<StartupLogLine> messages;
        if (!category.isEmpty())
            messages.append({category, logged});
        QCOMPARE(startupFailureLine(reason, messages), line);
    }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "tst_startup.moc"
