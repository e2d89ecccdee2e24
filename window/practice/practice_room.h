#pragma once

#include "patient.h"
#include "patient_generator.h"
#include "verdict.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class MainWindow;
class PracticePanel;
class QAction;
class QMenu;

// 練習, practice: a hidden eye to refract. A round dials the next eye of a seeded sequence
// through the eye panel's controls, as a case is, and hides it (MainWindow::setEyeHidden); the
// student corrects it with the lens panel and asks the simulated patient (practice::Patient)
// about the lens as the lens panel stands; done shows the eye, the lens, the residual and the
// verdict, give up the same without a verdict, and both lift the mask. The room adds its
// submenu to the window's context menu and its shortcut to the window; its panel
// (PracticePanel) shows the seed, the questions and their log.
//
// The rounds come one after another from one sequence: its seed, chosen or fresh, and the
// options; choosing either starts a new sequence at its first patient.
class PracticeRoom : public QObject {
    Q_OBJECT

public:
    // Appends the submenu to menu and its shortcut to window; parent deletes the room.
    PracticeRoom(MainWindow& window, QMenu& menu, QObject* parent);

    // The room built for window, if any.
    static PracticeRoom* of(const MainWindow& window);

    const practice::PracticeOptions& options() const { return m_options; }
    // False, with nothing changed, for options that practice::validOptions refuses, and while a
    // round runs.
    bool setOptions(const practice::PracticeOptions& options);
    // The seed of the sequence to come (the command line's); without one a round draws a fresh
    // seed. False, with nothing changed, while a round runs.
    bool setSeed(std::uint64_t seed);
    // The seed of the sequence in use, once a round has started.
    std::optional<std::uint64_t> seed() const;
    // Where the patient's pupil comes from for the chart, millimetres: the patient's view's
    // setting (the window's commands set it), else vision's usual pupil.
    void setPupilSource(std::function<double()> pupilMm) { m_pupilMm = std::move(pupilMm); }

    bool isRunning() const { return m_patient.has_value(); }
    // Dials the sequence's next eye, hidden, and opens the panel; false while a round runs.
    bool start();

    // The patient's answers about the lens as the lens panel stands (no lens while it is
    // closed), each written to the log: nothing without a round.
    std::optional<practice::ChartAnswer> askChart();
    std::optional<practice::DialAnswer> askDial();
    std::optional<practice::FlipAnswer> askFlips(
        practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder);
    std::optional<practice::Change> askFog();

    // Ends the round, showing the eye, the lens, the residual and its blur strength, with the
    // verdict for done and without it for give up; nothing without a round.
    std::optional<practice::Verdict> done();
    std::optional<practice::Verdict> giveUp();

    PracticePanel* panel() const { return m_panel; }
    QMenu* menu() const { return m_menu; }
    QAction* startRound() const { return m_start; }
    QAction* chooseOptions() const { return m_chooseOptions; }
    QAction* doneAction() const { return m_done; }
    QAction* giveUpAction() const { return m_giveUp; }

signals:
    // A round started, or ended by done or give up.
    void runningChanged(bool running);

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
    void openPanel();
    optics::Refraction lens() const;
    std::optional<practice::Verdict> end(bool withVerdict);
    // Appends a line of the log, written anew in the language shown whenever it changes.
    void log(std::function<QString()> line);
    void showLog();
    void retranslate();
    void refresh();

    MainWindow& m_window;
    practice::PracticeOptions m_options;
    std::optional<std::uint64_t> m_chosenSeed;
    std::optional<std::uint64_t> m_seed; // of the sequence in use
    std::optional<practice::PatientGenerator> m_generator;
    int m_patientNumber = 0;
    std::optional<optics::Refraction> m_eye; // the round's, kept from everything but the end
    std::optional<practice::Patient> m_patient;
    std::function<double()> m_pupilMm;
    std::vector<std::function<QString()>> m_log;
    PracticePanel* m_panel;
    QMenu* m_menu;
    QAction* m_start;
    QAction* m_chooseOptions;
    QAction* m_chart;
    QAction* m_dial;
    QAction* m_powerFlips;
    QAction* m_axisFlips;
    QAction* m_fog;
    QAction* m_done;
    QAction* m_giveUp;
};
