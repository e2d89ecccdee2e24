#include "cups_library.h"

#include <QLibrary>

#include <mutex>

namespace {

template <typename F> bool resolve(QLibrary& library, const char* symbol, F& function)
{
    function = reinterpret_cast<F>(library.resolve(symbol));
    return function != nullptr;
}

const CupsLibrary* load()
{
    static QLibrary library(QStringLiteral("cups"), 2);
    static CupsLibrary api;
    // Never unmapped, not even when the library object goes at exit: the print thread's
    // per-thread data of the library, and the leak checker of the sanitizer builds that walks
    // every loaded module at exit, must never meet a library that is half gone.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return nullptr;
    const bool complete = resolve(library, "cupsServer", api.server)
        && resolve(library, "ippPort", api.port)
        && resolve(library, "cupsEncryption", api.encryption)
        && resolve(library, "httpConnect2", api.connect)
        && resolve(library, "httpSetTimeout", api.setTimeout)
        && resolve(library, "httpClose", api.close) && resolve(library, "httpError", api.httpError)
        && resolve(library, "cupsLastError", api.lastError)
        && resolve(library, "ippErrorString", api.ippErrorString)
        && resolve(library, "cupsGetNamedDest", api.getNamedDest)
        && resolve(library, "cupsFreeDests", api.freeDests)
        && resolve(library, "cupsCopyDestInfo", api.copyDestInfo)
        && resolve(library, "cupsFreeDestInfo", api.freeDestInfo)
        && resolve(library, "cupsGetOption", api.getOption)
        && resolve(library, "cupsGetDestMediaDefault", api.getDestMediaDefault)
        && resolve(library, "cupsCreateDestJob", api.createDestJob)
        && resolve(library, "cupsStartDestDocument", api.startDestDocument)
        && resolve(library, "cupsWriteRequestData", api.writeRequestData)
        && resolve(library, "cupsFinishDestDocument", api.finishDestDocument)
        && resolve(library, "cupsCancelDestJob", api.cancelDestJob);
    return complete ? &api : nullptr;
}

} // namespace

const CupsLibrary* CupsLibrary::instance()
{
    static std::once_flag once;
    static const CupsLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = load(); });
    return loaded;
}
