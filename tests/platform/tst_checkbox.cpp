// The check box: two states only, toggled by a click or Space, caption at the right of the box,
// on a silver ground.
#include "platform/CheckBox.h"

#include <QStyle>
#include <QtTest>

class CheckBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clickAndSpaceToggleBetweenTwoStates_data();
    void clickAndSpaceToggleBetweenTwoStates();
    void groundIsItsColourAndCaptionRight();

private:
    QWidget* window = nullptr;
    TCheckBox* box = nullptr;
};

void CheckBoxTest::init()
{
    window = new QWidget;
    window->resize(100, 40);
    box = new TCheckBox(window);
    box->setGeometry(10, 10, 45, 17);
    box->SetCaption(QStringLiteral("order"));
    box->SetColor(clSilver);
    box->setFontSpec({"Arial Narrow", -11, false, clNavy});
    box->SetChecked(true);
    box->setFocusPolicy(Qt::StrongFocus);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
}

void CheckBoxTest::cleanup()
{
    delete window;
    window = nullptr;
}

void CheckBoxTest::clickAndSpaceToggleBetweenTwoStates_data()
{
    QTest::addColumn<bool>("bySpace");
    QTest::newRow("by a click") << false;
    QTest::newRow("by Space") << true;
}

void CheckBoxTest::clickAndSpaceToggleBetweenTwoStates()
{
    QFETCH(bool, bySpace);
    QVERIFY(box->Checked());
    const QList<bool> expected{false, true, false};
    for (bool state : expected) {
        if (bySpace)
            QTest::keyClick(box, Qt::Key_Space);
        else
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, box->geometry().center());
        QCOMPARE(box->Checked(), state);
        QVERIFY(box->checkState() != Qt::PartiallyChecked);
    }
    QVERIFY(!box->isTristate());
}

void CheckBoxTest::groundIsItsColourAndCaptionRight()
{
    const QImage image = box->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() - 1, 0), clSilver);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), clSilver);
    QCOMPARE(box->layoutDirection(), Qt::LeftToRight);
    // The caption is drawn in navy right of the box (whose tick also takes the text colour).
    const int indicatorWidth = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    int captionPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = indicatorWidth + 1; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            captionPixels += c.blue() > 90 && c.red() < 60 && c.green() < 60;
        }
    QVERIFY2(captionPixels > 10, qPrintable(QString::number(captionPixels)));
}

QTEST_MAIN(CheckBoxTest)
#include "tst_checkbox.moc"
