// 見え方, what the patient sees, as a user meets it: opened and closed from the menu and its
// shortcut, beside the main window; following the refraction the main window draws, the eye
// alone or behind its lens; the target and the pupil chosen in it; the acuity estimate in its
// words; the main window's language and zoom; what a screen reader is told; END; and the
// picture saved as PNG.
#include "acuity.h"
#include "clock_dial.h"
#include "command_line.h"
#include "commands.h"
#include "dialing.h"
#include "file_places.h"
#include "fonts.h"
#include "landolt_chart.h"
#include "language_probe.h"
#include "main_window.h"
#include "modal_step.h"
#include "patient_picture.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "picture_area.h"
#include "residual.h"
#include "start_options.h"
#include "ui_driver.h"
#include "view_texts.h"
#include "window_probe.h"

#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

using optics::Language;
using optics::Refraction;
using vision::Target;

Q_DECLARE_METATYPE(Refraction)
Q_DECLARE_METATYPE(std::optional<Refraction>)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Language)

namespace {

constexpr Refraction kNone { 0, 0, 180 };

// Counts the paintings of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Every text of the view a user or a screen reader meets, one line each.
QStringList textsOf(PatientView& view, QAction* toggle)
{
    QStringList texts { "title: " + view.windowTitle(), "entry: " + toggle->text() };
    for (QLabel* label : view.findChildren<QLabel*>())
        texts << "label: " + label->text();
    for (QRadioButton* button : view.findChildren<QRadioButton*>())
        texts << "option: " + button->text();
    QList<QWidget*> widgets = view.findChildren<QWidget*>();
    widgets << &view;
    for (QWidget* widget : widgets) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        if (!a->text(QAccessible::Name).isEmpty())
            texts << "name: " + a->text(QAccessible::Name);
        if (!a->text(QAccessible::Description).isEmpty())
            texts << "description: " + a->text(QAccessible::Description);
    }
    return texts;
}

// The darkest grey across a clock line (hour 1 … 6) of a view's picture, averaged over three
// places along it between the centre, where the lines cross, and the hours' figures: the less
// its ink is spread, the darker it stays.
double darknessOfLine(const QImage& picture, int hour)
{
    const vision::ClockDial dial = vision::layoutClockDial(picture.width());
    const vision::DialLine& line = dial.lines[std::size_t(hour - 1)];
    const double ux = (line.to.x - dial.centre.x) / dial.radius;
    const double uy = (line.to.y - dial.centre.y) / dial.radius;
    double sum = 0;
    for (double along : { 0.45, 0.6, 0.75 }) {
        int darkest = 255;
        const double reach = dial.radius * 0.12;
        for (double across = -reach; across <= reach; across += 0.5) {
            const double x = dial.centre.x + along * dial.radius * ux - across * uy;
            const double y = dial.centre.y + along * dial.radius * uy + across * ux;
            darkest = std::min(darkest, qGray(picture.pixel(int(x), int(y))));
        }
        sum += 255 - darkest;
    }
    return sum / 3;
}

} // namespace

class TestPatientView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryAndShortcutOpenAndCloseTheView_data();
    void entryAndShortcutOpenAndCloseTheView();
    void reopenedViewKeepsItsChoices();
    void commandLineChoosesWhatItShows_data();
    void commandLineChoosesWhatItShows();
    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
    void followsTheRefractionTheWindowDraws_data();
    void followsTheRefractionTheWindowDraws();
    void darkestClockLineIsThroughTheHourOfTheAxis_data();
    void darkestClockLineIsThroughTheHourOfTheAxis();
    void pupilAndTargetAreChosenInTheView_data();
    void pupilAndTargetAreChosenInTheView();
    void theChartsRowValuesStaySharp();
    void estimateIsWordedAsAnEstimate_data();
    void estimateIsWordedAsAnEstimate();
    void speaksTheMainWindowsLanguage_data();
    void speaksTheMainWindowsLanguage();
    void textsGrowWithTheMainWindowsZoom_data();
    void textsGrowWithTheMainWindowsZoom();
    void screenReadersAreToldWhatItShows();
    void endAndClosingTheMainWindowTakeTheView_data();
    void endAndClosingTheMainWindowTakeTheView();
    void ctrlSSavesThePictureAsPng_data();
    void ctrlSSavesThePictureAsPng();
    void aSaveThatFailsIsToldInTheView();

private:
    PatientViewCommand& command() const { return *probe::commandsOf(*m_window).patientView(); }
    // Opens the view from its menu entry and waits until it is active.
    PatientView* openView();
    // Saves through the view's Ctrl+S and its dialog, typing name; what went wrong, if anything.
    QString saveThroughDialog(PatientView& view, const QString& name, bool replace = false);

    QTemporaryDir m_home;
    QString m_pictures;
    std::unique_ptr<MainWindow> m_window;
};

void TestPatientView::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The save dialog opens in the user's pictures folder: a fresh one here.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    m_pictures = m_home.filePath("Pictures");
    QVERIFY(QDir().mkpath(m_pictures));
    // Qt's own dialog, which a test can drive.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestPatientView::init()
{
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    // On the left of the 1920 x 1080 screen, with room at its right.
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestPatientView::cleanup()
{
    m_window->setLanguage(Language::Japanese);
    m_window.reset();
    QDir(m_pictures).removeRecursively();
    QDir().mkpath(m_pictures);
}

PatientView* TestPatientView::openView()
{
    command().toggle()->trigger();
    PatientView* view = command().view();
    if (!view || !QTest::qWaitForWindowActive(view))
        return nullptr;
    return view;
}

void TestPatientView::entryAndShortcutOpenAndCloseTheView_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::newRow("entry, entry") << "entry"
                                  << "entry";
    QTest::newRow("shortcut, shortcut in the view") << "shortcut"
                                                    << "shortcut in the view";
    QTest::newRow("entry, shortcut in the main window") << "entry"
                                                        << "shortcut in the main window";
    QTest::newRow("shortcut, the view's close button") << "shortcut"
                                                       << "close button";
}

void TestPatientView::entryAndShortcutOpenAndCloseTheView()
{
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QAction* entry = command().toggle();
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
    QCOMPARE(entry->text(), QString("見え方"));
    QCOMPARE(entry->shortcut(), QKeySequence("Ctrl+Shift+P"));
    QVERIFY(probe::commandsOf(*m_window).menu()->actions().contains(entry));
    QVERIFY(!command().view());
    // The main window's own picture, as PRINT and its figure take it.
    const auto clientPicture = [this] {
        const printing::Picture picture = m_window->clientPicture();
        QImage image(picture.sizeAt(1.0), QImage::Format_RGB32);
        QPainter painter(&image);
        picture.draw(painter, 1.0);
        return image;
    };
    const QImage before = clientPicture();

    if (opening == "entry")
        entry->trigger();
    else
        QTest::keyClick(
            m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    PatientView* view = command().view();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QVERIFY(entry->isChecked());
    // A window of its own, neither modal nor fixed in size.
    QVERIFY(view->isWindow());
    QCOMPARE(view->windowModality(), Qt::NonModal);
    QVERIFY(view->minimumSize() != view->maximumSize());
    // Whose side it shows, so that the mirrored view reads as meant.
    QCOMPARE(view->windowTitle(), QString("見え方 — 患者の側から（検者の図とは左右が逆）"));
    // The view is a window of its own, never drawn into the main window's picture.
    QCOMPARE(clientPicture(), before);

    if (closing == "entry")
        entry->trigger();
    else if (closing == "shortcut in the view")
        QTest::keyClick(view->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    else if (closing == "shortcut in the main window") {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(
            m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    } else
        QVERIFY(view->close());
    QVERIFY(!view->isVisible());
    QVERIFY(!entry->isChecked());
    QVERIFY(m_window->isVisible());
}

void TestPatientView::reopenedViewKeepsItsChoices()
{
    PatientView* view = openView();
    QVERIFY(view);
    view->targetButton(Target::ClockDial)->click();
    view->pupilBox()->setValue(6.5);
    const QPoint place = view->pos();
    view->close();
    command().toggle()->trigger();
    QCOMPARE(command().view(), view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->settings().target, Target::ClockDial);
    QCOMPARE(view->settings().pupilMm, 6.5);
    QCOMPARE(view->pos(), place);
}

void TestPatientView::commandLineChoosesWhatItShows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Target>("target");
    QTest::addColumn<double>("pupil");
    QTest::addColumn<int>("side"); // of the picture as the view opens, pixels
    QTest::newRow("nothing chosen") << QStringList() << Target::LandoltChart << 4.0 << 512;
    QTest::newRow("the dial, a large pupil, a small view")
        << QStringList { "--target", "dial", "--pupil", "6.5", "--view-size", "300" }
        << Target::ClockDial << 6.5 << 300;
    QTest::newRow("the chart, the smallest pupil, a large view")
        << QStringList { "--target", "landolt", "--pupil", "2", "--view-size", "800" }
        << Target::LandoltChart << 2.0 << 800;
}

void TestPatientView::commandLineChoosesWhatItShows()
{
    QFETCH(QStringList, arguments);
    QFETCH(Target, target);
    QFETCH(double, pupil);
    QFETCH(int, side);
    const ParseResult parsed = parseCommandLine(QStringList { "orvalin" } + arguments);
    QCOMPARE(parsed.outcome, ParseResult::Outcome::Start);
    applyViewOptions(command(), parsed.options.view);
    QVERIFY(applyRefractions(*m_window, { -1.5, 0, 180 }, std::nullopt));
    PatientView* view = openView();
    QVERIFY(view);
    QCOMPARE(view->targetButton(target)->isChecked(), true);
    QCOMPARE(view->pupilBox()->value(), pupil);
    QCOMPARE(view->pictureArea()->side(), side);
    PatientPicture expected(target, side);
    QCOMPARE(view->picture(), expected.seenThrough({ -1.5, 0, 180 }, pupil));
}

void TestPatientView::opensBesideTheMainWindow_data()
{
    // Where the main window's frame stands: its top left corner, logical pixels of the virtual
    // desktop (1920 x 1080 at the left, then 1024 x 768).
    QTest::addColumn<QPoint>("main");
    QTest::addColumn<bool>("room"); // the screen has room beside it
    QTest::newRow("at the left of a wide screen") << QPoint(100, 100) << true;
    QTest::newRow("at the right of a wide screen") << QPoint(1920 - 760, 300) << true;
    QTest::newRow("in the middle of a small screen") << QPoint(1920 + 130, 100) << false;
}

void TestPatientView::opensBesideTheMainWindow()
{
    QFETCH(QPoint, main);
    QFETCH(bool, room);
    m_window->move(main);
    QTRY_COMPARE(m_window->frameGeometry().topLeft(), main);
    PatientView* view = openView();
    QVERIFY(view);
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY2(available.contains(view->frameGeometry()),
        qPrintable(QString("the view stands at %1, %2")
                       .arg(view->frameGeometry().x())
                       .arg(view->frameGeometry().y())));
    if (room) {
        QVERIFY(!view->frameGeometry().intersects(m_window->frameGeometry()));
        QCOMPARE(view->frameGeometry().top(), m_window->frameGeometry().top());
    }
}

void TestPatientView::followsTheRefractionTheWindowDraws_data()
{
    // The eye and the lens dialled through the controls, and the refraction the view must show:
    // the eye alone, or what the lens leaves (worked out by hand: eye less lens, a lens at the
    // crossed axis first rewritten at the eye's).
    QTest::addColumn<Target>("target");
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::addColumn<Refraction>("shown");
    const std::optional<Refraction> none;
    QTest::newRow("chart, at the start") << Target::LandoltChart << kNone << none << kNone;
    QTest::newRow("dial, at the start") << Target::ClockDial << kNone << none << kNone;
    QTest::newRow("chart, a myope")
        << Target::LandoltChart << Refraction { -2, 0, 180 } << none << Refraction { -2, 0, 180 };
    QTest::newRow("dial, an astigmat at 90")
        << Target::ClockDial << Refraction { 0, -1.5, 90 } << none << Refraction { 0, -1.5, 90 };
    QTest::newRow("chart, a lens too weak")
        << Target::LandoltChart << Refraction { -2, -1, 180 }
        << std::optional(Refraction { -1, 0, 180 }) << Refraction { -1, -1, 180 };
    QTest::newRow("dial, a lens at the crossed axis")
        << Target::ClockDial << Refraction { -2, -1, 180 }
        << std::optional(Refraction { -1, -0.5, 90 }) << Refraction { -0.5, -1.5, 180 };
    QTest::newRow("chart, a full correction")
        << Target::LandoltChart << Refraction { 1.5, -0.75, 90 }
        << std::optional(Refraction { 1.5, -0.75, 90 }) << kNone;
    QTest::newRow("dial, a full correction") << Target::ClockDial << Refraction { -3, -2, 180 }
                                             << std::optional(Refraction { -3, -2, 180 }) << kNone;
    // At an axis the options do not offer: the window turns to the any-axis mode and draws it.
    QTest::newRow("dial, an oblique astigmat") << Target::ClockDial << Refraction { -0.5, -1.5, 30 }
                                               << none << Refraction { -0.5, -1.5, 30 };
}

void TestPatientView::followsTheRefractionTheWindowDraws()
{
    QFETCH(Target, target);
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    QFETCH(Refraction, shown);
    PatientView* view = openView();
    QVERIFY(view);
    view->targetButton(target)->click();
    // A change that is undone below, so that the view has something to follow from.
    QVERIFY(applyRefractions(*m_window, { 1, 0, 90 }, std::nullopt));
    QCoreApplication::processEvents();
    PaintCount count;
    view->pictureArea()->installEventFilter(&count);

    QVERIFY(applyRefractions(*m_window, eye, lens));
    // Repainted as the event loop comes round, once however many handlers ran.
    QTRY_COMPARE(count.paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(count.paints, 1);
    const QImage& picture = view->picture();
    QCOMPARE(picture.size(), QSize(512, 512));
    PatientPicture expected(target, 512);
    QCOMPARE(picture, expected.seenThrough(shown, vision::kUsualPupilMm));
    // A zero refraction gives the target as drawn, anything else a blur of it.
    QCOMPARE(picture == expected.sharp(), shown == kNone);
    QCOMPARE(view->estimateLabel()->text(),
        viewTexts::estimate(vision::estimateAcuity(shown, vision::kUsualPupilMm)));
}

void TestPatientView::darkestClockLineIsThroughTheHourOfTheAxis_data()
{
    // Fogged: both focal lines in front of the retina. The clock line through hour A / 30 is
    // darkest and the one at right angles palest (the rule of 30).
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::addColumn<int>("darkest");
    QTest::addColumn<int>("palest");
    QTest::newRow("axis 180") << Refraction { -0.5, -1, 180 } << std::optional<Refraction>() << 6
                              << 3;
    QTest::newRow("axis 90") << Refraction { -0.5, -1, 90 } << std::optional<Refraction>() << 3
                             << 6;
    // Behind a lens that leaves -0.50 / -1.00 x 90.
    QTest::newRow("axis 90 behind a lens")
        << Refraction { -3, -1, 90 } << std::optional(Refraction { -2.5, 0, 180 }) << 3 << 6;
    // Oblique, in the any-axis mode: the eye alone, and behind a lens that leaves
    // -0.50 / -1.00 x 120.
    QTest::newRow("axis 30") << Refraction { -0.5, -1, 30 } << std::optional<Refraction>() << 1
                             << 4;
    QTest::newRow("axis 120 behind a lens")
        << Refraction { -3, -1, 120 } << std::optional(Refraction { -2.5, 0, 180 }) << 4 << 1;
}

void TestPatientView::darkestClockLineIsThroughTheHourOfTheAxis()
{
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    QFETCH(int, darkest);
    QFETCH(int, palest);
    PatientView* view = openView();
    QVERIFY(view);
    view->targetButton(Target::ClockDial)->click();
    QVERIFY(applyRefractions(*m_window, eye, lens));
    const QImage picture = view->pictureArea()->grab().toImage();
    QCOMPARE(picture.width(), picture.height());
    std::array<double, 6> darkness {};
    for (int hour = 1; hour <= 6; ++hour)
        darkness[std::size_t(hour - 1)] = darknessOfLine(picture, hour);
    QCOMPARE(std::size_t(std::ranges::max_element(darkness) - darkness.begin()),
        std::size_t(darkest - 1));
    QCOMPARE(std::size_t(std::ranges::min_element(darkness) - darkness.begin()),
        std::size_t(palest - 1));
}

void TestPatientView::pupilAndTargetAreChosenInTheView_data()
{
    // Keys pressed on the pupil's spin box, or text typed into it, and the pupil that comes of
    // it (millimetres): steps of 0.5 from 2 to 8.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("pupil");
    QTest::addColumn<Target>("target");
    QTest::newRow("a step up") << QList<int> { Qt::Key_Up } << "" << 4.5 << Target::LandoltChart;
    QTest::newRow("three steps down")
        << QList<int>(3, Qt::Key_Down) << "" << 2.5 << Target::ClockDial;
    QTest::newRow("down past the smallest")
        << QList<int>(10, Qt::Key_Down) << "" << 2.0 << Target::LandoltChart;
    QTest::newRow("up past the largest")
        << QList<int>(20, Qt::Key_Up) << "" << 8.0 << Target::ClockDial;
    QTest::newRow("page up") << QList<int> { Qt::Key_PageUp } << "" << 8.0 << Target::ClockDial;
    QTest::newRow("typed between steps") << QList<int>() << "3.3" << 3.5 << Target::LandoltChart;
    QTest::newRow("typed just under a step") << QList<int>() << "7.2" << 7.0 << Target::ClockDial;
}

void TestPatientView::pupilAndTargetAreChosenInTheView()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(double, pupil);
    QFETCH(Target, target);
    const Refraction eye { -1, -0.5, 180 };
    QVERIFY(applyRefractions(*m_window, eye, std::nullopt));
    PatientView* view = openView();
    QVERIFY(view);
    if (target != Target::LandoltChart)
        QTest::mouseClick(view->targetButton(target), Qt::LeftButton);
    QVERIFY(view->targetButton(target)->isChecked());
    QDoubleSpinBox* box = view->pupilBox();
    QCOMPARE(box->value(), 4.0);
    box->setFocus();
    for (int key : keys)
        QTest::keyClick(box, Qt::Key(key));
    if (!typed.isEmpty()) {
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Enter);
    }
    QCOMPARE(box->value(), pupil);
    QCOMPARE(view->settings().pupilMm, pupil);
    QCOMPARE(view->settings().target, target);
    PatientPicture expected(target, 512);
    QCOMPARE(view->picture(), expected.seenThrough(eye, pupil));
    QCOMPARE(
        view->estimateLabel()->text(), viewTexts::estimate(vision::estimateAcuity(eye, pupil)));
    QVERIFY(view->accessibleDescription().contains(viewTexts::targetName(target)));
}

void TestPatientView::theChartsRowValuesStaySharp()
{
    // The rows' values are the class's: however blurred the rings, each value is as drawn, and
    // the rings beside it are not.
    PatientPicture picture(Target::LandoltChart, 512);
    const QImage sharp = picture.sharp();
    const QImage blurred = picture.seenThrough({ -3, -1, 180 }, 6.0);
    const vision::LandoltChart chart = vision::layoutLandoltChart(512);
    int inkedLabelPixels = 0, changedRingPixels = 0;
    for (const vision::LandoltRow& row : chart.rows) {
        const vision::LandoltShape& first = row.rings.front();
        const int labelRight = int(first.centre.x - 2.5 * first.gap);
        for (int y = int(row.top); y < int(row.bottom); ++y) {
            for (int x = 0; x < labelRight; ++x)
                if (qGray(sharp.pixel(x, y)) < 64) {
                    ++inkedLabelPixels;
                    QVERIFY2(qGray(blurred.pixel(x, y)) <= qGray(sharp.pixel(x, y)),
                        qPrintable(QString("the %1 row's value is blurred at %2, %3")
                                       .arg(row.decimal)
                                       .arg(x)
                                       .arg(y)));
                }
            for (int x = labelRight; x < 512; ++x)
                changedRingPixels += sharp.pixel(x, y) != blurred.pixel(x, y) ? 1 : 0;
        }
    }
    QVERIFY(inkedLabelPixels > 100);
    QVERIFY(changedRingPixels > 1000);
}

void TestPatientView::estimateIsWordedAsAnEstimate_data()
{
    // MAR = √(1 + (0.644 p B)²) minutes of arc for pupil p (mm) and blur strength B (D), worked
    // out by hand for each row; decimal acuity 1 / MAR, logMAR log10 MAR.
    QTest::addColumn<Language>("language");
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::addColumn<double>("pupil");
    QTest::addColumn<QString>("label");
    const std::optional<Refraction> none;
    // B = 0: MAR 1.
    QTest::newRow("no error") << Language::Japanese << kNone << none << 4.0
                              << "推定視力 1.0（1.00、logMAR 0.00）";
    // B = 1, p B = 4: MAR = √(1 + 2.576²) = 2.763, 1 / MAR = 0.362: the 0.3 row is read, as the
    // practice patient reads it, not the 0.4 row that rounding would give.
    QTest::newRow("1 D through 4 mm") << Language::Japanese << Refraction { -1, 0, 180 } << none
                                      << 4.0 << "推定視力 0.3（0.36、logMAR 0.44）";
    // p B = 2: MAR = √(1 + 1.288²) = 1.631, 1 / MAR = 0.613.
    QTest::newRow("1 D through 2 mm") << Language::Japanese << Refraction { -1, 0, 180 } << none
                                      << 2.0 << "推定視力 0.6（0.61、logMAR 0.21）";
    // The residual -0.50 D: the same blur as 1 D through 2 mm.
    QTest::newRow("0.50 D left behind a lens") << Language::Japanese << Refraction { -2, -1, 180 }
                                               << std::optional(Refraction { -1.5, -1, 180 }) << 4.0
                                               << "推定視力 0.6（0.61、logMAR 0.21）";
    // p B = 40: MAR = 25.78, 1 / MAR = 0.0388: no row read.
    QTest::newRow("5 D through 8 mm, English")
        << Language::English << Refraction { -5, 0, 180 } << none << 8.0
        << "Estimated acuity below 0.1 (0.04, logMAR 1.41)";
    // M = -2.5, J0 = 0.5: B = 2.550, MAR = √(1 + 6.568²) = 6.643, 1 / MAR = 0.151: the 0.1 row.
    QTest::newRow("an astigmat, English") << Language::English << Refraction { -2, -1, 180 } << none
                                          << 4.0 << "Estimated acuity 0.1 (0.15, logMAR 0.82)";
}

void TestPatientView::estimateIsWordedAsAnEstimate()
{
    QFETCH(Language, language);
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    QFETCH(double, pupil);
    QFETCH(QString, label);
    m_window->setLanguage(language);
    QVERIFY(applyRefractions(*m_window, eye, lens));
    PatientView* view = openView();
    QVERIFY(view);
    view->pupilBox()->setValue(pupil);
    QCOMPARE(view->estimateLabel()->text(), label);
    QVERIFY(view->accessibleDescription().contains(label));
}

void TestPatientView::speaksTheMainWindowsLanguage_data()
{
    QTest::addColumn<bool>("openedInEnglish");
    QTest::newRow("opened in Japanese, then switched") << false;
    QTest::newRow("opened after switching") << true;
}

void TestPatientView::speaksTheMainWindowsLanguage()
{
    QFETCH(bool, openedInEnglish);
    QVERIFY(applyRefractions(*m_window, { -2, -1, 180 }, std::nullopt));
    QStringList japanese;
    if (!openedInEnglish) {
        PatientView* view = openView();
        QVERIFY(view);
        japanese = textsOf(*view, command().toggle());
    }
    m_window->setLanguage(Language::English);
    PatientView* view = openedInEnglish ? openView() : command().view();
    QVERIFY(view);
    const QStringList english = textsOf(*view, command().toggle());
    for (const QString& text : english)
        QVERIFY2(!languageProbe::hasJapanese(text), qPrintable(text));
    for (const char* expected : { "title: What the patient sees — from the patient's side "
                                  "(mirrored from the examiner's drawing)",
             "entry: What the patient sees", "label: Target", "option: Landolt-ring chart",
             "option: Astigmatic clock dial", "label: Pupil", "name: Pupil",
             "label: Estimated acuity 0.1 (0.15, logMAR 0.82)",
             "name: What the patient sees — from the patient's side (mirrored from the examiner's "
             "drawing)",
             "description: Landolt-ring chart as the patient sees it, mirrored from the "
             "examiner's drawing, through S-2.00D C-1.00D A180° and a 4.0 mm pupil. Estimated "
             "acuity 0.1 (0.15, logMAR 0.82)." })
        QVERIFY2(english.contains(expected), qPrintable(expected));
    QCOMPARE(view->saveAction()->text(), QString("Save what the patient sees…"));

    m_window->setLanguage(Language::Japanese);
    const QStringList back = textsOf(*view, command().toggle());
    for (const char* expected : { "title: 見え方 — 患者の側から（検者の図とは左右が逆）",
             "entry: 見え方", "label: 視標", "option: ランドルト環視力表", "option: 放射線乱視表",
             "label: 瞳孔径", "label: 推定視力 0.1（0.15、logMAR 0.82）",
             "description: 患者から見たランドルト環視力表（検者の図とは左右が逆）。屈折 "
             "Ｓ-2.00Ｄ Ｃ-1.00Ｄ Ａ180゜、瞳孔径 4.0 mm。推定視力 0.1（0.15、logMAR 0.82）。" })
        QVERIFY2(back.contains(expected), qPrintable(expected));
    if (!openedInEnglish)
        QCOMPARE(back, japanese);
}

void TestPatientView::textsGrowWithTheMainWindowsZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("zoomedFirst"); // the main window zoomed before the view opens
    // The screen with room for the window at that zoom and the view beside it.
    QTest::addColumn<QString>("screen");
    QTest::newRow("200 %, zoomed while open") << 200 << false << "full-hd";
    QTest::newRow("400 %, zoomed while open") << 400 << false << "uhd";
    QTest::newRow("150 %, opened zoomed") << 150 << true << "full-hd";
}

void TestPatientView::textsGrowWithTheMainWindowsZoom()
{
    QFETCH(int, zoom);
    QFETCH(bool, zoomedFirst);
    QFETCH(QString, screen);
    for (QScreen* where : QGuiApplication::screens())
        if (where->name() == screen && where != m_window->screen()) {
            m_window->hide();
            m_window->setScreen(where);
            m_window->move(where->geometry().topLeft() + QPoint(20, 20));
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    QCOMPARE(m_window->screen()->name(), screen);
    const int base = QFontInfo(fonts::windowDefault()).pixelSize();
    if (zoomedFirst)
        m_window->setZoom(zoom);
    PatientView* view = openView();
    QVERIFY(view);
    if (!zoomedFirst) {
        QCOMPARE(view->estimateLabel()->fontInfo().pixelSize(), base);
        m_window->setZoom(zoom);
    }
    QCOMPARE(m_window->zoomPercent(), zoom);
    const int zoomed = QFontInfo(fonts::windowDefault(zoom / 100.0)).pixelSize();
    QVERIFY(zoomed > base);
    for (QWidget* text :
        { static_cast<QWidget*>(view->estimateLabel()), static_cast<QWidget*>(view->pupilBox()),
            static_cast<QWidget*>(view->targetButton(Target::ClockDial)) }) {
        QCOMPARE(text->fontInfo().pixelSize(), zoomed);
        // Laid out for its text at that size: as high as it asks, or as its lines take at its
        // width where its text wraps.
        const auto needed = [text] {
            return text->hasHeightForWidth() ? text->heightForWidth(text->width())
                                             : text->sizeHint().height();
        };
        QTRY_VERIFY2(text->height() >= needed() && text->width() >= text->minimumSizeHint().width(),
            qPrintable(QString("%1: %2x%3, asks %4x%5, at least %6 wide; the view %7x%8")
                           .arg(text->metaObject()->className())
                           .arg(text->width())
                           .arg(text->height())
                           .arg(text->sizeHint().width())
                           .arg(text->sizeHint().height())
                           .arg(text->minimumSizeHint().width())
                           .arg(view->width())
                           .arg(view->height())));
    }
    m_window->resetZoom();
    QCOMPARE(view->estimateLabel()->fontInfo().pixelSize(), base);
}

void TestPatientView::screenReadersAreToldWhatItShows()
{
    PatientView* view = openView();
    QVERIFY(view);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(
        window->text(QAccessible::Name), QString("見え方 — 患者の側から（検者の図とは左右が逆）"));
    QCOMPARE(window->text(QAccessible::Description),
        QString("患者から見たランドルト環視力表（検者の図とは左右が逆）。屈折 Ｓ0.00Ｄ Ｃ0.00Ｄ "
                "Ａ180゜、瞳孔径 4.0 mm。推定視力 1.0（1.00、logMAR 0.00）。"));
    // The picture itself, by its name, tells the same.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(view->pictureArea());
    QCOMPARE(picture->text(QAccessible::Name), QString("患者から見た視標"));

    QVERIFY(applyRefractions(*m_window, { -1, 0, 180 }, std::nullopt));
    view->targetButton(Target::ClockDial)->click();
    view->pupilBox()->setValue(2);
    const QString now = "患者から見た放射線乱視表（検者の図とは左右が逆）。屈折 Ｓ-1.00Ｄ "
                        "Ｃ0.00Ｄ Ａ180゜、瞳孔径 2.0 mm。推定視力 0.6（0.61、logMAR 0.21）。";
    QCOMPARE(window->text(QAccessible::Description), now);
    QCOMPARE(picture->text(QAccessible::Description), now);
}

void TestPatientView::endAndClosingTheMainWindowTakeTheView_data()
{
    QTest::addColumn<bool>("fromTheFrame");
    QTest::newRow("END") << false;
    QTest::newRow("closing the main window") << true;
}

void TestPatientView::endAndClosingTheMainWindowTakeTheView()
{
    QFETCH(bool, fromTheFrame);
    PatientView* view = openView();
    QVERIFY(view);
    QTimer::singleShot(0, m_window.get(), [this, fromTheFrame] {
        if (fromTheFrame)
            m_window->close();
        else
            ui::click(m_window->widget(layout::button("Command1")));
    });
    QTimer giveUp; // gone with this test, so it cannot end a later event loop
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!view->isVisible());
    QVERIFY(!m_window->isVisible());
}

QString TestPatientView::saveThroughDialog(PatientView& view, const QString& name, bool replace)
{
    QString fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (!dialog) {
                fault = "the dialog is not a file dialog";
                return;
            }
            if (dialog->windowTitle() != QString("見え方を保存"))
                fault = "the dialog is called " + dialog->windowTitle();
            if (QFileInfo(dialog->directory().path()) != QFileInfo(m_pictures))
                fault = "the dialog opens in " + dialog->directory().path();
            if (dialog->nameFilters() != QStringList { "PNG 画像 (*.png)" })
                fault = "the dialog offers " + dialog->nameFilters().join(", ");
            auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
            QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(fileName, name);
            if (replace)
                whenAskedToReplace(name, &fault);
            ui::click(
                dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save));
        },
        &fault);
    QTest::keyClick(view.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    return fault;
}

void TestPatientView::ctrlSSavesThePictureAsPng_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a .png name") << "a.png"
                                 << "a.png";
    QTest::newRow("no suffix") << "b"
                               << "b.png";
    QTest::newRow("another figure's suffix") << "c.svg"
                                             << "c.svg.png";
}

void TestPatientView::ctrlSSavesThePictureAsPng()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QVERIFY(applyRefractions(*m_window, { -0.5, -1, 90 }, std::nullopt));
    PatientView* view = openView();
    QVERIFY(view);
    view->targetButton(Target::ClockDial)->click();
    view->resize(view->width() + 100, view->height() + 40);
    QTRY_COMPARE(view->pictureArea()->side(), 552);

    const QString fault = saveThroughDialog(*view, typed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(QDir(m_pictures).entryList(QDir::Files), QStringList { written });
    QImage saved(QDir(m_pictures).filePath(written), "PNG");
    QVERIFY(!saved.isNull());
    // The picture as shown, pixel for pixel, at the size the view shows it.
    QCOMPARE(saved.size(), QSize(552, 552));
    QCOMPARE(saved.convertToFormat(view->picture().format()), view->picture());
    QVERIFY(view->findChildren<QMessageBox*>().isEmpty());
}

void TestPatientView::aSaveThatFailsIsToldInTheView()
{
    // A name that leads to a named pipe: never written into.
    const QString pipe = QDir(m_pictures).filePath("pipe.png");
    QVERIFY(filePlaces::makeSpecial("pipe", pipe));
    PatientView* view = openView();
    QVERIFY(view);
    const QString fault = saveThroughDialog(*view, "pipe.png", true);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QMessageBox* message = view->findChild<QMessageBox*>();
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().startsWith("図を保存できませんでした（pipe.png）。"),
        qPrintable(message->text()));
    // The view goes on: a change of the main window still reaches it.
    QVERIFY(applyRefractions(*m_window, { -1, 0, 180 }, std::nullopt));
    QCOMPARE(view->estimateLabel()->text(), QString("推定視力 0.3（0.36、logMAR 0.44）"));
    QCOMPARE(QDir(m_pictures).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList { "pipe.png" });
}

QTEST_MAIN(TestPatientView)
#include "tst_patient_view.moc"
