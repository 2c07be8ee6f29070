// TREMALUX started as its own main() starts it (ui/Program.h), with the text area already holding a number of
// tickets: the program that tremalux-xchoose presses CHOOSE on through the X server. Filling
// 100,000 lines with real clicks would take many minutes, so the lines are added before the
// window shows, and the view is put on the last line, where a user who wants to see the new
// ticket keeps it. Everything after that is the real program: its event loop, its handlers, its
// paint and the X server.
//
//   tremalux-prefilled [--lines N] [--maximum M] [--count C] [--unordered]
#include "ui/Program.h"
#include "ui/Unit1.h"

#include "core/RandomSource.h"
#include "core/Ticket.h"

#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool wholeNumber(const char* text, int low, int high, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < low || v > high)
        return false;
    out = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int lines = 0;
    int maximum = 49;
    int count = 6;
    bool ordered = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--lines" && more && wholeNumber(argv[i + 1], 0, 10'000'000, lines)) {
            ++i;
        } else if (a == "--maximum" && more && wholeNumber(argv[i + 1], 3, 99, maximum)) {
            ++i;
        } else if (a == "--count" && more && wholeNumber(argv[i + 1], 3, 99, count)) {
            ++i;
        } else if (a == "--unordered") {
            ordered = false;
        } else {
            std::fprintf(stderr,
                         "usage: tremalux-prefilled [--lines N] [--maximum M] [--count C] [--unordered]\n");
            return 2;
        }
    }

    return runTremalux(argc, argv, [&] {
        Form1->SpinEdit1->SetValue(maximum);
        Form1->SpinEdit2->SetValue(count);
        Form1->CheckBox1->SetChecked(ordered);
        // The whole fill runs within a few clock readings, which would make nearly every line the
        // same ticket; a seed of its own per line keeps them apart, so a view that moves on by one
        // line shows other pixels. The presses that are measured draw from the real clock again.
        static std::uint32_t fillSeed = 0;
        setSeedClock([] { return fillSeed; });
        // The lines already there are ordered 49/6 tickets whatever the presses draw, as in the
        // in-process bench: 100,000 lines of 99/99 would pass the text area's capacity in characters,
        // which a person filling it by hand meets at about 56,000 such lines.
        for (int i = 0; i < lines; ++i) {
            fillSeed = std::uint32_t(i) * 7919u % 86'400'000u;
            Form1->RichEdit1->Lines.Add(SortTicket(DrawTicket(49, 6), 6));
        }
        setSeedClock(nullptr);
        // Once the window is up and laid out, the view goes to the last line.
        QTimer::singleShot(0, Form1, [] {
            QScrollBar* bar = Form1->RichEdit1->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    });
}
