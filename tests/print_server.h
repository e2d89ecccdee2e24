#pragma once

#include <QString>
#include <QStringList>

// The private print server that ctest starts around the print tests (scripts/cups-sandbox): a
// CUPS server whose default queue writes each job as a PDF file. ORVALIN_CUPS_DIR names it by a
// link in the build tree, followed here to the server's own folder.
namespace printServer {

// Whether ctest started one for this run.
bool isAvailable();

// The server's folder and its socket, by their real paths.
QString folder();
QString socket();

// Points the print system at socket for the print thread of the next window made (libcups
// reads it once per thread).
void useSocket(const QString& path);

// Runs a command of the sandbox script on the server: pause, reject, resume, freeze, thaw...
bool command(const QString& name);

// Kills the server outright, as a crash would: its connections break at once.
bool kill();

// Deletes the server's queue, so it has no default printer.
bool removeQueue();

// A fresh server in place of the old one, whatever was done to it.
bool restart();

// Waits until the server has no job left to print (earlier tests' pages, say); false if it
// still has after two minutes.
bool waitUntilIdle();

// The documents of the jobs the server holds, as they were handed to it (a paused queue's,
// say), oldest first.
QStringList heldDocuments();

// The names of the jobs the server has had, oldest first.
QStringList jobNames();

// The PDF files printed so far, and the first complete one that is not among before.
QStringList printedFiles();
QString waitForNewPdf(const QStringList& before, int milliseconds = 30000);

} // namespace printServer
