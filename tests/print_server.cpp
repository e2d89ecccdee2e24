/*
 * Drives the sandboxed CUPS server named by two environment variables: a link to the server's
 * folder and the sandbox script. isAvailable needs both. Paths go through folder, and the helpers
 * read the files the server keeps there: cupsd.pid, queue, spool and pdf. Requests reach the
 * server through the script, through lpadmin and lpstat with CUPS_SERVER set to the socket, or
 * through libcups after cupsSetServer. The waiting functions poll with QTest::qWait, so the event
 * loop keeps running between checks.
 */
#include "print_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cups/cups.h>

namespace printServer {

namespace {

    QString link() { return qEnvironmentVariable("ORVALIN_CUPS_DIR"); }
    QString script() { return qEnvironmentVariable("ORVALIN_CUPS_SANDBOX"); }

    QString readLine(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readLine()).trimmed();
    }

    // Standard output is discarded and errors reach the test's stderr. Success needs a normal exit
    // with code 0 within 60 seconds.
    bool quietly(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

} // namespace

bool isAvailable() { return !link().isEmpty() && !script().isEmpty(); }

// canonicalPath resolves the link, and gives an empty path when the target does not exist.
QString folder() { return QDir(link()).canonicalPath(); }

QString socket() { return folder() + "/cups.sock"; }

void useSocket(const QString& path) { qputenv("CUPS_SERVER", QFile::encodeName(path)); }

// The script is run as "script command folder-link".
bool command(const QString& name) { return quietly(script(), { name, link() }); }

QStringList jobNames()
{
    // Points libcups at the sandbox's socket before asking for every job, completed ones included.
    cupsSetServer(QFile::encodeName(socket()).constData());
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<std::pair<int, QString>> byId;
    for (int i = 0; i < count; ++i)
        byId.append({ jobs[i].id, QString::fromUtf8(jobs[i].title) });
    cupsFreeJobs(count, jobs);
    // The pairs sort by id first, so the names come out in the order the server numbered the jobs.
    std::sort(byId.begin(), byId.end());
    QStringList names;
    for (const auto& [id, name] : byId)
        names << name;
    return names;
}

bool kill()
{
    bool ok = false;
    // An empty or missing pid file fails toInt, and then no signal is sent.
    const pid_t pid = readLine(folder() + "/cupsd.pid").toInt(&ok);
    return ok && pid > 0 && ::kill(pid, SIGKILL) == 0;
}

bool removeQueue()
{
    QProcess lpadmin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", socket());
    lpadmin.setProcessEnvironment(environment);
    // The queue's name is read from the queue file in the server's folder.
    lpadmin.start("lpadmin", { "-x", readLine(folder() + "/queue") });
    return lpadmin.waitForFinished(30000) && lpadmin.exitCode() == 0;
}

bool restart() { return command("stop") && command("start"); }

bool waitUntilIdle()
{
    // cups-pdf turns a page into a file in about a second on a loaded machine, more under the
    // sanitizers: a queue left by an earlier test may take a while.
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CUPS_SERVER", socket());
        lpstat.setProcessEnvironment(environment);
        lpstat.start("lpstat", { "-o" });
        // lpstat -o lists pending jobs, so empty output means idle; the loop polls every 200 ms.
        if (lpstat.waitForFinished(10000) && lpstat.exitCode() == 0
            && lpstat.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QTest::qWait(200);
    }
    return false;
}

QStringList heldDocuments()
{
    const QDir spool(folder() + "/spool");
    QStringList paths;
    // Only spooled document files, those starting with d, are listed, sorted by name.
    for (const QString& file : spool.entryList({ "d*" }, QDir::Files, QDir::Name))
        paths << spool.filePath(file);
    return paths;
}

QStringList printedFiles()
{
    return QDir(folder() + "/pdf").entryList({ "*.pdf" }, QDir::Files, QDir::Name);
}

QString waitForNewPdf(const QStringList& before, int milliseconds)
{
    // Complete once pdfinfo reads it.
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        for (const QString& file : printedFiles()) {
            const QString path = folder() + "/pdf/" + file;
            // A file counts only once pdfinfo parses it, because a PDF still being written may
            // already be listed.
            if (!before.contains(file) && quietly("pdfinfo", { path }))
                return path;
        }
        QTest::qWait(100);
    }
    return {};
}

} // namespace printServer
