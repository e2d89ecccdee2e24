#pragma once

#include <cups/cups.h>

// The print system's client library, loaded when the first print job needs it rather than
// linked: linked, it brings a score of further libraries (TLS, Kerberos, service discovery)
// into every start of the program, a tenth of its start-up time and memory.
struct CupsLibrary {
    decltype(&::cupsServer) server;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::httpClose) close;
    decltype(&::httpError) httpError;
    decltype(&::cupsLastError) lastError;
    decltype(&::ippErrorString) ippErrorString;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsCopyDestInfo) copyDestInfo;
    decltype(&::cupsFreeDestInfo) freeDestInfo;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault;
    decltype(&::cupsCreateDestJob) createDestJob;
    decltype(&::cupsStartDestDocument) startDestDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDestDocument) finishDestDocument;
    decltype(&::cupsCancelDestJob) cancelDestJob;

    // The library with every function found, loaded once and kept to the end of the process;
    // null where it is not installed.
    static const CupsLibrary* instance();
};
