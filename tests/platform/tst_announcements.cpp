// What a listening screen reader is told when the text area's lines change: each command's result
// once (the new ticket, the emptied area, the lines of CREDITS), by Qt's announcement where Qt has
// one and by a notification shown with the message elsewhere, a notification that stands nowhere
// in the tree; and no caret or selection notice that the user's caret did not earn, which would
// make a screen reader leave its review. Qt tells screen readers nothing while none listens, so
// the test switches its accessibility on through Qt's platform interface and takes every notice
// in place of the bridge.
#include "platform/Accessibility.h"
#include "platform/RichEdit.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace Qt::StringLiterals;

namespace {

// A notice as a screen reader gets it: its kind, and for what it tells, its text.
struct Notice {
    QAccessible::Event type;
    QString heard;  // an announcement's message, or the name of a notification shown
    int position = -1;  // where a caret notice puts the caret
};

QList<Notice>& notices()
{
    static QList<Notice> taken;
    return taken;
}

void takeNotice(QAccessibleEvent* event)
{
    Notice notice{event->type(), {}};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        notice.heard = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* shown = event->accessibleInterface();
        if (!shown || shown->role() != QAccessible::Notification)
            return;  // a widget shown, no message
        notice.heard = shown->text(QAccessible::Name);
    }
    if (event->type() == QAccessible::TextCaretMoved)
        notice.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    notices().append(notice);
}

// What was heard since the notices were last cleared, in order.
QStringList heard()
{
    QStringList messages;
    for (const Notice& notice : notices()) {
        if (!notice.heard.isNull())
            messages.append(notice.heard);
    }
    return messages;
}

QList<Notice> ofType(QAccessible::Event type)
{
    QList<Notice> found;
    for (const Notice& notice : notices()) {
        if (notice.type == type)
            found.append(notice);
    }
    return found;
}

// Every interface below root, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& found, int depth = 0)
{
    QVERIFY2(depth < 32, "the accessible tree does not end");
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        QVERIFY(child);
        found.append(child);
        collect(child, found, depth + 1);
    }
}

const QStringList credits{u"WWW.TREMALUX.EXAMPLE"_s, u"Version 1.0"_s, QString(),
                          u"TREMALUX by the TREMALUX team is freeware."_s};

}  // namespace

class AnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installAccessibility();
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(takeNotice);
    }

    void init()
    {
        window = new QWidget;
        window->resize(500, 200);
        area = new TRichEdit(window);
        area->setAccessibleName(u"Tickets"_s);
        area->setGeometry(7, 8, 425, 100);
        elsewhere = new QPushButton(u"elsewhere"_s, window);
        elsewhere->setGeometry(440, 8, 50, 30);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        notices().clear();
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    // Each command changes the lines in one go; what it did is heard once, when it is done.
    void eachChangeIsHeardOnce_data()
    {
        QTest::addColumn<QStringList>("before");  // lines already there
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("told");
        const QString ticket = u" 5-17-23-31-40-45"_s;
        QTest::newRow("a new ticket") << QStringList{} << false << QStringList{ticket} << ticket;
        QTest::newRow("a new ticket below others")
            << QStringList{u" 1- 2- 3- 4- 5- 6"_s, ticket} << false << QStringList{ticket} << ticket;
        QTest::newRow("the emptied area")
            << QStringList{ticket, ticket} << true << QStringList{} << u"Tickets, empty"_s;
        QTest::newRow("the credits, one message")
            << QStringList{ticket} << true << credits << credits.join(u'\n');
    }
    void eachChangeIsHeardOnce()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, clear);
        QFETCH(QStringList, added);
        QFETCH(QString, told);
        for (const QString& line : before)
            area->Lines.Add(line);
        QCoreApplication::processEvents();
        notices().clear();

        if (clear)
            area->Clear();
        for (const QString& line : added)
            area->Lines.Add(line);
        QVERIFY2(heard().isEmpty(), "told before the change is complete");
        QTRY_COMPARE(heard(), QStringList{told});
        // Nothing more comes after it.
        QTest::qWait(50);
        QCOMPARE(heard(), QStringList{told});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt's own announcement, and no notification beside it.
        QCOMPARE(ofType(QAccessible::Announcement).size(), 1);
        QVERIFY(ofType(QAccessible::ObjectShow).isEmpty());
#else
        QCOMPARE(ofType(QAccessible::ObjectShow).size(), 1);
#endif
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    void notificationStandsNowhereInTheTree()
    {
        area->Lines.Add(" 5-17-23-31-40-45");
        area->Lines.Add(" 1- 2- 3- 4- 5- 6");
        QTRY_COMPARE(heard().size(), 1);
        QAccessibleInterface* areaInterface = QAccessible::queryAccessibleInterface(area);
        QList<QAccessibleInterface*> tree{QAccessible::queryAccessibleInterface(window)};
        collect(tree.front(), tree);
        QVERIFY(tree.contains(areaInterface));
        for (QAccessibleInterface* iface : tree)
            QVERIFY2(iface->role() != QAccessible::Notification, "a notification in the tree");
        // It is the area's, neither drawn nor focusable, and says the last message only.
        const QList<QObject*> kids = area->children();
        QAccessibleInterface* notice = nullptr;
        for (QObject* kid : kids) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(kid);
            if (iface && iface->role() == QAccessible::Notification)
                notice = iface;
        }
        QVERIFY(notice);
        QCOMPARE(notice->parent(), areaInterface);
        QCOMPARE(notice->rect(), QRect());
        QVERIFY(!notice->state().focusable && !notice->state().focused);
        QCOMPARE(notice->text(QAccessible::Name), u" 5-17-23-31-40-45\n 1- 2- 3- 4- 5- 6"_s);
        QCOMPARE(notice->childCount(), 0);
        // One notification for every message: the next one is the same object again.
        area->Lines.Add("again");
        QTRY_COMPARE(heard().size(), 2);
        QCOMPARE(notice->text(QAccessible::Name), u"again"_s);
        int notifications = 0;
        for (QObject* kid : area->children()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(kid);
            notifications += iface && iface->role() == QAccessible::Notification;
        }
        QCOMPARE(notifications, 1);
    }
#endif

    // The lines a command adds or takes away are told as text inserted or removed; the caret and
    // the selection are told of only when they really move, which a clear does to a caret that
    // stood in the text it takes away.
    void changesTellNoCaretMoveTheUserDidNotMake_data()
    {
        QTest::addColumn<int>("anchor");  // -1: the end of the text
        QTest::addColumn<int>("position");
        QTest::newRow("caret never placed") << 0 << 0;
        QTest::newRow("caret at the end") << -1 << -1;
        QTest::newRow("caret in a line") << 20 << 20;
        QTest::newRow("selection up to the end") << 3 << -1;
        QTest::newRow("selection back from the end") << -1 << 3;
    }
    void changesTellNoCaretMoveTheUserDidNotMake()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        area->Lines.Add(" 5-17-23-31-40-45");
        area->Lines.Add(" 1- 2- 3- 4- 5- 6");
        const int end = area->document()->characterCount() - 1;
        QTextCursor caret(area->document());
        caret.setPosition(anchor < 0 ? end : anchor);
        caret.setPosition(position < 0 ? end : position, QTextCursor::KeepAnchor);
        area->setTextCursor(caret);
        // A cursor of the document's moves with its text: the places are kept as numbers.
        const int placedAnchor = caret.anchor();
        const int placedPosition = caret.position();
        QCoreApplication::processEvents();
        notices().clear();

        area->Lines.Add("10-20-30-40-41-42");
        area->Lines.Add(credits[0]);
        QCoreApplication::processEvents();
        QCOMPARE(ofType(QAccessible::TextInserted).size(), 2);
        QVERIFY(ofType(QAccessible::TextCaretMoved).isEmpty());
        QVERIFY(ofType(QAccessible::TextSelectionChanged).isEmpty());
        QCOMPARE(area->textCursor().anchor(), placedAnchor);
        QCOMPARE(area->textCursor().position(), placedPosition);

        notices().clear();
        area->Clear();
        QCoreApplication::processEvents();
        QVERIFY(!ofType(QAccessible::TextRemoved).isEmpty());
        const QList<Notice> moves = ofType(QAccessible::TextCaretMoved);
        if (placedPosition == 0) {
            QVERIFY(moves.isEmpty());
        } else {
            QCOMPARE(moves.size(), 1);
            QCOMPARE(moves.front().position, 0);
        }
        QCOMPARE(ofType(QAccessible::TextSelectionChanged).size(), placedAnchor != placedPosition ? 1 : 0);
    }

private:
    QWidget* window = nullptr;
    TRichEdit* area = nullptr;
    QPushButton* elsewhere = nullptr;
};

QTEST_MAIN(AnnouncementTest)
#include "tst_announcements.moc"
