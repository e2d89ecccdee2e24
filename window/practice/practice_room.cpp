#include "practice_room.h"

#include "answer_text.h"
#include "dialing.h"
#include "layout_table.h"
#include "main_window.h"
#include "options_dialog.h"
#include "practice_panel.h"
#include "practice_words.h"
#include "random_sequence.h"
#include "translation.h"
#include "view_settings.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace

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
    m_start->setShortcutVisibleInContextMenu(true);
    m_chooseOptions = addAction(&PracticeRoom::onOptions);
    m_menu->addSeparator();
    m_chart = addAction(&PracticeRoom::onChart);
    m_dial = addAction(&PracticeRoom::onDial);
    m_powerFlips = addAction(&PracticeRoom::onPowerFlips);
    m_axisFlips = addAction(&PracticeRoom::onAxisFlips);
    m_fog = addAction(&PracticeRoom::onFog);
    m_menu->addSeparator();
    m_done = addAction(&PracticeRoom::onDone);
    m_giveUp = addAction(&PracticeRoom::onGiveUp);

    connect(m_panel->chartButton(), &QPushButton::clicked, this, &PracticeRoom::onChart);
    connect(m_panel->dialButton(), &QPushButton::clicked, this, &PracticeRoom::onDial);
    connect(m_panel->powerFlipsButton(), &QPushButton::clicked, this, &PracticeRoom::onPowerFlips);
    connect(m_panel->axisFlipsButton(), &QPushButton::clicked, this, &PracticeRoom::onAxisFlips);
    connect(m_panel->fogButton(), &QPushButton::clicked, this, &PracticeRoom::onFog);
    connect(m_panel->doneButton(), &QPushButton::clicked, this, &PracticeRoom::onDone);
    connect(m_panel->giveUpButton(), &QPushButton::clicked, this, &PracticeRoom::onGiveUp);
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
    m_chooseOptions->setText(tr("練習の設定…"));
    m_chart->setText(tr("視力表を読んでもらう"));
    m_dial->setText(tr("放射線乱視表を見てもらう"));
    m_powerFlips->setText(tr("クロスシリンダーで度数を確かめる"));
    m_axisFlips->setText(tr("クロスシリンダーで軸を確かめる"));
    m_fog->setText(tr("雲霧の確認（+0.25 D）"));
    m_done->setText(tr("終了（答え合わせ）"));
    m_giveUp->setText(tr("あきらめる"));
    if (m_seed)
        m_panel->setSeedLine(practiceWords::seedLine(*m_seed, m_patientNumber));
    showLog();
}

void PracticeRoom::refresh()
{
    const bool running = isRunning();
    m_start->setEnabled(!running);
    m_chooseOptions->setEnabled(!running);
    for (QAction* action : { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog, m_done, m_giveUp })
        action->setEnabled(running);
    m_panel->setRunning(running);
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
    m_log.clear();
    emit runningChanged(true);
    m_window.setAnyAxisMode(m_options.axes == practice::AxisChoice::Any);
    // The eye as a case dials it, the lens panel open with no power in it. Its button stays
    // shown whatever the eye, or an eye of no error would leave it hidden.
    applyRefractions(m_window, eye, optics::Refraction { 0, 0, 180 });
    m_window.widget(layout::button("Command2"))->show();

    m_panel->setSeedLine(practiceWords::seedLine(*m_seed, m_patientNumber));
    showLog();
    refresh();
    openPanel();
    return true;
}

optics::Refraction PracticeRoom::lens() const
{
    return dialledRefractions(m_window).lens.value_or(optics::Refraction { 0, 0, 180 });
}

std::optional<practice::ChartAnswer> PracticeRoom::askChart()
{
    if (!m_patient)
        return std::nullopt;
    const practice::ChartAnswer answer = m_patient->readChart(lens(), m_pupilMm());
    log([answer] {
        return practiceWords::exchange(practiceWords::chartQuestion(),
            utf8(practice::chartAnswerText(answer, translation::language())));
    });
    return answer;
}

std::optional<practice::DialAnswer> PracticeRoom::askDial()
{
    if (!m_patient)
        return std::nullopt;
    const practice::DialAnswer answer = m_patient->lookAtDial(lens());
    log([answer] {
        return practiceWords::exchange(practiceWords::dialQuestion(),
            utf8(practice::dialAnswerText(answer, translation::language())));
    });
    return answer;
}

std::optional<practice::FlipAnswer> PracticeRoom::askFlips(
    practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
{
    if (!m_patient)
        return std::nullopt;
    const practice::FlipAnswer answer = m_patient->compareFlips(lens(), check, crossCylinder);
    log([answer, check, crossCylinder] {
        return practiceWords::exchange(practiceWords::flipQuestion(crossCylinder, check),
            utf8(practice::flipAnswerText(answer, translation::language())));
    });
    return answer;
}

std::optional<practice::Change> PracticeRoom::askFog()
{
    if (!m_patient)
        return std::nullopt;
    const practice::Change answer = m_patient->fogCheck(lens());
    log([answer] {
        return practiceWords::exchange(practiceWords::fogQuestion(),
            utf8(practice::changeText(answer, translation::language())));
    });
    return answer;
}

void PracticeRoom::onPowerFlips()
{
    askFlips(practice::CrossCylinderCheck::Power, m_panel->crossCylinder());
}

void PracticeRoom::onAxisFlips()
{
    askFlips(practice::CrossCylinderCheck::Axis, m_panel->crossCylinder());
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
    log([verdict, withVerdict] {
        return practiceWords::outcome(verdict, withVerdict).join(u'\n');
    });
    m_window.setEyeHidden(false);
    refresh();
    emit runningChanged(false);
    return verdict;
}

void PracticeRoom::log(std::function<QString()> line)
{
    m_log.push_back(std::move(line));
    showLog();
}

void PracticeRoom::showLog()
{
    QStringList lines;
    for (const std::function<QString()>& line : m_log)
        lines << line();
    m_panel->setLog(lines);
}

void PracticeRoom::onOptions()
{
    OptionsDialog dialog(&m_window, m_options);
    if (dialog.exec() == QDialog::Accepted)
        setOptions(dialog.options());
}

void PracticeRoom::openPanel() { m_window.companions().show(m_panel); }
