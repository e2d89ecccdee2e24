#pragma once

#include "companion_windows.h"

#include <QPointer>
#include <QWidget>

class MainWindow;
class QMenu;
class QTextBrowser;

// 使い方, the help: a window beside the main one with the commands of its context menu and
// their shortcuts, read from the menu as it stands, and what the drawing's colours and figures
// mean. It speaks the main window's language and follows its switches, and its text grows with
// the main window's zoom (it takes the main window's font). A screen reader reads it as a
// document. A child of the main window, so that END and closing the main window take it too.
class HelpWindow : public QWidget, public CompanionShape {
    Q_OBJECT

public:
    // Its commands are those of menu, the main window's context menu.
    HelpWindow(MainWindow& window, QMenu& menu);

    QTextBrowser* browser() const { return m_browser; }

    // Lines of some seventy characters, at least as tall as the main window; at its smallest,
    // half as wide and sixteen lines high.
    companions::Shape shapeAt(companions::Side side) const override;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    // The page written anew from the menu, where it has changed; the place read is kept.
    void writePage();
    // Rewrites the page once the menu's present changes are all made.
    void writePageSoon();
    // The menu and each of its submenus tell the window when an entry comes, goes or changes.
    void watchMenu(QMenu& menu);

    QPointer<QMenu> m_menu;
    QTextBrowser* m_browser;
    QString m_page; // as last written
    bool m_pagePending = false;
};
