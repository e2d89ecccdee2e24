#include "help_command.h"

#include "main_window.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

// The help's first size, in the main window's font, which the help takes: room for lines of
// about 70 characters, and at least as tall as the main window. Logical pixels.
QSize openingSize(const QWidget& main)
{
    const QFontMetrics metrics(main.font());
    return { metrics.averageCharWidth() * 70, std::max(main.height(), metrics.lineSpacing() * 30) };
}

} // namespace

HelpCommand::HelpCommand(MainWindow& window, QMenu& menu)
    : QObject(&window)
    , m_window(window)
    , m_menu(menu)
    , m_toggle(new QAction(this))
{
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(QKeySequence(Qt::Key_F1));
    m_toggle->setShortcutContext(Qt::WindowShortcut);
    m_toggle->setShortcutVisibleInContextMenu(true);
    connect(m_toggle, &QAction::triggered, this, [this](bool checked) {
        if (checked)
            open();
        else
            close();
    });
    m_window.addAction(m_toggle);
    menu.addAction(m_toggle);
    retranslate();
    m_window.installEventFilter(this);
}

bool HelpCommand::isOpen() const { return m_help && m_help->isVisible(); }

void HelpCommand::open()
{
    if (!m_help) {
        m_help = new HelpWindow(m_window, m_menu);
        m_help->addAction(m_toggle);
        m_help->installEventFilter(this);
        m_help->resize(openingSize(m_window));
        placeBesideWindow();
    }
    if (m_help->isVisible())
        m_help->raise();
    else
        m_help->show();
    m_help->activateWindow();
    m_toggle->setChecked(true);
}

void HelpCommand::close()
{
    if (m_help)
        m_help->close();
    m_toggle->setChecked(false);
}

bool HelpCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    // However it goes: F1, Esc, its frame or the main window's END.
    if (watched == m_help && event->type() == QEvent::Hide)
        m_toggle->setChecked(false);
    return QObject::eventFilter(watched, event);
}

void HelpCommand::retranslate() { m_toggle->setText(tr("使い方")); }

void HelpCommand::placeBesideWindow()
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The help's frame is not known before it is shown; the main window's stands in for it.
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    m_help->resize(m_help->size().boundedTo(available.size() - frame));
    m_help->move(placeBeside(m_window.frameGeometry(), m_help->size() + frame, available));
}

QPoint placeBeside(const QRect& main, const QSize& outer, const QRect& available)
{
    QPoint at(main.right() + 1, main.top());
    if (at.x() + outer.width() > available.right() + 1)
        at.setX(main.left() - outer.width() >= available.left()
                ? main.left() - outer.width()
                : available.right() + 1 - outer.width());
    at.setX(std::max(at.x(), available.left()));
    at.setY(std::clamp(at.y(), available.top(),
        std::max(available.top(), available.bottom() + 1 - outer.height())));
    return at;
}
