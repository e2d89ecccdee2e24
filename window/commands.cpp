#include "commands.h"

#include "classic_cases.h"
#include "figure.h"
#include "fonts.h"
#include "main_window.h"

#include <QAction>
#include <QMenu>

Commands::Commands(MainWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_menu(new QMenu(&window))
{
    // The window's font at 100 %, whatever the zoom: the menu is the desktop's, not the
    // window's drawing.
    m_menu->setFont(fonts::windowDefault());
    m_menu->setToolTipsVisible(true);
    m_menu->setObjectName(QStringLiteral("commands"));

    m_zoomIn = addAction(QStringLiteral("拡大"), &Commands::onZoomIn);
    m_zoomIn->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) });
    m_zoomOut = addAction(QStringLiteral("縮小"), &Commands::onZoomOut);
    m_zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_actualSize = addAction(QStringLiteral("実際のサイズ（100 %）"), &Commands::onActualSize);
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_menu->addSeparator();
    m_fullScreen = addAction(QStringLiteral("全画面表示"), &Commands::onFullScreen);
    m_fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m_fullScreen->setCheckable(true);
    m_menu->addSeparator();
    addCases();
    m_menu->addSeparator();
    m_saveFigure = addAction(QStringLiteral("図を保存…"), &Commands::onSaveFigure);
    m_saveFigure->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    // Esc leaves full screen; it is not in the menu, where F11 does the same.
    m_leaveFullScreen = new QAction(QStringLiteral("全画面表示を終了"), this);
    m_leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveFullScreen->setShortcutContext(Qt::WindowShortcut);
    connect(m_leaveFullScreen, &QAction::triggered, this, &Commands::onLeaveFullScreen);
    m_window.addAction(m_leaveFullScreen);

    // Shift+F10 opens the menu as the menu key does. The toolkit turns only the menu key into
    // a context menu event; Shift+F10, the other key a desktop user knows for it, stays a key.
    m_openMenu = new QAction(this);
    m_openMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    m_openMenu->setShortcutContext(Qt::WindowShortcut);
    connect(m_openMenu, &QAction::triggered, this, &Commands::popUpMenuAtFocus);
    m_window.addAction(m_openMenu);
    refresh();
}

QAction* Commands::addAction(const QString& text, void (Commands::*slot)())
{
    auto* action = new QAction(text, this);
    // Shortcuts work wherever the focus is in the window, and the menu shows them.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, slot);
    m_window.addAction(action);
    m_menu->addAction(action);
    return action;
}

void Commands::addCases()
{
    m_cases = m_menu->addMenu(QStringLiteral("症例"));
    m_cases->setToolTipsVisible(true);
    for (const ClassicCase& c : classicCases()) {
        QAction* action = m_cases->addAction(QString::fromUtf8(c.name));
        action->setToolTip(QString::fromStdString(caseDescription(c)));
        connect(action, &QAction::triggered, this, [this, &c] { applyCase(m_window, c); });
    }
}

void Commands::popUpMenu(const QPoint& globalPosition)
{
    refresh();
    m_menu->popup(globalPosition);
}

void Commands::popUpMenuAtFocus()
{
    const QWidget* focus = m_window.focusWidget();
    popUpMenu(focus ? focus->mapToGlobal(focus->rect().center())
                    : m_window.mapToGlobal(m_window.clientArea().center()));
}

void Commands::refresh()
{
    const bool full = m_window.isFullScreenMode();
    // The zoom steps apply outside full screen, which fits the screen by itself.
    m_zoomIn->setEnabled(!full);
    m_zoomOut->setEnabled(!full);
    m_actualSize->setEnabled(!full);
    m_fullScreen->setChecked(full);
    m_leaveFullScreen->setEnabled(full);
}

void Commands::onZoomIn()
{
    m_window.zoomIn();
    refresh();
}

void Commands::onZoomOut()
{
    m_window.zoomOut();
    refresh();
}

void Commands::onActualSize()
{
    m_window.resetZoom();
    refresh();
}

void Commands::onFullScreen()
{
    m_window.setFullScreenMode(!m_window.isFullScreenMode());
    refresh();
}

void Commands::onLeaveFullScreen()
{
    m_window.setFullScreenMode(false);
    refresh();
}

void Commands::onSaveFigure() { figure::saveWithDialog(m_window); }
