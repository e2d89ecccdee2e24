/*
 * Runs the practice rounds on the main window. It adds a submenu of actions, registers each action
 * on the window with a window-wide shortcut, and binds the practice panel's buttons to the same
 * actions. A round's state lives in m_round. Each ask method passes m_round the lens now dialled
 * in the window and, when an answer comes back, refreshes the panel's log from the record. start
 * hides the window's eye before the round picks one and end shows it again, sending runningChanged
 * each time. refresh sets every action's enabling from whether a round runs, whether flips await
 * judgement and whether the record has entries, and it runs after each change of state.
 */
#include "practice_room.h"

#include "dialing.h"
#include "layout_table.h"
#include "main_window.h"
#include "options_dialog.h"
#include "practice_panel.h"
#include "practice_words.h"
#include "print_spooler.h"
#include "random_sequence.h"
#include "record_file.h"
#include "save_message.h"
#include "view_settings.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

// m_pupilMm starts as a function returning the usual pupil. askChart calls it at every question,
// so each chart answer uses the pupil of that moment.
PracticeRoom::PracticeRoom(MainWindow& window, QMenu& menu, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_pupilMm([] { return vision::kUsualPupilMm; })
    , m_panel(new PracticePanel(window))
{
    // One submenu for all of it, as the lecture files have.
    m_menu = menu.addMenu(QString());
    m_start = addAction(&PracticeRoom::onStart);
    m_start->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Next patient runs the same slot as start. It differs only in its text and in refresh
    // enabling it once the record has entries.
    m_next = addAction(&PracticeRoom::onStart);
    m_chooseOptions = addAction(&PracticeRoom::onOptions);
    m_menu->addSeparator();
    m_chart = addAction(&PracticeRoom::onChart);
    m_dial = addAction(&PracticeRoom::onDial);
    m_powerFlips = addAction(&PracticeRoom::onPowerFlips);
    m_axisFlips = addAction(&PracticeRoom::onAxisFlips);
    m_fog = addAction(&PracticeRoom::onFog);
    // Alt and the question's place in the panel: no key the window or a control uses.
    const std::array questionKeys { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5 };
    // questions()[i] takes Alt and the digit i + 1.
    for (std::size_t i = 0; i < questionKeys.size(); ++i)
        questions()[i]->setShortcut(QKeySequence(Qt::ALT | questionKeys[i]));
    // The student's judgement of the flips: the keys the patient would be asked to say.
    const std::array judgementKeys { Qt::Key_1, Qt::Key_2, Qt::Key_Equal };
    const std::array judgementAnswers { practice::FlipAnswer::One, practice::FlipAnswer::Two,
        practice::FlipAnswer::Same };
    for (std::size_t i = 0; i < m_judgements.size(); ++i) {
        m_judgements[i] = new QAction(this);
        m_judgements[i]->setShortcut(QKeySequence(judgementKeys[i]));
        m_judgements[i]->setShortcutContext(Qt::WindowShortcut);
        connect(m_judgements[i], &QAction::triggered, this,
            [this, answer = judgementAnswers[i]] { judgeFlips(answer); });
        // The judgements go on the window but not into the menu, so their bare keys act while the
        // window is active without a menu item.
        m_window.addAction(m_judgements[i]);
    }
    m_menu->addSeparator();
    m_done = addAction(&PracticeRoom::onDone);
    m_giveUp = addAction(&PracticeRoom::onGiveUp);
    m_menu->addSeparator();
    m_saveRecord = addAction(&PracticeRoom::onSaveRecord);
    m_printRecord = addAction(&PracticeRoom::onPrintRecord);
    for (QAction* action : m_menu->actions())
        action->setShortcutVisibleInContextMenu(true);

    // The panel's buttons trigger the same actions, so that their keys and enabling are one.
    m_panel->connectQuestions(questions());
    m_panel->connectJudgements(m_judgements);
    m_panel->connectRound(m_done, m_giveUp, m_next, m_saveRecord, m_printRecord);
    // The panel is the round's only place for questions and answers: closing it gives the round
    // up, which shows the eye in the window, rather than leave a round running out of reach.
    connect(m_panel, &PracticePanel::closedByUser, this, &PracticeRoom::onGiveUp);
    // On the main window's left first: the patient's view opens on its right.
    m_window.companions().add(
        m_panel, { companions::Side::Left, companions::Side::Right, companions::Side::Below });

    // The room is a QObject and gets no changeEvent of its own, so it watches the window for
    // LanguageChange.
    m_window.installEventFilter(this);
    retranslate();
    refresh();
}

PracticeRoom* PracticeRoom::of(const MainWindow& window)
{
    // This searches the window's descendants and gives null when no room was made for it.
    return window.findChild<PracticeRoom*>();
}

QAction* PracticeRoom::addAction(void (PracticeRoom::*slot)())
{
    auto* action = new QAction(this);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    m_window.addAction(action);
    m_menu->addAction(action);
    return action;
}

bool PracticeRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    // Returning false lets the window handle the event as usual.
    return false;
}

void PracticeRoom::retranslate()
{
    m_menu->setTitle(practiceWords::title());
    m_start->setText(tr("練習を始める"));
    m_next->setText(tr("次の患者"));
    m_chooseOptions->setText(tr("練習の設定…"));
    m_chart->setText(tr("視力表を読んでもらう"));
    m_dial->setText(tr("放射線乱視表を見てもらう"));
    m_powerFlips->setText(tr("クロスシリンダーで度数を確かめる"));
    m_axisFlips->setText(tr("クロスシリンダーで軸を確かめる"));
    m_fog->setText(tr("雲霧の確認（+0.25 D）"));
    m_judgements[0]->setText(tr("1 のほうがはっきり"));
    m_judgements[1]->setText(tr("2 のほうがはっきり"));
    m_judgements[2]->setText(tr("同じ"));
    m_done->setText(tr("終了（答え合わせ）"));
    m_giveUp->setText(tr("あきらめる"));
    m_saveRecord->setText(tr("記録を保存…"));
    m_printRecord->setText(tr("記録を印刷"));
    // The seed line is rewritten only once the round has a seed. Before that, the panel keeps its
    // text.
    if (const std::optional<std::uint64_t> seed = m_round.seed())
        m_panel->setSeedLine(practiceWords::seedLine(*seed, m_round.patientNumber()));
    showRecord();
    showPresented();
}

void PracticeRoom::refresh()
{
    const bool running = isRunning();
    m_start->setEnabled(!running);
    // Next is offered only between rounds and only after at least one patient is in the record.
    m_next->setEnabled(!running && !record().empty());
    m_chooseOptions->setEnabled(!running);
    for (QAction* action : { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog, m_done, m_giveUp })
        action->setEnabled(running);
    // Judging keys act only while a round runs and flips await an answer.
    for (QAction* action : m_judgements)
        action->setEnabled(running && isJudging());
    m_saveRecord->setEnabled(!record().empty());
    m_printRecord->setEnabled(!record().empty());
}

bool PracticeRoom::setOptions(const practice::PracticeOptions& options)
{
    return m_round.setOptions(options);
}

bool PracticeRoom::setSeed(std::uint64_t seed) { return m_round.setSeed(seed); }

std::optional<std::uint64_t> PracticeRoom::seed() const { return m_round.seed(); }

bool PracticeRoom::start()
{
    if (isRunning())
        return false;
    // Masked before the round holds the eye, so that nothing ever shows it.
    m_window.setEyeHidden(true);
    const optics::Refraction eye = *m_round.start();
    emit runningChanged(true);
    m_window.setAnyAxisMode(options().axes == practice::AxisChoice::Any);
    // The eye as a case dials it, the lens panel open with no power in it. Its button stays
    // shown whatever the eye, or an eye of no error would leave it hidden.
    applyRefractions(m_window, eye, optics::Refraction { 0, 0, 180 });
    m_window.widget(layout::button("Command2"))->show();

    // Written after m_round.start, which gives the round its seed and patient number.
    m_panel->setSeedLine(practiceWords::seedLine(*m_round.seed(), m_round.patientNumber()));
    showRecord();
    refresh();
    openPanel();
    return true;
}

std::optional<optics::Refraction> PracticeRoom::lensInFrame() const
{
    return dialledRefractions(m_window).lens;
}

template <typename T> std::optional<T> PracticeRoom::shown(std::optional<T> answer)
{
    // An unanswered question leaves the log as it was. An answer redraws it with the new entry.
    if (answer)
        showRecord();
    return answer;
}

std::optional<practice::ChartAnswer> PracticeRoom::askChart()
{
    return shown(m_round.askChart(lensInFrame(), m_pupilMm()));
}

std::optional<practice::DialAnswer> PracticeRoom::askDial()
{
    return shown(m_round.askDial(lensInFrame()));
}

std::optional<practice::FlipAnswer> PracticeRoom::askFlips(
    practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
{
    return shown(m_round.askFlips(lensInFrame(), check, crossCylinder));
}

std::optional<practice::Change> PracticeRoom::askFog()
{
    return shown(m_round.askFog(lensInFrame()));
}

bool PracticeRoom::presentFlips(
    practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
{
    // When the round refuses to present flips, the panel and the enabling stay as they were.
    if (!m_round.present(check, crossCylinder))
        return false;
    showPresented();
    refresh();
    return true;
}

std::optional<practice::FlipAnswer> PracticeRoom::judgeFlips(practice::FlipAnswer judged)
{
    const std::optional<practice::FlipAnswer> answer = shown(m_round.judge(judged, lensInFrame()));
    if (answer) {
        showPresented();
        refresh();
    }
    return answer;
}

void PracticeRoom::showPresented()
{
    // With nothing presented, the panel gets an empty text, which brings its questions back, and
    // listeners receive nullopt.
    const std::optional<practice::PresentedFlips> presented = m_round.presented(lensInFrame());
    if (!presented) {
        m_panel->setFlipsShown({});
        emit flipsShown(std::nullopt);
        return;
    }
    // Two lines: the question, then each flip's minus axis. A non-empty text moves the panel to
    // its flips page.
    m_panel->setFlipsShown(practiceWords::flipQuestion(presented->crossCylinder, presented->check)
        + u'\n' + practiceWords::flipAxes(presented->minusAxes[0], presented->minusAxes[1]));
    emit flipsShown(presented->flips);
}

void PracticeRoom::onPowerFlips()
{
    presentFlips(practice::CrossCylinderCheck::Power, m_panel->crossCylinder());
}

void PracticeRoom::onAxisFlips()
{
    presentFlips(practice::CrossCylinderCheck::Axis, m_panel->crossCylinder());
}

std::optional<practice::Verdict> PracticeRoom::done() { return end(practice::Ending::Done); }

std::optional<practice::Verdict> PracticeRoom::giveUp() { return end(practice::Ending::GaveUp); }

std::optional<practice::Verdict> PracticeRoom::end(practice::Ending how)
{
    const std::optional<practice::Verdict> verdict = m_round.end(how, lensInFrame());
    // With no round to end, nothing changes and the eye stays as it is.
    if (!verdict)
        return std::nullopt;
    // Flips are cleared and the record is redrawn before the eye is shown. runningChanged goes
    // last, so listeners see the finished state.
    showPresented();
    showRecord();
    m_window.setEyeHidden(false);
    refresh();
    emit runningChanged(false);
    return verdict;
}

QStringList PracticeRoom::recordLines() const { return practiceWords::recordLines(record()); }

void PracticeRoom::showRecord() { m_panel->setLog(recordLines()); }

bool PracticeRoom::saveRecord(const QString& path)
{
    // recordFile::save gives back a problem on failure. That problem is reported in the window and
    // the call returns false.
    if (const std::optional<figure::Problem> problem
        = recordFile::save(recordLines(), practiceWords::title(), path)) {
        SaveMessage::report(&m_window, *problem, figure::Saved::Record);
        return false;
    }
    return true;
}

void PracticeRoom::onSaveRecord()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString text = tr("テキスト (*.txt)");
    const QString pdf = tr("PDF (*.pdf)");
    QString filter = text;
    // filter is passed by address and receives the filter the user picked, which decides the
    // suffix below.
    QString path = QFileDialog::getSaveFileName(&m_window, tr("記録を保存"),
        folder + u'/' + tr("練習の記録") + QStringLiteral(".txt"),
        text + QStringLiteral(";;") + pdf, &filter);
    if (path.isEmpty())
        return; // cancelled: nothing written, nothing to say
    // A name typed without a suffix takes the type chosen.
    if (!recordFile::kindOf(path))
        path += filter == pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt");
    saveRecord(path);
}

void PracticeRoom::onPrintRecord()
{
    m_window.printSpooler()->submit(recordFile::page(recordLines()), practiceWords::title());
}

void PracticeRoom::onOptions()
{
    OptionsDialog dialog(
        &m_window, options(), m_round.chosenSeed().value_or(practice::freshSeed()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    setOptions(dialog.options());
    // The seed is set only when its text parses; otherwise the round keeps its current seed.
    if (const std::optional<std::uint64_t> chosen = dialog.seed())
        setSeed(*chosen);
}

void PracticeRoom::openPanel() { m_window.companions().show(m_panel); }
