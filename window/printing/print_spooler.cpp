#include "print_spooler.h"

#include <QMetaObject>

#include <iostream>

namespace {

void reportGivenUp(const QString& title, const printing::Result& result)
{
    std::cerr << "orvalin: a page of \"" << title.toStdString()
              << "\" was not printed: " << result.detail.toStdString() << std::endl;
}

} // namespace

PrintSpooler::PrintSpooler(QObject* parent)
    : PrintSpooler(parent, printing::makeDelivery())
{
}

PrintSpooler::PrintSpooler(QObject* parent, std::unique_ptr<printing::Delivery> delivery)
    : QObject(parent)
    , m_delivery(std::move(delivery))
    , m_thread([this] { run(); })
{
}

PrintSpooler::~PrintSpooler()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Failures that came back too late for the window to show.
    for (const Report& report : m_reports)
        if (!printing::handedOver(report.result.outcome))
            reportGivenUp(report.title, report.result);
}

void PrintSpooler::submit(const printing::Picture& picture, const QString& title)
{
    // The page keeps the whole title; the job's name is what the print server takes.
    QByteArray page = m_delivery->take(picture, title, m_paper);
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({ std::move(page), printing::jobName(title) });
    }
    m_wake.notify_one();
}

void PrintSpooler::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
            if (m_jobs.empty())
                return; // closing, and every page has been handed over
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        QPageSize paper;
        const printing::Result result = m_delivery->deliver(job.page, job.title, paper);
        const std::lock_guard lock(m_mutex);
        if (!m_closing) {
            m_reports.push_back({ job.title, result, paper });
            // The destructor joins this thread before the object goes, so this is safe to queue.
            QMetaObject::invokeMethod(this, &PrintSpooler::deliverNext, Qt::QueuedConnection);
            continue;
        }
        // No window is left to tell: a page that did not reach the printer is given up aloud.
        if (printing::handedOver(result.outcome))
            continue;
        reportGivenUp(job.title, result);
        if (sameForTheRest(result.outcome)) {
            for (const Job& rest : m_jobs)
                reportGivenUp(rest.title, result);
            m_jobs.clear();
        }
    }
}

bool PrintSpooler::sameForTheRest(printing::Outcome outcome)
{
    using printing::Outcome;
    // A server that is missing, frozen or gone, or a system without a printer, stays so for
    // the few moments the remaining pages would take.
    switch (outcome) {
    case Outcome::NoLibrary:
    case Outcome::NoServer:
    case Outcome::NoDefaultPrinter:
    case Outcome::TimedOut:
    case Outcome::ConnectionLost:
        return true;
    default:
        return false;
    }
}

void PrintSpooler::deliverNext()
{
    Report report;
    {
        const std::lock_guard lock(m_mutex);
        if (m_reports.empty())
            return;
        report = std::move(m_reports.front());
        m_reports.pop_front();
    }
    if (report.paper.isValid())
        m_paper = report.paper;
    emit finished(report.result);
}
