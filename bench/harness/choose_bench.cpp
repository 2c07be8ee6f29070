// The CHOOSE round trip: from a synthetic click on CHOOSE to the text area painted with the new
// line, in the real window under the real X11 platform (run it on an X server: run.sh does).
//
//   tremalux-choose-bench [--runs N]
//
// For each of 10, 10,000 and 100,000 lines already in the text area, and for the tickets 49/6
// and 99/99, it clicks CHOOSE N times in each of two ways (after unrecorded warm-up clicks) and
// prints one line
//   choose ticket=49/6 lines=10000 median_ms=2.4 max_ms=3.1 shown_ms=1.7 painted=vertical-scroll-bar
// median_ms runs from just before the click until the new line is on the screen: the bench scrolls
// the view to the last line, as a user does to see it (the window's view stays where it is when a
// line is appended), and waits for the viewport's paint. shown_ms leaves the view alone and runs
// to the end of the last paint the click itself caused; "painted" names those parts. Either span
// ends when the event pass that painted returns: Qt has then handed the pixels to the X server.
#include "ui/Program.h"
#include "ui/Unit1.h"

#include "platform/qt/PaintedPeer.h"

#include "platform/Application.h"
#include "core/Ticket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Records every paint of the watched widgets, with the time and who was painted.
class PaintWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 lastPaintNs = -1;
    bool viewportPainted = false;
    std::set<std::string> painted;
    std::vector<std::pair<QObject*, std::string>> names;

    void watch(QWidget* widget, const char* name)
    {
        widget->installEventFilter(this);
        names.emplace_back(widget, name);
    }
    void reset()
    {
        lastPaintNs = -1;
        viewportPainted = false;
        painted.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (auto& [object, name] : names) {
                if (object == watched)
                    painted.insert(name);
            }
            viewportPainted = viewportPainted || watched == names.front().first;
            lastPaintNs = clock.nsecsElapsed();
        }
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void drainEvents(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Clicks CHOOSE and prints the figures; returns the exit code. It runs inside the program's own
// message loop, which has shown the window by then.
int measure(int runs)
{
    static QString failure;
    Application->setErrorReporter([](const QString&, const QString& text) { failure = text; });
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }
    Form1->activateWindow();
    drainEvents(200);

    PaintWatch watch;
    watch.clock.start();
    watch.watch(Form1->RichEdit1->viewport(), "viewport");
    watch.watch(Form1->RichEdit1->verticalScrollBar(), "vertical-scroll-bar");
    watch.watch(Form1->RichEdit1->horizontalScrollBar(), "horizontal-scroll-bar");

    QWidget* choose = widgetOf(Form1->ShadowButton1);
    const QPoint centre = choose->rect().center();
    QScrollBar* vertical = Form1->RichEdit1->verticalScrollBar();
    QScrollBar* horizontal = Form1->RichEdit1->horizontalScrollBar();
    // One click on CHOOSE, timed to the end of the last paint it caused. With follow, the bench
    // also scrolls the view to the last line, as the user would to see the new ticket, and the
    // time runs until the viewport has painted it.
    auto press = [&](bool follow) -> double {
        const int before = Form1->RichEdit1->Lines.Count();
        watch.reset();
        const qint64 t0 = watch.clock.nsecsElapsed();
        QTest::mouseClick(choose, Qt::LeftButton, Qt::NoModifier, centre);
        qint64 lastEnd = watch.clock.nsecsElapsed();
        while (watch.clock.nsecsElapsed() - t0 < 2'000'000'000LL) {
            if (follow && (vertical->value() != vertical->maximum() || horizontal->value() != 0)) {
                vertical->setValue(vertical->maximum());
                horizontal->setValue(0);
                watch.viewportPainted = false;
            }
            const qint64 paintsBefore = watch.lastPaintNs;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (watch.lastPaintNs != paintsBefore)
                lastEnd = watch.clock.nsecsElapsed();
            else if ((!follow || watch.viewportPainted)
                     && watch.clock.nsecsElapsed() - lastEnd > 30'000'000LL) {
                break;
            }
        }
        if (Form1->RichEdit1->Lines.Count() != before + 1) {
            std::fprintf(stderr, "the click did not add one line (%d -> %d)%s%s\n", before,
                         Form1->RichEdit1->Lines.Count(), failure.isEmpty() ? "" : ": ", qPrintable(failure));
            std::exit(1);
        }
        return follow && !watch.viewportPainted ? -1.0 : (lastEnd - t0) / 1e6;
    };

    const int lineCounts[] = {10, 10000, 100000};
    const std::pair<int, int> tickets[] = {{49, 6}, {99, 99}};
    for (int lines : lineCounts) {
        // Fill up with start-value tickets; the measured clicks add their own few lines on top.
        Form1->SpinEdit1->SetValue(49);
        Form1->SpinEdit2->SetValue(6);
        while (Form1->RichEdit1->Lines.Count() < lines)
            Form1->RichEdit1->Lines.Add(DrawTicket(49, 6));
        drainEvents(300);
        for (auto [maximum, count] : tickets) {
            Form1->SpinEdit1->SetValue(maximum);
            Form1->SpinEdit2->SetValue(count);
            drainEvents(100);
            press(true);
            press(false);
            std::vector<double> followed;
            std::vector<double> shown;
            std::set<std::string> parts;
            for (int r = 0; r < runs; ++r) {
                const double ms = press(true);
                if (ms >= 0)
                    followed.push_back(ms);
                shown.push_back(press(false));
                parts.insert(watch.painted.begin(), watch.painted.end());
            }
            std::string what;
            for (auto& p : parts)
                what += (what.empty() ? "" : ",") + p;
            std::printf("choose ticket=%d/%d lines=%d median_ms=%s max_ms=%s shown_ms=%.3f painted=%s\n",
                        maximum, count, lines,
                        followed.empty() ? "nan" : QByteArray::number(median(followed), 'f', 3).constData(),
                        followed.empty()
                            ? "nan"
                            : QByteArray::number(*std::max_element(followed.begin(), followed.end()), 'f', 3)
                                  .constData(),
                        median(shown), what.empty() ? "nothing" : what.c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (!end || *end || v < 1 || v > 100000) {
                std::fprintf(stderr, "--runs takes a whole number from 1 to 100000\n");
                return 2;
            }
            runs = static_cast<int>(v);
        } else {
            std::fprintf(stderr, "usage: tremalux-choose-bench [--runs N]\n");
            return 2;
        }
    }

    int status = 0;
    runTremalux(argc, argv, [&] {
        QTimer::singleShot(0, [&] {
            status = measure(runs);
            QCoreApplication::exit(status);
        });
    });
    return status;
}
