#include "patient_view_command.h"

#include "main_window.h"
#include "view_texts.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QScreen>

PatientViewCommand::PatientViewCommand(MainWindow& window, QMenu& menu)
    : QObject(&window)
    , m_window(window)
    , m_toggle(new QAction(this))
{
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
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
        connect(m_view, &PatientView::shownChanged, m_toggle, &QAction::setChecked);
        // Its picture at the size chosen, as far as the screen has room for it (adjustSize
        // would stop at two thirds of the screen).
        const QScreen* screen = m_window.screen();
        const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
        QSize size = m_view->sizeHint();
        if (screen)
            size = size.boundedTo(screen->availableGeometry().size() - frame);
        m_view->resize(size);
        placeBesideWindow();
    }
    // A view already open is brought to the front; one shown anew comes up there.
    if (m_view->isVisible())
        m_view->raise();
    else
        m_view->show();
    m_view->activateWindow();
}

void PatientViewCommand::close()
{
    if (m_view)
        m_view->close();
}

vision::ViewSettings PatientViewCommand::settings() const
{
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

void PatientViewCommand::placeBesideWindow()
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect main = m_window.frameGeometry();
    // The view's frame is not known before it is shown; the main window's stands in for it.
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    const QSize outer = m_view->size() + frame;
    QPoint at(main.right() + 1, main.top());
    if (at.x() + outer.width() > available.right() + 1)
        at.setX(main.left() - outer.width() >= available.left()
                ? main.left() - outer.width()
                : available.right() + 1 - outer.width());
    at.setX(std::max(at.x(), available.left()));
    at.setY(std::clamp(at.y(), available.top(),
        std::max(available.top(), available.bottom() + 1 - outer.height())));
    m_view->move(at);
}
