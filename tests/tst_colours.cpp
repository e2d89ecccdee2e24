// Every kind of colour the layout table can give (its own #RRGGBB, or one of the desktop's:
// button face, window text, window background) means the same on every kind of element that
// takes it: the panels, read-outs and options, and the drawn labels, lines and shapes.
#include "canvas.h"
#include "control_style.h"
#include "controls.h"
#include "drawn_element.h"
#include "panel.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

Q_DECLARE_METATYPE(layout::Colour)
Q_DECLARE_METATYPE(layout::Kind)

namespace {

// A desktop whose colours cannot be mistaken for one another, or for black.
const QColor kButtonFace(0x33, 0x66, 0x99);
const QColor kWindowText(0x99, 0x33, 0x66);
const QColor kWindowBackground(0x66, 0x99, 0x33);
const QColor kOwn(0xFF, 0x80, 0x00);

QPalette desktop()
{
    QPalette palette;
    palette.setColor(QPalette::Button, kButtonFace);
    palette.setColor(QPalette::WindowText, kWindowText);
    palette.setColor(QPalette::Base, kWindowBackground);
    palette.setColor(QPalette::Window, Qt::white);
    return palette;
}

// Pixels of image within a few levels of colour.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qAbs(c.red() - colour.red()) <= 4 && qAbs(c.green() - colour.green()) <= 4
                && qAbs(c.blue() - colour.blue()) <= 4;
        }
    return n;
}

// An element of the kind, with the colour in the part (back or fore) that the kind uses it for.
layout::Element elementOf(layout::Kind kind, const QString& part, layout::Colour colour)
{
    layout::Element row { .name = "Probe", .kind = kind, .box = { 0, 0, 1500, 750 } };
    row.ends = { 0, 375, 1500, 375 };
    row.penWidth = 6;
    row.opaque = true;
    // Full blocks in a large face: the text is mostly glyph.
    row.text = "■■■■";
    row.font = { layout::Face::PGothic, 24, true, false };
    (part == "back" ? row.back : row.fore) = colour;
    return row;
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    void eachColourOnEachElement_data();
    void eachColourOnEachElement();
};

void TestColours::eachColourOnEachElement_data()
{
    QTest::addColumn<layout::Kind>("kind");
    QTest::addColumn<QString>("part"); // "back": background or fill; "fore": text, line, border
    QTest::addColumn<layout::Colour>("colour");
    QTest::addColumn<QColor>("expected");

    using layout::Kind;
    const std::pair<Kind, const char*> parts[]
        = { { Kind::Panel, "back" }, { Kind::TextField, "back" }, { Kind::TextField, "fore" },
              { Kind::OptionButton, "back" }, { Kind::Label, "back" }, { Kind::Label, "fore" },
              { Kind::Line, "fore" }, { Kind::Oval, "back" }, { Kind::Oval, "fore" },
              { Kind::Circle, "back" }, { Kind::Rectangle, "back" }, { Kind::Rectangle, "fore" } };
    const std::pair<layout::Colour, QColor> colours[]
        = { { layout::rgb(kOwn.rgb() & 0xFFFFFF), kOwn }, { layout::kButtonFace, kButtonFace },
              { layout::kWindowText, kWindowText },
              { layout::kWindowBackground, kWindowBackground } };
    const char* colourNames[]
        = { "own #RRGGBB", "button face", "window text", "window background" };
    const char* kindNames[] = { "push button", "panel", "text field", "scroll bar", "option",
        "label", "line", "oval", "circle", "rectangle" };
    for (const auto& [kind, part] : parts)
        for (std::size_t c = 0; c < std::size(colours); ++c)
            QTest::addRow("%s %s, %s", kindNames[int(kind)], part, colourNames[c])
                << kind << QString(part) << colours[c].first << colours[c].second;
}

void TestColours::eachColourOnEachElement()
{
    QFETCH(layout::Kind, kind);
    QFETCH(QString, part);
    QFETCH(layout::Colour, colour);
    QFETCH(QColor, expected);
    const layout::Element row = elementOf(kind, part, colour);

    QWidget host;
    host.setPalette(desktop());
    host.setAutoFillBackground(true);
    host.resize(100, 50);
    ControlStyle style;
    std::unique_ptr<QWidget> control;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<DrawnElement> element;
    if (kind == layout::Kind::Panel) {
        control = std::make_unique<Panel>(row, &host);
        control->setGeometry(host.rect());
    } else if (layout::isControl(kind)) {
        control.reset(createControl(row, &host, &style));
        control->show();
    } else {
        canvas = std::make_unique<Canvas>(&host);
        canvas->setGeometry(host.rect());
        element = std::make_unique<DrawnElement>(row, canvas.get());
        canvas->addElement(element.get());
    }

    if (kind == layout::Kind::TextField) {
        // A read-out shows its colours through its palette.
        const auto* field = static_cast<QLineEdit*>(control.get());
        QCOMPARE(
            field->palette().color(part == "back" ? QPalette::Base : QPalette::Text), expected);
    }
    if (kind == layout::Kind::OptionButton)
        QCOMPARE(control->palette().color(QPalette::Window), expected);
    QImage image(host.size(), QImage::Format_RGB32);
    host.render(&image);
    const int found = pixelsOf(image, expected);
    QVERIFY2(found >= 20, qPrintable(QString("%1 pixels of %2").arg(found).arg(expected.name())));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
