// Thousands of random user events on the real window from a fixed seed, and after each one the
// promises the program makes. ORVALIN_SEED and ORVALIN_EVENTS choose another run.
#include "commands.h"
#include "main_window.h"
#include "random_player.h"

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

} // namespace

class TestRandomInput : public QObject {
    Q_OBJECT

private slots:
    void promisesHoldAfterEveryEvent();
};

void TestRandomInput::promisesHoldAfterEveryEvent()
{
    MainWindow window;
    const Commands commands(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const quint32 runSeed = seed();
    RandomPlayer player(window, runSeed);
    QStringList recent;
    for (int i = 1, events = eventCount(); i <= events; ++i) {
        const QString event = player.play();
        recent << event;
        if (recent.size() > 8)
            recent.removeFirst();
        QString fault = player.duringDrag;
        if (fault.isEmpty())
            fault = player.brokenPromise();
        if (!fault.isEmpty())
            QFAIL(qPrintable(QString("seed %1, event %2 (%3): %4\n  events before it: %5")
                                 .arg(runSeed)
                                 .arg(i)
                                 .arg(event, fault, recent.join("; "))));
    }
}

QTEST_MAIN(TestRandomInput)
#include "tst_random_input.moc"
