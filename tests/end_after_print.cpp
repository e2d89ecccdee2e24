// The program as a user runs it: the window starts, PRINT is pressed, and a moment later the
// program is ended with END or the window's close button. What the calling test judges is the
// process itself: that it ends, with status 0, and in the sanitizer build that its checks at
// exit (leaks among them) pass.
// Usage: end_after_print PRESSES WAIT_MS end|close
#include "main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool countOk = false, waitOk = false;
    const int presses = arguments.value(1).toInt(&countOk);
    const int wait = arguments.value(2).toInt(&waitOk);
    const QString how = arguments.value(3);
    if (!countOk || !waitOk || (how != "end" && how != "close")) {
        std::fprintf(stderr, "usage: end_after_print PRESSES WAIT_MS end|close\n");
        return 2;
    }
    MainWindow window;
    window.showCentred();
    auto* print = window.widget(layout::button("Command4"));
    auto* end = window.widget(layout::button("Command1"));
    QTimer::singleShot(0, print, [print, presses] {
        for (int i = 0; i < presses; ++i)
            print->click();
    });
    QTimer::singleShot(wait, &window, [&window, end, how] {
        if (how == "end")
            end->click();
        else
            window.close();
    });
    return app.exec();
}
