/*
 * Opens and closes the patient's view through one checkable action: triggering it opens or closes
 * the view, and the view's shownChanged signal sets the check back, so the entry follows the view
 * however it was closed or hidden. The view is built on the first open only, and until then
 * m_settings holds what it will show.
 */
#include "patient_view_command.h"

#include "main_window.h"
#include "view_texts.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

PatientViewCommand::PatientViewCommand(MainWindow& window, QMenu& menu)
    : QObject(&window)
    , m_window(window)
    , m_toggle(new QAction(this))
{
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // Window context, with the action added to both the main window and the view, so the shortcut
    // works in either window.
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

bool PatientViewCommand::isOpen() const { return m_view && m_view->isVisible(); }

void PatientViewCommand::open()
{
    if (!m_view) {
        m_view = new PatientView(m_window, m_settings);
        m_view->addAction(m_toggle);
        // Keeps the entry's check true to the screen when the view is closed from its own window
        // or hidden with the main window.
        connect(m_view, &PatientView::shownChanged, m_toggle, &QAction::setChecked);
        // On the main window's right first, where the eye looks out of the side view.
        m_window.companions().add(
            m_view, { companions::Side::Right, companions::Side::Left, companions::Side::Below });
    }
    // A view already open is brought to the front; one shown anew comes up beside the window.
    m_window.companions().show(m_view);
}

void PatientViewCommand::close()
{
    if (m_view)
        m_view->close();
}

vision::ViewSettings PatientViewCommand::settings() const
{
    // Once the view exists, the target and pupil come from its controls, not from the stored copy.
    return m_view ? m_view->settings() : m_settings;
}

void PatientViewCommand::setSettings(const vision::ViewSettings& settings)
{
    m_settings = settings;
    if (m_view) {
        m_view->setTarget(settings.target);
        m_view->setPupil(settings.pupilMm);
    }
}

bool PatientViewCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void PatientViewCommand::retranslate() { m_toggle->setText(viewTexts::title()); }
