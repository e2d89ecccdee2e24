/*
 * A worker thread started in the constructor takes queued jobs one at a time from a mutex-guarded
 * deque and passes each to printing::submitToDefaultPrinter. Each result, with the printer's
 * paper, comes back to the object's thread through a queued call to deliver, which emits finished.
 * The destructor sets m_closing, clears the queue, raises m_abandon, wakes the thread and joins
 * it.
 */
#include "print_spooler.h"

#include <QMetaObject>

PrintSpooler::PrintSpooler(QObject* parent)
    : QObject(parent)
    , m_thread([this] { run(); })
{
}

PrintSpooler::~PrintSpooler()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
        m_jobs.clear();
    }
    // Atomic and set outside the lock so submitToDefaultPrinter, which receives it, can stop a job
    // already under way.
    m_abandon = true;
    m_wake.notify_one();
    m_thread.join();
}

void PrintSpooler::submit(const QByteArray& pdf, const QString& title)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({ pdf, title });
    }
    m_wake.notify_one();
}

void PrintSpooler::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // Checking m_closing before the queue means jobs still queued at shutdown are dropped.
            m_wake.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
            if (m_closing)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        QPageSize paper;
        const printing::Result result
            = printing::submitToDefaultPrinter(job.pdf, job.title, m_abandon, paper);
        if (m_abandon)
            return;
        // The destructor joins this thread before the object goes, so this is safe to queue.
        QMetaObject::invokeMethod(
            this, [this, result, paper] { deliver(result, paper); }, Qt::QueuedConnection);
    }
}

void PrintSpooler::deliver(const printing::Result& result, const QPageSize& paper)
{
    // An invalid paper, one the printer did not name, keeps the paper named before.
    if (paper.isValid())
        m_paper = paper;
    emit finished(result);
}
