#include "help_window.h"

#include "help_page.h"
#include "main_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(MainWindow& window, QMenu& menu)
    : QWidget(&window, Qt::Window)
    , m_menu(&menu)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The main window's font, which grows with its zoom, and its colours.
    setAttribute(Qt::WA_WindowPropagation);
    m_browser->setOpenLinks(false);
    // A caret that the keys move, line by line and to either end, for a screen reader to follow.
    m_browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_browser);
    setFocusProxy(m_browser);

    watchMenu(menu);
    retranslate();
}

void HelpWindow::watchMenu(QMenu& menu)
{
    menu.installEventFilter(this);
    for (const QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            watchMenu(*submenu);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
        // A new submenu is watched too; watching one twice is harmless, the filter is kept once.
        if (auto* menu = qobject_cast<QMenu*>(watched))
            watchMenu(*menu);
        writePageSoon();
        break;
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        writePageSoon();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

companions::Shape HelpWindow::shapeAt(companions::Side) const
{
    const QFontMetrics metrics(font());
    const int mainHeight = parentWidget() ? parentWidget()->height() : 0;
    return { { metrics.averageCharWidth() * 70, std::max(mainHeight, metrics.lineSpacing() * 30) },
        { metrics.averageCharWidth() * 36, metrics.lineSpacing() * 16 } };
}

bool HelpWindow::event(QEvent* event)
{
    // Esc closes it, as a dialog closes: claimed before the main window's Esc, which leaves full
    // screen and works here too.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    // Closed, it does not follow the menu; shown, it is as the menu is now.
    writePage();
    QWidget::showEvent(event);
}

void HelpWindow::retranslate()
{
    setWindowTitle(tr("使い方"));
    setAccessibleName(tr("使い方"));
    m_browser->setAccessibleName(tr("使い方"));
    m_browser->setAccessibleDescription(
        tr("メニューのコマンドとショートカット、メニューの開き方、図の見方、見え方"));
    writePage();
}

void HelpWindow::writePageSoon()
{
    if (m_pagePending || !isVisible())
        return;
    m_pagePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pagePending = false;
            writePage();
        },
        Qt::QueuedConnection);
}

void HelpWindow::writePage()
{
    if (!m_menu)
        return;
    const QString page = helpPage::html(*m_menu);
    if (page == m_page)
        return;
    m_page = page;
    QScrollBar* bar = m_browser->verticalScrollBar();
    const int read = bar->value();
    m_browser->setHtml(page);
    bar->setValue(read);
}
