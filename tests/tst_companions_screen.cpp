// The companion windows on a real X server under a window manager, as a class meets them on a
// laptop and on a projector: the patient's view and the practice panel opened in either order,
// at the zooms the screen takes, in both languages, beside the window and in full screen. Every
// frame is read back from the X server: each lies within the screen's available area, none
// covers the main window's client area, and the practice panel's buttons can be reached and
// clicked.
#include "canvas.h"
#include "commands.h"
#include "companion_windows.h"
#include "desktop_probe.h"
#include "main_window.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "practice_panel.h"
#include "practice_room.h"
#include "window_probe.h"
#include "zoom.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

QString rectText(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The client area of the main window on the screen.
QRect clientOnScreen(const MainWindow& window)
{
    const QRect area = window.clientArea();
    return QRect(window.mapToGlobal(area.topLeft()), area.size());
}

} // namespace

class TestCompanionsScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void companionsStandBesideTheWindow_data();
    void companionsStandBesideTheWindow();
    void fullScreenShowsThemTogether_data();
    void fullScreenShowsThemTogether();
    void aCompanionMovedByHandStaysWhereItWasPut();

private:
    // Opens the companions in order ("v" the view, "p" the panel, via their shortcuts) and waits
    // for the window manager to finish.
    void open(const QString& which);
    // Where a companion's frame or the window's stands against the rule; empty when none.
    QString placementFault() const;
    // Each button the panel shows lies on the screen, unclipped, with the questions and with the
    // flips in their place, and a click on Done ends the round.
    void checkPanelButtons();

    std::unique_ptr<MainWindow> m_window;
};

void TestCompanionsScreen::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server (run under with-xvfb.sh)");
    if (desktopProbe::windowManagerName().isEmpty())
        QSKIP("needs a window manager (run under with-openbox.sh)");
}

void TestCompanionsScreen::init()
{
    m_window = probe::shownWindowWithCommands();
    QVERIFY(desktopProbe::settle(*m_window));
}

void TestCompanionsScreen::cleanup()
{
    m_window.reset();
    QCoreApplication::processEvents();
}

void TestCompanionsScreen::open(const QString& which)
{
    Commands& commands = probe::commandsOf(*m_window);
    for (const QChar c : which) {
        if (c == 'v')
            commands.patientView()->toggle()->trigger();
        else
            QVERIFY(commands.practice()->start());
        QCoreApplication::processEvents();
    }
    if (PatientView* view = commands.patientView()->view(); view && view->isVisible())
        QVERIFY(desktopProbe::settle(*view));
    if (PracticePanel* panel = commands.practice()->panel(); panel->isVisible())
        QVERIFY(desktopProbe::settle(*panel));
    QVERIFY(desktopProbe::settle(*m_window));
}

QString TestCompanionsScreen::placementFault() const
{
    const Commands& commands = probe::commandsOf(*m_window);
    const QRect available = m_window->screen()->availableGeometry();
    const QRect main = desktopProbe::frameOnScreen(*m_window);
    if (!available.contains(main))
        return "the main window's frame " + rectText(main) + " runs past the screen";
    const QRect client = clientOnScreen(*m_window);
    std::vector<const QWidget*> companions;
    if (const PatientView* view = commands.patientView()->view(); view && view->isVisible())
        companions.push_back(view);
    if (commands.practice()->panel()->isVisible())
        companions.push_back(commands.practice()->panel());
    std::vector<QRect> frames;
    for (const QWidget* companion : companions) {
        const QRect frame = desktopProbe::frameOnScreen(*companion);
        const QString name = companion->objectName();
        if (!available.contains(frame))
            return name + "'s frame " + rectText(frame) + " runs past the screen's "
                + rectText(available);
        if (frame.intersects(client))
            return name + "'s frame " + rectText(frame) + " covers the client area "
                + rectText(client);
        for (const QRect& other : frames)
            if (frame.intersects(other))
                return name + "'s frame " + rectText(frame) + " covers another companion";
        frames.push_back(frame);
    }
    return {};
}

void TestCompanionsScreen::checkPanelButtons()
{
    PracticeRoom& room = *probe::commandsOf(*m_window).practice();
    PracticePanel* panel = room.panel();
    const QRect available = m_window->screen()->availableGeometry();
    const auto checkShown = [&] {
        std::vector<std::pair<QString, QRect>> shown;
        for (QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(panel))
                continue;
            const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
            QVERIFY2(available.contains(onScreen),
                qPrintable(button->text() + " stands at " + rectText(onScreen)));
            QVERIFY2(button->visibleRegion() == QRegion(button->rect()),
                qPrintable(button->text() + " is clipped"));
            for (const auto& [text, other] : shown)
                QVERIFY2(
                    !other.intersects(onScreen), qPrintable(button->text() + " lies over " + text));
            shown.emplace_back(button->text(), onScreen);
        }
    };
    checkShown();
    if (QTest::currentTestFailed())
        return;
    // The cross-cylinder's flips and answers, in the questions' place, fit as well.
    // (The patient's view opens for them if it was closed, and takes its place beside the others.)
    QVERIFY(
        room.presentFlips(practice::CrossCylinderCheck::Axis, practice::CrossCylinder::Quarter));
    QVERIFY(desktopProbe::settle(*probe::commandsOf(*m_window).patientView()->view()));
    QVERIFY(desktopProbe::settle(*panel));
    QVERIFY(panel->judgementButton(2)->isVisible());
    const QString fault = placementFault();
    QVERIFY2(fault.isEmpty(), qPrintable("with the flips: " + fault));
    checkShown();
    QVERIFY(room.judgeFlips(practice::FlipAnswer::Same));
    QTest::mouseClick(panel->doneButton(), Qt::LeftButton);
    QVERIFY(!room.isRunning());
}

void TestCompanionsScreen::companionsStandBesideTheWindow_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("which");

    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (int zoom : zoom::kSteps) {
        const QSize window = MainWindow::clientSizeAt(zoom / 100.0) + QSize(2, 30);
        if (window.width() > screen.width() || window.height() > screen.height())
            continue;
        for (const bool english : { false, true })
            for (const char* which : { "v", "p", "vp", "pv" })
                QTest::addRow("%d %%, %s, %s", zoom, english ? "English" : "Japanese", which)
                    << zoom << english << QString(which);
    }
}

void TestCompanionsScreen::companionsStandBesideTheWindow()
{
    QFETCH(int, zoom);
    QFETCH(bool, english);
    QFETCH(QString, which);
    if (english)
        m_window->setLanguage(optics::Language::English);
    m_window->setZoom(zoom);
    QVERIFY(desktopProbe::settle(*m_window));

    open(which);
    const QString fault = placementFault();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Zoomed out only as far as makes room, never in.
    QVERIFY(m_window->zoomPercent() <= zoom);

    // Zooming back in keeps the rule: the zoom comes back as far as the companions leave room.
    m_window->zoomIn();
    QVERIFY(desktopProbe::settle(*m_window));
    const QString afterZoom = placementFault();
    QVERIFY2(afterZoom.isEmpty(), qPrintable("after zooming in: " + afterZoom));

    if (which.contains('p'))
        checkPanelButtons();
}

void TestCompanionsScreen::fullScreenShowsThemTogether_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("which");
    for (const bool english : { false, true })
        for (const char* which : { "v", "vp", "pv" })
            QTest::addRow("%s, %s", english ? "English" : "Japanese", which)
                << english << QString(which);
}

void TestCompanionsScreen::fullScreenShowsThemTogether()
{
    QFETCH(bool, english);
    QFETCH(QString, which);
    if (english)
        m_window->setLanguage(optics::Language::English);
    open(which);
    const QRect before = desktopProbe::frameOnScreen(*m_window);
    Commands& commands = probe::commandsOf(*m_window);

    commands.fullScreen()->trigger();
    QVERIFY(desktopProbe::settle(*m_window));
    const QRect screen = m_window->screen()->geometry();
    QCOMPARE(desktopProbe::frameOnScreen(*m_window), screen);
    // Inside the window, beside the client area, none over another.
    const QRect client = m_window->clientArea();
    std::vector<QRect> boxes;
    for (QWidget* companion : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dynamic_cast<CompanionShape*>(companion) || !companion->isVisible())
            continue;
        QVERIFY2(!companion->isWindow(), qPrintable(companion->objectName() + " is a window"));
        const QRect box = companion->geometry();
        QVERIFY2(m_window->rect().contains(box), qPrintable(rectText(box)));
        QVERIFY2(!box.intersects(client),
            qPrintable(
                companion->objectName() + " " + rectText(box) + " covers " + rectText(client)));
        for (const QRect& other : boxes)
            QVERIFY(!box.intersects(other));
        boxes.push_back(box);
    }
    QCOMPARE(boxes.size(), std::size_t(which.size()));
    // The client area as large as the companions leave it: as high as the screen or as wide as
    // what is left.
    int columns = 0;
    for (const QRect& box : boxes)
        columns += box.width();
    QVERIFY(client.height() == screen.height() || client.width() >= screen.width() - columns - 2);

    // A click in the diagram hides nothing.
    QTest::mouseClick(m_window->canvas(), Qt::LeftButton, Qt::NoModifier, client.center());
    QVERIFY(desktopProbe::settle(*m_window));
    for (QWidget* companion : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<CompanionShape*>(companion) && companion->isVisible())
            QVERIFY2(!companion->isWindow(),
                qPrintable(companion->objectName() + " came out of full screen"));

    // Leaving restores every window.
    commands.leaveFullScreen()->trigger();
    QVERIFY(desktopProbe::settle(*m_window));
    QCOMPARE(desktopProbe::frameOnScreen(*m_window), before);
    open(QString());
    const QString fault = placementFault();
    QVERIFY2(fault.isEmpty(), qPrintable("after full screen: " + fault));
}

void TestCompanionsScreen::aCompanionMovedByHandStaysWhereItWasPut()
{
    open("v");
    PatientView* view = probe::commandsOf(*m_window).patientView()->view();
    const QRect available = m_window->screen()->availableGeometry();
    // The user drags it to the screen's top left corner, over the window, a while after it came.
    QTest::qWait(1600);
    view->move(available.topLeft());
    QVERIFY(desktopProbe::settle(*view));
    const QPoint put = view->geometry().topLeft();
    QVERIFY(probe::commandsOf(*m_window).patientView()->view());
    QVERIFY(m_window->companions().isMovedByHand(view));
    m_window->zoomIn();
    QVERIFY(desktopProbe::settle(*m_window));
    QCOMPARE(view->geometry().topLeft(), put);
}

QTEST_MAIN(TestCompanionsScreen)
#include "tst_companions_screen.moc"
