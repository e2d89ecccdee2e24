#include "cups_client.h"

#include <cups/cups.h>

namespace {

// Called by libcups when an answer is overdue: stop waiting.
int giveUp(http_t*, void*) { return 0; }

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

CupsClient::CupsClient(std::chrono::milliseconds timeout)
    : m_session(std::make_unique<Session>())
{
    const int ms = static_cast<int>(timeout.count());
    m_session->http = httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
    if (!m_session->http) {
        rememberError("connect");
        return;
    }
    httpSetTimeout(m_session->http, ms / 1000.0, giveUp, nullptr);
}

CupsClient::~CupsClient() = default;

void CupsClient::rememberError(const char* step)
{
    m_error = std::string(step) + ": " + cupsLastErrorString();
}

bool CupsClient::findDefaultPrinter()
{
    if (!m_session->http)
        return false;
    m_session->dest = cupsGetNamedDest(m_session->http, nullptr, nullptr);
    if (!m_session->dest) {
        rememberError("default printer");
        return false;
    }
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

std::optional<CupsClient::Paper> CupsClient::defaultPaper()
{
    cups_size_t size {};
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
    if (cupsCreateDestJob(s.http, s.dest, s.info, &job, title.c_str(), 0, nullptr)
        > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("create job");
        return false;
    }
    if (cupsStartDestDocument(
            s.http, s.dest, s.info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        rememberError("start document");
        cupsCancelDestJob(s.http, s.dest, job);
        return false;
    }
    if (cupsWriteRequestData(s.http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        rememberError("send document");
        cupsFinishDestDocument(s.http, s.dest, s.info);
        cupsCancelDestJob(s.http, s.dest, job);
        return false;
    }
    if (cupsFinishDestDocument(s.http, s.dest, s.info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        rememberError("finish document");
        return false;
    }
    return true;
}
