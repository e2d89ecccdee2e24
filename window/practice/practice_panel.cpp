#include "practice_panel.h"

#include "flow_layout.h"

#include "main_window.h"
#include "practice_words.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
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
    , m_ask(new QStackedWidget(this))
    , m_questionsPage(new QWidget(m_ask))
    , m_flipsPage(new QWidget(m_ask))
    , m_flips(new QLabel(m_flipsPage))
{
    setObjectName(QStringLiteral("PracticePanel"));
    // The main window's font, which grows with its zoom.
    setAttribute(Qt::WA_WindowPropagation);
    m_seed->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_quarter->setChecked(true);
    m_log->setReadOnly(true);
    m_seed->setWordWrap(true);

    // The questions in rows that wrap to the panel's width.
    m_questions = new FlowLayout(m_questionsPage);
    m_questions->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : std::initializer_list<QWidget*> { m_chart, m_dial, m_crossCylinderLabel,
             m_quarter, m_half, m_powerFlips, m_axisFlips, m_fog })
        m_questions->addWidget(item);
    // The flips put to the student, and the student's answers.
    m_flips->setWordWrap(true);
    auto* answers = new FlowLayout;
    for (QPushButton*& judgement : m_judgements) {
        judgement = new QPushButton(m_flipsPage);
        answers->addWidget(judgement);
    }
    auto* flipsColumn = new QVBoxLayout(m_flipsPage);
    flipsColumn->setContentsMargins(0, 0, 0, 0);
    flipsColumn->addWidget(m_flips);
    flipsColumn->addLayout(answers);
    flipsColumn->addStretch();
    // The flips take the questions' place while they are put to the student, who answers them
    // before asking anything else: the panel is as high with them as without.
    m_ask->addWidget(m_questionsPage);
    m_ask->addWidget(m_flipsPage);
    m_end = new FlowLayout;
    for (QWidget* item :
        std::initializer_list<QWidget*> { m_giveUp, m_done, m_next, m_saveRecord, m_printRecord })
        m_end->addWidget(item);
    m_controls = new QVBoxLayout;
    m_controls->addWidget(m_seed);
    m_controls->addWidget(m_ask);
    m_controls->addLayout(m_end);
    m_controls->addStretch();
    // A column beside the main window, the log below the questions; a row below it, the log on
    // the right (standOn).
    m_body = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_body->addLayout(m_controls);
    m_body->addWidget(m_log, 1);
    keepRoomForTheFlips();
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

void PracticePanel::keepRoomForTheFlips()
{
    // Two lines, the question and where the flips put their minus axes, whether or not they are
    // put: the panel keeps its size when they come.
    m_flips->setMinimumHeight(2 * m_flips->fontMetrics().lineSpacing());
}

void PracticePanel::setFlipsShown(const QString& text)
{
    m_flips->setText(text);
    QWidget* const shown = text.isEmpty() ? m_questionsPage : m_flipsPage;
    if (m_ask->currentWidget() == shown)
        return;
    // A keyboard user's focus goes along to the page now shown, not on into the log.
    const bool focusWithin = m_ask->isAncestorOf(QApplication::focusWidget());
    m_ask->setCurrentWidget(shown);
    if (focusWithin)
        (shown == m_flipsPage ? m_judgements[0] : m_chart)->setFocus(Qt::OtherFocusReason);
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

void PracticePanel::standOn(companions::Side side)
{
    turn(*m_body, side);
    // Its smallest size follows at once, before the panel is given its new one.
    m_body->activate();
}

void PracticePanel::turn(QBoxLayout& body, companions::Side side)
{
    const bool row = side == companions::Side::Below;
    body.setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // A column gives the log what height there is; a row gives the questions two parts of the
    // width to the log's one, so that they stand in as few rows as the height below the main
    // window allows.
    body.setStretchFactor(body.itemAt(0)->layout(), row ? 2 : 0);
}

companions::Shape PracticePanel::shapeAt(companions::Side side) const
{
    // Measured on the panel's own layout turned as it would stand there, then turned back.
    QBoxLayout& body = *m_body;
    const companions::Side standing = body.direction() == QBoxLayout::LeftToRight
        ? companions::Side::Below
        : companions::Side::Right;
    const bool row = side == companions::Side::Below;
    turn(body, side);
    const auto measure = [&](int lines, int width) {
        m_log->setShownLines(lines);
        invalidateWhole(body);
        return companions::Size { width, body.totalHeightForWidth(width) };
    };
    m_log->setShownLines(PracticeLog::kFewestLines);
    invalidateWhole(body);
    const int narrowest = body.totalMinimumSize().width();
    // Roomy: a log line of some sixty characters below the questions, or beside them in a row
    // whose questions take twice the log's width.
    const QMargins margins = body.contentsMargins();
    const int line = fontMetrics().averageCharWidth() * 60 + margins.left() + margins.right();
    companions::Shape shape { measure(
                                  row ? PracticeLog::kFewestLines + 2 : PracticeLog::kRoomyLines,
                                  std::max(narrowest, row ? 3 * line : line)),
        measure(PracticeLog::kFewestLines, narrowest) };
    // Narrower, the rows wrap and the panel needs more height: the least height at widths
    // from the narrowest to the roomy one, the fewest log lines below or beside the questions.
    constexpr int kSteps = 48;
    for (int step = 0; step <= kSteps; ++step) {
        const int width = narrowest + (shape.preferred.width - narrowest) * step / kSteps;
        shape.leastHeights.push_back(measure(PracticeLog::kFewestLines, width));
    }
    m_log->setShownLines(PracticeLog::kRoomyLines);
    turn(body, standing);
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
    if (event->type() == QEvent::FontChange)
        keepRoomForTheFlips();
    QWidget::changeEvent(event);
}
