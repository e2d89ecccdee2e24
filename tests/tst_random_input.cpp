// Thousands of random user events on the real window from a fixed seed, and after each one the
// promises the program makes. ORVALIN_SEED and ORVALIN_EVENTS choose another run.
#include "drawn_element.h"
#include "main_window.h"
#include "residual.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

namespace {

constexpr quint32 kDefaultSeed = 20261213;
constexpr int kDefaultEvents = 3000;

quint32 seed()
{
    bool ok = false;
    const quint32 s = qEnvironmentVariable("ORVALIN_SEED").toUInt(&ok);
    return ok ? s : kDefaultSeed;
}

int eventCount()
{
    bool ok = false;
    const int n = qEnvironmentVariable("ORVALIN_EVENTS").toInt(&ok);
    return ok && n > 0 ? n : kDefaultEvents;
}

// One user event, chosen and performed on the window; says what it did.
class Player {
public:
    Player(MainWindow& window, quint32 seed)
        : m_window(window)
        , m_random(seed)
    {
    }

    QString play();

    // Set while a thumb is held: what must not have changed yet.
    QString duringDrag;

private:
    template <typename T> T* pick(const QStringList& names)
    {
        QList<T*> reachable;
        for (const QString& name : names)
            if (m_window.control(name)->isVisible())
                reachable << static_cast<T*>(m_window.control(name));
        return reachable.isEmpty() ? nullptr : reachable[m_random.bounded(int(reachable.size()))];
    }

    QString drag(QScrollBar* bar);

    MainWindow& m_window;
    QRandomGenerator m_random;
};

QString Player::play()
{
    QScrollBar* bar = pick<QScrollBar>({ "HScroll1", "HScroll2", "HScroll3", "HScroll4" });
    const ui::Side side = m_random.bounded(2) ? ui::Side::Left : ui::Side::Right;
    const QString where = side == ui::Side::Left ? "left" : "right";
    switch (m_random.bounded(7)) {
    case 0:
        ui::clickArrow(bar, side);
        return bar->objectName() + " arrow " + where;
    case 1:
        if (!ui::clickTrough(bar, side))
            ui::clickArrow(bar, side);
        return bar->objectName() + " trough " + where;
    case 2: {
        static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End };
        const Qt::Key key = keys[m_random.bounded(8)];
        bar->setFocus();
        QTest::keyClick(bar, key);
        return bar->objectName() + " key " + QKeySequence(key).toString();
    }
    case 3:
        return drag(bar);
    case 4:
    case 5: {
        auto* option = pick<QRadioButton>({ "Option1", "Option2", "Option3", "Option4" });
        ui::click(option);
        return option->objectName() + " click";
    }
    default: {
        auto* button = pick<QPushButton>({ "Command2", "Command3" });
        if (!button)
            return "nothing to press";
        ui::click(button);
        return button->objectName() + " click";
    }
    }
}

QString Player::drag(QScrollBar* bar)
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

// What is wrong with the window now, or nothing.
QString brokenPromise(const MainWindow& window)
{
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

} // namespace

class TestRandomInput : public QObject {
    Q_OBJECT

private slots:
    void promisesHoldAfterEveryEvent();
};

void TestRandomInput::promisesHoldAfterEveryEvent()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const quint32 runSeed = seed();
    const int events = eventCount();
    Player player(window, runSeed);
    QStringList recent;
    for (int i = 1; i <= events; ++i) {
        const QString event = player.play();
        recent << event;
        if (recent.size() > 8)
            recent.removeFirst();
        QString fault = player.duringDrag;
        if (fault.isEmpty())
            fault = brokenPromise(window);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QString("seed %1, event %2 (%3): %4\n  events before it: %5")
                                 .arg(runSeed)
                                 .arg(i)
                                 .arg(event, fault, recent.join("; "))));
    }
}

QTEST_MAIN(TestRandomInput)
#include "tst_random_input.moc"
