#include "random_player.h"

#include "drawn_element.h"
#include "main_window.h"
#include "residual.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

const QStringList kBars = { "HScroll1", "HScroll2", "HScroll3", "HScroll4" };
const QStringList kFields = { "Text1", "Text2", "Text3", "Text4", "Text5", "Text6" };

} // namespace

RandomPlayer::RandomPlayer(MainWindow& window, quint32 seed)
    : m_window(window)
    , m_random(seed)
{
}

template <typename T> T* RandomPlayer::pick(const QStringList& names)
{
    QList<T*> reachable;
    for (const QString& name : names)
        if (m_window.control(name)->isVisible())
            reachable << static_cast<T*>(m_window.control(name));
    return reachable.isEmpty() ? nullptr : reachable[m_random.bounded(int(reachable.size()))];
}

QString RandomPlayer::play()
{
    auto* bar = pick<QScrollBar>(kBars);
    const ui::Side side = m_random.bounded(2) ? ui::Side::Left : ui::Side::Right;
    const QString where = side == ui::Side::Left ? "left" : "right";
    // Out of 40: a held key 1, arrows 7, troughs 6, keys 6, drags 5, typing 5, options 6,
    // buttons 4.
    const int roll = m_random.bounded(40);
    if (roll < 1)
        return holdKey(bar);
    if (roll < 8) {
        ui::clickArrow(bar, side);
        return bar->objectName() + " arrow " + where;
    }
    if (roll < 14) {
        if (!ui::clickTrough(bar, side))
            ui::clickArrow(bar, side);
        return bar->objectName() + " trough " + where;
    }
    if (roll < 20) {
        static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End };
        const Qt::Key key = keys[m_random.bounded(8)];
        bar->setFocus();
        QTest::keyClick(bar, key);
        return bar->objectName() + " key " + QKeySequence(key).toString();
    }
    if (roll < 25)
        return drag(bar);
    if (roll < 30)
        return type();
    if (roll < 36) {
        auto* option = pick<QRadioButton>({ "Option1", "Option2", "Option3", "Option4" });
        ui::click(option);
        return option->objectName() + " click";
    }
    auto* button = pick<QPushButton>({ "Command2", "Command3" });
    if (!button)
        return "nothing to press";
    ui::click(button);
    return button->objectName() + " click";
}

QString RandomPlayer::drag(QScrollBar* bar)
{
    const int dx = m_random.bounded(-60, 61);
    const int value = bar->value();
    const optics::SimState before = m_window.state();
    const QPoint at = ui::pressAndDragThumb(bar, dx);
    duringDrag.clear();
    if (bar->value() != value || !(m_window.state().drawn == before.drawn)
        || m_window.state().eyeSphere != before.eyeSphere)
        duringDrag = "a change was handled while the thumb was held";
    ui::releaseThumb(bar, at);
    return QString("%1 drag %2").arg(bar->objectName()).arg(dx);
}

QString RandomPlayer::holdKey(QScrollBar* bar)
{
    static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown };
    const Qt::Key key = keys[m_random.bounded(4)];
    bar->setFocus();
    // The first press, then the keyboard's repeats until the key is let go.
    for (int i = 0; i < 1000; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
        QCoreApplication::sendEvent(bar, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    return bar->objectName() + " held " + QKeySequence(key).toString() + " for 1000 repeats";
}

QString RandomPlayer::type()
{
    auto* field = pick<QLineEdit>(kFields);
    if (!field)
        return "nothing to type into";
    static const QString keys = QStringLiteral("0123456789.-+ ＳＣＡＤ゜abc");
    QString text;
    for (int n = m_random.bounded(1, 7); n > 0; --n)
        text += keys[m_random.bounded(int(keys.size()))];
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    if (m_random.bounded(3) == 0)
        QTest::keyClick(field, Qt::Key_Backspace);
    // As a keyboard or input method delivers them, Japanese characters included.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
    return field->objectName() + " typed " + text;
}

QString RandomPlayer::brokenPromise() const
{
    const MainWindow& window = m_window;
    if (QString fault = probe::nonFiniteCoordinate(window); !fault.isEmpty())
        return fault;
    const optics::Refraction expected = probe::expectedDrawn(window);
    if (!(window.state().drawn == expected))
        return QString("draws %1/%2x%3, the controls say %4/%5x%6")
            .arg(window.state().drawn.sphere)
            .arg(window.state().drawn.cylinder)
            .arg(window.state().drawn.axis)
            .arg(expected.sphere)
            .arg(expected.cylinder)
            .arg(expected.axis);
    // Before the first change nothing is computed; the rays still meet at the retina.
    if (window.drawn("Line26")->isShown() || expected.sphere != 0 || expected.cylinder != 0)
        if (QString fault = probe::diagramMismatch(window, expected); !fault.isEmpty())
            return fault;
    const DrawnElement* sentence = window.drawn("Label6");
    if (sentence->isShown()
        && sentence->text()
            != QString::fromStdString(optics::residualMessage(window.state().drawn)))
        return "the residual sentence says " + sentence->text();
    if (QString fault = probe::readoutMismatch(window); !fault.isEmpty())
        return fault;
    for (const auto& [a, b] :
        { std::pair { "Option1", "Option2" }, std::pair { "Option3", "Option4" } })
        if (static_cast<QRadioButton*>(window.control(a))->isChecked()
            == static_cast<QRadioButton*>(window.control(b))->isChecked())
            return QString("%1 and %2 are not one choice").arg(a, b);
    return {};
}
