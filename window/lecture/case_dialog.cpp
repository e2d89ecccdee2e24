/*
 * Collects a case's name and note, and a lecture title when asked, in a form whose OK button
 * follows check. The constructor builds the rows and connects every field's textChanged to check.
 * It runs retranslate and check once before any edit. changeEvent reruns retranslate on a language
 * change and widenNote on a font change.
 */
#include "case_dialog.h"

#include "lecture.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CaseDialog::CaseDialog(QWidget* parent, const QString& name, bool asksForTitle)
    : QDialog(parent)
    , m_name(new QLineEdit(name, this))
    , m_nameLabel(new QLabel(this))
    , m_note(new QPlainTextEdit(this))
    , m_noteLabel(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    auto* form = new QFormLayout(this);
    // Without this row m_title stays null, so title() returns an empty string and retranslate
    // skips its label.
    if (asksForTitle) {
        m_title = new QLineEdit(this);
        m_titleLabel = new QLabel(this);
        m_titleLabel->setBuddy(m_title);
        form->addRow(m_titleLabel, m_title);
        connect(m_title, &QLineEdit::textChanged, this, &CaseDialog::check);
    }
    m_nameLabel->setBuddy(m_name);
    m_noteLabel->setBuddy(m_note);
    // A note is what a class reads while the case is shown: a few lines, typed as they read.
    m_note->setTabChangesFocus(true);
    widenNote();
    form->addRow(m_nameLabel, m_name);
    form->addRow(m_noteLabel, m_note);
    form->addRow(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &CaseDialog::check);
    // Selected and focused, the offered name is replaced by the first keystroke.
    m_name->selectAll();
    m_name->setFocus();
    retranslate();
    // Run once here so that OK already matches the offered name before the first edit.
    check();
}

QString CaseDialog::name() const { return m_name->text(); }

QString CaseDialog::note() const { return m_note->toPlainText(); }

QString CaseDialog::title() const { return m_title ? m_title->text() : QString(); }

void CaseDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The window's font at its zoom comes as the dialog is first shown.
    if (event->type() == QEvent::FontChange)
        widenNote();
    QDialog::changeEvent(event);
}

void CaseDialog::widenNote()
{
    // A line of about 50 characters in the dialog's font.
    m_note->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

void CaseDialog::retranslate()
{
    setWindowTitle(tr("症例として追加"));
    if (m_titleLabel)
        m_titleLabel->setText(tr("講義の題名(&T)："));
    m_nameLabel->setText(tr("症例の名前(&N)："));
    m_noteLabel->setText(tr("メモ(&M)："));
}

void CaseDialog::check()
{
    // The name fails on any problem nameProblem reports. The title fails only on NotOneLine, so a
    // blank or absent title still lets OK through.
    const bool nameFits = !lecture::nameProblem(name().toStdString());
    const bool titleFits
        = lecture::nameProblem(title().toStdString()) != lecture::ErrorKind::NotOneLine;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(nameFits && titleFits);
}
