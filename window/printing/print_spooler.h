#pragma once

#include "print_delivery.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QWidget;

// Hands printed pages to the print system one after another, away from the window's thread,
// so the window stays responsive however slowly the print server answers. What became of each
// job comes back on the window's thread as finished().
class PrintSpooler : public QObject {
    Q_OBJECT

public:
    // Prints with the delivery this build was configured with, or the one given.
    explicit PrintSpooler(QObject* parent);
    PrintSpooler(QObject* parent, std::unique_ptr<printing::Delivery> delivery);
    // Every page already queued still goes to the print system, each within the time limits of
    // its exchanges (the CUPS delivery's; the Qt delivery waits as long as the server does),
    // before the spooler goes; a page that cannot be handed over is given up with a line on
    // standard error, since no window is left to say so.
    ~PrintSpooler() override;

    // Queues one page of the picture, drawn now, as it shows at this moment.
    void submit(const printing::Picture& picture, const QString& title);

    // The paper the default printer named last, for drawing the next page; A4 until it has.
    QPageSize paper() const { return m_paper; }

signals:
    void finished(const printing::Result& result);

private:
    struct Job {
        QByteArray page; // as the delivery took it
        QString title;
    };
    struct Report {
        QString title;
        printing::Result result;
        QPageSize paper;
    };
    void run();
    // Whether the pages after one that met outcome would meet it too, while the program ends:
    // they are given up at once instead of each waiting out its time limit.
    static bool sameForTheRest(printing::Outcome outcome);
    // Passes the oldest report to the window's thread.
    void deliverNext();

    // Used by both threads: it keeps no state between taking a page and delivering it.
    const std::unique_ptr<printing::Delivery> m_delivery;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    // Reports that the window's thread has not taken yet.
    std::deque<Report> m_reports;
    bool m_closing = false;
    QPageSize m_paper { QPageSize::A4 };
    std::thread m_thread;
};
