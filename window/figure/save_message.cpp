/*
 * Shows a non-modal warning about a failed save, reusing a box already open on the window. report
 * stores the problem and what was being saved, then retranslate builds the title and text from
 * those stored fields, so a language change later can rebuild both the same way.
 */
#include "save_message.h"

#include "figure.h"

#include <QCoreApplication>
#include <QEvent>

SaveMessage::SaveMessage(QWidget* window)
    : QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
}

void SaveMessage::report(QWidget* window, const figure::Problem& problem, figure::Saved saved)
{
    SaveMessage* message = nullptr;
    // Only a visible child is reused; with several, the last one found wins.
    for (SaveMessage* open : window->findChildren<SaveMessage*>(Qt::FindDirectChildrenOnly))
        if (open->isVisible())
            message = open;
    if (!message)
        message = new SaveMessage(window);
    message->m_problem = problem;
    message->m_saved = saved;
    message->retranslate();
    message->show();
    message->raise();
}

void SaveMessage::changeEvent(QEvent* event)
{
    // Qt's button follows by itself; the title and the text are the program's.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMessageBox::changeEvent(event);
}

void SaveMessage::retranslate()
{
    setWindowTitle(figure::messageTitle(m_saved));
    setText(figure::message(m_problem, m_saved));
}
