#include "commands.h"

#include "canvas.h"
#include "classic_cases.h"
#include "figure.h"
#include "help_command.h"
#include "languages.h"
#include "lecture_room.h"
#include "main_window.h"
#include "panel.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "practice_room.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

Commands::Commands(MainWindow& window)
    : QObject(&window)
    , m_window(window)
    , m_menu(new QMenu(&window))
{
    m_menu->setToolTipsVisible(true);
    m_menu->setObjectName(QStringLiteral("commands"));

    m_zoomIn = addAction(&Commands::onZoomIn);
    m_zoomIn->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) });
    m_zoomOut = addAction(&Commands::onZoomOut);
    m_zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_actualSize = addAction(&Commands::onActualSize);
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_menu->addSeparator();
    m_fullScreen = addAction(&Commands::onFullScreen);
    m_fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m_fullScreen->setCheckable(true);
    m_menu->addSeparator();
    m_anyAxis = addAction(&Commands::onAnyAxis);
    m_anyAxis->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    m_anyAxis->setCheckable(true);
    // The mode also comes on from a case, the command line or a lecture.
    connect(&m_window, &MainWindow::anyAxisModeChanged, m_anyAxis, &QAction::setChecked);
    addCases();
    m_lecture = new LectureRoom(m_window, *m_menu, this);
    m_menu->addSeparator();
    m_patientView = new PatientViewCommand(m_window, *m_menu);
    m_practice = new PracticeRoom(m_window, *m_menu, this);
    // The chart is read with the pupil the patient's view is set to.
    m_practice->setPupilSource([view = m_patientView] { return view->settings().pupilMm; });
    // The cross-cylinder's flips put to the student are shown in the patient's view, opened for
    // them.
    connect(m_practice, &PracticeRoom::flipsShown, this,
        [view = m_patientView](const std::optional<std::array<optics::Refraction, 2>>& flips) {
            if (flips)
                view->open();
            if (PatientView* shown = view->view())
                shown->showFlips(flips);
        });
    connect(m_practice, &PracticeRoom::runningChanged, this, [this](bool running) {
        // A lecture's case shown before stays no longer: the round's eye replaces it.
        if (running)
            m_lecture->leaveCase();
        refresh();
    });
    m_menu->addSeparator();
    m_saveFigure = addAction(&Commands::onSaveFigure);
    m_saveFigure->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    // Esc leaves full screen; it is not in the menu, where F11 does the same.
    m_leaveFullScreen = new QAction(this);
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

    m_menu->addSeparator();
    // Every language by its own name, the same words whichever is shown: each reader finds
    // their own.
    m_language = addAction(&Commands::onSwitchLanguage);
    QStringList names;
    for (const optics::LanguageRow& row : optics::kLanguages)
        names << QString::fromUtf8(row.ownName.data(), qsizetype(row.ownName.size()));
    m_language->setText(names.join(QStringLiteral(" / ")));
    m_language->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_menu->addSeparator();
    m_help = new HelpCommand(m_window, *m_menu);
    retranslate();
    refresh();

    for (QWidget* widget : m_window.inputWidgets())
        widget->installEventFilter(this);
}

bool Commands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::ContextMenu) {
            contextMenuOfWindow(*static_cast<QContextMenuEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        return false;
    }
    // The menu key opens the window's menu from every control, the ones with a menu of their
    // own included, as Shift+F10 does (a shortcut, above).
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        popUpMenuAtFocus();
        return true;
    }
    return false;
}

void Commands::contextMenuOfWindow(const QContextMenuEvent& event)
{
    // The mouse opens the menu on the client area, its drawing and its panels, not on a
    // control; a control that has a menu of its own (a scroll bar, a read-out) shows that.
    if (event.reason() == QContextMenuEvent::Mouse) {
        const QWidget* under = m_window.childAt(event.pos());
        const bool onControl
            = under && !qobject_cast<const Canvas*>(under) && !qobject_cast<const Panel*>(under);
        if (!onControl && m_window.clientArea().contains(event.pos()))
            popUpMenu(event.globalPos());
        return;
    }
    popUpMenuAtFocus();
}

void Commands::retranslate()
{
    m_zoomIn->setText(tr("拡大"));
    m_zoomOut->setText(tr("縮小"));
    m_actualSize->setText(tr("実際のサイズ（100 %）"));
    m_fullScreen->setText(tr("全画面表示"));
    m_anyAxis->setText(tr("任意軸モード（斜乱視）"));
    m_leaveFullScreen->setText(tr("全画面表示を終了"));
    m_saveFigure->setText(tr("図を保存…"));
    m_cases->setTitle(tr("症例"));
    const QList<QAction*> entries = m_cases->actions();
    const std::span<const ClassicCase> cases = classicCases();
    for (std::size_t i = 0; i < cases.size() && i < std::size_t(entries.size()); ++i) {
        entries[qsizetype(i)]->setText(caseName(cases[i]));
        entries[qsizetype(i)]->setToolTip(
            QString::fromStdString(caseDescription(cases[i], m_window.language())));
    }
}

QAction* Commands::addAction(void (Commands::*slot)())
{
    auto* action = new QAction(this);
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
    m_cases = m_menu->addMenu(QString());
    m_cases->setToolTipsVisible(true);
    for (const ClassicCase& c : classicCases()) {
        QAction* action = m_cases->addAction(QString());
        // A classic case is no lecture's: the title bar and the note leave the lecture's.
        connect(action, &QAction::triggered, this, [this, &c] {
            applyCase(m_window, c);
            m_lecture->leaveCase();
        });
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
    m_anyAxis->setChecked(m_window.isAnyAxisMode());
    // A practice round keeps its mode and its eye.
    const bool practising = m_practice && m_practice->isRunning();
    m_anyAxis->setEnabled(!practising);
    m_cases->menuAction()->setEnabled(!practising);
    m_lecture->setAvailable(!practising);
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

void Commands::onAnyAxis() { m_window.setAnyAxisMode(!m_window.isAnyAxisMode()); }

void Commands::onLeaveFullScreen()
{
    m_window.setFullScreenMode(false);
    refresh();
}

void Commands::onSaveFigure()
{
    // Named after the lecture's case shown, as the class knows it.
    const std::optional<std::size_t> shown = m_lecture->shownCase();
    const QString name = shown
        ? QString::fromStdString(m_lecture->lecture()->cases[*shown].name).trimmed()
        : QString();
    figure::saveWithDialog(&m_window, m_window.clientPicture(), m_window.windowTitle(),
        m_window.scale(), name.isEmpty() ? QStringLiteral("orvalin") : name);
}

void Commands::onSwitchLanguage()
{
    m_window.setLanguage(optics::nextLanguage(m_window.language()));
}
