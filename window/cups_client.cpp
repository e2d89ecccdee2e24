/*
 * Talks to the print system through the loaded CupsLibrary, keeping the connection, the
 * destination and its information in a Session that frees them when the client goes. The
 * constructor connects, and findDefaultPrinter must then succeed before printerName, the option
 * queries, defaultPaper or submitPdf have anything to work on. Each step restarts m_waitStarted
 * just before its request, and libcups calls keepWaiting every slice while an answer is overdue,
 * so the time limit counts per exchange and the abandon flag is seen within a slice.
 */
#include "cups_client.h"

#include "cups_library.h"

#include <utility>

namespace {

// How often a wait looks at the clock and the abandon flag, seconds.
constexpr double kWaitSlice = 0.25;

// Called by libcups each time an answer has been overdue for another slice.
int keepWaiting(http_t*, void* client) { return static_cast<CupsClient*>(client)->keepWaiting(); }

} // namespace

struct CupsClient::Session {
    const CupsLibrary* cups = nullptr;
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;

    // Frees in the reverse of acquisition; when the library is missing, cups stays null but so do
    // all three handles, so nothing here is called.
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

CupsClient::CupsClient(std::chrono::milliseconds limit, const std::atomic_bool& abandon)
    : m_session(std::make_unique<Session>())
    , m_cups(CupsLibrary::instance())
    , m_limit(limit)
    , m_abandon(abandon)
{
    if (!m_cups) {
        m_error = "the print system's client library (libcups.so.2) is not installed";
        return;
    }
    m_session->cups = m_cups;
    // Connect in slices too, so that abandoning is seen while a server keeps us waiting. A
    // quick failure (no server, refused) is final; only a slice that ran out is tried again.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // With kWaitSlice at 0.25 each connect attempt may wait 250 ms.
    const auto slice = std::chrono::milliseconds(int(kWaitSlice * 1000));
    while (!m_abandon && std::chrono::steady_clock::now() < deadline) {
        const auto attempt = std::chrono::steady_clock::now();
        m_session->http = m_cups->connect(m_cups->server(), m_cups->port(), nullptr, AF_UNSPEC,
            m_cups->encryption(), 1, int(slice.count()), nullptr);
        // An attempt that failed in under nine tenths of a slice (225 ms) failed for some other
        // reason than waiting, so it ends the loop; a full-slice failure tries again until the
        // deadline or the abandon flag.
        if (m_session->http || std::chrono::steady_clock::now() - attempt < slice * 9 / 10)
            break;
    }
    if (!m_session->http) {
        rememberError("connect");
        return;
    }
    // From here libcups waits a slice at a time and asks ::keepWaiting, which forwards to this
    // object.
    m_cups->setTimeout(m_session->http, kWaitSlice, ::keepWaiting, this);
}

CupsClient::~CupsClient() = default;

bool CupsClient::keepWaiting()
{
    // Each exchange starts its own clock (see the steps below).
    if (!m_abandon && std::chrono::steady_clock::now() - m_waitStarted < m_limit)
        return true;
    m_timedOut = true;
    return false;
}

void CupsClient::rememberError(const char* step)
{
    // Without the library the message is only the step and a colon.
    m_error = std::string(step) + ": " + (m_cups ? m_cups->lastErrorString() : "");
}

std::string CupsClient::option(const char* name) const
{
    const cups_dest_t* d = m_session->dest;
    // An absent destination or option reads as an empty string: isAcceptingJobs then answers true
    // and isStopped false.
    const char* value = d ? m_cups->getOption(name, d->num_options, d->options) : nullptr;
    return value ? value : "";
}

bool CupsClient::findDefaultPrinter()
{
    if (!m_session->http)
        return false;
    // A repeated call drops the previous printer first, so a failed lookup leaves no earlier
    // destination behind.
    if (m_session->info)
        m_cups->freeDestInfo(std::exchange(m_session->info, nullptr));
    if (m_session->dest)
        m_cups->freeDests(1, std::exchange(m_session->dest, nullptr));
    m_waitStarted = std::chrono::steady_clock::now();
    // A null name and instance ask libcups for the default destination.
    m_session->dest = m_cups->getNamedDest(m_session->http, nullptr, nullptr);
    if (!m_session->dest) {
        rememberError("default printer");
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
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
    // The state comes as the IPP state number, compared as its decimal text.
    return option("printer-state") == std::to_string(IPP_PSTATE_STOPPED);
}

std::optional<CupsClient::Paper> CupsClient::defaultPaper()
{
    cups_size_t size {};
    m_waitStarted = std::chrono::steady_clock::now();
    // A size of zero or less counts as no default. Example: 21000 by 29700 hundredths becomes 210
    // by 297 mm.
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
    m_waitStarted = std::chrono::steady_clock::now();
    // Any IPP status above the last success code counts as a refusal.
    if (m_cups->createDestJob(s.http, s.dest, s.info, &job, title.c_str(), 0, nullptr)
        > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("create job");
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    // The final 1 marks this as the job's last document.
    if (m_cups->startDestDocument(
            s.http, s.dest, s.info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        rememberError("start document");
        m_cups->cancelDestJob(s.http, s.dest, job);
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    if (m_cups->writeRequestData(s.http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        rememberError("send document");
        // The open document request is ended before the job is cancelled on the same connection.
        m_cups->finishDestDocument(s.http, s.dest, s.info);
        m_cups->cancelDestJob(s.http, s.dest, job);
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    if (m_cups->finishDestDocument(s.http, s.dest, s.info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("finish document");
        return false;
    }
    return true;
}
