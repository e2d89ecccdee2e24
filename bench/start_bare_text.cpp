// The plain widget of start_bare.cpp drawing one line of Japanese in the simulator's own font,
// through the simulator's own font set-up: what the fonts alone cost at start-up.
#include "fonts.h"
#include "probe.h"

#include <QPainter>
#include <QWidget>

namespace {

class TextWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(fonts::fontFor({ layout::Face::PGothic, 12, true, false }));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("矯正レンズ度数 Ｓ-2.00Ｄ"));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    return bench::runStartUp(argc, argv, [] {
        auto window = std::make_unique<TextWidget>();
        window->resize(747, 525);
        return window;
    });
}
