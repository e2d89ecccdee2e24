#pragma once

#include "printing.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Hands printed pages to the print system one after another, away from the window's thread,
// so the window stays responsive however slowly the print server answers. What became of each
// job comes back on the window's thread as finished().
class PrintSpooler : public QObject {
    Q_OBJECT

public:
    explicit PrintSpooler(QObject* parent = nullptr);
    // Abandons a job under way and waits for its thread, a fraction of a second at most.
    ~PrintSpooler() override;

    // Queues one page, already drawn as a PDF.
    void submit(const QByteArray& pdf, const QString& title);

    // The paper the default printer named last, for drawing the next page; A4 until it has.
    QPageSize paper() const { return m_paper; }

signals:
    void finished(const printing::Result& result);

private:
    struct Job {
        QByteArray pdf;
        QString title;
    };
    void run();
    void deliver(const printing::Result& result, const QPageSize& paper);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_closing = false;
    std::atomic_bool m_abandon { false };
    QPageSize m_paper { QPageSize::A4 };
    std::thread m_thread;
};
