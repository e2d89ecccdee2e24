#pragma once

#include "round.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class MainWindow;
class PracticePanel;
class QAction;
class QMenu;

// 練習, practice: a hidden eye to refract, in the window. The round itself is practice::Round;
// the room wires it to the window and the panel. A round dials the next eye of the sequence
// through the eye panel's controls, as a case is, and hides it (MainWindow::setEyeHidden); the
// student corrects it with the lens panel and asks the simulated patient about the lens as the
// lens panel stands; done shows the verdict as a heading, with the eye, the lens, the residual
// and what was off, give up the same without a verdict, and both lift the mask. The room adds
// its submenu to the window's context menu and its shortcuts to the window; its panel
// (PracticePanel) shows the seed, the questions and the record.
//
// The record (practice::Record) keeps every patient of the session under its number, each
// question with the lens it was asked through: the next patient comes under the earlier ones,
// and the record saves as text or PDF and prints, in the window's language. Nothing of a
// hidden eye is in it before its round has ended.
//
// The cross-cylinder's question shows the student the two pictures the patient compares
// (flipsShown, which the window's commands hand to the patient's view) and where each flip puts
// its minus axis, and waits for the student's own judgement (1, 2 or the same) before the
// patient answers.
//
// The rounds come one after another from one sequence: its seed, chosen or fresh, and the
// options; choosing either starts a new sequence at its first patient.
class PracticeRoom : public QObject {
    Q_OBJECT

public:
    // Appends the submenu to menu and its shortcuts to window; parent deletes the room.
    PracticeRoom(MainWindow& window, QMenu& menu, QObject* parent);

    // The room built for window, if any.
    static PracticeRoom* of(const MainWindow& window);

    const practice::PracticeOptions& options() const { return m_round.options(); }
    // False, with nothing changed, for options that practice::validOptions refuses, and while a
    // round runs.
    bool setOptions(const practice::PracticeOptions& options);
    // The seed of the sequence to come (the command line's, or the options' dialog's); without
    // one a round draws a fresh seed. False, with nothing changed, while a round runs.
    bool setSeed(std::uint64_t seed);
    // The seed of the sequence in use, once a round has started.
    std::optional<std::uint64_t> seed() const;
    // Where the patient's pupil comes from for the chart, millimetres: the patient's view's
    // setting (the window's commands set it), else vision's usual pupil.
    void setPupilSource(std::function<double()> pupilMm) { m_pupilMm = std::move(pupilMm); }

    bool isRunning() const { return m_round.isRunning(); }
    // Dials the sequence's next eye, hidden, and opens the panel; false while a round runs. The
    // record keeps the patients before.
    bool start();

    // The patient's answers about the lens as the lens panel stands (no lens while it is
    // closed), each written to the record: nothing without a round.
    std::optional<practice::ChartAnswer> askChart();
    std::optional<practice::DialAnswer> askDial();
    std::optional<practice::FlipAnswer> askFlips(
        practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder);
    std::optional<practice::Change> askFog();

    // The cross-cylinder put to the student first: the two flips shown (flipsShown) with their
    // minus axes, until judgeFlips gives the student's judgement and the patient answers, which
    // the record keeps with it. False without a round.
    bool presentFlips(practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder);
    bool isJudging() const { return m_round.isJudging(); }
    std::optional<practice::FlipAnswer> judgeFlips(practice::FlipAnswer judged);

    // Ends the round, showing the eye, the lens, the residual and its blur strength, with the
    // verdict for done and without it for give up; nothing without a round.
    std::optional<practice::Verdict> done();
    std::optional<practice::Verdict> giveUp();

    // Every patient of the session so far; its lines as the panel shows them.
    const practice::Record& record() const { return m_round.record(); }
    QStringList recordLines() const;
    // Writes the record to path as text (.txt) or PDF (.pdf), whole or not at all; false, with
    // the reason told in the window's one save message, where it could not.
    bool saveRecord(const QString& path);

    PracticePanel* panel() const { return m_panel; }
    QMenu* menu() const { return m_menu; }
    QAction* startRound() const { return m_start; }
    QAction* chooseOptions() const { return m_chooseOptions; }
    QAction* doneAction() const { return m_done; }
    QAction* giveUpAction() const { return m_giveUp; }
    QAction* nextPatient() const { return m_next; }
    QAction* saveRecordAction() const { return m_saveRecord; }
    QAction* printRecordAction() const { return m_printRecord; }
    // The questions, in the panel's order: chart, dial, power, axis, fog (Alt+1 ... Alt+5).
    std::array<QAction*, 5> questions() const
    {
        return { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog };
    }
    // The student's judgement of the flips: 1, 2, the same (keys 1, 2 and =).
    std::array<QAction*, 3> judgements() const { return m_judgements; }

signals:
    // A round started, or ended by done or give up.
    void runningChanged(bool running);
    // The cross-cylinder's two flips the patient compares, as the trial frame adds them in front
    // of the lens (their sphere and minus cylinder, dioptres, and minus axis), while the student
    // judges them; nothing once the patient has answered.
    void flipsShown(std::optional<std::array<optics::Refraction, 2>> flips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(void (PracticeRoom::*slot)());
    void onOptions();
    void onChart() { askChart(); }
    void onDial() { askDial(); }
    void onPowerFlips();
    void onAxisFlips();
    void onFog() { askFog(); }
    void onStart() { start(); }
    void onDone() { done(); }
    void onGiveUp() { giveUp(); }
    void onSaveRecord();
    void onPrintRecord();
    void openPanel();
    // The lens as the lens panel stands: none while it is closed.
    std::optional<optics::Refraction> lensInFrame() const;
    std::optional<practice::Verdict> end(practice::Ending how);
    // Shows an answer the round has just written to the record; passes it on.
    template <typename T> std::optional<T> shown(std::optional<T> answer);
    void showRecord();
    void showPresented();
    void retranslate();
    void refresh();

    MainWindow& m_window;
    practice::Round m_round;
    std::function<double()> m_pupilMm;
    PracticePanel* m_panel;
    QMenu* m_menu;
    QAction* m_start;
    QAction* m_next;
    QAction* m_chooseOptions;
    QAction* m_chart;
    QAction* m_dial;
    QAction* m_powerFlips;
    QAction* m_axisFlips;
    QAction* m_fog;
    std::array<QAction*, 3> m_judgements {};
    QAction* m_done;
    QAction* m_giveUp;
    QAction* m_saveRecord;
    QAction* m_printRecord;
};
