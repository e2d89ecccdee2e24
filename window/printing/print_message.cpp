/*
 * Keeps at most one non-modal message box about printing. report reuses the box while it is
 * visible and counts pages as long as each one is held, or each one is not printed. The count
 * starts again when the kind changes or a new box is made. The box deletes itself on close, and
 * the QPointer then reads null.
 */
#include "print_message.h"

#include "print_delivery.h"

#include <QCoreApplication>
#include <QMessageBox>

PrintMessage::PrintMessage(QWidget* window)
    : m_window(window)
{
}

QMessageBox* PrintMessage::box() const { return m_box && m_box->isVisible() ? m_box : nullptr; }

void PrintMessage::report(const printing::Result& result)
{
    const bool held = result.outcome == printing::Outcome::Held;
    if (!box()) {
        m_box = new QMessageBox(m_window);
        m_box->setStandardButtons(QMessageBox::Ok);
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        // Not modal: the window stays in use while the message waits to be read.
        m_box->setWindowModality(Qt::NonModal);
        m_pages = 0;
    }
    // For example, two failures and then a held page give counts of 1 and 2, then 1 under the held
    // headline.
    if (held != m_held)
        m_pages = 0;
    m_held = held;
    ++m_pages;
    m_last = result;
    m_box->setIcon(held ? QMessageBox::Information : QMessageBox::Warning);
    writeTexts();
    m_box->setDetailedText(result.detail);
    m_box->show();
}

void PrintMessage::retranslate()
{
    if (box())
        writeTexts();
}

void PrintMessage::writeTexts()
{
    m_box->setWindowTitle(QCoreApplication::translate("printing", "印刷"));
    m_box->setText(printing::headline(m_last.outcome, m_pages));
    m_box->setInformativeText(printing::advice(m_last));
}

void PrintMessage::close()
{
    if (m_box)
        m_box->close();
}
