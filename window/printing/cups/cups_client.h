#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct CupsLibrary;

// A short conversation with the print system (CUPS): find the default printer and hand it a
// PDF document as one job. No exchange waits longer than the time limit, so a print server that
// has stopped answering cannot hang a job. Each failed step leaves what went wrong in terms the
// caller can act on (timed out, not found) and as the print system's own untranslated words.
class CupsClient {
public:
    explicit CupsClient(std::chrono::milliseconds limit);
    ~CupsClient();
    CupsClient(const CupsClient&) = delete;
    CupsClient& operator=(const CupsClient&) = delete;

    // Whether the print system's client library could be loaded at all.
    bool hasLibrary() const { return m_cups != nullptr; }
    // Whether the print server took the connection.
    bool isConnected() const;

    // The user's default printer: false when there is none or the server did not say.
    bool findDefaultPrinter();
    std::string printerName() const;
    bool isAcceptingJobs() const;
    // Stopped (paused): it takes jobs and holds them until it is started again.
    bool isStopped() const;

    // Its default paper in millimetres, if it says.
    struct Paper {
        double width;
        double height;
    };
    std::optional<Paper> defaultPaper();

    // Sends the document; false when the printer refused it or the server failed.
    bool submitPdf(const std::string& title, std::span<const char> pdf);

    // Whether the server let an answer wait past the time limit.
    bool timedOut() const { return m_timedOut; }
    // Whether the last failure was the server saying that what was asked for does not exist.
    bool lastWasNotFound() const { return m_notFound; }
    // Whether the server takes a new connection now: after a failed step it tells a server that
    // went away from one that is still there.
    bool serverTakesConnections() const;

    // The failed step and what the print system said of it, untranslated ("default printer:
    // client-error-not-found", "send document: server-error-internal-error (Broken pipe)").
    std::string lastError() const { return m_error; }

    // Used by the wait callback: whether to keep waiting for an overdue answer.
    bool keepWaiting();

private:
    struct Session;
    void connect();
    void startClock();
    void rememberError(const std::string& step);
    std::string option(const char* name) const;

    std::unique_ptr<Session> m_session;
    const CupsLibrary* m_cups;
    std::string m_error;
    std::chrono::milliseconds m_limit;
    std::chrono::steady_clock::time_point m_waitStarted;
    bool m_timedOut = false;
    bool m_notFound = false;
};
