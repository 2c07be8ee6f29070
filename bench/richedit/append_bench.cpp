// What one Lines.Add costs with an empty text area and with 100,000 lines in it. The two figures
// should be about the same: an append must not depend on the number of lines already there.
#include "platform/Application.h"
#include "platform/RichEdit.h"
#include "session/Startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    beginProcess();
    const QtApplication qt(argc, argv);
    TApplication app(argc, argv);
    TRichEdit edit;
    edit.resize(425, 100);
    edit.show();
    const std::string ticket = " 5-17-23-31-40-45";
    constexpr int batch = 1000;
    auto timeBatch = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < batch; ++i)
            edit.Lines.Add(ticket);
        QCoreApplication::processEvents();
        return double(timer.nsecsElapsed()) / batch / 1000.0;
    };
    const double first = timeBatch();
    while (edit.Lines.Count() < 100000)
        timeBatch();
    const double last = timeBatch();
    std::printf("Lines.Add: %.2f us per line with few lines, %.2f us with %d lines (ratio %.2f)\n", first,
                last, edit.Lines.Count() - batch, last / first);
    return 0;
}
