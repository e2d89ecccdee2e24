// How long PRINT takes: the window's own share, and the press to the job handed to the print
// system.
//
//   bench_print [RUNS]     (10 by default; needs CUPS_SERVER naming a server with a default
//                           queue, such as the one of scripts/cups-sandbox)
//
// A press runs MainWindow::printClientArea(), on the window in a typical state (an astigmatic eye
// behind a lens, the residual sentence shown). That draws the page as a PDF and queues it with
// the window's print spooler, whose thread hands it to the print server and reports back on the
// window's thread with PrintSpooler::finished. Timed for each press:
//   window   the press itself: what keeps the window from answering the user;
//   handed   the press to finished() arriving on the window's thread: the job with the server.
// Between presses the bench waits, untimed, until the server has finished the job, so one job's
// conversion does not slow down the next.
#include "main_window.h"
#include "print_delivery.h"
#include "print_spooler.h"
#include "probe.h"
#include "stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cups/cups.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Waits for the server to have no job left to do; false after a minute.
bool waitForIdleQueue()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        cups_job_t* jobs = nullptr;
        const int active
            = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            return true;
        bench::settle(20);
    }
    return false;
}

// A correction with a crossed-axis lens: every control of both panels on the page.
void setUpCorrection(MainWindow& window)
{
    window.showCentred();
    bench::settle(300);
    window.widget(layout::scrollBar("HScroll1"))->setValue(12);
    window.widget(layout::scrollBar("HScroll2"))->setValue(16);
    window.widget(layout::option("Option1"))->click();
    window.widget(layout::button("Command2"))->click();
    window.widget(layout::scrollBar("HScroll3"))->setValue(16);
    window.widget(layout::scrollBar("HScroll4"))->setValue(18);
    bench::settle(300);
}

// The times of the runs, milliseconds, and how many pages went to the printer.
struct Timings {
    std::vector<double> press, handed, render;
    int printed = 0;
    std::string failure;
};

// One run: the PDF alone with the machine quiet, then PRINT until the spooler answers. False
// when it does not answer within half a minute.
bool printOnce(MainWindow& window, std::optional<printing::Result>& result, Timings& t)
{
    // The PDF on its own, for the page the spooler last learned.
    const std::int64_t r0 = bench::monotonicNs();
    const QByteArray pdf = printing::renderPdf(
        window.clientPicture(), window.windowTitle(), window.printSpooler()->paper());
    const std::int64_t r1 = bench::monotonicNs();
    t.render.push_back((r1 - r0) / 1e6);
    bench::settle(20);

    result.reset();
    const std::int64_t t0 = bench::monotonicNs();
    window.printClientArea();
    const std::int64_t t1 = bench::monotonicNs();
    QElapsedTimer limit;
    limit.start();
    while (!result && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const std::int64_t t2 = bench::monotonicNs();
    if (!result)
        return false;
    t.press.push_back((t1 - t0) / 1e6);
    t.handed.push_back((t2 - t0) / 1e6);
    if (result->outcome == printing::Outcome::Printed)
        ++t.printed;
    else
        t.failure = printing::advice(*result).toStdString() + " " + result->detail.toStdString();
    // A failure opens a message box of its own; it is not part of what is measured.
    if (QWidget* message = window.printMessage())
        message->close();
    bench::settle(20);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::stoi(argv[1]) : 10;
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::fprintf(stderr, "bench_print: CUPS_SERVER is not set\n");
        return 2;
    }
    MainWindow window;
    setUpCorrection(window);
    std::optional<printing::Result> result;
    QObject::connect(window.printSpooler(), &PrintSpooler::finished,
        [&result](const printing::Result& r) { result = r; });

    Timings t;
    for (int i = 0; i < runs; ++i) {
        if (!waitForIdleQueue()) {
            std::fprintf(stderr, "bench_print: the print server does not finish its jobs\n");
            return 1;
        }
        if (!printOnce(window, result, t)) {
            std::fprintf(stderr, "bench_print: no answer from the print spooler in 30 s\n");
            return 1;
        }
    }
    waitForIdleQueue();

    std::printf("runs=%d printed=%d\n", runs, t.printed);
    if (!t.failure.empty())
        std::printf("failure %s\n", t.failure.c_str());
    bench::printRow("press", bench::summarise(t.press));
    bench::printRow("handed", bench::summarise(t.handed));
    bench::printRow("render_pdf", bench::summarise(t.render));
    return t.printed == runs ? 0 : 1;
}
