// Zoom and full screen: the whole window grows in steps, or fills the screen, and is drawn sharp
// at every size.
#include "main_window.h"

#include "canvas.h"
#include "caption_band.h"
#include "companion_windows.h"
#include "control_style.h"
#include "controls.h"
#include "fonts.h"
#include "twips.h"
#include "zoom.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The client area at 100 %, logical pixels.
QSize clientSize()
{
    const layout::Box& area = layout::kClientArea;
    return twips::toPixelRect(area.left, area.top, area.width, area.height).size();
}

QSize sizeAt(double scale) { return MainWindow::clientSizeAt(scale); }

} // namespace

QSize MainWindow::clientSizeAt(double scale)
{
    const QSize base = clientSize();
    return { qRound(base.width() * scale), qRound(base.height() * scale) };
}

printing::Picture MainWindow::clientPicture()
{
    return { clientSizeAt(1.0),
        [this](QPainter& painter, double scale) { renderClientArea(painter, scale); } };
}

void MainWindow::renderClientArea(QPainter& painter, double scale)
{
    const QSize area = sizeAt(scale);
    const QSize windowSize = size();
    const double shownScale = m_scale;
    const QPoint shownOrigin = m_origin;
    // A window on the screen is laid out again only within its own size, and back before it
    // could be repainted; a window not shown (a figure from the command line) takes any size.
    const bool fits = !isVisible() || (area.width() <= width() && area.height() <= height());
    const double layoutScale = fits ? scale : shownScale;
    if (!isVisible() && windowSize != area)
        resize(area);
    layOut(layoutScale, QPoint());
    m_canvas->setGeometry(QRect(QPoint(), sizeAt(layoutScale)));
    painter.save();
    painter.scale(scale / layoutScale, scale / layoutScale);
    render(&painter, QPoint(), QRegion(QRect(QPoint(), sizeAt(layoutScale))),
        DrawWindowBackground | DrawChildren);
    painter.restore();
    if (!isVisible() && windowSize != area)
        resize(windowSize);
    layOut(shownScale, shownOrigin);
}

QRect MainWindow::clientArea() const { return QRect(m_origin, sizeAt(m_scale)); }

void MainWindow::layOut(double scale, QPoint origin)
{
    m_scale = scale;
    m_origin = origin;
    m_controlStyle->setScale(scale);
    setFont(fonts::windowDefault(scale));
    for (std::size_t i = 0; i < layout::kElementCount; ++i)
        if (QWidget* control = m_controls[i])
            zoomControl(control, layout::row(layout::idAt(i)), scale, origin);
    m_canvas->setScale(scale);
    // Outside full screen the drawing reaches to the window's edges, as it always has; in full
    // screen it ends with the client area.
    m_canvas->setGeometry(m_fullScreen ? clientArea() : rect());
    // The caption under the client area, above the drawing's margin.
    m_caption->setScale(scale);
    const QRect area = clientArea();
    m_caption->setGeometry(
        area.left(), area.bottom() + 1, area.width(), m_caption->heightFor(area.width()));
    m_caption->raise();
    update();
}

QSize MainWindow::frameSizeAt(int percent) const
{
    const QSize frame = frameGeometry().size() - geometry().size();
    return windowSizeAt(percent) + frame;
}

int MainWindow::captionHeightAt(double scale) const
{
    return m_caption->heightAt(scale, sizeAt(scale).width());
}

QSize MainWindow::blockAt100() const { return clientSize() + QSize(0, captionHeightAt(1.0)); }

void MainWindow::setCaption(const QString& heading, const QString& place, const QString& note)
{
    m_caption->setCaption(heading, place, note);
    if (m_fullScreen) {
        fitFullScreen();
        return;
    }
    layOut(m_scale, QPoint());
    resize(windowSizeAt(m_zoomPercent));
    if (isVisible()) {
        bringFrameOnScreen();
        m_companions->arrange();
    }
}

QSize MainWindow::windowSizeAt(int percent) const
{
    const double scale = percent / 100.0;
    return sizeAt(scale) + QSize(0, captionHeightAt(scale));
}

void MainWindow::setZoom(int percent)
{
    applyZoom(percent);
    m_companions->arrange();
}

void MainWindow::applyZoom(int percent)
{
    if (!zoom::isStep(percent))
        return;
    m_zoomPercent = percent;
    if (m_fullScreen)
        return; // takes effect when full screen is left
    layOut(percent / 100.0, QPoint());
    // Keep the window's middle where it was, inside the screen where it can be: its frame
    // too, or the title bar it is moved by could end above the screen.
    const QRect before = geometry();
    QRect after(QPoint(), windowSizeAt(percent));
    after.moveCenter(before.center());
    if (const QScreen* where = screen()) {
        const QRect frame = frameGeometry();
        const QMargins frameMargins(before.left() - frame.left(), before.top() - frame.top(),
            frame.right() - before.right(), frame.bottom() - before.bottom());
        const QRect available = where->availableGeometry().marginsRemoved(frameMargins);
        after.moveLeft(std::max(
            available.left(), std::min(after.left(), available.right() - after.width() + 1)));
        after.moveTop(std::max(
            available.top(), std::min(after.top(), available.bottom() - after.height() + 1)));
    }
    setGeometry(after);
}

void MainWindow::bringFrameOnScreen()
{
    const QScreen* where = screen();
    if (m_fullScreen || !where || where->availableGeometry().contains(frameGeometry()))
        return;
    setZoom(largestZoomThatFits(m_zoomPercent));
}

int MainWindow::largestZoomThatFits(int percent) const
{
    const QScreen* where = screen();
    if (!where)
        return percent;
    const QSize available = where->availableGeometry().size();
    int fitting = zoom::kSteps.front();
    for (int step : zoom::kSteps)
        if (step <= percent && frameSizeAt(step).width() <= available.width()
            && frameSizeAt(step).height() <= available.height())
            fitting = step;
    return fitting;
}

void MainWindow::zoomIn()
{
    if (m_fullScreen)
        return;
    // Zooming in never makes the window smaller, even where a zoom from the command line
    // already goes beyond the screen.
    setZoom(std::max(m_zoomPercent, largestZoomThatFits(zoom::stepAbove(m_zoomPercent))));
}

void MainWindow::zoomOut()
{
    if (!m_fullScreen)
        setZoom(zoom::stepBelow(m_zoomPercent));
}

void MainWindow::setFullScreenMode(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        m_normalGeometry = geometry();
        // The screen's geometry first, then full screen. Without a window manager to honour the
        // request, the geometry is what makes the window fill the screen; with one, full screen
        // comes after it and stays. The other way round the geometry would undo full screen, as
        // any geometry given to a window does: Qt takes it for leaving full screen, and tells the
        // window manager so.
        if (const QScreen* where = screen())
            setGeometry(where->geometry());
        // The companions shown stand inside the window, beside its client area.
        m_companions->enterFullScreen();
        showFullScreen(); // the resizes that follow lay the window out
        fitFullScreen(); // and so does this, where the window has the screen's size already
        return;
    }
    showNormal();
    layOut(m_zoomPercent / 100.0, QPoint());
    setGeometry(QRect(m_normalGeometry.topLeft(), windowSizeAt(m_zoomPercent)));
    // Every window back where it stood; only a companion opened in full screen is placed anew.
    if (m_companions->leaveFullScreen())
        m_companions->arrange();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    if (m_fullScreen) {
        fitFullScreen();
    } else {
        // Nothing moves or scales when the window is resized; the drawing just shows more or
        // less of itself.
        m_canvas->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void MainWindow::fitFullScreen()
{
    if (!m_fullScreen)
        return;
    // The client area and the caption under it, as one block in the middle of what the
    // companions leave.
    const QSize block = blockAt100();
    if (std::optional<companions::ScreenLayout> inside
        = m_companions->layOutInside(size(), block)) {
        layOut(inside->scale, QPoint(inside->client.left, inside->client.top));
        // The companions' texts follow the zoom just chosen, and their sizes with them.
        inside = m_companions->layOutInside(size(), block);
        placeBlock(inside->scale, inside->client.left, inside->client.width);
        return;
    }
    // The largest zoom at which the block fits the window: the caption's height follows the
    // zoom nearly, not exactly (its frame does not grow), so it is measured at the zoom found.
    const QSize base = clientSize();
    double fit = std::min(double(width()) / block.width(), double(height()) / block.height());
    for (int pass = 0; pass < 2; ++pass)
        fit = std::min(double(width()) / base.width(),
            double(height() - captionHeightAt(fit)) / base.height());
    const int across = sizeAt(fit).width();
    placeBlock(fit, (width() - across) / 2, across);
}

void MainWindow::placeBlock(double scale, int left, int across)
{
    const QSize area = sizeAt(scale);
    const int down = area.height() + captionHeightAt(scale);
    layOut(scale, QPoint(left + (across - area.width()) / 2, std::max(0, (height() - down) / 2)));
}

void MainWindow::watchInput(QWidget* widget) { widget->installEventFilter(this); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window is first exposed with its frame around it: a zoom chosen before it was shown
    // knew only the client area's size.
    if (watched == windowHandle()) {
        if (m_framePending && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            m_framePending = false;
            windowHandle()->removeEventFilter(this);
            bringFrameOnScreen();
            // The companions opened with the window placed again now that its frame is known,
            // and whenever it goes to another screen.
            m_companions->arrange();
            connect(windowHandle(), &QWindow::screenChanged, m_companions,
                &CompanionWindows::arrange, Qt::UniqueConnection);
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0)
                zoomIn();
            else if (delta < 0)
                zoomOut();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
