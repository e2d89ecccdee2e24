#include "companion_windows.h"

#include "main_window.h"
#include "zoom.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

companions::Box boxOf(const QRect& rect)
{
    return { rect.x(), rect.y(), rect.width(), rect.height() };
}

QRect rectOf(const companions::Box& box) { return QRect(box.left, box.top, box.width, box.height); }

companions::Size sizeOf(QSize size) { return { size.width(), size.height() }; }

// The frame a window manager drew around a window; none before it has.
companions::Frame frameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

bool isFramed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// A companion that does not describe itself: at its size hint, down to its minimum size hint.
companions::Shape hinted(const QWidget& widget)
{
    const QSize preferred = widget.sizeHint().expandedTo(widget.minimumSize());
    QSize smallest = widget.minimumSizeHint().expandedTo(widget.minimumSize());
    if (!smallest.isValid())
        smallest = preferred;
    return { sizeOf(preferred), sizeOf(smallest.boundedTo(preferred)) };
}

// A shape whose smallest size is no larger than its preferred one.
companions::Shape ordered(companions::Shape shape)
{
    shape.smallest.width = std::min(shape.smallest.width, shape.preferred.width);
    shape.smallest.height = std::min(shape.smallest.height, shape.preferred.height);
    return shape;
}

// How long after the program places a companion a move is still the window manager's doing
// rather than the user's: framing and placing a window takes it a few event loop turns, longer
// on a busy machine, and no hand drags a window that soon.
constexpr int kSettlingMs = 1500;
// A move by hand is more than a window manager's nudge, which is at most its frame's width.
constexpr int kNudgePixels = 4;

} // namespace

CompanionWindows::CompanionWindows(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{
    // A switch of language changes the companions' texts, and their sizes with them.
    m_window.installEventFilter(this);
}

void CompanionWindows::add(QWidget* companion, std::vector<companions::Side> sides)
{
    Entry entry;
    entry.widget = companion;
    entry.sides = std::move(sides);
    entry.flags = companion->windowFlags();
    m_entries.push_back(std::move(entry));
    companion->installEventFilter(this);
}

CompanionWindows::Entry* CompanionWindows::entryOf(const QWidget* widget)
{
    for (Entry& entry : m_entries)
        if (entry.widget == widget)
            return &entry;
    return nullptr;
}

const CompanionWindows::Entry* CompanionWindows::entryOf(const QWidget* widget) const
{
    for (const Entry& entry : m_entries)
        if (entry.widget == widget)
            return &entry;
    return nullptr;
}

bool CompanionWindows::isMovedByHand(const QWidget* companion) const
{
    const Entry* entry = entryOf(companion);
    return entry && entry->byHand;
}

void CompanionWindows::show(QWidget* companion)
{
    Entry* entry = entryOf(companion);
    shareShortcuts(companion);
    if (companion->isVisible() || !entry) {
        companion->show();
        companion->raise();
        companion->activateWindow();
        return;
    }
    if (m_window.isFullScreenMode() && m_window.isVisible()) {
        embed(*entry);
        companion->show();
        m_window.fitFullScreen();
        return;
    }
    // Placed with the others before it is shown, so that it comes up where it stays.
    entry->opening = true;
    arrange();
    entry->opening = false;
    companion->show();
    companion->raise();
    companion->activateWindow();
}

std::vector<CompanionWindows::Entry*> CompanionWindows::shownToArrange()
{
    std::vector<Entry*> shown;
    for (Entry& entry : m_entries)
        if (entry.widget && (entry.widget->isVisible() || entry.opening) && !entry.byHand
            && !entry.inside)
            shown.push_back(&entry);
    return shown;
}

void CompanionWindows::arrange()
{
    if (m_arranging || !m_window.isVisible())
        return;
    if (m_window.isFullScreenMode()) {
        m_window.fitFullScreen();
        return;
    }
    const std::vector<Entry*> entries = shownToArrange();
    if (entries.empty())
        return;
    m_arranging = true;
    if (!arrangeBeside(entries))
        arrangeOver(entries);
    m_arranging = false;
}

companions::Companion CompanionWindows::describe(
    const Entry& entry, const companions::Frame& estimate) const
{
    companions::Companion companion;
    if (const auto* shape = dynamic_cast<const CompanionShape*>(entry.widget.data())) {
        companion.beside = ordered(shape->shapeAt(companions::Side::Right));
        companion.below = ordered(shape->shapeAt(companions::Side::Below));
    } else {
        companion.beside = companion.below = hinted(*entry.widget);
    }
    companion.sides = entry.sides;
    // A companion not yet framed is taken to get the main window's frame.
    companion.frame = isFramed(*entry.widget) ? frameOf(*entry.widget) : estimate;
    return companion;
}

companions::Frame CompanionWindows::mainFrame()
{
    // Just out of full screen, the window manager has not framed the window again yet: the frame
    // it had before stands in for it.
    if (isFramed(m_window))
        m_mainFrame = frameOf(m_window);
    return m_mainFrame;
}

bool CompanionWindows::arrangeBeside(const std::vector<Entry*>& entries)
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return true;
    const companions::Box available = boxOf(screen->availableGeometry());
    const companions::Frame mainFrame = this->mainFrame();
    std::vector<companions::Companion> described;
    for (const Entry* entry : entries)
        described.push_back(describe(*entry, mainFrame));

    for (int percent = m_window.zoomPercent();; percent = zoom::stepBelow(percent)) {
        // The window at that zoom about its middle, within the screen as zooming keeps it.
        QRect main(QPoint(), m_window.windowSizeAt(percent));
        main.moveCenter(m_window.geometry().center());
        const companions::Box inner = companions::unframed(available, mainFrame);
        main.moveLeft(std::clamp(
            main.left(), inner.left, std::max(inner.left, inner.right() - main.width())));
        main.moveTop(
            std::clamp(main.top(), inner.top, std::max(inner.top, inner.bottom() - main.height())));
        if (const std::optional<companions::Arrangement> found
            = companions::besideMain(available, boxOf(main), mainFrame, described)) {
            if (percent != m_window.zoomPercent())
                m_window.applyZoom(percent);
            if (rectOf(found->main) != m_window.geometry())
                m_window.setGeometry(rectOf(found->main));
            for (std::size_t i = 0; i < entries.size(); ++i) {
                entries[i]->frame = described[i].frame;
                place(*entries[i], rectOf(found->companions[i]), found->sides[i]);
            }
            return true;
        }
        if (percent == zoom::kSteps.front())
            return false;
    }
}

void CompanionWindows::arrangeOver(const std::vector<Entry*>& entries)
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const companions::Frame mainFrame = this->mainFrame();
    int top = available.top();
    for (Entry* entry : entries) {
        const companions::Companion companion = describe(*entry, mainFrame);
        const companions::Size smallest = companion.beside.at(1.0);
        const companions::Box client { 0, 0, smallest.width, smallest.height };
        companions::Box outer = companions::framed(client, companion.frame);
        outer.left = available.right() + 1 - outer.width;
        outer.top = std::min(top, std::max(available.top(), available.bottom() + 1 - outer.height));
        top = outer.bottom();
        entry->frame = companion.frame;
        place(
            *entry, rectOf(companions::unframed(outer, companion.frame)), companions::Side::Right);
    }
}

void CompanionWindows::place(Entry& entry, const QRect& client, companions::Side side)
{
    if (auto* shape = dynamic_cast<CompanionShape*>(entry.widget.data()))
        shape->standOn(side);
    entry.widget->setGeometry(client);
    entry.placed = client;
    entry.side = side;
    entry.sincePlaced.start();
}

void CompanionWindows::shareShortcuts(QWidget* companion)
{
    // The window's actions that have a shortcut, wherever the focus is in the window: they work
    // from the companion's focus too. A key the companion keeps for itself (the patient's view's
    // Ctrl+S) it claims before any shortcut (QEvent::ShortcutOverride).
    for (QAction* action : m_window.actions())
        if (!action->shortcuts().isEmpty() && action->shortcutContext() == Qt::WindowShortcut
            && !companion->actions().contains(action))
            companion->addAction(action);
}

void CompanionWindows::enterFullScreen()
{
    for (Entry& entry : m_entries)
        if (entry.widget && entry.widget->isVisible()) {
            entry.beforeFullScreen = entry.widget->geometry();
            embed(entry);
            entry.widget->show();
        }
}

bool CompanionWindows::leaveFullScreen()
{
    bool unplaced = false;
    for (Entry& entry : m_entries)
        if (entry.widget && entry.inside) {
            unplaced = unplaced || !entry.beforeFullScreen.isValid();
            release(entry);
        }
    return unplaced;
}

void CompanionWindows::embed(Entry& entry)
{
    entry.inside = true;
    // A child of the main window already: without its own window it stands inside it, above
    // the drawing.
    entry.widget->setWindowFlags(Qt::Widget);
    entry.widget->raise();
}

void CompanionWindows::release(Entry& entry)
{
    const bool shown = entry.widget->isVisible();
    entry.inside = false;
    entry.widget->setWindowFlags(entry.flags);
    // In the form it had there, so that its smallest size lets it have its place again.
    if (auto* shape = dynamic_cast<CompanionShape*>(entry.widget.data()))
        shape->standOn(entry.side);
    if (entry.beforeFullScreen.isValid())
        entry.widget->setGeometry(entry.beforeFullScreen);
    entry.beforeFullScreen = QRect();
    if (shown) {
        entry.sincePlaced.start();
        entry.widget->show();
    }
}

std::optional<companions::ScreenLayout> CompanionWindows::layOutInside(QSize size, QSize blockAt100)
{
    std::vector<Entry*> inside;
    for (Entry& entry : m_entries)
        if (entry.widget && entry.inside && entry.widget->isVisible())
            inside.push_back(&entry);
    if (inside.empty())
        return std::nullopt;
    std::vector<companions::Companion> described;
    for (const Entry* entry : inside) {
        companions::Companion companion = describe(*entry, {});
        companion.frame = {};
        described.push_back(std::move(companion));
    }
    const companions::ScreenLayout layout = companions::fullScreen(
        { 0, 0, size.width(), size.height() }, sizeOf(blockAt100), described);
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const companions::Side side
            = !described[i].sides.empty() && described[i].sides.front() == companions::Side::Left
            ? companions::Side::Left
            : companions::Side::Right;
        if (auto* shape = dynamic_cast<CompanionShape*>(inside[i]->widget.data()))
            shape->standOn(side);
        inside[i]->widget->setGeometry(rectOf(layout.companions[i]));
    }
    return layout;
}

void CompanionWindows::followMove(Entry& entry)
{
    if (m_arranging || entry.inside || !entry.widget->isVisible())
        return;
    // Framed after it was placed: placed again with its own frame.
    if (!entry.byHand && isFramed(*entry.widget) && frameOf(*entry.widget) != entry.frame) {
        entry.frame = frameOf(*entry.widget);
        QTimer::singleShot(0, this, &CompanionWindows::arrange);
        return;
    }
    const QPoint moved = entry.widget->geometry().topLeft() - entry.placed.topLeft();
    const companions::Frame& frame = entry.frame;
    const int nudge = kNudgePixels + std::max({ frame.left, frame.top, frame.right, frame.bottom });
    if (entry.sincePlaced.isValid() && entry.sincePlaced.elapsed() > kSettlingMs
        && std::max(std::abs(moved.x()), std::abs(moved.y())) > nudge)
        entry.byHand = true;
}

void CompanionWindows::letGo()
{
    m_window.removeEventFilter(this);
    for (const Entry& entry : m_entries)
        if (entry.widget)
            entry.widget->removeEventFilter(this);
    m_entries.clear();
}

bool CompanionWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        // Once every text has been written anew.
        if (event->type() == QEvent::LanguageChange)
            QTimer::singleShot(0, this, &CompanionWindows::arrange);
        return false;
    }
    Entry* entry = entryOf(qobject_cast<QWidget*>(watched));
    if (!entry)
        return false;
    if (event->type() == QEvent::Move)
        followMove(*entry);
    else if (event->type() == QEvent::Hide && entry->inside && m_window.isFullScreenMode())
        QTimer::singleShot(0, &m_window, [this] { m_window.fitFullScreen(); });
    return false;
}
