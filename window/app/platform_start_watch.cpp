#include "platform_start_watch.h"

#include "platform_start.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A remark of Qt's with its context, copied: the context's texts need not outlive the call.
struct Remark {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

const char* orNull(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

// The watch's state lives here, not in the object, because Qt calls a plain function; another
// thread of Qt's may call it while QApplication is being made, hence the lock.
struct Watching {
    std::mutex lock;
    QtMessageHandler qtsOwn = nullptr;
    QByteArray failureLine;
    bool quiet = false;
    std::vector<Remark> remarks;
};

Watching& watching()
{
    static Watching state;
    return state;
}

void heldBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Watching& state = watching();
    const std::lock_guard guard(state.lock);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", state.failureLine.constData());
        std::fflush(stderr);
        // Not exit(): the platform is half made, and nothing of it is to be torn down.
        std::_Exit(kNoDisplayStatus);
    }
    if (!state.quiet)
        state.remarks.push_back({ type, QByteArray(context.file), QByteArray(context.function),
            QByteArray(context.category), context.line, text });
}

} // namespace

PlatformStartWatch::PlatformStartWatch(const QString& failureLine, bool quiet)
{
    Watching& state = watching();
    {
        const std::lock_guard guard(state.lock);
        state.failureLine = failureLine.toLocal8Bit();
        state.quiet = quiet;
        state.remarks.clear();
    }
    state.qtsOwn = qInstallMessageHandler(heldBack);
}

PlatformStartWatch::~PlatformStartWatch() { end(); }

void PlatformStartWatch::end()
{
    if (m_ended)
        return;
    m_ended = true;
    Watching& state = watching();
    qInstallMessageHandler(state.qtsOwn);
    std::vector<Remark> remarks;
    {
        const std::lock_guard guard(state.lock);
        remarks.swap(state.remarks);
    }
    for (const Remark& remark : remarks) {
        const QMessageLogContext context(
            orNull(remark.file), remark.line, orNull(remark.function), orNull(remark.category));
        state.qtsOwn(remark.type, context, remark.text);
    }
}
