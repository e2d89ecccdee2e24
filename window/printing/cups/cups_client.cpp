/*
 * Holds one connection to the print server, made through the functions of the loaded client
 * library. The constructor connects; findDefaultPrinter fetches the default printer and its
 * details into the Session; printerName, defaultPaper, isAcceptingJobs, isStopped and submitPdf
 * then read or use them. Each step restarts the clock before its call, and the library's wait
 * callback asks keepWaiting whether the limit has passed, so every exchange gets the whole limit.
 * A failed step records its name and the server's status keyword through rememberError, which also
 * sets the flags that callers read afterwards.
 */
#include "cups_client.h"

#include "cups_library.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <utility>

namespace {

// How often a wait looks at the clock, seconds.
constexpr double kWaitSlice = 0.25;
// How long the check for a server that went away may take, milliseconds.
constexpr int kProbeMilliseconds = 1000;

// Called by libcups each time an answer has been overdue for another slice.
int keepWaiting(http_t*, void* client) { return static_cast<CupsClient*>(client)->keepWaiting(); }

// The system's words for an error number, in its untranslated form whatever the user's locale:
// the detail of a message is for a search engine or a helper, not for the user to read.
std::string untranslated(int error)
{
    // Made once, on the first call, and kept; if newlocale fails, the number itself is given
    // instead of words.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return plain ? strerror_l(error, plain) : std::to_string(error);
}

} // namespace

// Owns the handles taken from the library and frees them in reverse order: the details, then the
// printer they describe, then the connection. cups must be set before any handle, because the
// destructor calls through it.
struct CupsClient::Session {
    const CupsLibrary* cups = nullptr;
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;

    ~Session()
    {
        if (info)
            cups->freeDestInfo(info);
        if (dest)
            cups->freeDests(1, dest);
        if (http)
            cups->close(http);
    }
};

CupsClient::CupsClient(std::chrono::milliseconds limit)
    : m_session(std::make_unique<Session>())
    , m_cups(CupsLibrary::instance())
    , m_limit(limit)
{
    // Without the library, http stays null, so isConnected is false and every later step returns
    // early.
    if (!m_cups) {
        m_error = "the print system's client library (libcups.so.2) is not installed";
        return;
    }
    m_session->cups = m_cups;
    connect();
}

CupsClient::~CupsClient() = default;

void CupsClient::connect()
{
    startClock();
    // The connection attempt is bounded by the same limit in milliseconds, for example 5000 for a
    // limit of 5 s.
    m_session->http = m_cups->connect(m_cups->server(), m_cups->port(), nullptr, AF_UNSPEC,
        m_cups->encryption(), 1, int(m_limit.count()), nullptr);
    if (!m_session->http) {
        // A failed connect counts as a timeout only once the whole limit has passed; a refusal
        // that comes back at once stays a plain error.
        m_timedOut = std::chrono::steady_clock::now() - m_waitStarted >= m_limit;
        rememberError("connect to " + std::string(m_cups->server()));
        return;
    }
    // From here the library calls keepWaiting once per 0.25 s that an answer is overdue, handing
    // this client back.
    m_cups->setTimeout(m_session->http, kWaitSlice, ::keepWaiting, this);
}

bool CupsClient::isConnected() const { return m_session->http != nullptr; }

void CupsClient::startClock() { m_waitStarted = std::chrono::steady_clock::now(); }

bool CupsClient::keepWaiting()
{
    // Each exchange starts its own clock (see the steps below).
    if (std::chrono::steady_clock::now() - m_waitStarted < m_limit)
        return true;
    // Returning false makes the library give up the exchange. No step clears this flag, so
    // rememberError words each later failure as an overdue answer.
    m_timedOut = true;
    return false;
}

void CupsClient::rememberError(const std::string& step)
{
    if (m_timedOut) {
        // For example, a limit of 5000 ms gives "create job: no answer within 5 s".
        m_error = step + ": no answer within "
            + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_limit).count())
            + " s";
        return;
    }
    // The status keyword, not the status message: the message comes translated into the
    // user's locale, which need not be the window's language.
    const ipp_status_t status = m_cups->lastError();
    // Set again by each remembered error that was not a timeout, so it always describes the latest
    // answered failure.
    m_notFound = status == IPP_STATUS_ERROR_NOT_FOUND;
    const char* keyword = m_cups->ippErrorString(status);
    m_error = step + ": " + (keyword ? keyword : std::to_string(int(status)));
    // httpError gives the connection's error number, 0 when there is none; any other number is
    // added in C-locale words, such as "(Broken pipe)".
    if (const int error = m_session->http ? m_cups->httpError(m_session->http) : 0)
        m_error += " (" + untranslated(error) + ")";
}

std::string CupsClient::option(const char* name) const
{
    const cups_dest_t* d = m_session->dest;
    // An empty string when there is no printer or no such option, so isAcceptingJobs reads an
    // unknown state as accepting.
    const char* value = d ? m_cups->getOption(name, d->num_options, d->options) : nullptr;
    return value ? value : "";
}

bool CupsClient::findDefaultPrinter()
{
    if (!m_session->http)
        return false;
    // A repeat call, as after a failed submission, frees the earlier printer first, so the details
    // never describe an older printer.
    if (m_session->info)
        m_cups->freeDestInfo(std::exchange(m_session->info, nullptr));
    if (m_session->dest)
        m_cups->freeDests(1, std::exchange(m_session->dest, nullptr));
    startClock();
    // With no name and no instance given, the server answers with the default printer.
    m_session->dest = m_cups->getNamedDest(m_session->http, nullptr, nullptr);
    if (!m_session->dest) {
        rememberError("default printer");
        return false;
    }
    startClock();
    m_session->info = m_cups->copyDestInfo(m_session->http, m_session->dest);
    if (!m_session->info) {
        rememberError("printer information");
        return false;
    }
    return true;
}

std::string CupsClient::printerName() const
{
    return m_session->dest ? m_session->dest->name : std::string();
}

bool CupsClient::isAcceptingJobs() const { return option("printer-is-accepting-jobs") != "false"; }

bool CupsClient::isStopped() const
{
    // The state comes as its number in text, so it is compared with the enum's decimal value.
    return option("printer-state") == std::to_string(IPP_PSTATE_STOPPED);
}

std::optional<CupsClient::Paper> CupsClient::defaultPaper()
{
    cups_size_t size {};
    startClock();
    // Nothing when there are no details, no default, or a size that is not positive; for example,
    // 21000 by 29700 becomes 210 by 297 mm.
    if (!m_session->info
        || !m_cups->getDestMediaDefault(
            m_session->http, m_session->dest, m_session->info, CUPS_MEDIA_FLAGS_DEFAULT, &size)
        || size.width <= 0 || size.length <= 0)
        return std::nullopt;
    // Sizes come in hundredths of a millimetre.
    return Paper { size.width / 100.0, size.length / 100.0 };
}

bool CupsClient::submitPdf(const std::string& title, std::span<const char> pdf)
{
    Session& s = *m_session;
    if (!s.info)
        return false;
    int job = 0;
    startClock();
    // Any status above the last success code counts as failure.
    if (m_cups->createDestJob(s.http, s.dest, s.info, &job, title.c_str(), 0, nullptr)
        > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("create job");
        return false;
    }
    startClock();
    if (m_cups->startDestDocument(
            s.http, s.dest, s.info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        rememberError("start document");
        // The job exists on the server by now, so it is cancelled instead of being left without a
        // document.
        m_cups->cancelDestJob(s.http, s.dest, job);
        return false;
    }
    startClock();
    if (m_cups->writeRequestData(s.http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        rememberError("send document");
        // The open document request is ended first, so the cancel goes out as a request of its
        // own.
        m_cups->finishDestDocument(s.http, s.dest, s.info);
        m_cups->cancelDestJob(s.http, s.dest, job);
        return false;
    }
    startClock();
    if (m_cups->finishDestDocument(s.http, s.dest, s.info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("finish document");
        return false;
    }
    return true;
}

bool CupsClient::serverTakesConnections() const
{
    if (!m_cups)
        return false;
    // A separate connection with its own one-second limit, so the check does not touch the
    // session's connection and ends within about a second.
    http_t* probe = m_cups->connect(m_cups->server(), m_cups->port(), nullptr, AF_UNSPEC,
        m_cups->encryption(), 1, kProbeMilliseconds, nullptr);
    if (!probe)
        return false;
    m_cups->close(probe);
    return true;
}
