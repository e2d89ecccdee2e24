#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A short conversation with the print system (CUPS): find the default printer and hand it a
// PDF document as one job. Every step waits at most the given time, so a print server that has
// stopped answering cannot hang the program.
class CupsClient {
public:
    explicit CupsClient(std::chrono::milliseconds timeout);
    ~CupsClient();
    CupsClient(const CupsClient&) = delete;
    CupsClient& operator=(const CupsClient&) = delete;

    // The user's default printer: false when there is none or the server cannot be reached.
    bool findDefaultPrinter();
    std::string printerName() const;

    // Its default paper in millimetres, if it says.
    struct Paper {
        double width;
        double height;
    };
    std::optional<Paper> defaultPaper();

    // Sends the document; false when the printer refused it or the server failed.
    bool submitPdf(const std::string& title, std::span<const char> pdf);

    // What the print system said about the last failure.
    std::string lastError() const { return m_error; }

private:
    struct Session;
    void rememberError(const char* step);

    std::unique_ptr<Session> m_session;
    std::string m_error;
};
