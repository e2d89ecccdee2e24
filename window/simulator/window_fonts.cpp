#include "window_fonts.h"

#include "main_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QMenu>
#include <QScreen>

namespace windowFonts {

namespace {

    // Marks a window that was sized before it was shown, until it is first shown.
    constexpr char kSizedBeforeShown[] = "orvalinSizedBeforeShown";

    // The main window that widget stands over: the nearest of its ancestors that is one.
    const MainWindow* mainWindowOf(const QWidget& widget)
    {
        for (const QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
            if (const auto* main = qobject_cast<const MainWindow*>(above))
                return main;
        return nullptr;
    }

    // A window, unlike a control, does not inherit its parent's font: each is given it.
    class Watcher : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::Polish:
                takeFont(qobject_cast<QWidget*>(watched));
                break;
            case QEvent::Show:
                if (auto* window = qobject_cast<QWidget*>(watched))
                    growAsShown(*window);
                break;
            case QEvent::FontChange:
                if (const auto* main = qobject_cast<const MainWindow*>(watched))
                    handOn(*main);
                break;
            default:
                break;
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        // Before the window is first shown, so that it is laid out for its font: a menu
        // measures its entries as it pops up, a dialog as it is shown.
        static void takeFont(QWidget* window)
        {
            if (!window || !followsMainWindow(*window) || !mainWindowOf(*window))
                return;
            // A window sized as it was made, as Qt's own file dialog is, finishes its layout at
            // the font it was made with as it is shown: it takes the window's font then.
            if (window->testAttribute(Qt::WA_Resized))
                window->setProperty(kSizedBeforeShown, true);
            else
                window->setFont(mainWindowOf(*window)->font());
        }

        // It stands as it would at 100 %, magnified by the zoom, as far as the screen has room.
        static void growAsShown(QWidget& window)
        {
            if (!window.property(kSizedBeforeShown).toBool())
                return;
            window.setProperty(kSizedBeforeShown, QVariant());
            const MainWindow* main = mainWindowOf(window);
            if (!main)
                return;
            const int before = QFontInfo(window.font()).pixelSize();
            window.setFont(main->font());
            const int after = QFontInfo(window.font()).pixelSize();
            if (before <= 0 || after <= before)
                return;
            QSize grown = window.size() * (double(after) / before);
            if (const QScreen* screen = main->screen())
                grown = grown.boundedTo(screen->availableGeometry().size());
            window.resize(grown.expandedTo(window.size()));
        }

        // A new zoom: the menus made before it and the dialogs still open take it too.
        static void handOn(const MainWindow& main)
        {
            for (QWidget* window : main.findChildren<QWidget*>())
                if (followsMainWindow(*window))
                    window->setFont(main.font());
        }
    };

} // namespace

void watchApplication() { qApp->installEventFilter(new Watcher(qApp)); }

bool followsMainWindow(const QWidget& window)
{
    return window.isWindow()
        && (qobject_cast<const QMenu*>(&window) || qobject_cast<const QDialog*>(&window));
}

} // namespace windowFonts
