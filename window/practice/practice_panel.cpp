#include "practice_panel.h"

#include "flow_layout.h"

#include "main_window.h"
#include "practice_words.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

// The log of questions and answers, as high as the lines it is asked to show: a dozen where the
// panel has room, four at its smallest, scrolled to its last line.
class PracticeLog : public QPlainTextEdit {
public:
    explicit PracticeLog(QWidget* parent)
        : QPlainTextEdit(parent)
    {
    }

    void setShownLines(int lines)
    {
        m_lines = lines;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        return { QPlainTextEdit::sizeHint().width(), heightOf(m_lines) };
    }
    QSize minimumSizeHint() const override
    {
        return { fontMetrics().averageCharWidth() * 16, heightOf(kFewestLines) };
    }

    static constexpr int kFewestLines = 4;
    static constexpr int kRoomyLines = 12;

private:
    int heightOf(int lines) const
    {
        return fontMetrics().lineSpacing() * lines + 2 * frameWidth()
            + 2 * int(document()->documentMargin());
    }

    int m_lines = kRoomyLines;
};

PracticePanel::PracticePanel(MainWindow& window)
    : QWidget(&window, Qt::Tool)
    , m_seed(new QLabel(this))
    , m_chart(new QPushButton(this))
    , m_dial(new QPushButton(this))
    , m_crossCylinderLabel(new QLabel(this))
    , m_quarter(new QRadioButton(QStringLiteral("±0.25 D"), this))
    , m_half(new QRadioButton(QStringLiteral("±0.50 D"), this))
    , m_powerFlips(new QPushButton(this))
    , m_axisFlips(new QPushButton(this))
    , m_fog(new QPushButton(this))
    , m_log(new PracticeLog(this))
    , m_done(new QPushButton(this))
    , m_giveUp(new QPushButton(this))
    , m_next(new QPushButton(this))
    , m_saveRecord(new QPushButton(this))
    , m_printRecord(new QPushButton(this))
    , m_flipsRow(new QWidget(this))
    , m_flips(new QLabel(m_flipsRow))
{
    setObjectName(QStringLiteral("PracticePanel"));
    // The main window's font, which grows with its zoom.
    setAttribute(Qt::WA_WindowPropagation);
    m_seed->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_quarter->setChecked(true);
    m_log->setReadOnly(true);
    m_seed->setWordWrap(true);

    // The questions in rows that wrap to the panel's width.
    m_questions = new FlowLayout;
    for (QWidget* item : std::initializer_list<QWidget*> { m_chart, m_dial, m_crossCylinderLabel,
             m_quarter, m_half, m_powerFlips, m_axisFlips, m_fog })
        m_questions->addWidget(item);
    // The flips put to the student, and the student's answers.
    m_flips->setWordWrap(true);
    auto* answers = new FlowLayout;
    for (QPushButton*& judgement : m_judgements) {
        judgement = new QPushButton(m_flipsRow);
        answers->addWidget(judgement);
    }
    auto* flipsColumn = new QVBoxLayout(m_flipsRow);
    flipsColumn->setContentsMargins(0, 0, 0, 0);
    flipsColumn->addWidget(m_flips);
    flipsColumn->addLayout(answers);
    m_flipsRow->hide();
    m_end = new FlowLayout;
    for (QWidget* item :
        std::initializer_list<QWidget*> { m_giveUp, m_done, m_next, m_saveRecord, m_printRecord })
        m_end->addWidget(item);
    m_controls = new QVBoxLayout;
    m_controls->addWidget(m_seed);
    m_controls->addLayout(m_questions);
    m_controls->addWidget(m_flipsRow);
    m_controls->addLayout(m_end);
    m_controls->addStretch();
    // A column beside the main window, the log below the questions; a row below it, the log on
    // the right (standOn).
    m_body = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_body->addLayout(m_controls);
    m_body->addWidget(m_log, 1);
    retranslate();
}

namespace {

// A button that triggers an action and is enabled as it is.
void bind(QPushButton* button, QAction* action)
{
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    const auto follow = [button, action] { button->setEnabled(action->isEnabled()); };
    QObject::connect(action, &QAction::changed, button, follow);
    follow();
}

} // namespace

void PracticePanel::connectQuestions(const std::array<QAction*, 5>& questions)
{
    const std::array buttons { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        bind(buttons[i], questions[i]);
        m_questionKeys[i] = questions[i]->shortcut();
    }
    retranslate();
}

void PracticePanel::connectJudgements(const std::array<QAction*, 3>& judgements)
{
    for (std::size_t i = 0; i < judgements.size(); ++i)
        bind(m_judgements[i], judgements[i]);
}

void PracticePanel::connectRound(
    QAction* done, QAction* giveUp, QAction* next, QAction* saveRecord, QAction* printRecord)
{
    bind(m_done, done);
    bind(m_giveUp, giveUp);
    bind(m_next, next);
    bind(m_saveRecord, saveRecord);
    bind(m_printRecord, printRecord);
}

void PracticePanel::setSeedLine(const QString& line) { m_seed->setText(line); }

void PracticePanel::setLog(const QStringList& lines)
{
    m_log->setPlainText(lines.join(u'\n'));
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

QStringList PracticePanel::log() const
{
    const QString text = m_log->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void PracticePanel::setFlipsShown(const QString& text)
{
    m_flips->setText(text);
    m_flipsRow->setVisible(!text.isEmpty());
}

practice::CrossCylinder PracticePanel::crossCylinder() const
{
    return m_half->isChecked() ? practice::CrossCylinder::Half : practice::CrossCylinder::Quarter;
}

void PracticePanel::retranslate()
{
    setWindowTitle(practiceWords::title());
    setAccessibleName(practiceWords::title());
    m_seed->setAccessibleName(tr("患者の出典"));
    // Each question's button shows its key.
    const std::array buttons { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog };
    const std::array texts { tr("視力表"), tr("放射線乱視表"), tr("度数を確かめる"),
        tr("軸を確かめる"), tr("雲霧（+0.25 D）") };
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(m_questionKeys[i].isEmpty()
                ? texts[i]
                : tr("%1［%2］")
                      .arg(texts[i], m_questionKeys[i].toString(QKeySequence::NativeText)));
    m_crossCylinderLabel->setText(tr("クロスシリンダー"));
    m_judgements[0]->setText(tr("1 のほうがはっきり［1］"));
    m_judgements[1]->setText(tr("2 のほうがはっきり［2］"));
    m_judgements[2]->setText(tr("同じ［=］"));
    m_log->setAccessibleName(tr("問答の記録"));
    m_done->setText(tr("終了（答え合わせ）"));
    m_giveUp->setText(tr("あきらめる"));
    m_next->setText(tr("次の患者"));
    m_saveRecord->setText(tr("記録を保存…"));
    m_printRecord->setText(tr("記録を印刷"));
}

QPlainTextEdit* PracticePanel::logView() const { return m_log; }

QBoxLayout::Direction PracticePanel::directionAt(companions::Side side)
{
    return side == companions::Side::Below ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

void PracticePanel::standOn(companions::Side side)
{
    m_body->setDirection(directionAt(side));
    // A column gives the log what height there is; a row shares the width alike.
    m_body->setStretchFactor(m_controls, side == companions::Side::Below ? 1 : 0);
    // Its smallest size follows at once, before the panel is given its new one.
    m_body->activate();
}

companions::Shape PracticePanel::shapeAt(companions::Side side) const
{
    // Measured on the panel's own layout turned as it would stand there, then turned back.
    QBoxLayout& body = *m_body;
    const QBoxLayout::Direction standing = body.direction();
    const bool row = side == companions::Side::Below;
    body.setDirection(directionAt(side));
    const auto measure = [&](int lines, int width) {
        m_log->setShownLines(lines);
        invalidateWhole(body);
        return companions::Size { width, body.totalHeightForWidth(width) };
    };
    m_log->setShownLines(PracticeLog::kFewestLines);
    invalidateWhole(body);
    const int narrowest = body.totalMinimumSize().width();
    // Roomy: a log line of some sixty characters beside or below the questions.
    const QMargins margins = body.contentsMargins();
    const int line = fontMetrics().averageCharWidth() * 60 + margins.left() + margins.right();
    const companions::Shape shape { measure(row ? PracticeLog::kFewestLines + 2
                                                : PracticeLog::kRoomyLines,
                                        std::max(narrowest, row ? 2 * line : line)),
        measure(PracticeLog::kFewestLines, narrowest) };
    m_log->setShownLines(PracticeLog::kRoomyLines);
    body.setDirection(standing);
    invalidateWhole(body);
    return shape;
}

void PracticePanel::closeEvent(QCloseEvent* event)
{
    if (parentWidget()->isVisible())
        emit closedByUser();
    QWidget::closeEvent(event);
}

void PracticePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
