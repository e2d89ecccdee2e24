// Where the companion windows go beside the main window, and in full screen: checked by what must
// hold of any arrangement (every frame on the screen, none over another, sizes between smallest
// and preferred, the main window's size kept) over a grid of screens, zooms and companions, and by
// the order of the rule's choices in worked cases.
#include "companion_layout.h"

#include <QtTest>

#include <optional>
#include <vector>

using companions::Arrangement;
using companions::Box;
using companions::Companion;
using companions::Frame;
using companions::Side;
using companions::Size;

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Size)

namespace {

const Frame kFrame { 1, 24, 1, 1 }; // a title bar and thin borders
const Size kClient { 747, 525 }; // the client area at 100 %

// The patient's view: its picture of 512 px and its controls; at its smallest a picture of 192.
Companion view()
{
    const companions::Shape square { { 532, 600 }, { 212, 280 } };
    return { square, square, { Side::Right, Side::Left, Side::Below }, kFrame };
}

// The practice panel: its log in full, and its compact forms, a column beside and a row below.
Companion panel()
{
    return { { { 460, 560 }, { 250, 420 } }, { { 747, 300 }, { 600, 180 } },
        { Side::Left, Side::Right, Side::Below }, kFrame };
}

// The practice panel as it measures itself: narrower, its rows wrap and it needs more height,
// as a table of least heights by width; its smallest height no more than its preferred one.
Companion wrappingPanel()
{
    companions::Shape column { { 440, 560 }, { 190, 430 } };
    column.leastHeights = { { 190, 430 }, { 250, 380 }, { 320, 330 }, { 440, 300 } };
    companions::Shape row { { 1330, 150 }, { 523, 150 } };
    row.leastHeights = { { 523, 470 }, { 600, 260 }, { 760, 200 }, { 900, 160 }, { 1100, 130 } };
    return { column, row, { Side::Left, Side::Right, Side::Below }, kFrame };
}

Companion companionFor(QChar c) { return c == 'v' ? view() : c == 'p' ? panel() : wrappingPanel(); }

Box centred(const Box& available, Size client)
{
    return { available.left + (available.width - client.width) / 2,
        available.top + (available.height - client.height) / 2, client.width, client.height };
}

Size zoomed(int percent)
{
    return { kClient.width * percent / 100, kClient.height * percent / 100 };
}

QString boxText(const Box& box)
{
    return QString("%1,%2 %3x%4").arg(box.left).arg(box.top).arg(box.width).arg(box.height);
}

// What any arrangement must be; empty when it is.
QString faultOf(const Arrangement& found, const Box& available, const Box& main,
    const std::vector<Companion>& all)
{
    if (found.main.width != main.width || found.main.height != main.height)
        return "the main window changed its size to " + boxText(found.main);
    if (found.companions.size() != all.size())
        return "not one box for each companion";
    std::vector<Box> frames { companions::framed(found.main, kFrame) };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Box& box = found.companions[i];
        const auto between = [&box](const companions::Shape& shape) {
            const int least = shape.leastHeightAt(box.width);
            return box.width <= shape.preferred.width
                && box.height <= std::max(shape.preferred.height, least)
                && box.width >= shape.smallest.width && box.height >= shape.smallest.height
                && box.height >= least;
        };
        if (!between(all[i].beside) && !between(all[i].below))
            return QString("companion %1 is %2, not between its sizes").arg(i).arg(boxText(box));
        frames.push_back(companions::framed(box, all[i].frame));
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!available.contains(frames[i]))
            return "the frame " + boxText(frames[i]) + " is not on the screen";
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            if (frames[i].overlaps(frames[j]))
                return "the frames " + boxText(frames[i]) + " and " + boxText(frames[j])
                    + " overlap";
    }
    return {};
}

} // namespace

class TestCompanionLayout : public QObject {
    Q_OBJECT

private slots:
    void everyArrangementKeepsToTheScreen_data();
    void everyArrangementKeepsToTheScreen();
    void firstChoicesFirst();
    void theMainWindowMovesBeforeACompanionShrinks();
    void aCompanionShrinksOnlyAsFarAsItMust();
    void aWrappingPanelStandsWideInARow();
    void aShapesLeastHeightFollowsItsWidth_data();
    void aShapesLeastHeightFollowsItsWidth();
    void nothingWhereEvenTheSmallestDoNotFit();
    void fullScreenLeavesTheCompanionsTheirRoom_data();
    void fullScreenLeavesTheCompanionsTheirRoom();
};

void TestCompanionLayout::everyArrangementKeepsToTheScreen_data()
{
    QTest::addColumn<Box>("available");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("where"); // the main window: centred, or against an edge
    // v: the view, p: the panel, w: the panel whose rows wrap, in the order opened
    QTest::addColumn<QString>("which");

    for (const Size screen : { Size { 1024, 768 }, Size { 1280, 1024 }, Size { 1366, 768 },
             Size { 1920, 1080 }, Size { 3840, 2160 } })
        for (const int zoom : { 100, 125, 150, 200, 250, 300, 400 }) {
            if (zoomed(zoom).width + 2 > screen.width || zoomed(zoom).height + 25 > screen.height)
                continue;
            for (const char* where : { "centre", "left", "right", "bottom" })
                for (const char* which : { "v", "p", "vp", "pv", "w", "vw", "wv" })
                    QTest::addRow(
                        "%dx%d at %d %%, %s, %s", screen.width, screen.height, zoom, where, which)
                        << Box { 0, 0, screen.width, screen.height } << zoom << QString(where)
                        << QString(which);
        }
}

void TestCompanionLayout::everyArrangementKeepsToTheScreen()
{
    QFETCH(Box, available);
    QFETCH(int, zoom);
    QFETCH(QString, where);
    QFETCH(QString, which);

    const Box inner = companions::unframed(available, kFrame);
    Box main = centred(inner, zoomed(zoom));
    if (where == "left")
        main.left = inner.left;
    else if (where == "right")
        main.left = inner.right() - main.width;
    else if (where == "bottom")
        main.top = inner.bottom() - main.height;
    std::vector<Companion> all;
    for (const QChar c : which)
        all.push_back(companionFor(c));

    const std::optional<Arrangement> found = companions::besideMain(available, main, kFrame, all);
    if (!found) {
        // Only where even a companion at its smallest has room neither beside nor below the
        // main window; at 100 % on the smallest screen a class uses, every one has.
        QVERIFY(zoom > 100 || available.width < 1024 || available.height < 768);
        if (all.size() == 1) {
            const Box outer = companions::framed(main, kFrame);
            const Size beside = all[0].beside.smallest, below = all[0].below.smallest;
            QVERIFY2(available.width - outer.width < beside.width + kFrame.left + kFrame.right
                    && available.height - outer.height < below.height + kFrame.top + kFrame.bottom,
                "a companion had room, and was given none");
        }
        return;
    }
    const QString fault = faultOf(*found, available, main, all);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestCompanionLayout::firstChoicesFirst()
{
    // Room on either side of a centred window: each takes its first choice, the main window
    // stays where it is and both are at their preferred sizes.
    const Box available { 0, 0, 1920, 1080 };
    const Box main = centred(available, kClient);
    const std::vector<Companion> both { view(), panel() };
    const std::optional<Arrangement> found = companions::besideMain(available, main, kFrame, both);
    QVERIFY(found);
    QCOMPARE(found->main, main);
    const Box outer = companions::framed(main, kFrame);
    QCOMPARE(companions::framed(found->companions[0], kFrame).left, outer.right());
    QCOMPARE(companions::framed(found->companions[1], kFrame).right(), outer.left);
    QCOMPARE(found->companions[0].width, view().beside.preferred.width);
    QCOMPARE(found->companions[1].width, panel().beside.preferred.width);
    // Both at the main window's top.
    QCOMPARE(companions::framed(found->companions[0], kFrame).top, outer.top);
}

void TestCompanionLayout::theMainWindowMovesBeforeACompanionShrinks()
{
    // 1366 x 768 at 100 %: a centred window leaves 308 px on each side; against the left edge,
    // 617 px on its right, where the view stands at its full size.
    const Box available { 0, 0, 1366, 768 };
    const Box main = centred(companions::unframed(available, kFrame), kClient);
    const std::vector<Companion> one { view() };
    const std::optional<Arrangement> found = companions::besideMain(available, main, kFrame, one);
    QVERIFY(found);
    QCOMPARE(found->companions[0].width, view().beside.preferred.width);
    QCOMPARE(found->main.top, main.top);
    // Moved only as far as makes room.
    QCOMPARE(companions::framed(found->companions[0], kFrame).right(), available.right());
}

void TestCompanionLayout::aCompanionShrinksOnlyAsFarAsItMust()
{
    // 1366 x 768 at 125 %: 934 px of window leave 430 px, less than the view asks for.
    const Box available { 0, 0, 1366, 768 };
    const Box main = centred(companions::unframed(available, kFrame), zoomed(125));
    const std::vector<Companion> one { view() };
    const std::optional<Arrangement> found = companions::besideMain(available, main, kFrame, one);
    QVERIFY(found);
    const Box& box = found->companions[0];
    QVERIFY(box.width < view().beside.preferred.width && box.width >= view().beside.smallest.width);
    // Square picture: both sides gave up the same.
    QCOMPARE(
        view().beside.preferred.width - box.width, view().beside.preferred.height - box.height);
    // As large as fits: 4 px more would not.
    const Box outer = companions::framed(box, kFrame);
    QVERIFY(available.width - companions::framed(found->main, kFrame).width - outer.width < 4);
}

void TestCompanionLayout::aWrappingPanelStandsWideInARow()
{
    // 1024 x 768 at 100 %: the view, its controls as they wrap in a narrow column, fits beside
    // the window only near its smallest and leaves no room above or below it for the panel; the
    // panel below, as narrow as an even shrink would make it, would wrap into rows taller than
    // the 193 px left under the window. It stands as wide as the screen instead, and low enough.
    const Box available { 0, 0, 1024, 768 };
    const Box main = centred(companions::unframed(available, kFrame), kClient);
    Companion tallView = view();
    tallView.beside.smallest.height = tallView.below.smallest.height = 312;
    const std::vector<Companion> both { tallView, wrappingPanel() };
    const std::optional<Arrangement> found = companions::besideMain(available, main, kFrame, both);
    QVERIFY(found);
    QCOMPARE(found->sides[1], Side::Below);
    const Box& box = found->companions[1];
    QVERIFY2(box.width > 900, qPrintable(boxText(box)));
    QVERIFY(box.height >= wrappingPanel().below.leastHeightAt(box.width));
    QVERIFY(faultOf(*found, available, main, both).isEmpty());
}

void TestCompanionLayout::aShapesLeastHeightFollowsItsWidth_data()
{
    QTest::addColumn<double>("shrink");
    QTest::addColumn<Size>("expected");
    // Row: 1330 x 150 to 523 x 150, least heights from 470 at 523 px down to 130 at 1100 px.
    QTest::newRow("preferred") << 0.0 << Size { 1330, 150 };
    QTest::newRow("between steps") << 0.25 << Size { 1128, 150 };
    QTest::newRow("on a step") << 0.5 << Size { 927, 160 };
    QTest::newRow("narrower") << 0.75 << Size { 725, 260 };
    QTest::newRow("smallest") << 1.0 << Size { 523, 470 };
}

void TestCompanionLayout::aShapesLeastHeightFollowsItsWidth()
{
    QFETCH(double, shrink);
    QFETCH(Size, expected);
    const Size size = wrappingPanel().below.at(shrink);
    QCOMPARE(size.width, expected.width);
    QCOMPARE(size.height, expected.height);
    // Narrower than its first step, the first step's height.
    QCOMPARE(wrappingPanel().below.leastHeightAt(100), 470);
}

void TestCompanionLayout::nothingWhereEvenTheSmallestDoNotFit()
{
    const Box available { 0, 0, 1366, 768 };
    const Box main = centred(companions::unframed(available, kFrame), zoomed(150));
    const std::vector<Companion> both { view(), panel() };
    QVERIFY(!companions::besideMain(available, main, kFrame, both));
}

void TestCompanionLayout::fullScreenLeavesTheCompanionsTheirRoom_data()
{
    QTest::addColumn<Size>("screen");
    QTest::addColumn<QString>("which");
    for (const Size screen : { Size { 1024, 768 }, Size { 1366, 768 }, Size { 1920, 1080 } })
        for (const char* which : { "v", "p", "vp", "vw" })
            QTest::addRow("%dx%d, %s", screen.width, screen.height, which)
                << screen << QString(which);
}

void TestCompanionLayout::fullScreenLeavesTheCompanionsTheirRoom()
{
    QFETCH(Size, screen);
    QFETCH(QString, which);
    std::vector<Companion> all;
    for (const QChar c : which)
        all.push_back(companionFor(c));
    const Box whole { 0, 0, screen.width, screen.height };
    const companions::ScreenLayout layout = companions::fullScreen(whole, kClient, all);

    QVERIFY(whole.contains(layout.client));
    QCOMPARE(layout.client.width, qRound(kClient.width * layout.scale));
    int columns = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Box& box = layout.companions[i];
        QVERIFY2(whole.contains(box), qPrintable(boxText(box)));
        QVERIFY2(!box.overlaps(layout.client), qPrintable(boxText(box)));
        QVERIFY(box.width >= all[i].beside.smallest.width
            && box.width <= all[i].beside.preferred.width);
        QVERIFY(box.height >= all[i].beside.smallest.height);
        QVERIFY(box.height >= all[i].beside.leastHeightAt(box.width));
        for (std::size_t j = i + 1; j < all.size(); ++j)
            QVERIFY(!box.overlaps(layout.companions[j]));
        columns += all[i].beside.smallest.width;
    }
    // The largest scale: the height is what limits it, or the companions' smallest widths.
    const double byHeight = double(screen.height) / kClient.height;
    const double byWidth = double(screen.width - columns) / kClient.width;
    QCOMPARE(layout.scale, std::min(byHeight, byWidth));
}

QTEST_MAIN(TestCompanionLayout)
#include "tst_companion_layout.moc"
