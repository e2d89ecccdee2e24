#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Asks for the name and the note of a case about to be added to a lecture, and the lecture's
// title when the case starts a new one. OK is offered only for what a lecture file can hold: a
// name that is not blank, and a name and title of one line each.
class CaseDialog : public QDialog {
    Q_OBJECT

public:
    // name is offered as the case's name, selected, so that typing replaces it.
    CaseDialog(QWidget* parent, const QString& name, bool asksForTitle);

    QString name() const;
    QString note() const;
    // Empty when the dialog does not ask for it.
    QString title() const;

    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* noteField() const { return m_note; }
    QLineEdit* titleField() const { return m_title; }
    QDialogButtonBox* buttons() const { return m_buttons; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void widenNote();
    // OK only for a name and title a file can hold.
    void check();

    QLineEdit* m_title = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_name;
    QLabel* m_nameLabel;
    QPlainTextEdit* m_note;
    QLabel* m_noteLabel;
    QDialogButtonBox* m_buttons;
};
