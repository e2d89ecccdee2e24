#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A short conversation with the print system (CUPS): find the default printer and hand it a
// PDF document as one job. No exchange waits longer than the time limit, and setting the
// abandon flag from another thread ends any wait within a quarter of a second, so a print
// server that has stopped answering can neither hang a job nor keep the program from ending.
struct CupsLibrary;

class CupsClient {
public:
    CupsClient(std::chrono::milliseconds limit, const std::atomic_bool& abandon);
    ~CupsClient();
    CupsClient(const CupsClient&) = delete;
    CupsClient& operator=(const CupsClient&) = delete;

    // The user's default printer: false when there is none or the server cannot be reached.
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

    // What the print system said about the last failure.
    std::string lastError() const { return m_error; }

    // Used by the wait callback: whether to keep waiting for an overdue answer.
    bool keepWaiting();

private:
    struct Session;
    void rememberError(const char* step);
    std::string option(const char* name) const;

    std::unique_ptr<Session> m_session;
    const CupsLibrary* m_cups;
    std::string m_error;
    std::chrono::milliseconds m_limit;
    const std::atomic_bool& m_abandon;
    std::chrono::steady_clock::time_point m_waitStarted;
    bool m_timedOut = false;
};
