// The text area filled to its capacity: how many lines it takes before "RichEdit line insertion
// error", the resident memory of the process at that point, what a copy of the whole area and a
// paste of it elsewhere add to the peak, and what stays resident after CLEAR. One run for each
// kind of line the window appends: empty ones (a count of 0 after Delete), tickets of 49/6 and of
// 99/99, and lines just long enough to reach both bounds at once, the costliest mix. Each fill runs
// in a fresh process of its own, so no run inherits the heap of the one before.
//
//   richedit_capacity_bench                          # offscreen: the paste reads every format
//   QT_QPA_PLATFORM=xcb richedit_capacity_bench      # an X display: xclip pastes, as another
//                                                    # program would
//
// prints one line per fill, for example
//   fill=49/6 line_chars=17 lines=200000 characters=3599999 full_at=lines resident_mib=136.3
//   peak_mib=136.3 copy_ms=40 copy_peak_mib=139.8 pasted_bytes=3599999 clear_ms=60
//   clear_resident_mib=25.2
// (one line in the output; copy_ms is Ctrl+A and Ctrl+C, clear_ms the Clear). The figures of a
// run are in README.md beside this file.
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"
#include "core/Ticket.h"
#include "session/Startup.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A figure of /proc/self/status in kB (VmRSS, VmHWM).
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == field) {
            status >> kb;
            return kb;
        }
    }
    return -1;
}

double statusMib(const std::string& field)
{
    return statusKb(field) / 1024.0;
}

// A key press and release with Ctrl, sent to the area as the keyboard would.
void pressCtrl(QWidget& target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(&target, &release);
}

// Pastes the clipboard elsewhere and returns the bytes that came. On an X display xclip asks for
// the text while this process serves it from its event loop; offscreen there is no other
// program, and every format the clipboard offers is read, as a clipboard manager would.
long long pasteElsewhere()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        long long bytes = 0;
        for (const QString& format : data->formats())
            bytes += data->data(format).size();
        return bytes;
    }
    QProcess xclip;
    long long bytes = 0;
    QObject::connect(&xclip, &QProcess::readyReadStandardOutput,
                     [&] { bytes += xclip.readAllStandardOutput().size(); });
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-out"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    loop.exec();
    bytes += xclip.readAllStandardOutput().size();
    if (xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
        return -1;
    return bytes;
}

void fill(int argc, char** argv, const char* name, const std::string& line)
{
    beginProcess();
    const QtApplication qt(argc, argv);
    TApplication app(argc, argv);
    // The area as the window has it: shown at its size, in its font, so layout and painting cost
    // what they cost there.
    TRichEdit edit;
    edit.resize(425, 100);
    edit.setFontSpec({"Verdana", -15, true, clMaroon});
    edit.show();
    QCoreApplication::processEvents();

    bool full = false;
    while (!full) {
        // The event loop runs between presses; let it lay out and paint every so often.
        for (int i = 0; i < 10000 && !full; ++i) {
            try {
                edit.Lines.Add(line);
            } catch (const Exception&) {
                full = true;
            }
        }
        QCoreApplication::processEvents();
    }
    const qsizetype lines = edit.Lines.Count();
    // The document counts one separator after every line, the last one included; the copy that
    // toPlainText() makes would itself raise the peak.
    const qsizetype characters = edit.document()->characterCount() - 1;
    const char* bound = lines >= edit.lineCapacity() ? "lines" : "characters";
    std::printf(
        "fill=%s line_chars=%zu lines=%lld characters=%lld full_at=%s resident_mib=%.1f peak_mib=%.1f", name,
        line.size(), static_cast<long long>(lines), static_cast<long long>(characters), bound,
        statusMib("VmRSS:"), statusMib("VmHWM:"));

    // Ctrl+A and Ctrl+C as a user gives them, then one paste in another program.
    edit.setFocus();
    QElapsedTimer timer;
    timer.start();
    pressCtrl(edit, Qt::Key_A);
    pressCtrl(edit, Qt::Key_C);
    const double copyMs = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    const long long pasted = pasteElsewhere();
    std::printf(" copy_ms=%.0f copy_peak_mib=%.1f pasted_bytes=%lld", copyMs, statusMib("VmHWM:"), pasted);

    // CLEAR while the clipboard still holds the copy, as it does in the window.
    timer.restart();
    edit.Clear();
    const double clearMs = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    std::printf(" clear_ms=%.0f clear_resident_mib=%.1f\n", clearMs, statusMib("VmRSS:"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("capacity: %lld lines, %lld characters\n",
                static_cast<long long>(TRichEdit::defaultLineCapacity),
                static_cast<long long>(TRichEdit::defaultCapacity));
    std::fflush(stdout);
    // Lines of this length reach the character bound with the last line the line bound allows.
    const size_t bothBounds = size_t(TRichEdit::defaultCapacity / TRichEdit::defaultLineCapacity - 1);
    const std::pair<const char*, std::string> kinds[] = {
        {"empty", std::string()},
        {"49/6", DrawTicket(49, 6)},
        {"99/99", DrawTicket(99, 99)},
        {"both-bounds", std::string(bothBounds, '7')},
    };
    int failed = 0;
    for (const auto& [name, line] : kinds) {
        const pid_t child = fork();
        if (child == 0) {
            fill(argc, argv, name, line);
            std::_Exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
            || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the %s fill did not finish\n", name);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
