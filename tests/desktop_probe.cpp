#include "desktop_probe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace desktopProbe {

namespace {

    xcb_connection_t* connection()
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            qFatal("the desktop probe needs the xcb platform");
        return x11->connection();
    }

    xcb_screen_t* screen() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data; }

    template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

    template <typename Reply> Owned<Reply> own(Reply* reply) { return { reply, &std::free }; }

    xcb_atom_t atom(const char* name)
    {
        const auto reply = own(xcb_intern_atom_reply(connection(),
            xcb_intern_atom(connection(), false, std::uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString atomName(xcb_atom_t atom)
    {
        const auto reply = own(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atom), nullptr));
        if (!reply)
            return {};
        return QString::fromLatin1(
            xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    }

    // A property of 32-bit items (atoms, windows, cardinals), empty where it is not set.
    std::vector<std::uint32_t> property(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        const auto reply = own(xcb_get_property_reply(connection(),
            xcb_get_property(connection(), false, window, atom(name), type, 0, 1024), nullptr));
        if (!reply || reply->format != 32)
            return {};
        const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return { items, items + xcb_get_property_value_length(reply.get()) / 4 };
    }

    QByteArray textProperty(xcb_window_t window, const char* name)
    {
        const auto reply = own(xcb_get_property_reply(connection(),
            xcb_get_property(
                connection(), false, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get()));
    }

    xcb_window_t idOf(const QWidget& window) { return xcb_window_t(window.winId()); }

    template <std::size_t N>
    void setCardinals(xcb_window_t window, const char* name, const std::uint32_t (&values)[N])
    {
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, atom(name),
            XCB_ATOM_CARDINAL, 32, N, values);
    }

} // namespace

QString windowManagerName()
{
    const std::vector<std::uint32_t> check
        = property(screen()->root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.empty())
        return {};
    return QString::fromUtf8(textProperty(check.front(), "_NET_WM_NAME"));
}

QStringList netWmState(const QWidget& window)
{
    QStringList names;
    for (std::uint32_t state : property(idOf(window), "_NET_WM_STATE", XCB_ATOM_ATOM))
        names << atomName(state);
    return names;
}

QMargins frameExtents(const QWidget& window)
{
    const std::vector<std::uint32_t> widths
        = property(idOf(window), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (widths.size() != 4)
        return {};
    return QMargins(int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3]));
}

QRect frameOnScreen(const QWidget& window)
{
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    const auto place = own(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, screen()->root, 0, 0), nullptr));
    const auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!place || !geometry)
        return {};
    const QRect client(place->dst_x, place->dst_y, geometry->width, geometry->height);
    return client.marginsAdded(frameExtents(window));
}

bool settle(const QWidget& window)
{
    const auto look = [&] {
        return std::make_tuple(frameOnScreen(window), frameExtents(window), netWmState(window),
            window.geometry(), window.windowState());
    };
    QElapsedTimer total;
    total.start();
    auto last = look();
    QElapsedTimer still;
    still.start();
    while (total.elapsed() < 10000) {
        QTest::qWait(50);
        const auto now = look();
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= 500) {
            return true;
        }
    }
    return false;
}

Panel::Panel(int height)
    : m_height(height)
    , m_window(xcb_generate_id(connection()))
{
    xcb_connection_t* c = connection();
    xcb_screen_t* s = screen();
    const std::uint32_t values[] = { kColour & 0xffffff };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, s->root, 0, 0, s->width_in_pixels,
        std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL,
        values);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_WINDOW_TYPE"),
        XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top, bottom; then where along each edge the reservation runs.
    const std::uint32_t top = std::uint32_t(height);
    const std::uint32_t right = s->width_in_pixels - 1u;
    setCardinals(m_window, "_NET_WM_STRUT", { 0u, 0u, top, 0u });
    setCardinals(
        m_window, "_NET_WM_STRUT_PARTIAL", { 0u, 0u, top, 0u, 0u, 0u, 0u, 0u, 0u, right, 0u, 0u });
    // At the top left, where the user put it, not where the window manager would place it.
    const std::uint32_t userPositionAndSize = 1 | 2;
    const std::uint32_t sizeHints[18] = { userPositionAndSize, 0, 0, s->width_in_pixels, top };
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
    xcb_map_window(c, m_window);
    xcb_flush(c);
}

Panel::~Panel()
{
    xcb_destroy_window(connection(), m_window);
    xcb_flush(connection());
}

} // namespace desktopProbe
