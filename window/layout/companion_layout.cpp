#include "companion_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numeric>

namespace companions {

bool Box::contains(const Box& other) const
{
    return other.left >= left && other.top >= top && other.right() <= right()
        && other.bottom() <= bottom();
}

bool Box::overlaps(const Box& other) const
{
    return other.left < right() && left < other.right() && other.top < bottom()
        && top < other.bottom();
}

Box framed(const Box& client, const Frame& frame)
{
    return { client.left - frame.left, client.top - frame.top,
        client.width + frame.left + frame.right, client.height + frame.top + frame.bottom };
}

Box unframed(const Box& outer, const Frame& frame)
{
    return { outer.left + frame.left, outer.top + frame.top, outer.width - frame.left - frame.right,
        outer.height - frame.top - frame.bottom };
}

Size Shape::at(double shrink) const
{
    const auto between = [shrink](int large, int small) {
        return int(std::lround(large + shrink * (small - large)));
    };
    const int width = between(preferred.width, smallest.width);
    return { width, std::max(between(preferred.height, smallest.height), leastHeightAt(width)) };
}

int Shape::leastHeightAt(int width) const
{
    if (leastHeights.empty())
        return 0;
    // The last step at or below the width; narrower than the first, the first's.
    const auto above = std::upper_bound(leastHeights.begin(), leastHeights.end(), width,
        [](int w, const Size& step) { return w < step.width; });
    return (above == leastHeights.begin() ? above : std::prev(above))->height;
}

namespace {

    // The side each companion stands on, one choice of each.
    using Sides = std::vector<Side>;

    // Every choice of sides, those that take earlier choices first: by the sum of the choices'
    // ranks, then in the companions' order.
    std::vector<Sides> choicesOfSides(std::span<const Companion> all)
    {
        std::vector<std::vector<std::size_t>> ranks(1);
        for (const Companion& companion : all) {
            std::vector<std::vector<std::size_t>> longer;
            for (const std::vector<std::size_t>& start : ranks)
                for (std::size_t rank = 0; rank < companion.sides.size(); ++rank) {
                    longer.push_back(start);
                    longer.back().push_back(rank);
                }
            ranks = std::move(longer);
        }
        std::stable_sort(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) {
            return std::accumulate(a.begin(), a.end(), std::size_t(0))
                < std::accumulate(b.begin(), b.end(), std::size_t(0));
        });
        std::vector<Sides> choices;
        for (const std::vector<std::size_t>& rank : ranks) {
            Sides sides;
            for (std::size_t i = 0; i < rank.size(); ++i)
                sides.push_back(all[i].sides[rank[i]]);
            choices.push_back(std::move(sides));
        }
        return choices;
    }

    // The frames of the companions on one side, in their order.
    struct Group {
        std::vector<std::size_t> members;
        std::vector<Box> outer; // sizes only until placed
        int depth = 0; // across the main window's side: widest (left, right) or tallest (below)
    };

    // A companion whose rows wrap (one with least heights) stands in a row below the main
    // window as wide as the screen leaves it, up to its preferred width: narrower, it would only
    // grow taller where height is what the row lacks.
    Size widenedInRow(const Shape& shape, double shrink, Size size, int room)
    {
        if (shape.leastHeights.empty() || room <= size.width)
            return size;
        const int width = std::min(room, shape.preferred.width);
        const Shape unwrapped { shape.preferred, shape.smallest };
        return { width, std::max(unwrapped.at(shrink).height, shape.leastHeightAt(width)) };
    }

    Group groupOf(std::span<const Companion> all, const Sides& sides, Side side, double shrink,
        int availableWidth)
    {
        Group group;
        std::vector<Size> sizes;
        int rowWidth = 0, wrapping = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (sides[i] != side)
                continue;
            group.members.push_back(i);
            sizes.push_back(all[i].shapeAt(side).at(shrink));
            const bool wraps = !all[i].below.leastHeights.empty();
            wrapping += wraps ? 1 : 0;
            rowWidth += wraps ? 0 : sizes.back().width + all[i].frame.left + all[i].frame.right;
        }
        for (std::size_t k = 0; k < group.members.size(); ++k) {
            const Companion& companion = all[group.members[k]];
            Size size = sizes[k];
            if (side == Side::Below && wrapping > 0) {
                const int room = (availableWidth - rowWidth) / wrapping - companion.frame.left
                    - companion.frame.right;
                size = widenedInRow(companion.below, shrink, size, room);
            }
            const Box outer = framed({ 0, 0, size.width, size.height }, companion.frame);
            group.outer.push_back(outer);
            group.depth = std::max(group.depth, side == Side::Below ? outer.height : outer.width);
        }
        return group;
    }

    int clampInto(int value, int low, int high) { return std::max(low, std::min(value, high)); }

    // Stacks a column's frames down from top, kept within the available rows; or a row's frames
    // rightwards from left, within the available columns.
    void stack(Group& group, Side side, int x, int y, const Box& available)
    {
        int along = 0;
        for (const Box& outer : group.outer)
            along += side == Side::Below ? outer.width : outer.height;
        if (side == Side::Below)
            x = clampInto(x, available.left, available.right() - along);
        else
            y = clampInto(y, available.top, available.bottom() - along);
        for (Box& outer : group.outer) {
            outer.left = side == Side::Left ? x - outer.width : x;
            outer.top = y;
            if (side == Side::Below)
                x += outer.width;
            else
                y += outer.height;
        }
    }

    // The arrangement for one choice of sides at one size, if every frame fits and none
    // overlaps another.
    std::optional<Arrangement> arrange(const Box& available, const Box& main,
        const Frame& mainFrame, std::span<const Companion> all, const Sides& sides, double shrink,
        bool mayMoveMain)
    {
        Group left = groupOf(all, sides, Side::Left, shrink, available.width);
        Group right = groupOf(all, sides, Side::Right, shrink, available.width);
        Group below = groupOf(all, sides, Side::Below, shrink, available.width);
        Box outer = framed(main, mainFrame);
        if (mayMoveMain) {
            outer.left = clampInto(outer.left, available.left + left.depth,
                available.right() - right.depth - outer.width);
            outer.top = clampInto(
                outer.top, available.top, available.bottom() - below.depth - outer.height);
        }
        stack(left, Side::Left, outer.left, outer.top, available);
        stack(right, Side::Right, outer.right(), outer.top, available);
        stack(below, Side::Below, outer.left, outer.bottom(), available);

        std::vector<Box> frames { outer };
        Arrangement arrangement { unframed(outer, mainFrame), std::vector<Box>(all.size()), sides };
        for (const Group* group : { &left, &right, &below })
            for (std::size_t i = 0; i < group->members.size(); ++i) {
                frames.push_back(group->outer[i]);
                const std::size_t member = group->members[i];
                arrangement.companions[member] = unframed(group->outer[i], all[member].frame);
            }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (!available.contains(frames[i]))
                return std::nullopt;
            for (std::size_t j = i + 1; j < frames.size(); ++j)
                if (frames[i].overlaps(frames[j]))
                    return std::nullopt;
        }
        return arrangement;
    }

    // The least shrink at which arrange succeeds for one choice of sides. Smaller does not always
    // fit better, since a narrower panel wraps into more rows and grows taller: the first of
    // sixteen steps that fits, then halving between it and the step before.
    std::optional<Arrangement> leastShrunk(const Box& available, const Box& main,
        const Frame& mainFrame, std::span<const Companion> all, const Sides& sides)
    {
        constexpr int kSteps = 16;
        const auto tryAt = [&](double shrink) {
            return arrange(available, main, mainFrame, all, sides, shrink, true);
        };
        for (int step = 1; step <= kSteps; ++step) {
            std::optional<Arrangement> best = tryAt(double(step) / kSteps);
            if (!best)
                continue;
            double fits = double(step) / kSteps, fails = double(step - 1) / kSteps;
            for (int halving = 0; halving < 8; ++halving) {
                const double shrink = (fits + fails) / 2;
                if (std::optional<Arrangement> tried = tryAt(shrink)) {
                    best = std::move(tried);
                    fits = shrink;
                } else {
                    fails = shrink;
                }
            }
            return best;
        }
        return std::nullopt;
    }

} // namespace

std::optional<Arrangement> besideMain(
    const Box& available, const Box& main, const Frame& mainFrame, std::span<const Companion> all)
{
    const std::vector<Sides> choices = choicesOfSides(all);
    for (const bool mayMoveMain : { false, true })
        for (const Sides& sides : choices)
            if (std::optional<Arrangement> found
                = arrange(available, main, mainFrame, all, sides, 0.0, mayMoveMain))
                return found;
    for (const Sides& sides : choices)
        if (std::optional<Arrangement> found = leastShrunk(available, main, mainFrame, all, sides))
            return found;
    return std::nullopt;
}

namespace {

    // A column of companions in full screen: their boxes, its width.
    struct Column {
        std::vector<std::size_t> members;
        int smallest = 0;
        int preferred = 0;
        int width = 0;
    };

    // The heights of a column's companions: their preferred heights where the screen has room,
    // else shrunk alike towards their smallest.
    std::vector<int> heightsIn(const Column& column, std::span<const Companion> all, int screen)
    {
        const auto total = [&](double shrink) {
            int sum = 0;
            for (std::size_t member : column.members)
                sum += std::max(all[member].beside.at(shrink).height,
                    all[member].beside.leastHeightAt(column.width));
            return sum;
        };
        double shrink = 0.0;
        if (total(0.0) > screen) {
            double fits = 1.0, fails = 0.0;
            for (int step = 0; step < 12; ++step) {
                const double middle = (fits + fails) / 2;
                (total(middle) <= screen ? fits : fails) = middle;
            }
            shrink = fits;
        }
        std::vector<int> heights;
        for (std::size_t member : column.members)
            heights.push_back(std::max(all[member].beside.at(shrink).height,
                all[member].beside.leastHeightAt(column.width)));
        return heights;
    }

} // namespace

ScreenLayout fullScreen(const Box& screen, Size clientAt100, std::span<const Companion> all)
{
    Column left, right;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Column& column = !all[i].sides.empty() && all[i].sides.front() == Side::Left ? left : right;
        column.members.push_back(i);
        column.smallest = std::max(column.smallest, all[i].beside.smallest.width);
        column.preferred = std::max(column.preferred, all[i].beside.preferred.width);
    }
    left.width = left.smallest;
    right.width = right.smallest;

    ScreenLayout layout;
    const int room = std::max(1, screen.width - left.width - right.width);
    layout.scale
        = std::min(double(room) / clientAt100.width, double(screen.height) / clientAt100.height);
    const Size client { int(std::lround(clientAt100.width * layout.scale)),
        int(std::lround(clientAt100.height * layout.scale)) };
    // What the client area leaves goes to the columns, each up to its preferred width.
    int spare = room - client.width;
    for (Column* column : { &left, &right }) {
        const int more = std::min(spare, std::max(0, column->preferred - column->width));
        column->width += more;
        spare -= more;
    }
    const int middle = screen.width - left.width - right.width;
    layout.client = { screen.left + left.width + (middle - client.width) / 2,
        screen.top + (screen.height - client.height) / 2, client.width, client.height };

    layout.companions.resize(all.size());
    for (const auto& [column, x] :
        { std::pair { &left, screen.left }, std::pair { &right, screen.right() - right.width } }) {
        const std::vector<int> heights = heightsIn(*column, all, screen.height);
        int y = screen.top;
        for (std::size_t i = 0; i < column->members.size(); ++i) {
            layout.companions[column->members[i]] = { x, y, column->width, heights[i] };
            y += heights[i];
        }
    }
    return layout;
}

} // namespace companions
