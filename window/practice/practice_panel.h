#pragma once

#include "companion_windows.h"
#include "patient.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QWidget>

class FlowLayout;
class QAction;
class PracticeLog;
class MainWindow;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The practice round's panel, a tool window beside the main window: the sequence the patient
// comes from (its seed, to share with a class), the questions to ask with the cross-cylinder to
// hold, each button showing its key, the cross-cylinder's two flips put to the student with the
// student's three answers, the record of every patient's questions and answers, done and give
// up, the next patient, and saving and printing the record. A child of the main window, so that
// END and closing the main window take it too. The room fills it; its buttons trigger the
// room's actions, whose keys and enabling they show.
class PracticePanel : public QWidget, public CompanionShape {
    Q_OBJECT

public:
    explicit PracticePanel(MainWindow& window);

    void setSeedLine(const QString& line);
    // The log, one line for each question and answer and for each line of the outcome; it is
    // scrolled to its end.
    void setLog(const QStringList& lines);
    QStringList log() const;
    // The cross-cylinder's flips put to the student: the question and where each flip puts its
    // minus axis, above the answers 1, 2 and the same, in the questions' place; an empty text
    // while nothing is put brings the questions back.
    void setFlipsShown(const QString& text);
    QLabel* flipsLabel() const { return m_flips; }

    // Its buttons trigger these actions and follow their enabling: the five questions in the
    // order chart, dial, power, axis, fog; the student's judgements 1, 2, the same; the end of
    // the round and what follows it.
    void connectQuestions(const std::array<QAction*, 5>& questions);
    void connectJudgements(const std::array<QAction*, 3>& judgements);
    void connectRound(
        QAction* done, QAction* giveUp, QAction* next, QAction* saveRecord, QAction* printRecord);

    // The cross-cylinder chosen: ±0.25 D or ±0.50 D.
    practice::CrossCylinder crossCylinder() const;

    QPushButton* chartButton() const { return m_chart; }
    QPushButton* dialButton() const { return m_dial; }
    QPushButton* powerFlipsButton() const { return m_powerFlips; }
    QPushButton* axisFlipsButton() const { return m_axisFlips; }
    QPushButton* fogButton() const { return m_fog; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* giveUpButton() const { return m_giveUp; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* saveRecordButton() const { return m_saveRecord; }
    QPushButton* printRecordButton() const { return m_printRecord; }
    QPushButton* judgementButton(int index) const { return m_judgements[std::size_t(index)]; }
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
    void keepRoomForTheFlips();
    // The questions and the log in a column, as they stand beside the main window, or in a row
    // below it.
    static void turn(QBoxLayout& body, companions::Side side);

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
    QPushButton* m_next;
    QPushButton* m_saveRecord;
    QPushButton* m_printRecord;
    // The questions, or the flips while they are put to the student.
    QStackedWidget* m_ask;
    QWidget* m_questionsPage;
    QWidget* m_flipsPage;
    QLabel* m_flips;
    std::array<QPushButton*, 3> m_judgements {};
    // The keys of the questions' actions, which their buttons show.
    std::array<QKeySequence, 5> m_questionKeys {};
    FlowLayout* m_questions;
    FlowLayout* m_end;
    QVBoxLayout* m_controls;
    QBoxLayout* m_body;
};
