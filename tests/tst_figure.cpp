// The figure of the window, written as PNG, SVG and PDF and read back: each must show the window
// as it shows on the screen, and the vector formats must keep its lines, shapes and texts as
// vectors, not as a picture of them.
#include "drawn_element.h"
#include "figure.h"
#include "figure_fixture.h"
#include "main_window.h"
#include "page_image.h"
#include "window_probe.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

using figureFixture::grab;
using figureFixture::richWindow;

// Everything the window shows as text: the shown read-outs and the shown labels of the drawing.
QStringList shownTexts(MainWindow& window)
{
    QStringList texts;
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (field->isVisibleTo(&window) && !field->text().isEmpty())
            texts << field->text();
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const DrawnElement* element = window.drawn(layout::idAt(i));
        if (!element || element->row().kind != layout::Kind::Label || !element->isShown()
            || element->text().trimmed().isEmpty())
            continue;
        const char* panel = element->row().panel;
        if (panel && !probe::controlNamed(window, panel)->isVisibleTo(&window))
            continue;
        texts << element->text();
    }
    return texts;
}

// Saves the pictures of a failed comparison in the temporary folder; says where.
QString keep(const QString& name, const QImage& figure, const QImage& screen, const QImage& diff)
{
    const QString stem = QDir::temp().filePath("orvalin-figure-" + QString(name).replace(' ', '-'));
    figure.save(stem + "-figure.png");
    screen.save(stem + "-screen.png");
    diff.save(stem + "-diff.png");
    return stem + "-*.png";
}

// How far apart two pictures of one size are at their worst pixel, in levels of a channel.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({ largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                qAbs(qBlue(p) - qBlue(q)) });
        }
    return largest;
}

struct SvgContent {
    QStringList texts;
    int vectorShapes = 0; // path, polyline, polygon, line, rect and ellipse elements
    QList<QSize> images;
};

SvgContent readSvg(const QByteArray& svg)
{
    SvgContent content;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"text")
            content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == u"image")
            content.images << QSize(
                xml.attributes().value("width").toInt(), xml.attributes().value("height").toInt());
        else if (name == u"path" || name == u"polyline" || name == u"polygon" || name == u"line"
            || name == u"rect" || name == u"ellipse")
            ++content.vectorShapes;
    }
    if (xml.hasError())
        content.texts = QStringList { "XML error: " + xml.errorString() };
    return content;
}

// The width the SVG document declares for itself.
double svgWidthInInches(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"svg")
        return 0;
    const QString width = xml.attributes().value("width").toString();
    if (!width.endsWith("mm"))
        return 0;
    return width.chopped(2).toDouble() / 25.4;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestFigure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pngIsTheWindowAtItsScale_data();
    void pngIsTheWindowAtItsScale();
    void vectorFiguresShowTheWindow_data();
    void vectorFiguresShowTheWindow();
    void svgKeepsTextsAndLinesAsVectors();
    void pdfKeepsTextsAndLinesAsVectors();
    void titlesAreWrittenAsEachFormatRequires_data();
    void titlesAreWrittenAsEachFormatRequires();

private:
    QTemporaryDir m_dir;
};

void TestFigure::initTestCase()
{
    figureFixture::drawAsTheProgramDoes();
    QVERIFY(m_dir.isValid());
}

void TestFigure::pngIsTheWindowAtItsScale_data()
{
    QTest::addColumn<int>("zoom"); // of the window the figure is saved from, per cent
    QTest::addColumn<bool>("shown"); // or hidden, as the command line's window is
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("screenZoom"); // of the shown window the figure must equal
    // Or only show the same drawing: a shown window is laid out again only within its own size,
    // and a larger figure is its drawing magnified, its letters formed at the window's zoom.
    QTest::addColumn<bool>("magnified");
    QTest::addColumn<bool>("anyAxis"); // the oblique case in the any-axis mode

    QTest::newRow("100 %, scale 1") << 100 << true << 1.0 << 100 << false << false;
    QTest::newRow("200 %, scale 2") << 200 << true << 2.0 << 200 << false << false;
    // Smaller than the window: laid out afresh at 100 %, not shrunk from 200 %.
    QTest::newRow("200 %, scale 1") << 200 << true << 1.0 << 100 << false << false;
    QTest::newRow("100 %, scale 2") << 100 << true << 2.0 << 200 << true << false;
    QTest::newRow("hidden, scale 1") << 100 << false << 1.0 << 100 << false << false;
    QTest::newRow("hidden, scale 2") << 100 << false << 2.0 << 200 << false << false;
    QTest::newRow("hidden, scale 4") << 100 << false << 4.0 << 400 << false << false;
    QTest::newRow("any axis, 200 %, scale 2") << 200 << true << 2.0 << 200 << false << true;
    QTest::newRow("any axis, 200 %, scale 1") << 200 << true << 1.0 << 100 << false << true;
    QTest::newRow("any axis, hidden, scale 2") << 100 << false << 2.0 << 200 << false << true;
}

void TestFigure::pngIsTheWindowAtItsScale()
{
    QFETCH(int, zoom);
    QFETCH(bool, shown);
    QFETCH(double, scale);
    QFETCH(int, screenZoom);
    QFETCH(bool, magnified);
    QFETCH(bool, anyAxis);
    const auto window = richWindow(zoom, shown, anyAxis);
    QVERIFY(window);
    const QImage before = shown ? grab(*window) : QImage();
    const QRect geometry = window->geometry();

    const QString path = m_dir.filePath("figure.png");
    const std::optional<figure::Problem> problem
        = figure::save(window->clientPicture(), window->windowTitle(), path, scale);
    QVERIFY2(!problem, qPrintable(problem ? figure::message(*problem) : QString()));
    const QImage figure = QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);

    // Saving changes nothing on the screen.
    QCOMPARE(window->geometry(), geometry);
    QCOMPARE(window->zoomPercent(), zoom);
    if (shown)
        QCOMPARE(grab(*window), before);

    // The window's own client area where it shows the figure's scale, else another window's.
    QImage expected = before;
    if (!shown || screenZoom != zoom) {
        const auto screen = richWindow(screenZoom, true, anyAxis);
        QVERIFY(screen);
        expected = grab(*screen);
    }
    QCOMPARE(figure.size(), expected.size());
    QImage diff;
    if (magnified) {
        // Letters hinted at 100 % and enlarged have edges of their own, a pixel or so from
        // those formed at 200 %; as for the printed page, 48 levels within two pixels.
        const int area = pageImage::differingArea(figure, expected, 48, &diff);
        QVERIFY2(area == 0,
            qPrintable(QString("%1 pixels of the figure differ from the window (%2)")
                           .arg(area)
                           .arg(keep(QTest::currentDataTag(), figure, expected, diff))));
        return;
    }
    // The same pixels, but that Qt may antialias the edges of a letter drawn as large as 400 %
    // a little differently depending on what its glyph cache already holds (up to 16 levels
    // seen); anything drawn elsewhere, in another colour or at another size differs by far more.
    const int difference = largestDifference(figure, expected);
    if (difference > 32) {
        pageImage::differingArea(figure, expected, 0, &diff);
        QFAIL(qPrintable(QString("pixels differ from the window by up to %1 levels (%2)")
                             .arg(difference)
                             .arg(keep(QTest::currentDataTag(), figure, expected, diff))));
    }
}

void TestFigure::vectorFiguresShowTheWindow_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("anyAxis"); // the oblique case in the any-axis mode
    QTest::newRow("SVG at 100 %") << "svg" << 100 << false;
    QTest::newRow("SVG at 200 %") << "svg" << 200 << false;
    QTest::newRow("PDF at 100 %") << "pdf" << 100 << false;
    QTest::newRow("PDF at 200 %") << "pdf" << 200 << false;
    QTest::newRow("SVG at 200 %, any axis") << "svg" << 200 << true;
    QTest::newRow("PDF at 100 %, any axis") << "pdf" << 100 << true;
}

void TestFigure::vectorFiguresShowTheWindow()
{
    QFETCH(QString, suffix);
    QFETCH(int, zoom);
    QFETCH(bool, anyAxis);
    const auto window = richWindow(zoom, true, anyAxis);
    QVERIFY(window);
    const QImage before = grab(*window);
    const QString path = m_dir.filePath("figure." + suffix);
    const std::optional<figure::Problem> problem
        = figure::save(window->clientPicture(), window->windowTitle(), path, window->scale());
    QVERIFY2(!problem, qPrintable(problem ? figure::message(*problem) : QString()));
    QCOMPARE(grab(*window), before);

    // The vector figures are the window at 100 %, whatever its zoom.
    const auto screen = richWindow(100, true, anyAxis);
    QVERIFY(screen);
    const QImage expected = grab(*screen);
    QImage figure;
    if (suffix == "svg") {
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // Drawn in the window's pixels, its size given at the window's 96 dots per inch.
        QCOMPARE(renderer.viewBox(), QRect(QPoint(), expected.size()));
        const double inches = svgWidthInInches(path);
        QVERIFY2(
            qAbs(inches - expected.width() / 96.0) < 0.001, qPrintable(QString::number(inches)));
        // Anything the figure leaves undrawn shows in a colour the window never has.
        figure = QImage(expected.size(), QImage::Format_RGB32);
        figure.fill(qRgb(1, 2, 3));
        QPainter painter(&figure);
        renderer.render(&painter);
    } else {
        figure = pageImage::windowOnPage(path, expected.size());
    }
    QCOMPARE(figure.size(), expected.size());
    // Qt's SVG renderer and Poppler antialias edges and hint letters in their own ways, and the
    // page is rasterised at whatever resolution gives it the window's width: the same colours
    // within a pixel or two, a few levels apart. Letters' edges need 16 levels from the SVG, 8
    // from the PDF; 24 leaves a margin. An element missing, moved by more than two pixels or in
    // another colour leaves an area that no tolerance explains.
    QImage diff;
    const int area = pageImage::differingArea(figure, expected, 24, &diff);
    QVERIFY2(area == 0,
        qPrintable(QString("%1 pixels of the figure differ from the window (%2)")
                       .arg(area)
                       .arg(keep(QTest::currentDataTag(), figure, expected, diff))));
}

void TestFigure::svgKeepsTextsAndLinesAsVectors()
{
    const auto window = richWindow(100, true);
    QVERIFY(window);
    const SvgContent svg = readSvg(
        figure::render(window->clientPicture(), window->windowTitle(), figure::Format::Svg, 1.0));
    const QStringList texts = shownTexts(*window);
    QVERIFY2(texts.contains("Ｓ-2.00Ｄ"), qPrintable(texts.join(" | ")));
    QVERIFY(texts.contains("Orvalin"));
    // A text is written in runs of one script each ("残余度数", "は　", "Ｓ-0.50Ｄ..."), in order.
    const QString written = svg.texts.join(QString());
    for (const QString& text : texts)
        QVERIFY2(written.contains(text),
            qPrintable(QString("\"%1\" is not a text of the SVG, which has: %2")
                           .arg(text, svg.texts.join(" | "))));
    // A read-out is one run: the text itself, not a picture of it.
    for (const char* readout : { "Text1", "Text2", "Text3", "Text4", "Text5", "Text6" }) {
        const QString text = static_cast<QLineEdit*>(probe::controlNamed(*window, readout))->text();
        QVERIFY2(svg.texts.contains(text), qPrintable(text));
    }
    // Two pencils of rays, focal lines, panels and scroll bars: far more than a few shapes.
    QVERIFY2(svg.vectorShapes >= 50, qPrintable(QString::number(svg.vectorShapes)));
    // Bitmaps only where the style draws a control's small parts.
    for (const QSize& image : svg.images)
        QVERIFY2(image.width() < 64 && image.height() < 64,
            qPrintable(QString("an embedded picture of %1 x %2 pixels")
                           .arg(image.width())
                           .arg(image.height())));
}

void TestFigure::pdfKeepsTextsAndLinesAsVectors()
{
    const auto window = richWindow(100, true);
    QVERIFY(window);
    const QString path = m_dir.filePath("text.pdf");
    QVERIFY(!figure::save(window->clientPicture(), window->windowTitle(), path, 1.0));

    const QString text = run("pdftotext", { "-raw", path, "-" });
    QVERIFY2(!text.isEmpty(), "pdftotext found no text");
    // Spaces, the ideographic one included, are where pdftotext guesses them.
    const QRegularExpression space("\\s", QRegularExpression::UseUnicodePropertiesOption);
    const QString compact = QString(text).remove(space);
    const QStringList texts = shownTexts(*window);
    QVERIFY(texts.contains("Orvalin"));
    for (const QString& shown : texts)
        QVERIFY2(compact.contains(QString(shown).remove(space)),
            qPrintable(QString("\"%1\" is not in the PDF's text:\n%2").arg(shown, text)));

    // Every font the page uses is embedded: both IPA faces of the window, whole or in part.
    const QStringList fonts
        = run("pdffonts", { path }).split('\n', Qt::SkipEmptyParts).mid(2); // past the heading
    QStringList names;
    for (const QString& line : fonts) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        // name, type (one or two words), encoding, then emb, sub, uni, object, generation
        QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == "yes",
            qPrintable("not embedded: " + line));
        names << columns[0].section('+', -1); // without a subset's tag
    }
    QVERIFY2(
        names.contains("IPAGothic") && names.contains("IPAPGothic"), qPrintable(fonts.join('\n')));

    // The page's pictures are only the style's small ones, as in the SVG.
    const QStringList images
        = run("pdfimages", { "-list", path }).split('\n', Qt::SkipEmptyParts).mid(2);
    for (const QString& line : images) {
        // page, number, type, width, height, ...
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() > 4 && columns[3].toInt() < 64 && columns[4].toInt() < 64,
            qPrintable("an embedded picture: " + line));
    }
}

void TestFigure::titlesAreWrittenAsEachFormatRequires_data()
{
    QTest::addColumn<QString>("title"); // the window's, with a lecture case's name
    QTest::addColumn<QString>("svgTitle"); // what an XML reader reads of the SVG's title

    const QString markup = "Form1 — 複性近視乱視 & 交差レンズ";
    QTest::newRow("ampersand") << markup << markup;
    const QString tags = "Form1 — <b>太字</b> a < b > c & &amp; \"quoted\" 'single'";
    QTest::newRow("tags, quotes and an entity's name") << tags << tags;
    // XML holds no control characters but tab and line breaks, not even as references.
    QTest::newRow("control characters") << QString("Form1 — a\tb\x01"
                                                   "c\x1b"
                                                   "d")
                                        << QString("Form1 — a\tbcd");
}

void TestFigure::titlesAreWrittenAsEachFormatRequires()
{
    QFETCH(QString, title);
    QFETCH(QString, svgTitle);
    const auto window = richWindow(100, false);
    QVERIFY(window);

    const QString svgPath = m_dir.filePath("titled.svg");
    QVERIFY(!figure::save(window->clientPicture(), title, svgPath, 1.0));
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString read;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"title")
            read = xml.readElementText();
    QVERIFY2(!xml.hasError(),
        qPrintable(QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));
    QCOMPARE(read, svgTitle);
    // Another reader, which Qt's own does not stand in for.
    QVERIFY(QProcess::execute("xmllint", { "--noout", svgPath }) == 0);

    // PDF keeps any text in its strings; the reader gives back the title as it was.
    const QString pdfPath = m_dir.filePath("titled.pdf");
    QVERIFY(!figure::save(window->clientPicture(), title, pdfPath, 1.0));
    const QStringList info = run("pdfinfo", { pdfPath }).split('\n');
    const auto line = std::find_if(
        info.begin(), info.end(), [](const QString& l) { return l.startsWith("Title:"); });
    QVERIFY(line != info.end());
    QCOMPARE(line->mid(QString("Title:").size()).trimmed(), title.trimmed());
}

QTEST_MAIN(TestFigure)
#include "tst_figure.moc"
