#pragma once

#include "companion_windows.h"
#include "patient.h"

#include <QBoxLayout>
#include <QWidget>

class FlowLayout;
class PracticeLog;
class MainWindow;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The practice round's panel, a tool window beside the main window: the sequence the patient
// comes from (its seed, to share with a class), the questions to ask with the cross-cylinder to
// hold, a log of every question and answer, and done and give up. A child of the main window, so
// that END and closing the main window take it too. The room fills it and answers its buttons.
class PracticePanel : public QWidget, public CompanionShape {
    Q_OBJECT

public:
    explicit PracticePanel(MainWindow& window);

    void setSeedLine(const QString& line);
    // The log, one line for each question and answer and for each line of the outcome; it is
    // scrolled to its end.
    void setLog(const QStringList& lines);
    QStringList log() const;
    // Questions, done and give up while a round runs.
    void setRunning(bool running);

    // The cross-cylinder chosen: ±0.25 D or ±0.50 D.
    practice::CrossCylinder crossCylinder() const;

    QPushButton* chartButton() const { return m_chart; }
    QPushButton* dialButton() const { return m_dial; }
    QPushButton* powerFlipsButton() const { return m_powerFlips; }
    QPushButton* axisFlipsButton() const { return m_axisFlips; }
    QPushButton* fogButton() const { return m_fog; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* giveUpButton() const { return m_giveUp; }
    QRadioButton* halfButton() const { return m_half; }
    QPlainTextEdit* logView() const;

    // A column beside the main window, the log under the questions; a row below it, the log on
    // their right; at its smallest, the questions in as many rows as its width needs and the
    // log four lines high, scrolled to its end.
    companions::Shape shapeAt(companions::Side side) const override;
    void standOn(companions::Side side) override;

signals:
    // The user closed the panel (by its frame, Alt+F4, say) while the main window stands; not
    // sent as the program ends, which closes the main window first.
    void closedByUser();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslate();
    // The questions' column and the log, as they stand beside the main window or below it.
    static QBoxLayout::Direction directionAt(companions::Side side);

    QLabel* m_seed;
    QPushButton* m_chart;
    QPushButton* m_dial;
    QLabel* m_crossCylinderLabel;
    QRadioButton* m_quarter;
    QRadioButton* m_half;
    QPushButton* m_powerFlips;
    QPushButton* m_axisFlips;
    QPushButton* m_fog;
    PracticeLog* m_log;
    QPushButton* m_done;
    QPushButton* m_giveUp;
    FlowLayout* m_questions;
    QHBoxLayout* m_end;
    QVBoxLayout* m_controls;
    QBoxLayout* m_body;
};
