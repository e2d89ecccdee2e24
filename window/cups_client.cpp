#include "cups_client.h"

#include <cups/cups.h>

#include <utility>

namespace {

// How often a wait looks at the clock and the abandon flag, seconds.
constexpr double kWaitSlice = 0.25;

// Called by libcups each time an answer has been overdue for another slice.
int keepWaiting(http_t*, void* client) { return static_cast<CupsClient*>(client)->keepWaiting(); }

} // namespace

struct CupsClient::Session {
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;

    ~Session()
    {
        if (info)
            cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
        if (http)
            httpClose(http);
    }
};

CupsClient::CupsClient(std::chrono::milliseconds limit, const std::atomic_bool& abandon)
    : m_session(std::make_unique<Session>())
    , m_limit(limit)
    , m_abandon(abandon)
{
    // Connect in slices too, so that abandoning is seen while a server keeps us waiting. A
    // quick failure (no server, refused) is final; only a slice that ran out is tried again.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto slice = std::chrono::milliseconds(int(kWaitSlice * 1000));
    while (!m_abandon && std::chrono::steady_clock::now() < deadline) {
        const auto attempt = std::chrono::steady_clock::now();
        m_session->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
            cupsEncryption(), 1, int(slice.count()), nullptr);
        if (m_session->http || std::chrono::steady_clock::now() - attempt < slice * 9 / 10)
            break;
    }
    if (!m_session->http) {
        rememberError("connect");
        return;
    }
    httpSetTimeout(m_session->http, kWaitSlice, ::keepWaiting, this);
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
    m_error = std::string(step) + ": " + cupsLastErrorString();
}

std::string CupsClient::option(const char* name) const
{
    const cups_dest_t* d = m_session->dest;
    const char* value = d ? cupsGetOption(name, d->num_options, d->options) : nullptr;
    return value ? value : "";
}

bool CupsClient::findDefaultPrinter()
{
    if (!m_session->http)
        return false;
    if (m_session->info)
        cupsFreeDestInfo(std::exchange(m_session->info, nullptr));
    if (m_session->dest)
        cupsFreeDests(1, std::exchange(m_session->dest, nullptr));
    m_waitStarted = std::chrono::steady_clock::now();
    m_session->dest = cupsGetNamedDest(m_session->http, nullptr, nullptr);
    if (!m_session->dest) {
        rememberError("default printer");
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    m_session->info = cupsCopyDestInfo(m_session->http, m_session->dest);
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
    return option("printer-state") == std::to_string(IPP_PSTATE_STOPPED);
}

std::optional<CupsClient::Paper> CupsClient::defaultPaper()
{
    cups_size_t size {};
    m_waitStarted = std::chrono::steady_clock::now();
    if (!m_session->info
        || !cupsGetDestMediaDefault(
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
    if (cupsCreateDestJob(s.http, s.dest, s.info, &job, title.c_str(), 0, nullptr)
        > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("create job");
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    if (cupsStartDestDocument(
            s.http, s.dest, s.info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        rememberError("start document");
        cupsCancelDestJob(s.http, s.dest, job);
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    if (cupsWriteRequestData(s.http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        rememberError("send document");
        cupsFinishDestDocument(s.http, s.dest, s.info);
        cupsCancelDestJob(s.http, s.dest, job);
        return false;
    }
    m_waitStarted = std::chrono::steady_clock::now();
    if (cupsFinishDestDocument(s.http, s.dest, s.info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("finish document");
        return false;
    }
    return true;
}
