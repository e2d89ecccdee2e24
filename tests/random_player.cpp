/*
 * Drives a real MainWindow with randomly chosen user actions and mirrors each one in its own
 * UserRecord, so that brokenPromise can compare the window with what those actions should have
 * left. play draws one roll out of 49 and hands it to a single action method. Each action method
 * works the real widgets by clicks, key events, thumb drags, or menu actions and shortcuts through
 * byShortcut, and then notes the same step in m_record. m_random, seeded in the constructor, makes
 * every choice. brokenPromise checks zoom and full screen first, then the record probe, then the
 * paired options, and returns the first fault it finds.
 */
#include "random_player.h"

#include "classic_cases.h"
#include "commands.h"
#include "companion_windows.h"
#include "main_window.h"
#include "practice_room.h"
#include "record_probe.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "zoom.h"
#include "zoom_probe.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

// Built once, when the program starts: the names of every scroll bar, option button and text field
// in the layout. pick narrows them to the visible ones at each call.
const QStringList kBars = probe::namesOfKind(layout::Kind::ScrollBar);
const QStringList kOptions = probe::namesOfKind(layout::Kind::OptionButton);
const QStringList kFields = probe::namesOfKind(layout::Kind::TextField);

using Move = UserRecord::Move;

// The bars' keys follow the bar's direction: Left and Up lower the value.
struct KeyMove {
    Qt::Key key;
    Move move;
};
// The keys pressKey may press, each with the move it notes in the record. Up and Down act as Left
// and Right do, and Home and End jump to the ends.
constexpr KeyMove kKeys[]
    = { { Qt::Key_Left, Move::SmallLeft }, { Qt::Key_Right, Move::SmallRight },
          { Qt::Key_Up, Move::SmallLeft }, { Qt::Key_Down, Move::SmallRight },
          { Qt::Key_PageUp, Move::LargeLeft }, { Qt::Key_PageDown, Move::LargeRight },
          { Qt::Key_Home, Move::ToLeftEnd }, { Qt::Key_End, Move::ToRightEnd } };
// The keys holdKey may hold down. These are only the Left, Right, PageUp and PageDown entries.
constexpr KeyMove kHeldKeys[]
    = { { Qt::Key_Left, Move::SmallLeft }, { Qt::Key_Right, Move::SmallRight },
          { Qt::Key_PageUp, Move::LargeLeft }, { Qt::Key_PageDown, Move::LargeRight } };

// The largest zoom step whose window, frame included, fits the screen the window is on.
int largestZoomOn(const MainWindow& window)
{
    // availableGeometry leaves out the parts of the screen that the window system reserves, such
    // as task bars.
    const QSize available = window.screen()->availableGeometry().size();
    // The frame's extra size is the decorated window's size minus the client's. For example,
    // 820x660 against 800x620 adds 20x40 to every step.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // Starts from the first step, so a screen too small for any step still yields one. After that,
    // the last step in kSteps whose framed window fits is the one kept.
    int largest = zoom::kSteps.front();
    for (int step : zoom::kSteps) {
        const QSize size = zoomProbe::expectedClientSize(step / 100.0) + frame;
        if (size.width() <= available.width() && size.height() <= available.height())
            largest = step;
    }
    return largest;
}

} // namespace

RandomPlayer::RandomPlayer(MainWindow& window, quint32 seed, Languages languages)
    : m_window(window)
    , m_random(seed)
    , m_languages(languages)
{
    // The record gets the limit of the screen the window stands on when it is built.
    m_record.setLargestZoom(largestZoomOn(window));
}

// Casts each named control to T with static_cast, so every name passed must belong to a widget of
// that type. Returns null when none is visible, else one chosen uniformly, since bounded(n) gives
// 0 to n-1.
template <typename T> T* RandomPlayer::pick(const QStringList& names)
{
    QList<T*> reachable;
    for (const QString& name : names)
        if (QWidget* control = m_window.control(probe::elementNamed(name)); control->isVisible())
            reachable << static_cast<T*>(control);
    return reachable.isEmpty() ? nullptr : reachable[m_random.bounded(int(reachable.size()))];
}

QString RandomPlayer::play()
{
    auto* bar = pick<QScrollBar>(kBars);
    // Drawn on every call, before the roll, even when the chosen action needs no side.
    const bool left = m_random.bounded(2);
    // Out of 49: a held key 1, arrows 7, troughs 6, keys 6, drags 5, typing 5, options 6,
    // buttons 4, zoom 2, full screen 1, the any-axis mode 2, a classic case 1, the language 1,
    // a practice round started or ended 2. During a round the eye panel's controls are hidden,
    // so only the lens panel's are reached.
    const int roll = m_random.bounded(49);
    // Rolls 47 and 48 start or end a practice round. Rolls 0 to 24 need a bar, and 25 and above do
    // not.
    if (roll >= 47)
        return practise();
    // A round with the lens taken off leaves no scroll bar in reach.
    if (!bar && roll < 25)
        return "no scroll bar to move";
    if (roll < 1)
        return holdKey(bar);
    // Rolls 1 to 7 click an arrow and 8 to 13 click a trough, which gives the comment's 7 and 6.
    if (roll < 14)
        return stepBar(bar, roll >= 8, left);
    if (roll < 20)
        return pressKey(bar);
    if (roll < 25)
        return drag(bar);
    if (roll < 30)
        return type();
    if (roll < 36)
        return clickOption();
    if (roll < 40)
        return pressButton();
    if (roll < 42)
        return zoom();
    if (roll < 43)
        return toggleFullScreen();
    if (roll < 45)
        return switchAnyAxis();
    // With Languages::Kept, roll 45 falls through to chooseCase, so the cases then get 2 chances
    // in 49 instead of 1.
    if (roll < 46 && m_languages == Languages::Switched)
        return switchLanguage();
    return chooseCase();
}

QString RandomPlayer::switchLanguage()
{
    // byShortcut reports whether the key or the menu action was used, and the returned text names
    // which.
    const bool key = byShortcut(probe::commandsOf(m_window).switchLanguage(), Qt::CTRL | Qt::Key_L);
    m_record.switchLanguage();
    return key ? "Ctrl+L" : "English / 日本語 from the menu";
}

QString RandomPlayer::switchAnyAxis()
{
    const bool key
        = byShortcut(probe::commandsOf(m_window).anyAxis(), Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    // A round keeps the mode its axes chose: the command does nothing then.
    if (!m_record.eyeHidden())
        m_record.toggleAnyAxis();
    return key ? "Ctrl+Shift+A" : "the any-axis mode from the menu";
}

QString RandomPlayer::endRound()
{
    if (!m_record.eyeHidden())
        return "no round to end";
    // The done action ends the room's round before the record ends its own.
    probe::commandsOf(m_window).practice()->doneAction()->trigger();
    m_record.endRound();
    return "practice: done";
}

QString RandomPlayer::practise()
{
    // While a round runs, a coin chooses done or give up, and both end the record's round.
    // Otherwise a round is started.
    PracticeRoom& room = *probe::commandsOf(m_window).practice();
    if (m_record.eyeHidden()) {
        if (m_random.bounded(2))
            return endRound();
        room.giveUpAction()->trigger();
        m_record.endRound();
        return "practice: give up";
    }
    QString what = "practice: start";
    // A fresh sequence is drawn for the first round and then once in four times. Otherwise
    // m_patients carries on, so the next hidden eye follows from the earlier seed.
    if (!m_patients || m_random.bounded(4) == 0) {
        // A new sequence, as `--practice SEED` begins one (with --any-axis at any axis).
        practice::PracticeOptions options;
        m_anyAxisRounds = m_random.bounded(2);
        options.axes
            = m_anyAxisRounds ? practice::AxisChoice::Any : practice::AxisChoice::NinetyOrOneEighty;
        // The room and m_patients get the same seed and options, so m_patients->next() yields the
        // eye the room hides.
        const quint64 seed = m_random.generate64();
        room.setOptions(options);
        room.setSeed(seed);
        m_patients.emplace(seed, options);
        // The seed is printed as 16 hex digits padded with zeros. For example, seed 255 reads
        // 00000000000000ff.
        what += QString(" of seed %1 at %2")
                    .arg(seed, 16, 16, QChar('0'))
                    .arg(m_anyAxisRounds ? "any axis" : "90/180");
    }
    const bool key = byShortcut(room.startRound(), Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    // next() advances the generator once per round started, just as each round start does in the
    // room.
    m_record.startRound(m_patients->next(), m_anyAxisRounds);
    return what + (key ? " by Ctrl+Shift+R" : " from the menu");
}

bool RandomPlayer::byShortcut(QAction* action, QKeyCombination key)
{
    // Shortcuts reach their action only while the window has the keyboard. When the coin says key
    // but the window is inactive, the menu action is triggered instead.
    if (m_random.bounded(2) && m_window.isActiveWindow()) {
        QTest::keyClick(m_window.windowHandle(), key.key(), key.keyboardModifiers());
        return true;
    }
    action->trigger();
    return false;
}

QString RandomPlayer::zoom()
{
    struct Command {
        QAction* action;
        QKeyCombination key;
        void (UserRecord::*note)();
        const char* name;
    };
    const Commands* c = &probe::commandsOf(m_window);
    const Command commands[] = {
        { c->zoomIn(), Qt::CTRL | Qt::Key_Equal, &UserRecord::zoomIn, "zoom in" },
        { c->zoomOut(), Qt::CTRL | Qt::Key_Minus, &UserRecord::zoomOut, "zoom out" },
        { c->actualSize(), Qt::CTRL | Qt::Key_0, &UserRecord::resetZoom, "actual size" },
    };
    // In, out and back to 100 % as 3 : 2 : 1, so that runs of zooming in reach the screen's
    // limit.
    constexpr int kWeights[] = { 0, 0, 0, 1, 1, 2 };
    // Six equally likely entries pointing at indices 0,0,0,1,1,2 give zoom in 3/6, zoom out 2/6
    // and actual size 1/6.
    const Command& command = commands[kWeights[m_random.bounded(int(std::size(kWeights)))]];
    const bool key = byShortcut(command.action, command.key);
    (m_record.*command.note)();
    return QString(command.name) + (key ? " by its key" : " from the menu");
}

QString RandomPlayer::toggleFullScreen()
{
    const QString how = switchFullScreen();
    // The window system changes the window's state and size in its own time; the user goes on
    // once it has.
    const bool settled = QTest::qWaitFor([this] {
        const QSize shown = m_record.fullScreen()
            ? m_window.screen()->geometry().size()
            : zoomProbe::expectedClientSize(m_record.zoomPercent() / 100.0);
        return m_window.size() == shown && m_window.windowHandle()->geometry().size() == shown
            && m_window.windowState().testFlag(Qt::WindowFullScreen) == m_record.fullScreen();
    });
    // When the wait times out, the action is still reported, with a note, rather than failed here.
    return settled ? how : how + ", the window never took its new size";
}

QString RandomPlayer::switchFullScreen()
{
    // Esc only leaves full screen; F11 and the menu's entry go in and out.
    if (m_random.bounded(3) == 0) {
        const bool key = byShortcut(
            probe::commandsOf(m_window).leaveFullScreen(), QKeyCombination(Qt::Key_Escape));
        m_record.leaveFullScreen();
        return key ? "Esc" : "leave full screen";
    }
    const bool key
        = byShortcut(probe::commandsOf(m_window).fullScreen(), QKeyCombination(Qt::Key_F11));
    m_record.toggleFullScreen();
    return key ? "F11" : "full screen from the menu";
}

QString RandomPlayer::chooseCase()
{
    // A round locks the cases' submenu: the user cannot reach an entry.
    if (m_record.eyeHidden())
        return "the cases are locked during a round";
    const QList<QAction*> entries = probe::commandsOf(m_window).cases()->actions();
    // The same index picks the case's data, so the submenu's entries must stand in the order of
    // classicCases().
    const int index = m_random.bounded(int(entries.size()));
    const ClassicCase& c = classicCases()[std::size_t(index)];
    entries[index]->trigger();
    m_record.applyCase(c.eye, c.lens);
    return "case " + entries[index]->text();
}

QString RandomPlayer::stepBar(QScrollBar* bar, bool trough, bool left)
{
    const ui::Side side = left ? ui::Side::Left : ui::Side::Right;
    // Where the thumb fills that side there is no trough to click; the arrow is.
    if (trough && !ui::clickTrough(bar, side))
        trough = false;
    // When the trough click fails, the arrow on the same side is clicked, and the move is noted as
    // small.
    if (!trough)
        ui::clickArrow(bar, side);
    m_record.move(bar->objectName(),
        trough ? (left ? Move::LargeLeft : Move::LargeRight)
               : (left ? Move::SmallLeft : Move::SmallRight));
    return bar->objectName() + (trough ? " trough " : " arrow ") + (left ? "left" : "right");
}

QString RandomPlayer::pressKey(QScrollBar* bar)
{
    const KeyMove& key = kKeys[m_random.bounded(int(std::size(kKeys)))];
    // Focus first, so that the key event reaches the bar's own key handling.
    bar->setFocus();
    QTest::keyClick(bar, key.key);
    m_record.move(bar->objectName(), key.move);
    return bar->objectName() + " key " + QKeySequence(key.key).toString();
}

QString RandomPlayer::drag(QScrollBar* bar)
{
    // A horizontal offset from -60 to 60 pixels, inclusive.
    const int dx = m_random.bounded(-60, 61);
    const int value = bar->value();
    // The bar's value, the drawn refraction and the eye's sphere are taken before the press. If
    // any of them differs while the thumb is still held, duringDrag says so.
    const optics::SimState before = m_window.state();
    const QPoint at = ui::pressAndDragThumb(bar, dx);
    // Cleared on each drag, so duringDrag speaks only of the latest one.
    duringDrag.clear();
    if (bar->value() != value || !(m_window.state().drawn == before.drawn)
        || m_window.state().eyeSphere != before.eyeSphere)
        duringDrag = "a change was handled while the thumb was held";
    ui::releaseThumb(bar, at);
    // Where a number of pixels puts the thumb is the bar's business; the user let go there.
    m_record.dropAt(bar->objectName(), bar->value());
    return QString("%1 drag %2").arg(bar->objectName()).arg(dx);
}

QString RandomPlayer::holdKey(QScrollBar* bar)
{
    const KeyMove& key = kHeldKeys[m_random.bounded(int(std::size(kHeldKeys)))];
    bar->setFocus();
    // The first press, then the keyboard's repeats until the key is let go.
    for (int i = 0; i < 1000; ++i) {
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, QString(), i > 0);
        QCoreApplication::sendEvent(bar, &press);
        m_record.move(bar->objectName(), key.move);
    }
    QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    return bar->objectName() + " held " + QKeySequence(key.key).toString() + " for 1000 repeats";
}

QString RandomPlayer::type()
{
    auto* field = pick<QLineEdit>(kFields);
    if (!field)
        return "nothing to type into";
    // Characters are drawn from this fixed set, mixing digits, signs, letters and non-ASCII
    // characters. Typing notes nothing in the record.
    static const QString keys = QStringLiteral("0123456789.-+ ＳＣＡＤ゜abc");
    QString text;
    // bounded(1, 7) gives a length of 1 to 6 characters.
    for (int n = m_random.bounded(1, 7); n > 0; --n)
        text += keys[m_random.bounded(int(keys.size()))];
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    // One time in three, a Backspace clears a character before typing.
    if (m_random.bounded(3) == 0)
        QTest::keyClick(field, Qt::Key_Backspace);
    // As a keyboard or input method delivers them, Japanese characters included.
    for (const QChar c : text) {
        // Key_unknown with the character as the event's text, so the field inserts the text as an
        // input method's commit would.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
    return field->objectName() + " typed " + text;
}

QString RandomPlayer::clickOption()
{
    auto* option = pick<QRadioButton>(kOptions);
    // In the any-axis mode the options give way to the axis bars.
    if (!option)
        return "no option to click";
    ui::click(option);
    m_record.choose(option->objectName());
    return option->objectName() + " click";
}

QString RandomPlayer::pressButton()
{
    // Command2 is noted as opening the lens panel, and Command3 as taking the lens off.
    auto* button = pick<QPushButton>({ "Command2", "Command3" });
    if (!button)
        return "nothing to press";
    ui::click(button);
    if (button->objectName() == "Command2")
        m_record.openLensPanel();
    else
        m_record.takeLensOff();
    return button->objectName() + " click";
}

namespace {

QString rectText(const QRect& rect)
{
    // Formats a rectangle as x,y WxH. For example, a rectangle at (10, 20) of size 300x200 reads
    // 10,20 300x200.
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The companions (the practice panel, the patient's view) standing inside the full-screen
// window.
std::vector<QWidget*> companionsInside(const MainWindow& window)
{
    std::vector<QWidget*> inside;
    // Keeps direct children that are CompanionShape widgets, are not windows of their own and are
    // visible.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<CompanionShape*>(child) && !child->isWindow() && child->isVisible())
            inside.push_back(child);
    return inside;
}

// Full screen with companions inside: the client area beside them, none over another, at the
// largest scale that leaves each column of them its narrowest width, laid out at that scale.
QString fullScreenBesideCompanionsMismatch(const MainWindow& window)
{
    const QRect client = window.clientArea();
    if (!window.rect().contains(client))
        return "the client area runs past the full-screen window";
    // Each companion joins the left or the right column by whether its centre lies left of the
    // client's centre. A column's width is the largest of its members' narrowest widths.
    int leftColumn = 0, rightColumn = 0;
    for (const QWidget* companion : companionsInside(window)) {
        if (companion->geometry().intersects(client))
            return QString("%1 at %2 stands over the client area at %3")
                .arg(companion->objectName(), rectText(companion->geometry()), rectText(client));
        const int narrowest = dynamic_cast<const CompanionShape*>(companion)
                                  ->shapeAt(companions::Side::Right)
                                  .smallest.width;
        int& column
            = companion->geometry().center().x() < client.center().x() ? leftColumn : rightColumn;
        column = std::max(column, narrowest);
    }
    const QSize base = zoomProbe::expectedClientSize(1.0);
    // For example, a 1920x1080 window with columns of 300 and 0 and a base of 800x600 gives
    // min(1620/800, 1080/600) = min(2.025, 1.8) = 1.8.
    const double largest
        = std::min(double(window.width() - leftColumn - rightColumn) / base.width(),
            double(window.height()) / base.height());
    // A tolerance of 1e-9 allows for rounding between the window's computation and this one.
    if (std::abs(window.scale() - largest) > 1e-9)
        return QString("beside the companions the client area is drawn at %1, not at the largest "
                       "that fits, %2")
            .arg(window.scale())
            .arg(largest);
    // The layout is then checked at the window's own scale, placed at the client area's top-left.
    return zoomProbe::layoutMismatch(window, window.scale(), client.topLeft());
}

} // namespace

QString RandomPlayer::zoomAgainstRecord() const
{
    // Checks the full-screen flag first, then the zoom percent, then the scale, then every
    // control's place, and returns the first that differs.
    if (m_window.isFullScreenMode() != m_record.fullScreen())
        return QString("the window is %1 full screen against the user's commands")
            .arg(m_record.fullScreen() ? "not in" : "in");
    if (m_window.zoomPercent() != m_record.zoomPercent())
        return QString("the zoom is %1 %, the user's commands leave %2 %")
            .arg(m_window.zoomPercent())
            .arg(m_record.zoomPercent());
    // In a window, the scale is the recorded percent over 100 and the origin is 0,0.
    double scale = m_record.zoomPercent() / 100.0;
    QPoint origin;
    if (m_record.fullScreen() && !companionsInside(m_window).empty())
        return fullScreenBesideCompanionsMismatch(m_window);
    if (m_record.fullScreen()) {
        // The largest factor at which the client area fits the screen, in its middle.
        const QSize screen = m_window.screen()->geometry().size();
        const QSize base = zoomProbe::expectedClientSize(1.0);
        // For example, a 1920x1080 screen with a base of 800x600 gives scale min(2.4, 1.8) = 1.8.
        // The area is then 1440x1080, and the origin is (240, 0).
        scale = std::min(
            double(screen.width()) / base.width(), double(screen.height()) / base.height());
        const QSize area = zoomProbe::expectedClientSize(scale);
        origin = QPoint((screen.width() - area.width()) / 2, (screen.height() - area.height()) / 2);
    }
    // Compared exactly, because both sides come from the same arithmetic on the same sizes.
    if (m_window.scale() != scale)
        return QString("everything is drawn at %1, the user's commands give %2")
            .arg(m_window.scale())
            .arg(scale);
    return zoomProbe::layoutMismatch(m_window, scale, origin);
}

QString RandomPlayer::brokenPromise() const
{
    const MainWindow& window = m_window;
    // Checks run in order, and the first non-empty fault is returned. An empty result means every
    // check held.
    if (QString fault = zoomAgainstRecord(); !fault.isEmpty())
        return fault;
    if (QString fault = probe::nonFiniteCoordinate(window); !fault.isEmpty())
        return fault;
    if (QString fault = probe::recordMismatch(window, m_record); !fault.isEmpty())
        return fault;
    // In each pair, exactly one option must be checked. Both checked or both unchecked is a fault.
    for (const auto& [a, b] : { std::pair { layout::option("Option1"), layout::option("Option2") },
             std::pair { layout::option("Option3"), layout::option("Option4") } })
        if (window.widget(a)->isChecked() == window.widget(b)->isChecked())
            return QString("%1 and %2 are not one choice")
                .arg(layout::row(a).name, layout::row(b).name);
    return {};
}
