// The program run with --export, as a script or a teacher preparing slides runs it: the figure
// it writes is the one the window saves for the same eye and lens, and it is written without a
// display and without a word.
#include "classic_cases.h"
#include "figure.h"
#include "figure_fixture.h"
#include "main_window.h"
#include "page_image.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(optics::Refraction)
Q_DECLARE_METATYPE(std::optional<optics::Refraction>)

namespace {

struct Run {
    int status = -1;
    QByteArray out, err;
};

// Runs the program where no display can be had: a platform plugin that does not exist and no X
// or Wayland display. Only a program that draws off the screen by itself gets anywhere. The
// user's runtime folder is where Qt looks for it, if any.
Run runWithoutDisplay(const QStringList& arguments, const QString& runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "no-such-platform");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty())
        environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ORVALIN_PROGRAM, arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "still running after 60 s";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestFigureExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportIsTheWindowsFigure_data();
    void exportIsTheWindowsFigure();

private:
    QTemporaryDir m_dir;
};

void TestFigureExport::initTestCase()
{
    figureFixture::drawAsTheProgramDoes();
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir("runtime"));
    QVERIFY(QFile::setPermissions(
        m_dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestFigureExport::exportIsTheWindowsFigure_data()
{
    QTest::addColumn<QStringList>("arguments"); // before --export FILE
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("scale");
    // What the window is set to in this process for the same figure (dioptres, degrees).
    QTest::addColumn<std::optional<optics::Refraction>>("eye");
    QTest::addColumn<std::optional<optics::Refraction>>("lens");
    QTest::addColumn<bool>("runtimeDir"); // the user has a runtime folder (XDG_RUNTIME_DIR)

    const optics::Refraction eye { -2.0, -1.0, 180 };
    const optics::Refraction lens { -1.0, -0.5, 90 };
    const QStringList both { "--eye", "-2,-1,180", "--lens", "-1.00,-0.50,90" };
    QTest::newRow("PNG") << both << "figure.png" << 1.0 << std::optional(eye) << std::optional(lens)
                         << true;
    QTest::newRow("PNG at scale 2") << both + QStringList { "--scale", "2" } << "figure.png" << 2.0
                                    << std::optional(eye) << std::optional(lens) << true;
    QTest::newRow("PNG at scale 1.5") << both + QStringList { "--scale", "1.5" } << "figure.PNG"
                                      << 1.5 << std::optional(eye) << std::optional(lens) << true;
    QTest::newRow("SVG") << both << "figure.svg" << 1.0 << std::optional(eye) << std::optional(lens)
                         << true;
    QTest::newRow("PDF") << both << "figure.pdf" << 1.0 << std::optional(eye) << std::optional(lens)
                         << true;
    QTest::newRow("eye alone") << QStringList { "--eye", "+1.5,0,90" } << "eye.png" << 1.0
                               << std::optional(optics::Refraction { 1.5, 0.0, 90 })
                               << std::optional<optics::Refraction>() << true;
    QTest::newRow("at start") << QStringList() << "start.svg" << 1.0
                              << std::optional<optics::Refraction>()
                              << std::optional<optics::Refraction>() << true;
    // Run from cron or a bare shell, the user has no runtime folder: nothing is said of it.
    QTest::newRow("PNG, no runtime folder")
        << both << "figure.png" << 1.0 << std::optional(eye) << std::optional(lens) << false;
    // Qt's own options are taken out without a display too.
    QTest::newRow("PNG with one of Qt's options, no runtime folder")
        << QStringList { "-qwindowtitle", "Lecture" } + both << "figure.png" << 1.0
        << std::optional(eye) << std::optional(lens) << false;
}

void TestFigureExport::exportIsTheWindowsFigure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(double, scale);
    QFETCH(std::optional<optics::Refraction>, eye);
    QFETCH(std::optional<optics::Refraction>, lens);
    QFETCH(bool, runtimeDir);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath(file);
    const Run run = runWithoutDisplay(QStringList(arguments) << "--export" << path,
        runtimeDir ? m_dir.filePath("runtime") : QString());
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    // The figure alone: no temporary file left beside it.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { file });
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    // The same figure saved from a window set by hand here.
    MainWindow window;
    if (eye || lens)
        QVERIFY(applyRefractions(window, eye.value_or(optics::Refraction { 0, 0, 180 }), lens));
    const figure::Format format = *figure::formatOf(file);
    const QByteArray expected = figure::render(window, format, scale);
    switch (format) {
    case figure::Format::Png: {
        const QImage image = QImage::fromData(bytes, "PNG");
        QCOMPARE(image.size(), MainWindow::clientSizeAt(scale));
        QCOMPARE(image, QImage::fromData(expected, "PNG"));
        break;
    }
    case figure::Format::Svg:
        QCOMPARE(bytes, expected);
        break;
    case figure::Format::Pdf: {
        // The files differ in their dates of creation; the pages must not.
        const QString here = out.filePath("here.pdf");
        QFile copy(here);
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(expected) == expected.size());
        copy.close();
        const QImage page = pageImage::rasterise(path, 100);
        QVERIFY(!page.isNull());
        QCOMPARE(page, pageImage::rasterise(here, 100));
        break;
    }
    }
}

QTEST_MAIN(TestFigureExport)
#include "tst_figure_export.moc"
