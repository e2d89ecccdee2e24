#include "practice_panel.h"

#include "main_window.h"
#include "practice_words.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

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
    , m_log(new QPlainTextEdit(this))
    , m_done(new QPushButton(this))
    , m_giveUp(new QPushButton(this))
{
    setObjectName(QStringLiteral("PracticePanel"));
    // The main window's font, which grows with its zoom.
    setAttribute(Qt::WA_WindowPropagation);
    m_seed->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_quarter->setChecked(true);
    m_log->setReadOnly(true);
    m_log->setMinimumWidth(420);

    auto* crossCylinder = new QHBoxLayout;
    crossCylinder->addWidget(m_crossCylinderLabel);
    crossCylinder->addWidget(m_quarter);
    crossCylinder->addWidget(m_half);
    crossCylinder->addStretch();
    auto* questions = new QGridLayout;
    questions->addWidget(m_chart, 0, 0);
    questions->addWidget(m_dial, 0, 1);
    questions->addLayout(crossCylinder, 1, 0, 1, 2);
    questions->addWidget(m_powerFlips, 2, 0);
    questions->addWidget(m_axisFlips, 2, 1);
    questions->addWidget(m_fog, 3, 0);
    auto* end = new QHBoxLayout;
    end->addStretch();
    end->addWidget(m_giveUp);
    end->addWidget(m_done);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_seed);
    column->addLayout(questions);
    column->addWidget(m_log, 1);
    column->addLayout(end);
    retranslate();
    setRunning(false);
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

void PracticePanel::setRunning(bool running)
{
    for (QPushButton* button :
        { m_chart, m_dial, m_powerFlips, m_axisFlips, m_fog, m_done, m_giveUp })
        button->setEnabled(running);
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
    m_chart->setText(tr("視力表"));
    m_dial->setText(tr("放射線乱視表"));
    m_crossCylinderLabel->setText(tr("クロスシリンダー"));
    m_powerFlips->setText(tr("度数を確かめる"));
    m_axisFlips->setText(tr("軸を確かめる"));
    m_fog->setText(tr("雲霧（+0.25 D）"));
    m_log->setAccessibleName(tr("問答の記録"));
    m_done->setText(tr("終了（答え合わせ）"));
    m_giveUp->setText(tr("あきらめる"));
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
