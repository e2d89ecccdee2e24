// How long the window takes to answer its controls: from a control's change to the changed
// part of the window painted, flushed and drawn by the X server.
//
//   bench_response [--view=PERCENT|fullscreen] [--mode=any-axis] [CHANGES [SEED]]
//                                       (10000 changes, seed 1 by default)
//
// The lens panel is opened first, so every control is on the screen. Then a seeded sequence of
// changes goes through the real controls: QScrollBar::setValue and triggerAction on HScroll1..4
// (with no cylinder as often as not on the cylinder bars, so the diagram is drawn both with and
// without astigmatism) and clicks on Option1..4. With --mode=any-axis the window is in the any-axis
// mode, where the axis bars HScroll5 and 6 stand in place of the options and take their changes.
// Each change is timed in three parts:
//   handler  the change itself: the slot chain up to the diagram's new geometry and the
//            requests to repaint;
//   paint    QCoreApplication::sendPostedEvents(): delivers the UpdateRequest that the repaint
//            requests posted to the window, which paints every dirty area of every widget into
//            the backing store and flushes those areas to the X window; nothing is left pending
//            (it is checked that each change was painted);
//   x sync   one round trip to the X server, so the server has drawn the flushed image.
// The event loop itself would deliver the same UpdateRequest the next time round; only the wait
// for it to come round is left out.
//
// With --view=patient the patient's view (見え方) is open beside the window, at its usual size,
// showing the Landolt chart: each change then repaints both windows, the view's picture blurred
// afresh, and it is checked that the view was painted for every change.
#include "canvas.h"
#include "commands.h"
#include "main_window.h"
#include "panel.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "picture_area.h"
#include "probe.h"
#include "stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

namespace {

// Counts what the window does with a change: update requests of the window, paint events, and
// the area of the client area's canvas that is painted.
class PaintCounter : public QObject {
public:
    int updateRequests = 0;
    int paints = 0;
    int viewPaints = 0; // of the patient's view's picture
    long long canvasPixels = 0;
    const QObject* canvas = nullptr;
    const QObject* viewPicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            ++updateRequests;
        } else if (event->type() == QEvent::Paint) {
            ++paints;
            viewPaints += watched == viewPicture;
            if (watched == canvas) {
                for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                    canvasPixels += static_cast<long long>(r.width()) * r.height();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The controls whose changes are timed: the scroll bars and the options of both panels that are
// on the screen, as the layout table lists them (chooseTimedControls).
std::vector<layout::ElementId>& timedControls()
{
    static std::vector<layout::ElementId> controls;
    return controls;
}

// The scroll bars and options the window shows, bars first: in the any-axis mode the axis bars
// take the options' place.
void chooseTimedControls(const MainWindow& window)
{
    std::vector<layout::ElementId>& out = timedControls();
    for (layout::Kind kind : { layout::Kind::ScrollBar, layout::Kind::OptionButton })
        for (std::size_t i = 0; i < layout::kElementCount; ++i)
            if (layout::row(layout::idAt(i)).kind == kind
                && !window.control(layout::idAt(i))->isHidden())
                out.push_back(layout::idAt(i));
}

// A change of a scroll bar to another value, or the option of a pair that is not chosen.
class Changer {
public:
    Changer(MainWindow& window, unsigned seed)
        : m_window(window)
        , m_random(seed)
    {
    }

    // Picks a control and how to change it; returns the index of the control that will change.
    int prepare()
    {
        int index
            = std::uniform_int_distribution<int>(0, int(timedControls().size()) - 1)(m_random);
        m_bar = nullptr;
        m_option = nullptr;
        if (auto* option = qobject_cast<QRadioButton*>(control(index))) {
            if (option->isChecked())
                index = partnerOf(index);
            m_option = qobject_cast<QRadioButton*>(control(index));
            return index;
        }
        m_bar = qobject_cast<QScrollBar*>(control(index));
        const int value = m_bar->value();
        const int kind = std::uniform_int_distribution<int>(0, 9)(m_random);
        m_action = QAbstractSlider::SliderNoAction;
        if (kind < 2 && value != 20) {
            m_target = 20; // 0 D: no cylinder on HScroll2 and 4, plano on 1 and 3
        } else if (kind < 6) {
            do
                m_target = std::uniform_int_distribution<int>(m_bar->minimum(), m_bar->maximum())(
                    m_random);
            while (m_target == value);
        } else {
            static constexpr std::array actions { QAbstractSlider::SliderSingleStepAdd,
                QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderPageStepAdd,
                QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMinimum,
                QAbstractSlider::SliderToMaximum };
            const bool atMin = value == m_bar->minimum(), atMax = value == m_bar->maximum();
            do
                m_action = actions[std::uniform_int_distribution<std::size_t>(
                    0, actions.size() - 1)(m_random)];
            while ((atMin
                       && (m_action == QAbstractSlider::SliderSingleStepSub
                           || m_action == QAbstractSlider::SliderPageStepSub
                           || m_action == QAbstractSlider::SliderToMinimum))
                || (atMax
                    && (m_action == QAbstractSlider::SliderSingleStepAdd
                        || m_action == QAbstractSlider::SliderPageStepAdd
                        || m_action == QAbstractSlider::SliderToMaximum)));
        }
        m_before = value;
        return index;
    }

    void apply()
    {
        if (m_option)
            m_option->click();
        else if (m_action != QAbstractSlider::SliderNoAction)
            m_bar->triggerAction(m_action);
        else
            m_bar->setValue(m_target);
    }

    bool changed() const { return m_option ? m_option->isChecked() : m_bar->value() != m_before; }

private:
    QWidget* control(int index) const
    {
        return m_window.control(timedControls()[std::size_t(index)]);
    }

    // The other option of the pair in the same panel.
    int partnerOf(int index) const
    {
        for (std::size_t i = 0; i < timedControls().size(); ++i)
            if (int(i) != index && qobject_cast<QRadioButton*>(control(int(i)))
                && control(int(i))->parentWidget() == control(index)->parentWidget())
                return int(i);
        return index;
    }

    MainWindow& m_window;
    std::mt19937 m_random;
    QScrollBar* m_bar = nullptr;
    QRadioButton* m_option = nullptr;
    QAbstractSlider::SliderAction m_action = QAbstractSlider::SliderNoAction;
    int m_target = 0;
    int m_before = 0;
};

// The processor time this process has used, all its threads, milliseconds: what a change costs
// the program itself, whatever else keeps the machine's cores busy.
double processorMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the changes took, milliseconds, and what went amiss.
struct Timings {
    std::vector<double> total, handler, paint, sync;
    std::vector<double> processor; // the program's processor time per change, X server left out
    std::vector<std::vector<double>> byControl
        = std::vector<std::vector<double>>(timedControls().size());
    std::vector<double> canvasShare; // per cent of the client area's canvas painted
    int unchanged = 0; // changes that changed nothing
    int unpainted = 0; // changes that asked for no repaint
    int viewUnpainted = 0; // changes the open patient's view was not repainted for
};

// Shows the window with the lens panel open, so that every timed control is on the screen, with
// the counter watching the window and both canvases. False if a control is not on the screen.
bool prepare(MainWindow& window, PaintCounter& counter, bool anyAxis)
{
    window.setAnyAxisMode(anyAxis);
    chooseTimedControls(window);
    window.installEventFilter(&counter);
    window.canvas()->installEventFilter(&counter);
    counter.canvas = window.canvas();
    window.showCentred();
    while (counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bench::settle(300);

    // The lens panel's button appears with the first change of the eye; the panel with its click.
    window.widget(layout::scrollBar("HScroll1"))->setValue(12);
    window.widget(layout::button("Command2"))->click();
    bench::settle(300);
    for (layout::ElementId control : timedControls()) {
        if (!window.control(control)->isVisible()) {
            std::fprintf(
                stderr, "bench_response: %s is not on the screen\n", layout::row(control).name);
            return false;
        }
    }
    qobject_cast<Panel*>(window.control(layout::panel("Frame2")))
        ->canvas()
        ->installEventFilter(&counter);
    return true;
}

Timings measure(MainWindow& window, PaintCounter& counter, int changes, unsigned seed)
{
    Timings t;
    const double canvasArea = double(window.canvas()->width()) * window.canvas()->height();
    Changer changer(window, seed);
    for (int i = 0; i < changes; ++i) {
        const int index = changer.prepare();
        const int requests = counter.updateRequests;
        const int viewPaints = counter.viewPaints;
        counter.canvasPixels = 0;

        const double cpu0 = processorMs();
        const std::int64_t t0 = bench::monotonicNs();
        changer.apply();
        const std::int64_t t1 = bench::monotonicNs();
        QCoreApplication::sendPostedEvents();
        const std::int64_t t2 = bench::monotonicNs();
        bench::syncWithDisplay();
        const std::int64_t t3 = bench::monotonicNs();
        t.processor.push_back(processorMs() - cpu0);

        t.unchanged += !changer.changed();
        t.unpainted += counter.updateRequests == requests;
        t.viewUnpainted += counter.viewPicture && counter.viewPaints == viewPaints;
        t.handler.push_back((t1 - t0) / 1e6);
        t.paint.push_back((t2 - t1) / 1e6);
        t.sync.push_back((t3 - t2) / 1e6);
        t.total.push_back((t3 - t0) / 1e6);
        t.byControl[std::size_t(index)].push_back((t3 - t0) / 1e6);
        t.canvasShare.push_back(100.0 * double(counter.canvasPixels) / canvasArea);
        // What the X server sent meanwhile, outside the timing.
        QCoreApplication::processEvents();
    }
    return t;
}

void report(const Timings& t)
{
    bench::printRow("total", bench::summarise(t.total));
    bench::printRow("handler", bench::summarise(t.handler));
    bench::printRow("paint", bench::summarise(t.paint));
    bench::printRow("xsync", bench::summarise(t.sync));
    bench::printRow("cpu", bench::summarise(t.processor));
    for (std::size_t c = 0; c < timedControls().size(); ++c)
        bench::printRow(layout::row(timedControls()[c]).name, bench::summarise(t.byControl[c]));
    // Not a time: the share of the client area's canvas painted per change, per cent.
    bench::printRow("canvas_area_pct", bench::summarise(t.canvasShare));
}

} // namespace

// Opens the patient's view beside the window, with the counter watching it, and waits until it
// has been painted. False if it did not come up.
bool openPatientView(const Commands& commands, PaintCounter& counter)
{
    PatientViewCommand& command = *commands.patientView();
    command.open();
    PatientView* view = command.view();
    view->installEventFilter(&counter);
    view->pictureArea()->installEventFilter(&counter);
    counter.viewPicture = view->pictureArea();
    for (int i = 0; i < 500 && counter.viewPaints == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (counter.viewPaints == 0) {
        std::fprintf(stderr, "bench_response: the patient's view was never painted\n");
        return false;
    }
    return true;
}

// bench_response [--view=PERCENT|fullscreen|patient] [--mode=any-axis] [CHANGES [SEED]]: the
// window at a zoom, in full screen, or at 100 % with the patient's view open, with the lens panel
// open, in the default mode or the any-axis mode.
int main(int argc, char* argv[])
{
    const std::string view = bench::takeNamedOption(argc, argv, "view").value_or("100");
    const bool anyAxis = bench::takeNamedOption(argc, argv, "mode").value_or("") == "any-axis";
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::stoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? unsigned(std::stoul(argv[2])) : 1U;

    MainWindow window;
    const Commands commands(window);
    PaintCounter counter;
    if (!prepare(window, counter, anyAxis))
        return 1;
    if (view == "fullscreen")
        window.setFullScreenMode(true);
    else if (view == "patient") {
        if (!openPatientView(commands, counter))
            return 1;
    } else
        window.setZoom(std::stoi(view));
    bench::settle(300);
    const Timings t = measure(window, counter, changes, seed);
    const PatientView* patientView = commands.patientView()->view();
    std::printf("changes=%d seed=%u unchanged=%d unpainted=%d view_unpainted=%d qt=%s "
                "platform=%s view=%s mode=%s client=%dx%d picture=%d\n",
        changes, seed, t.unchanged, t.unpainted, t.viewUnpainted, qVersion(),
        qPrintable(QGuiApplication::platformName()), view.c_str(), anyAxis ? "any-axis" : "default",
        window.clientArea().width(), window.clientArea().height(),
        patientView ? patientView->pictureArea()->side() : 0);
    report(t);
    return t.unchanged || t.unpainted || t.viewUnpainted ? 1 : 0;
}
