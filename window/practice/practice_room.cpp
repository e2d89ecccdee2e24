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

    m_window.installEventFilter(this);
    retranslate();
    refresh();
}

PracticeRoom* PracticeRoom::of(const MainWindow& window)
{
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
    if (m_seed)
        m_panel->setSeedLine(practiceWords::seedLine(*m_seed, m_patientNumber));
    showRecord();
    showPresented();
}

void PracticeRoom::refresh()
{
    const bool running = isRunning();
    m_start->setEnabled(!running);
    m_next->setEnabled(!running && !m_record.empty());
    m_chooseOptions->setEnabled(!running);
    for (QAction* action : { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog, m_done, m_giveUp })
        action->setEnabled(running);
    for (QAction* action : m_judgements)
        action->setEnabled(running && isJudging());
    m_saveRecord->setEnabled(!m_record.empty());
    m_printRecord->setEnabled(!m_record.empty());
}

bool PracticeRoom::setOptions(const practice::PracticeOptions& options)
{
    if (isRunning() || !practice::validOptions(options))
        return false;
    m_options = options;
    m_generator.reset();
    return true;
}

bool PracticeRoom::setSeed(std::uint64_t seed)
{
    if (isRunning())
        return false;
    m_chosenSeed = seed;
    m_generator.reset();
    return true;
}

std::optional<std::uint64_t> PracticeRoom::seed() const { return m_seed; }

bool PracticeRoom::start()
{
    if (isRunning())
        return false;
    if (!m_generator) {
        // A new sequence: the seed chosen, once, or a fresh one.
        m_seed = m_chosenSeed.value_or(practice::freshSeed());
        m_chosenSeed.reset();
        m_generator.emplace(*m_seed, m_options);
        m_patientNumber = 0;
    }
    const optics::Refraction eye = m_generator->next();
    ++m_patientNumber;

    // Masked before the first control moves, so that nothing ever shows the eye.
    m_window.setEyeHidden(true);
    m_eye = eye;
    m_patient.emplace(eye);
    practice::PatientRecord patient;
    patient.seed = *m_seed;
    patient.number = m_patientNumber;
    m_record.push_back(std::move(patient));
    emit runningChanged(true);
    m_window.setAnyAxisMode(m_options.axes == practice::AxisChoice::Any);
    // The eye as a case dials it, the lens panel open with no power in it. Its button stays
    // shown whatever the eye, or an eye of no error would leave it hidden.
    applyRefractions(m_window, eye, optics::Refraction { 0, 0, 180 });
    m_window.widget(layout::button("Command2"))->show();

    m_panel->setSeedLine(practiceWords::seedLine(*m_seed, m_patientNumber));
    showRecord();
    refresh();
    openPanel();
    return true;
}

std::optional<optics::Refraction> PracticeRoom::lensInFrame() const
{
    return dialledRefractions(m_window).lens;
}

optics::Refraction PracticeRoom::lens() const
{
    return lensInFrame().value_or(optics::Refraction { 0, 0, 180 });
}

void PracticeRoom::record(practice::Question question, const practice::Answer& answer,
    practice::CrossCylinder crossCylinder, std::optional<practice::FlipAnswer> judged)
{
    practice::Exchange exchange;
    exchange.question = question;
    exchange.lens = lensInFrame();
    exchange.crossCylinder = crossCylinder;
    exchange.answer = answer;
    exchange.judged = judged;
    m_record.back().exchanges.push_back(std::move(exchange));
    showRecord();
}

std::optional<practice::ChartAnswer> PracticeRoom::askChart()
{
    if (!m_patient)
        return std::nullopt;
    const practice::ChartAnswer answer = m_patient->readChart(lens(), m_pupilMm());
    record(practice::Question::Chart, answer);
    return answer;
}

std::optional<practice::DialAnswer> PracticeRoom::askDial()
{
    if (!m_patient)
        return std::nullopt;
    const practice::DialAnswer answer = m_patient->lookAtDial(lens());
    record(practice::Question::Dial, answer);
    return answer;
}

std::optional<practice::FlipAnswer> PracticeRoom::askFlips(
    practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
{
    if (!m_patient)
        return std::nullopt;
    const practice::FlipAnswer answer = m_patient->compareFlips(lens(), check, crossCylinder);
    record(check == practice::CrossCylinderCheck::Power ? practice::Question::PowerFlips
                                                        : practice::Question::AxisFlips,
        answer, crossCylinder);
    return answer;
}

std::optional<practice::Change> PracticeRoom::askFog()
{
    if (!m_patient)
        return std::nullopt;
    const practice::Change answer = m_patient->fogCheck(lens());
    record(practice::Question::Fog, answer);
    return answer;
}

bool PracticeRoom::presentFlips(
    practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
{
    if (!m_patient)
        return false;
    m_presented = Presented { check, crossCylinder };
    showPresented();
    refresh();
    return true;
}

std::optional<practice::FlipAnswer> PracticeRoom::judgeFlips(practice::FlipAnswer judged)
{
    if (!m_patient || !m_presented)
        return std::nullopt;
    const Presented presented = *m_presented;
    m_presented.reset();
    const practice::FlipAnswer answer
        = m_patient->compareFlips(lens(), presented.check, presented.crossCylinder);
    record(presented.check == practice::CrossCylinderCheck::Power ? practice::Question::PowerFlips
                                                                  : practice::Question::AxisFlips,
        answer, presented.crossCylinder, judged);
    showPresented();
    refresh();
    return answer;
}

void PracticeRoom::showPresented()
{
    if (!m_presented) {
        m_panel->setFlipsShown({});
        emit flipsShown(std::nullopt);
        return;
    }
    // The flips as the trial frame holds them before the lens: a sphere of +p and a cylinder
    // of −2p at each flip's minus axis.
    const double p = practice::crossCylinderPower(m_presented->crossCylinder);
    std::array<optics::Refraction, 2> flips {};
    std::array<int, 2> axes {};
    for (const practice::Flip flip : { practice::Flip::One, practice::Flip::Two }) {
        const std::size_t i = flip == practice::Flip::One ? 0 : 1;
        axes[i] = practice::flipMinusAxis(lens(), m_presented->check, flip);
        flips[i] = { p, -2 * p, axes[i] };
    }
    m_panel->setFlipsShown(
        practiceWords::flipQuestion(m_presented->crossCylinder, m_presented->check) + u'\n'
        + practiceWords::flipAxes(axes[0], axes[1]));
    emit flipsShown(flips);
}

void PracticeRoom::onPowerFlips()
{
    presentFlips(practice::CrossCylinderCheck::Power, m_panel->crossCylinder());
}

void PracticeRoom::onAxisFlips()
{
    presentFlips(practice::CrossCylinderCheck::Axis, m_panel->crossCylinder());
}

std::optional<practice::Verdict> PracticeRoom::done() { return end(true); }

std::optional<practice::Verdict> PracticeRoom::giveUp() { return end(false); }

std::optional<practice::Verdict> PracticeRoom::end(bool withVerdict)
{
    if (!m_patient)
        return std::nullopt;
    const practice::Verdict verdict = practice::judge(*m_eye, lens());
    m_patient.reset();
    m_eye.reset();
    m_presented.reset();
    m_record.back().ending = withVerdict ? practice::Ending::Done : practice::Ending::GaveUp;
    m_record.back().verdict = verdict;
    showPresented();
    showRecord();
    m_window.setEyeHidden(false);
    refresh();
    emit runningChanged(false);
    return verdict;
}

QStringList PracticeRoom::recordLines() const { return practiceWords::recordLines(m_record); }

void PracticeRoom::showRecord() { m_panel->setLog(recordLines()); }

bool PracticeRoom::saveRecord(const QString& path)
{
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
    OptionsDialog dialog(&m_window, m_options, m_chosenSeed.value_or(practice::freshSeed()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    setOptions(dialog.options());
    if (const std::optional<std::uint64_t> chosen = dialog.seed())
        setSeed(*chosen);
}

void PracticeRoom::openPanel() { m_window.companions().show(m_panel); }
