// TREMALUX started as its own main() starts it (ui/Program.h), with the text area filled until it refuses the
// next line: the program e2e.fullcopy copies the whole area from. Filling it with real clicks
// would take hours, so the program appends the lines itself, a thousand at a time from its event
// loop while the window shows, laid out and painted as presses of CHOOSE would leave them, and
// prints "filled N lines" when the area is full. Everything after that (the selection, the copy,
// the clipboard that another program pastes from) is the real program on the real X server.
//
//   E2E_FILL=KIND E2E_FILL_RECORD=FILE e2e_fullarea
//
// KIND is one of
//   empty   empty lines (what a count of 0 after Delete would give)
//   49/6    ordered tickets of 6 numbers up to 49
//   99/99   ordered tickets of 99 numbers up to 99
//   80      lines of 80 characters, each distinct and with a Latin-1 letter beyond ASCII
// FILE receives the lines that went in, as UTF-8 joined by line breaks: what a paste of the
// whole area must give.
#include "ui/Program.h"
#include "ui/Unit1.h"

#include "core/RandomSource.h"
#include "platform/Exception.h"
#include "core/Ticket.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

std::function<std::string(int)> lineMaker(const std::string& kind)
{
    if (kind == "empty")
        return [](int) { return std::string(); };
    if (kind == "49/6" || kind == "99/99") {
        const int maximum = kind == "49/6" ? 49 : 99;
        const int count = kind == "49/6" ? 6 : 99;
        return [maximum, count](int) { return SortTicket(DrawTicket(maximum, count), count); };
    }
    if (kind == "80") {
        return [](int index) {
            char head[16];
            std::snprintf(head, sizeof head, "%07d \xE9 ", index);
            std::string line = head;
            while (line.size() < 80)
                line += char('a' + (index + int(line.size())) % 26);
            return line;
        };
    }
    return nullptr;
}

// The whole fill runs within a few clock readings, which would make nearly every ticket the
// same; a seed of its own per line keeps them apart.
std::uint32_t fillSeed = 0;

class Filler {
public:
    Filler(std::function<std::string(int)> lineOf, std::FILE* recordFile)
        : makeLine(std::move(lineOf)), record(recordFile)
    {
    }

    // Appends up to a thousand lines; true once the area has refused one.
    bool fillSome()
    {
        const SeedClock previous = setSeedClock([] { return fillSeed; });
        bool full = false;
        for (const int end = added + 1000; added < end && !full; ++added) {
            fillSeed = std::uint32_t(added) * 7919u % 86'400'000u;
            const std::string line = makeLine(added);
            try {
                Form1->RichEdit1->Lines.Add(line);
            } catch (const Exception&) {
                full = true;
                break;
            }
            const QByteArray utf8 = QString::fromLatin1(line.data(), qsizetype(line.size())).toUtf8();
            if (added > 0)
                std::fputc('\n', record);
            std::fwrite(utf8.data(), 1, size_t(utf8.size()), record);
        }
        setSeedClock(previous);
        return full;
    }

private:
    std::function<std::string(int)> makeLine;
    std::FILE* record;
    int added = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* kind = std::getenv("E2E_FILL");
    const char* recordPath = std::getenv("E2E_FILL_RECORD");
    auto makeLine = lineMaker(kind ? kind : "");
    if (!makeLine || !recordPath) {
        std::fprintf(stderr, "usage: E2E_FILL=empty|49/6|99/99|80 E2E_FILL_RECORD=FILE e2e_fullarea\n");
        return 2;
    }
    std::FILE* record = std::fopen(recordPath, "wb");
    if (!record) {
        std::perror(recordPath);
        return 2;
    }

    int status = 0;
    Filler filler(std::move(makeLine), record);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!filler.fillSome())
            return;
        timer.stop();
        if (std::fclose(record) != 0) {
            std::perror(recordPath);
            // The loop's own exit code is always 0, so the failure is kept here.
            status = 2;
            QCoreApplication::exit(status);
            return;
        }
        std::printf("filled %d lines\n", Form1->RichEdit1->Lines.Count());
        std::fflush(stdout);
    });
    runTremalux(argc, argv, [&] { timer.start(0); });
    return status;
}
