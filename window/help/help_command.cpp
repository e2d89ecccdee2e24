/*
 * Keeps one checkable action in step with whether the help window is on the screen. Triggering the
 * action opens or closes the help, and an event filter on the help unchecks it whenever the help
 * is hidden, by whatever means. The help window is created on first open and handed once to the
 * main window's companions, which place and show it.
 */
#include "help_command.h"

#include "main_window.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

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
    // Filtering the main window is how the entry's text follows a switch of language.
    m_window.installEventFilter(this);
}

bool HelpCommand::isOpen() const { return m_help && m_help->isVisible(); }

void HelpCommand::open()
{
    if (!m_help) {
        m_help = new HelpWindow(m_window, m_menu);
        m_help->addAction(m_toggle);
        m_help->installEventFilter(this);
        // On the main window's right first, else its left, else below it.
        m_window.companions().add(
            m_help, { companions::Side::Right, companions::Side::Left, companions::Side::Below });
    }
    m_window.companions().show(m_help);
    m_toggle->setChecked(true);
}

void HelpCommand::close()
{
    // Before the first open m_help is null and only the check mark is cleared.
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
