// The command line read into start options, help, the version or one line of error, without a
// window and without an application object, as main() reads it.
#include "command_line.h"
#include "file_places.h"
#include "lecture.h"
#include "platform_start.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets the data columns carry whole start options and outcomes, so QFETCH can hand them to the
// test functions.
Q_DECLARE_METATYPE(StartOptions)
Q_DECLARE_METATYPE(ParseResult::Outcome)

namespace {

// Slider positions for dioptres: 20 is 0.00 D, a quarter dioptre a step.
dial::ControlPositions setting(double sphere, double cylinder, int axis)
{
    // Each quarter dioptre is one step from position 20. For example, −2 gives 20 − 8 = 12, −1
    // gives 16, and ±5 gives the ends 0 and 40. The axis passes through unchanged.
    return { 20 + qRound(sphere * 4), 20 + qRound(cylinder * 4), axis };
}

StartOptions withEye(const dial::ControlPositions& eye)
{
    // Every other field keeps its default, so a row built this way also checks that nothing but
    // the eye was set.
    StartOptions options;
    options.eye = eye;
    return options;
}

StartOptions withExport(const QString& path, ExportRequest::Format format, double scale = 1)
{
    StartOptions options;
    // The scale defaults to 1, the value for an export that gives no --scale.
    options.exportTo = ExportRequest { path, format, scale };
    return options;
}

StartOptions withView(const vision::ViewSettings& settings, bool open = false)
{
    // Passing {} as the settings gives the defaults. The row for a pupil of 2.5 shows that these
    // are the Landolt chart at 512 pixels.
    StartOptions options;
    options.view.open = open;
    options.view.settings = settings;
    return options;
}

StartOptions withPractice(std::optional<std::uint64_t> seed, bool anyAxis = false)
{
    StartOptions options;
    // An empty seed stands for a round started without one, as "--practice" alone gives.
    options.practice = PracticeStart { seed };
    options.anyAxis = anyAxis;
    return options;
}

StartOptions withViewExport(const QString& path)
{
    StartOptions options;
    // The patient's view is always exported as PNG at scale 1; --scale applies only to the figure.
    options.view.exportTo = ExportRequest { path, ExportRequest::Format::Png, 1 };
    return options;
}

// A lecture of two cases, the second with a lens.
const QByteArray kLecture = R"({"format": "orvalin-lecture", "version": 1, "title": "Week 3",
 "cases": [{"name": "Myopia", "eye": {"sphere": -2.0, "cylinder": 0.0, "axis": 180}},
  {"name": "Under-corrected", "eye": {"sphere": -2.0, "cylinder": 0.0, "axis": 180},
   "lens": {"sphere": -1.5, "cylinder": 0.0, "axis": 180}}]}
)";

// Every message for an unknown option or an unexpected argument ends with this list, written as
// the parser writes it.
const QString kAllOptions
    = "the options are --eye, --lens, --any-axis, --practice, --lecture, --case, --zoom, "
      "--fullscreen, "
      "--language, --export, --scale, --patient-view, --target, --pupil, --view-size, "
      "--export-view, --help and --version";

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Builds the fixture once for every test: plain files, a folder named like a figure, special
    // files, links and lecture files, all inside the temporary folder.
    void initTestCase();

    void accepted_data();
    void accepted();
    void slidersAtTheEndsOfTheGrid();
    void mistakes_data();
    void mistakes();
    void unwritablePlaces_data();
    void unwritablePlaces();
    void placesThatAreNoFile_data();
    void placesThatAreNoFile();
    void kernelFileSystemsTakeNoFigure_data();
    void kernelFileSystemsTakeNoFigure();
    void helpAndVersionWinOverEverythingElse_data();
    void helpAndVersionWinOverEverythingElse();
    void helpListsTheOfferedOptions();
    void qtsOptionsAreTaken_data();
    void qtsOptionsAreTaken();
    void aWindowNeedsADisplay_data();
    void aWindowNeedsADisplay();
    void optionsNotOfferedAreUnknown_data();
    void optionsNotOfferedAreUnknown();
    void aFigureIsDrawnOffTheScreen_data();
    void aFigureIsDrawnOffTheScreen();
    void argumentsKeepEveryByte_data();
    void argumentsKeepEveryByte();
    void lecturesAreReadWithTheLine_data();
    void lecturesAreReadWithTheLine();

private:
    // A command line: the program's path, then the arguments, each "{dir}" in them standing for
    // the test's own folder.
    QStringList line(const QStringList& arguments) const;
    // A name inside the test's temporary folder, which is the text that "{dir}" stands for in the
    // data rows.
    QString inDir(const QString& name) const { return m_dir.filePath(name); }

    // The folder and everything in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Mounted only when the test runs as root; placesThatAreNoFile skips its one row that needs it
    // otherwise.
    std::unique_ptr<filePlaces::TinyFileSystem> m_readOnly; // {dir}/places/ro, as root
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // existing.png backs the row that exports over a file that is already there. "file" is a plain
    // file used as a folder in a path, and folder.png is a folder with a figure's name.
    QFile existing(inDir("existing.png"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    QFile notAFolder(inDir("file"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    QVERIFY(QDir(m_dir.path()).mkdir("folder.png"));

    // Places a figure cannot be written to, and a link to one it can.
    QVERIFY(QDir(m_dir.path()).mkpath("places/d"));
    // A named pipe and a socket carry figure suffixes, so only their kind can refuse them.
    QVERIFY(filePlaces::makeSpecial("pipe", inDir("places/pipe.png")));
    QVERIFY(filePlaces::makeSpecial("socket", inDir("places/socket.svg")));
    QVERIFY(QFile::link("/dev/null", inDir("places/null.png")));
    // chain.pdf leads to to-pipe.png, which leads to pipe.png. The refusal must follow both links
    // and name the pipe at their end.
    QVERIFY(QFile::link("pipe.png", inDir("places/to-pipe.png")));
    QVERIFY(QFile::link("to-pipe.png", inDir("places/chain.pdf")));
    // The link points into a folder that does not exist; a parse must report this and must not
    // create the folder.
    QVERIFY(QFile::link("missing/x.png", inDir("places/dangling.png")));
    QFile regular(inDir("places/regular.png"));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    // link.png leads to regular.png. It is both an accepted export through a link and, beside
    // regular.png, two names for one file.
    QVERIFY(QFile::link("regular.png", inDir("places/link.png")));
    QVERIFY(QDir(m_dir.path()).mkpath("places/ro"));
    m_readOnly = std::make_unique<filePlaces::TinyFileSystem>(
        inDir("places/ro"), filePlaces::TinyFileSystem::Access::ReadOnly);
    // readonly.png leads into the read-only mount, so the refusal names a folder reached through
    // the link.
    QVERIFY(QFile::link("ro/x.png", inDir("places/readonly.png")));
    // Names of one file: a link to a file not made yet, and a link to a folder whose ".." is
    // not the folder the link stands in.
    QVERIFY(QFile::link("fresh.png", inDir("places/to-fresh.png")));
    QVERIFY(QDir(m_dir.path()).mkpath("places/d/inner"));
    // hop leads to d/inner. Therefore "hop/.." is places/d, not places, and the rows of ".." after
    // a link depend on this.
    QVERIFY(QFile::link("d/inner", inDir("places/hop")));

    // Lecture files, good and bad, and places that are no lecture file.
    QVERIFY(QDir(m_dir.path()).mkpath("lectures/folder.orvalin"));
    // Three copies of one lecture: an ordinary name, a suffix in capitals, and a suffix that is
    // not a lecture's.
    for (const char* name :
        { "lectures/week.orvalin", "lectures/WEEK3.ORVALIN", "lectures/notes.txt" }) {
        QFile file(inDir(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLecture);
    }
    QFile bad(inDir("lectures/bad.orvalin"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(kLecture).replace("\"axis\": 180}},", "\"axis\": 181}},"));
    QFile one(inDir("lectures/one.orvalin"));
    QVERIFY(one.open(QIODevice::WriteOnly));
    // The first "},\n" follows the first case's eye. Cutting there and closing with "}]}" leaves a
    // lecture with one case.
    one.write(QByteArray(kLecture).left(kLecture.indexOf("},\n")) + "}]}");
    QVERIFY(filePlaces::makeSpecial("pipe", inDir("lectures/pipe.orvalin")));
}

QStringList TestCommandLine::line(const QStringList& arguments) const
{
    // The program's path comes first, as argv[0] does. Each argument is taken by value, so
    // replacing "{dir}" changes a copy and never the data row.
    QStringList result { "/usr/bin/orvalin" };
    for (QString argument : arguments)
        result << argument.replace("{dir}", m_dir.path());
    return result;
}

void TestCommandLine::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartOptions>("options");

    using F = ExportRequest::Format;
    // Start options for the combined rows, built field by field where a single helper cannot set
    // them all.
    StartOptions eyeAndLens = withEye(setting(-2, -1, 180));
    eyeAndLens.lens = setting(-1, -0.5, 90);
    StartOptions zoom125;
    zoom125.zoomPercent = 125;
    StartOptions zoom400;
    zoom400.zoomPercent = 400;
    StartOptions fullscreen;
    fullscreen.fullscreen = true;
    StartOptions english;
    english.language = optics::Language::English;
    StartOptions everything = withExport("{dir}/all.png", F::Png, 2.5);
    everything.eye = setting(1.5, -0.25, 90);
    everything.lens = setting(-5, -5, 180);
    everything.zoomPercent = 200;
    everything.fullscreen = true;

    // An empty command line gives the default start options.
    QTest::newRow("nothing") << QStringList {} << StartOptions {};
    QTest::newRow("eye, whole numbers")
        << QStringList { "--eye", "-2,-1,180" } << withEye(setting(-2, -1, 180));
    QTest::newRow("eye, as the read-outs show it")
        << QStringList { "--eye", "-2.00,-1.00,180" } << withEye(setting(-2, -1, 180));
    QTest::newRow("eye, a plus sign and no cylinder")
        << QStringList { "--eye", "+1.5,0,90" } << withEye(setting(1.5, 0, 90));
    QTest::newRow("eye, trailing zeros and a leading point")
        << QStringList { "--eye", ".750,-4.7500,90.0" } << withEye(setting(0.75, -4.75, 90));
    QTest::newRow("eye, spaces around the numbers")
        << QStringList { "--eye", " -0.25 , -3 ,180 " } << withEye(setting(-0.25, -3, 180));
    // Minus zero reads as zero, so both sphere and cylinder sit at position 20.
    QTest::newRow("eye, minus zero")
        << QStringList { "--eye", "-0,-0.00,180" } << withEye(setting(0, 0, 180));
    QTest::newRow("eye with =") << QStringList { "--eye=3.25,-2.5,90" }
                                << withEye(setting(3.25, -2.5, 90));
    QTest::newRow("eye at an oblique axis")
        << QStringList { "--eye", "-2,-1,45" } << withEye(setting(-2, -1, 45));
    // Axes 1 and 180 are the two ends of the accepted degrees, and 180.00 is a whole number
    // written with decimals.
    QTest::newRow("eye at the axis's ends")
        << QStringList { "--eye", "0,-0.25,1", "--lens", "0,-0.25,180.00" } << [] {
               StartOptions o = withEye(setting(0, -0.25, 1));
               o.lens = setting(0, -0.25, 180);
               return o;
           }();
    StartOptions anyAxis;
    anyAxis.anyAxis = true;
    QTest::newRow("any axis") << QStringList { "--any-axis" } << anyAxis;
    StartOptions anyAxisLens = anyAxis;
    anyAxisLens.lens = setting(-1, -0.5, 90);
    // A single dash works like two, here on --any-axis.
    QTest::newRow("any axis with a lens at 90")
        << QStringList { "-any-axis", "--lens", "-1,-0.5,90" } << anyAxisLens;
    QTest::newRow("eye with one dash")
        << QStringList { "-eye", "-2,-1,180" } << withEye(setting(-2, -1, 180));
    QTest::newRow("eye and lens") << QStringList { "--lens", "-1.00,-0.50,90", "--eye",
        "-2.00,-1.00,180" } << eyeAndLens;
    QTest::newRow("zoom 125") << QStringList { "--zoom", "125" } << zoom125;
    QTest::newRow("zoom 400") << QStringList { "--zoom=400" } << zoom400;
    QTest::newRow("full screen") << QStringList { "--fullscreen" } << fullscreen;
    QTest::newRow("English") << QStringList { "--language", "en" } << english;
    QTest::newRow("Japanese, as without the option")
        << QStringList { "--language=ja" } << StartOptions {};
    QTest::newRow("export PNG") << QStringList { "--export", "{dir}/a.png" }
                                << withExport("{dir}/a.png", F::Png);
    QTest::newRow("export SVG, suffix in capitals")
        << QStringList { "--export", "{dir}/a.SVG" } << withExport("{dir}/a.SVG", F::Svg);
    QTest::newRow("export PDF, suffix in mixed case")
        << QStringList { "--export", "{dir}/a.b.Pdf" } << withExport("{dir}/a.b.Pdf", F::Pdf);
    QTest::newRow("export over an existing file") << QStringList { "--export",
        "{dir}/existing.png" } << withExport("{dir}/existing.png", F::Png);
    // A link to a regular file is written through: the link stays, its file gets the figure.
    QTest::newRow("export through a link to a file") << QStringList { "--export",
        "{dir}/places/link.png" } << withExport("{dir}/places/link.png", F::Png);
    QTest::newRow("export to a name in UTF-8") << QStringList { "--export", "{dir}/café 図.svg" }
                                               << withExport("{dir}/café 図.svg", F::Svg);
    // Scales 0.5 and 8 are the ends of the accepted range, and --scale may come before --export.
    QTest::newRow("PNG at the smallest scale") << QStringList { "--export", "{dir}/a.png",
        "--scale", "0.5" } << withExport("{dir}/a.png", F::Png, 0.5);
    QTest::newRow("PNG at the largest scale, scale first") << QStringList { "--scale", "8",
        "--export", "{dir}/a.png" } << withExport("{dir}/a.png", F::Png, 8);
    QTest::newRow("everything") << QStringList { "--eye", "1.5,-0.25,90", "--lens", "-5,-5,180",
        "--zoom", "200", "--fullscreen", "--export", "{dir}/all.png", "--scale", "2.5" }
                                << everything;

    using vision::Target;
    QTest::newRow("the patient's view") << QStringList { "--patient-view" } << withView({}, true);
    QTest::newRow("the dial through the smallest pupil, the smallest view")
        << QStringList { "--target", "dial", "--pupil", "2", "--view-size", "64" }
        << withView({ Target::ClockDial, 2.0, 64 });
    QTest::newRow("the chart through the largest pupil, the largest view") << QStringList {
        "--patient-view", "--target=landolt", "--pupil", "8.00", "--view-size", "4096"
    } << withView({ Target::LandoltChart, 8.0, 4096 }, true);
    QTest::newRow("a pupil between whole millimetres")
        << QStringList { "--pupil", "+2.50" } << withView({ Target::LandoltChart, 2.5, 512 });
    QTest::newRow("export the view")
        << QStringList { "--export-view", "{dir}/view.png" } << withViewExport("{dir}/view.png");
    QTest::newRow("export the view, suffix in capitals")
        << QStringList { "--export-view", "{dir}/view.PNG" } << withViewExport("{dir}/view.PNG");
    StartOptions both = withViewExport("{dir}/view.png");
    both.exportTo = ExportRequest { "{dir}/figure.svg", F::Svg, 1 };
    both.view.settings = { Target::ClockDial, 6.5, 300 };
    QTest::newRow("export the view and the figure") << QStringList { "--export-view",
        "{dir}/view.png", "--export", "{dir}/figure.svg", "--target", "dial", "--pupil", "6.5",
        "--view-size", "300" } << both;

    // ".." after a link to a folder is the folder above the one linked to, not the link's own.
    StartOptions apart = withViewExport("{dir}/places/hop/../same.png");
    apart.exportTo = ExportRequest { "{dir}/places/same.png", F::Png, 1 };
    QTest::newRow("the view and the figure in two folders, one reached by ..") << QStringList {
        "--export", "{dir}/places/same.png", "--export-view", "{dir}/places/hop/../same.png"
    } << apart;

    // A practice round: its seed the argument after it or after "=", or none at all.
    QTest::newRow("practice, a fresh seed") << QStringList { "--practice" } << withPractice({});
    QTest::newRow("practice, a seed")
        << QStringList { "--practice", "DEADBEEF" } << withPractice(0xDEADBEEF);
    QTest::newRow("practice, sixteen digits in lower case, with =")
        << QStringList { "--practice=00c0ffee0000000f" } << withPractice(0x00C0FFEE0000000F);
    // A hexadecimal argument right after --practice is its seed, even when other options follow.
    // "--any-axis" after it is never taken as a seed.
    QTest::newRow("practice at any axis, the seed before the option")
        << QStringList { "-practice", "7", "--any-axis" } << withPractice(7, true);
    QTest::newRow("practice, an option after it")
        << QStringList { "--practice", "--any-axis" } << withPractice({}, true);
    StartOptions practiceZoomed = withPractice(0x1F);
    practiceZoomed.zoomPercent = 150;
    practiceZoomed.view.open = true;
    // "1f" is read as the hexadecimal seed 0x1F.
    QTest::newRow("practice, zoomed, with the patient's view")
        << QStringList { "--zoom", "150", "--practice", "1f", "--patient-view" } << practiceZoomed;
}

void TestCommandLine::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartOptions, options);
    // The data rows keep "{dir}" in their expected paths. Replacing it here lets them equal what
    // the parser read from the replaced arguments.
    if (options.exportTo)
        options.exportTo->path.replace("{dir}", m_dir.path());
    if (options.view.exportTo)
        options.view.exportTo->path.replace("{dir}", m_dir.path());

    const ParseResult result = parseCommandLine(line(arguments));
    QCOMPARE(result.text, QString());
    QCOMPARE(result.outcome, ParseResult::Outcome::Start);
    QCOMPARE(result.exitStatus(), 0);
    // Field-by-field checks come before the whole comparison, so a failure names the field that
    // differs.
    QCOMPARE(result.options.eye.has_value(), options.eye.has_value());
    if (options.eye)
        QCOMPARE(result.options.eye->refraction(), options.eye->refraction());
    QCOMPARE(result.options.lens.has_value(), options.lens.has_value());
    if (options.lens)
        QCOMPARE(result.options.lens->refraction(), options.lens->refraction());
    QCOMPARE(result.options.exportTo.has_value(), options.exportTo.has_value());
    if (options.exportTo) {
        QCOMPARE(result.options.exportTo->path, options.exportTo->path);
        QCOMPARE(result.options.exportTo->format, options.exportTo->format);
        QCOMPARE(result.options.exportTo->scale, options.exportTo->scale);
    }
    QCOMPARE(result.options.view.open, options.view.open);
    QCOMPARE(result.options.view.settings.target, options.view.settings.target);
    QCOMPARE(result.options.view.settings.pupilMm, options.view.settings.pupilMm);
    QCOMPARE(result.options.view.settings.size, options.view.settings.size);
    QCOMPARE(result.options.view.exportTo.has_value(), options.view.exportTo.has_value());
    if (options.view.exportTo)
        QCOMPARE(result.options.view.exportTo->path, options.view.exportTo->path);
    QVERIFY(result.options == options);
    // Reading a command line leaves the file system as it was.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "existing.png", "file", "folder.png", "lectures", "places" }));
}

void TestCommandLine::slidersAtTheEndsOfTheGrid()
{
    // The ends of each slider's range: sphere −5 at position 0 and +5 at 40, cylinder −5 at 0 and
    // 0 at 20. Both convert back to the same dioptres.
    const ParseResult low = parseCommandLine(line({ "--eye", "-5,-5,90", "--lens", "5,0,180" }));
    QCOMPARE(low.outcome, ParseResult::Outcome::Start);
    QCOMPARE(low.options.eye, (dial::ControlPositions { 0, 0, 90 }));
    QCOMPARE(low.options.lens, (dial::ControlPositions { 40, 20, 180 }));
    QCOMPARE(low.options.eye->refraction(), (optics::Refraction { -5, -5, 90 }));
    QCOMPARE(low.options.lens->refraction(), (optics::Refraction { 5, 0, 180 }));
}

void TestCommandLine::mistakes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Each message quotes the value as typed, here "-2.1" or the long "1.25…1", rather than a
    // rounded number.
    const QString sphereGrid = " is off the grid; use -5.00 to +5.00 in steps of 0.25";
    const QString cylinderGrid = " is off the grid; use -5.00 to 0.00 in steps of 0.25";
    const QString notThree = " is not three comma-separated numbers sphere,cylinder,axis, such as "
                             "-2.00,-1.00,180";
    const QString zooms = " is not allowed; use 100, 125, 150, 200, 250, 300 or 400";
    const QString scales = " is not allowed; use a number from 0.5 to 8";
    const QString types = " has an unknown file type; use .png, .svg or .pdf";

    QTest::newRow("a language the window does not speak") << QStringList { "--language",
        "de" } << "orvalin: --language: de is not allowed; use en or ja";
    QTest::newRow("a language by its name") << QStringList { "--language",
        "English" } << "orvalin: --language: English is not allowed; use en or ja";
    QTest::newRow("sphere beyond +5")
        << QStringList { "--eye", "5.10,0,180" } << "orvalin: --eye: sphere 5.10" + sphereGrid;
    QTest::newRow("sphere a step beyond -5")
        << QStringList { "--eye", "-5.25,0,180" } << "orvalin: --eye: sphere -5.25" + sphereGrid;
    QTest::newRow("sphere between steps")
        << QStringList { "--eye", "-2.1,0,180" } << "orvalin: --eye: sphere -2.1" + sphereGrid;
    // The closest double to this text is exactly 1.25, a grid step. The row is refused all the
    // same, so the grid check cannot rest on the parsed double alone; the axis and pupil rows of
    // the same kind show the same.
    QTest::newRow("sphere a hair off a step")
        << QStringList { "--eye", "1.2500000000000000001,0,180" }
        << "orvalin: --eye: sphere 1.2500000000000000001" + sphereGrid;
    QTest::newRow("cylinder of plus sign")
        << QStringList { "--eye", "0,0.25,180" } << "orvalin: --eye: cylinder 0.25" + cylinderGrid;
    QTest::newRow("cylinder beyond -5")
        << QStringList { "--eye", "0,-5.5,180" } << "orvalin: --eye: cylinder -5.5" + cylinderGrid;
    QTest::newRow("lens cylinder between steps")
        << QStringList { "--lens", "0,-0.3,90" } << "orvalin: --lens: cylinder -0.3" + cylinderGrid;
    const QString axes = " is not allowed; use a whole number of degrees from 1 to 180";
    // Degrees run from 1 to 180. Neither 0 nor a fraction is an axis, not even 90.5.
    QTest::newRow("axis 0") << QStringList { "--lens", "-2,-1,0" }
                            << "orvalin: --lens: axis 0" + axes;
    QTest::newRow("axis 181") << QStringList { "--eye", "-2,-1,181" }
                              << "orvalin: --eye: axis 181" + axes;
    QTest::newRow("axis -30") << QStringList { "--eye", "-2,-1,-30" }
                              << "orvalin: --eye: axis -30" + axes;
    QTest::newRow("axis 90.5") << QStringList { "--eye", "-2,-1,90.5" }
                               << "orvalin: --eye: axis 90.5" + axes;
    QTest::newRow("axis a hair off a degree") << QStringList { "--lens", "0,0,30.0000000000000001" }
                                              << "orvalin: --lens: axis 30.0000000000000001" + axes;
    // A switch given a value after "=" is refused, not ignored.
    QTest::newRow("any-axis with a value")
        << QStringList { "--any-axis=yes" } << "orvalin: --any-axis takes no value";
    QTest::newRow("two numbers") << QStringList { "--eye", "-2,-1" }
                                 << "orvalin: --eye: -2,-1" + notThree;
    QTest::newRow("four numbers") << QStringList { "--eye", "-2,-1,180,0" }
                                  << "orvalin: --eye: -2,-1,180,0" + notThree;
    QTest::newRow("an empty number")
        << QStringList { "--eye", "-2,,180" } << "orvalin: --eye: -2,,180" + notThree;
    QTest::newRow("semicolons") << QStringList { "--lens", "-2;-1;180" }
                                << "orvalin: --lens: -2;-1;180" + notThree;
    // A decimal comma splits the value into four fields, so it fails the count of three rather
    // than the grid.
    QTest::newRow("decimal commas")
        << QStringList { "--eye", "-2,5,-1,180" } << "orvalin: --eye: -2,5,-1,180" + notThree;
    QTest::newRow("words") << QStringList { "--eye", "minus two,0,180" }
                           << "orvalin: --eye: minus two,0,180" + notThree;
    // Numbers in exponent form and "nan" are refused as not numbers at all. They never reach the
    // range checks.
    QTest::newRow("exponent") << QStringList { "--eye", "1e0,0,180" }
                              << "orvalin: --eye: 1e0,0,180" + notThree;
    QTest::newRow("not a number") << QStringList { "--eye", "nan,0,180" }
                                  << "orvalin: --eye: nan,0,180" + notThree;
    // The typographic minus U+2212 is not taken as a minus sign.
    QTest::newRow("typographic minus")
        << QStringList { "--eye", "\u22122,0,180" } << "orvalin: --eye: \u22122,0,180" + notThree;
    // An empty value is shown as "" so the message still shows what was given.
    QTest::newRow("empty value") << QStringList { "--eye=" } << "orvalin: --eye: \"\"" + notThree;
    QTest::newRow("eye without a value")
        << QStringList { "--eye" }
        << "orvalin: --eye needs a value: sphere,cylinder,axis such as -2.00,-1.00,180";
    QTest::newRow("zoom 110") << QStringList { "--zoom", "110" } << "orvalin: --zoom: 110" + zooms;
    QTest::newRow("zoom with a percent sign")
        << QStringList { "--zoom", "150%" } << "orvalin: --zoom: 150%" + zooms;
    QTest::newRow("zoom 150.0") << QStringList { "--zoom", "150.0" }
                                << "orvalin: --zoom: 150.0" + zooms;
    QTest::newRow("zoom without a value") << QStringList { "--fullscreen",
        "--zoom" } << "orvalin: --zoom needs a value: 100, 125, 150, 200, 250, 300 or 400";
    QTest::newRow("full screen with a value")
        << QStringList { "--fullscreen=yes" } << "orvalin: --fullscreen takes no value";
    QTest::newRow("unknown file type")
        << QStringList { "--export", "{dir}/a.jpg" } << "orvalin: --export: {dir}/a.jpg" + types;
    QTest::newRow("no suffix") << QStringList { "--export", "{dir}/png" }
                               << "orvalin: --export: {dir}/png" + types;
    // "--export=" with nothing after it is its own mistake: no file name is not taken as a bad
    // suffix.
    QTest::newRow("no file name") << QStringList {
        "--export="
    } << "orvalin: --export: no file name; give a .png, .svg or .pdf file";
    // The message names both the path and the first folder on it that does not exist.
    QTest::newRow("folder missing") << QStringList { "--export", "{dir}/none/a.png" }
                                    << "orvalin: --export: cannot write {dir}/none/a.png; its "
                                       "folder {dir}/none does not exist";
    QTest::newRow("folder is a file")
        << QStringList { "--export", "{dir}/file/a.svg" }
        << "orvalin: --export: cannot write {dir}/file/a.svg; {dir}/file is not a folder";
    QTest::newRow("file is a folder") << QStringList { "--export",
        "{dir}/folder.png" } << "orvalin: --export: cannot write {dir}/folder.png; it is a folder";
    // --scale is accepted only beside an export to PNG, in either order; alone, or beside SVG or
    // PDF, it is a mistake.
    QTest::newRow("scale without export")
        << QStringList { "--scale", "2" } << "orvalin: --scale: only with --export to a .png file";
    QTest::newRow("scale of an SVG") << QStringList { "--export", "{dir}/a.svg", "--scale", "2" }
                                     << "orvalin: --scale: only with --export to a .png file";
    QTest::newRow("scale of a PDF, scale first") << QStringList { "--scale", "1", "--export",
        "{dir}/a.pdf" } << "orvalin: --scale: only with --export to a .png file";
    QTest::newRow("scale beyond 8") << QStringList { "--export", "{dir}/a.png", "--scale", "8.5" }
                                    << "orvalin: --scale: 8.5" + scales;
    QTest::newRow("scale below 0.5") << QStringList { "--export", "{dir}/a.png", "--scale", "0.25" }
                                     << "orvalin: --scale: 0.25" + scales;
    QTest::newRow("scale not a number") << QStringList { "--export", "{dir}/a.png", "--scale",
        "2x" } << "orvalin: --scale: 2x" + scales;
    const QString targets = " is not allowed; use landolt or dial";
    const QString pupils = " is not allowed; use 2 to 8 in steps of 0.5 millimetres";
    // Leading zeros and a decimal point are both refused, even where the number equals an accepted
    // size.
    const QString sizes = " is not allowed; use a whole number of pixels from 64 to 4096";
    QTest::newRow("a target the view does not show")
        << QStringList { "--target", "snellen" } << "orvalin: --target: snellen" + targets;
    QTest::newRow("a target in capitals")
        << QStringList { "--target", "Dial" } << "orvalin: --target: Dial" + targets;
    QTest::newRow("target without a value")
        << QStringList { "--target" } << "orvalin: --target needs a value: landolt or dial";
    QTest::newRow("pupil below 2")
        << QStringList { "--pupil", "1.5" } << "orvalin: --pupil: 1.5" + pupils;
    QTest::newRow("pupil beyond 8")
        << QStringList { "--pupil", "8.5" } << "orvalin: --pupil: 8.5" + pupils;
    QTest::newRow("pupil between steps")
        << QStringList { "--pupil", "3.3" } << "orvalin: --pupil: 3.3" + pupils;
    QTest::newRow("pupil a hair off a step") << QStringList { "--pupil", "4.5000000000000000001" }
                                             << "orvalin: --pupil: 4.5000000000000000001" + pupils;
    QTest::newRow("pupil with its unit")
        << QStringList { "--pupil", "4mm" } << "orvalin: --pupil: 4mm" + pupils;
    QTest::newRow("pupil with a decimal comma")
        << QStringList { "--pupil", "4,5" } << "orvalin: --pupil: 4,5" + pupils;
    QTest::newRow("pupil without a value")
        << QStringList { "--pupil" }
        << "orvalin: --pupil needs a value: 2 to 8 in steps of 0.5 millimetres";
    QTest::newRow("view below 64 pixels")
        << QStringList { "--view-size", "63" } << "orvalin: --view-size: 63" + sizes;
    QTest::newRow("view beyond 4096 pixels")
        << QStringList { "--view-size", "4097" } << "orvalin: --view-size: 4097" + sizes;
    QTest::newRow("view size not whole")
        << QStringList { "--view-size", "512.0" } << "orvalin: --view-size: 512.0" + sizes;
    QTest::newRow("view size negative")
        << QStringList { "--view-size=-512" } << "orvalin: --view-size: -512" + sizes;
    QTest::newRow("view size of many digits")
        << QStringList { "--view-size", "000000512" } << "orvalin: --view-size: 000000512" + sizes;
    QTest::newRow("the patient's view with a value")
        << QStringList { "--patient-view=yes" } << "orvalin: --patient-view takes no value";
    QTest::newRow("the view exported as SVG")
        << QStringList { "--export-view", "{dir}/view.svg" }
        << "orvalin: --export-view: {dir}/view.svg is not a .png file; the patient's view is "
           "written as .png";
    QTest::newRow("the view exported without a suffix")
        << QStringList { "--export-view", "{dir}/view" }
        << "orvalin: --export-view: {dir}/view is not a .png file; the patient's view is written "
           "as .png";
    QTest::newRow("the view exported without a name")
        << QStringList { "--export-view=" }
        << "orvalin: --export-view: no file name; give a .png file";
    QTest::newRow("the view exported into a missing folder")
        << QStringList { "--export-view", "{dir}/none/v.png" }
        << "orvalin: --export-view: cannot write {dir}/none/v.png; its folder {dir}/none does "
           "not exist";
    QTest::newRow("the view exported into a named pipe")
        << QStringList { "--export-view", "{dir}/places/pipe.png" }
        << "orvalin: --export-view: cannot write {dir}/places/pipe.png; it is a named pipe, not "
           "a regular file";
    // Two exports to one file are refused, and the message always names --export-view, whichever
    // option comes first.
    QTest::newRow("the view and the figure to one file")
        << QStringList { "--export", "{dir}/a.png", "--export-view", "{dir}/a.png" }
        << "orvalin: --export-view: {dir}/a.png is the file of --export too; give each its own "
           "file";
    // "places/.." is the test's folder, so both names lead to a.png.
    QTest::newRow("the view and the figure to one file by two names")
        << QStringList { "--export-view", "{dir}/places/../a.png", "--export", "{dir}/a.png" }
        << "orvalin: --export-view: {dir}/places/../a.png is the file of --export too; give "
           "each its own file";
    QTest::newRow("the view and the figure to one existing file through a link")
        << QStringList { "--export", "{dir}/places/regular.png", "--export-view",
               "{dir}/places/link.png" }
        << "orvalin: --export-view: {dir}/places/link.png is the file of --export too; give "
           "each its own file";
    QTest::newRow("the figure through a link to the view's file, not made yet")
        << QStringList { "--export", "{dir}/places/to-fresh.png", "--export-view",
               "{dir}/places/fresh.png" }
        << "orvalin: --export-view: {dir}/places/fresh.png is the file of --export too; give "
           "each its own file";
    // "hop/.." is places/d, so both names reach places/d/same.png.
    QTest::newRow("the view and the figure to one file by .. after a link to a folder")
        << QStringList { "--export", "{dir}/places/d/same.png", "--export-view",
               "{dir}/places/hop/../same.png" }
        << "orvalin: --export-view: {dir}/places/hop/../same.png is the file of --export too; "
           "give each its own file";
    // Names that differ only in letter case get their own message, because some file systems treat
    // them as one file.
    QTest::newRow("the view and the figure by names that differ only in case")
        << QStringList { "--export", "{dir}/Same.png", "--export-view", "{dir}/same.PNG" }
        << "orvalin: --export-view: {dir}/same.PNG differs from {dir}/Same.png, the file of "
           "--export, only in letter case, which some file systems do not tell apart; give each "
           "its own file";
    QTest::newRow("pupil twice") << QStringList { "--pupil", "3", "--pupil", "3" }
                                 << "orvalin: --pupil is given more than once; give it once";
    QTest::newRow("eye twice") << QStringList { "--eye", "1,0,90", "--eye", "1,0,90" }
                               << "orvalin: --eye is given more than once; give it once";
    // One dash and two dashes are the same option, so this counts as given twice.
    QTest::newRow("full screen twice") << QStringList { "--fullscreen", "-fullscreen" }
                                       << "orvalin: --fullscreen is given more than once; give "
                                          "it once";
    QTest::newRow("unknown option") << QStringList { "--eye", "1,0,90", "--bogus" }
                                    << "orvalin: unknown option --bogus; " + kAllOptions;
    QTest::newRow("unknown option with a value")
        << QStringList { "--colour=red" } << "orvalin: unknown option --colour; " + kAllOptions;
    QTest::newRow("unknown option, what may be its value after it")
        << QStringList { "--colour", "red" } << "orvalin: unknown option --colour; " + kAllOptions;
    // Any option the program does not know is told, whatever else is right or wrong on the line.
    QTest::newRow("unknown option beside a bad value") << QStringList { "--zoom", "175",
        "--bogus" } << "orvalin: unknown option --bogus; " + kAllOptions;
    QTest::newRow("a bad value beside an unknown option") << QStringList { "--bogus", "--eye",
        "9,0,180" } << "orvalin: unknown option --bogus; " + kAllOptions;
    // "-1" starts with a dash, so it is read as an option and never as the seed of --practice.
    QTest::newRow("a negative seed")
        << QStringList { "--practice", "-1" } << "orvalin: unknown option -1; " + kAllOptions;
    QTest::newRow("an unknown letter after an axis out of range") << QStringList { "--eye",
        "-2,-1,181", "-x" } << "orvalin: unknown option -x; " + kAllOptions;
    QTest::newRow("unknown option after Qt's") << QStringList { "-style", "fusion", "--bogus" }
                                               << "orvalin: unknown option --bogus; " + kAllOptions;
    // Qt's X platform reads -sync without documenting it. The parser does not take it.
    QTest::newRow("an option of Qt's X platform that Qt does not document")
        << QStringList { "-sync" } << "orvalin: unknown option -sync; " + kAllOptions;
    // Qt's options as Qt reads them, or not at all.
    QTest::newRow("Qt's option with its value after =, which Qt would leave unread")
        << QStringList { "-platform=offscreen" }
        << "orvalin: -platform takes its value as the next argument: -platform NAME[:OPTIONS]";
    QTest::newRow("Qt's option with two dashes and its value after =")
        << QStringList { "--display=:0", "--eye", "1,0,90" }
        << "orvalin: --display takes its value as the next argument: -display DISPLAY";
    QTest::newRow("Qt's option without its value") << QStringList { "--eye", "1,0,90",
        "-platform" } << "orvalin: -platform needs a value: NAME[:OPTIONS]";
    QTest::newRow("Qt's switch with a value")
        << QStringList { "-reverse=yes" } << "orvalin: -reverse takes no value";
    // Qt's options and their values are passed over, so the mistake that follows them is still
    // reported.
    QTest::newRow("Qt's option and its value, then a bad value")
        << QStringList { "-style", "fusion", "--zoom", "175" }
        << "orvalin: --zoom: 175 is not allowed; use 100, 125, 150, 200, 250, 300 or 400";
    // An argument that is no option's value is a mistake, whatever Qt's options stand before it.
    QTest::newRow("an argument") << QStringList { "figure.png" }
                                 << "orvalin: unexpected argument figure.png; " + kAllOptions;
    // After "--" every argument is a plain argument, even one that looks like an option.
    QTest::newRow("an option after --") << QStringList { "--", "--eye", "1,0,90" }
                                        << "orvalin: unexpected argument --eye; " + kAllOptions;
    QTest::newRow("an argument among options") << QStringList { "--eye", "1,0,180", "junk",
        "--export", "{dir}/x.png" } << "orvalin: unexpected argument junk; " + kAllOptions;
    QTest::newRow("an argument after Qt's option and its value") << QStringList { "-style",
        "fusion", "junk" } << "orvalin: unexpected argument junk; " + kAllOptions;
    // Control characters are written out, so the message stays one line and a terminal shows
    // what was given.
    QTest::newRow("a line break in a file name")
        << QStringList { "--export", "{dir}/no\nfolder/x.png" }
        << "orvalin: --export: cannot write {dir}/no\\nfolder/x.png; its folder "
           "{dir}/no\\nfolder does not exist";
    QTest::newRow("a terminal's escape in a value") << QStringList { "--eye",
        "\x1b[31m-2,-1,180" } << "orvalin: --eye: \\x1b[31m-2,-1,180" + notThree;
    // decodedArgument turns the Latin-1 byte into text that no UTF-8 name can be, so the path is
    // refused for its encoding.
    QTest::newRow("a name that is not UTF-8 text")
        << QStringList { "--export", decodedArgument("{dir}/caf\xe9.png") }
        << "orvalin: --export: cannot write {dir}/caf\\xe9.png; its name is not UTF-8 text";
    const QString lectures = "{dir}/lectures/";
    // A lecture given by its name alone is reported without an option's name; a lecture given with
    // --lecture is reported under that option.
    QTest::newRow("a lecture file that is not there")
        << QStringList { "{dir}/lectures/none.orvalin" }
        << "orvalin: " + lectures + "none.orvalin: the file does not exist";
    QTest::newRow("a lecture file that is a folder")
        << QStringList { "--lecture", "{dir}/lectures/folder.orvalin" }
        << "orvalin: --lecture: " + lectures + "folder.orvalin: it is a folder, not a lecture file";
    // Never opened, so never waited on.
    QTest::newRow("a lecture file that is a named pipe") << QStringList {
        "--lecture={dir}/lectures/pipe.orvalin"
    } << "orvalin: --lecture: " + lectures + "pipe.orvalin: it is a named pipe, not a regular file";
    // A lecture's error gives its line and column, the case's number and name, and the field. The
    // valid --zoom beside it changes nothing.
    QTest::newRow("a bad lecture") << QStringList { "{dir}/lectures/bad.orvalin", "--zoom", "200" }
                                   << "orvalin: " + lectures
            + "bad.orvalin: line 2, column 80: case 1 \"Myopia\": eye.axis 181 is out of range; "
              "use a whole number from 1 to 180";
    // The lecture's error is reported under --lecture even though --export comes first and is well
    // formed.
    QTest::newRow("a bad lecture with a figure")
        << QStringList { "--export", "{dir}/a.png", "--lecture", "{dir}/lectures/bad.orvalin" }
        << "orvalin: --lecture: " + lectures
            + "bad.orvalin: line 2, column 80: case 1 \"Myopia\": eye.axis 181 is out of range; "
              "use a whole number from 1 to 180";
    QTest::newRow("a lecture without its value")
        << QStringList { "--lecture" }
        << "orvalin: --lecture needs a value: a lecture file such as lecture.orvalin";
    // A name without the .orvalin suffix is not taken as a lecture, so it is an unexpected
    // argument.
    QTest::newRow("a name without the lecture suffix")
        << QStringList { "{dir}/lectures/notes.txt" }
        << "orvalin: unexpected argument " + lectures + "notes.txt; " + kAllOptions;
    // A lecture given by --lecture and a second given by name clash, and the message names both.
    // Two names alone make the second an unexpected argument.
    QTest::newRow("two lectures") << QStringList { "--lecture", "{dir}/lectures/week.orvalin",
        "{dir}/lectures/one.orvalin" }
                                  << "orvalin: " + lectures
            + "one.orvalin: only one lecture can be opened, and " + lectures
            + "week.orvalin is given already";
    QTest::newRow("two lecture files")
        << QStringList { "{dir}/lectures/week.orvalin", "{dir}/lectures/one.orvalin" }
        << "orvalin: unexpected argument " + lectures + "one.orvalin; " + kAllOptions;
    // The range is checked against the lecture's own number of cases, with "case" and "cases"
    // chosen by that count. --case may come before the lecture.
    QTest::newRow("a case beyond the lecture's")
        << QStringList { "{dir}/lectures/week.orvalin", "--case", "3" }
        << "orvalin: --case: 3 is out of range; the lecture has 2 cases, use 1 to 2";
    QTest::newRow("a second case of a lecture of one")
        << QStringList { "--case=2", "--lecture", "{dir}/lectures/one.orvalin" }
        << "orvalin: --case: 2 is out of range; the lecture has 1 case, use 1";
    QTest::newRow("case 0") << QStringList { "{dir}/lectures/week.orvalin", "--case", "0" }
                            << "orvalin: --case: 0 is not a case's number; use a whole number "
                               "from 1";
    QTest::newRow("case 1.5") << QStringList { "{dir}/lectures/week.orvalin", "--case",
        "1.5" } << "orvalin: --case: 1.5 is not a case's number; use a whole number from 1";
    QTest::newRow("a case without a lecture") << QStringList { "--case",
        "1" } << "orvalin: --case: only with a lecture, given as --lecture FILE or as FILE.orvalin";
    // A lecture's case sets the eye, the lens and the mode, so --eye, --lens and --any-axis are
    // each refused beside one.
    QTest::newRow("an eye beside a lecture")
        << QStringList { "--eye", "-1,0,180", "{dir}/lectures/week.orvalin" }
        << "orvalin: --eye: not with a lecture, whose case sets the eye, the lens and the mode";
    QTest::newRow("a lens beside a lecture")
        << QStringList { "--lecture", "{dir}/lectures/week.orvalin", "--lens", "-1,0,180" }
        << "orvalin: --lens: not with a lecture, whose case sets the eye, the lens and the mode";
    QTest::newRow("the any-axis mode beside a lecture") << QStringList {
        "--any-axis", "{dir}/lectures/week.orvalin"
    } << "orvalin: --any-axis: not with a lecture, whose case sets the eye, the lens and the mode";
    const QString seeds = " is not a seed; use one to sixteen hexadecimal digits, such as "
                          "00000000DEADBEEF";
    QTest::newRow("practice, a seed not in hexadecimal")
        << QStringList { "--practice", "xyz" } << "orvalin: --practice: xyz" + seeds;
    // A seed takes one to sixteen hexadecimal digits, with no prefix; seventeen digits and "0x10"
    // are both refused.
    QTest::newRow("practice, seventeen digits") << QStringList { "--practice=11112222333344445" }
                                                << "orvalin: --practice: 11112222333344445" + seeds;
    QTest::newRow("practice, a prefix")
        << QStringList { "--practice", "0x10" } << "orvalin: --practice: 0x10" + seeds;
    QTest::newRow("practice, an empty seed")
        << QStringList { "--practice=" } << "orvalin: --practice: \"\"" + seeds;
    QTest::newRow("practice twice") << QStringList { "--practice", "1", "--practice" }
                                    << "orvalin: --practice is given more than once; give it once";
    QTest::newRow("practice beside a lecture")
        << QStringList { "--practice", "{dir}/lectures/week.orvalin" }
        << "orvalin: --practice: not with a lecture; a round's hidden eye replaces the lecture's "
           "cases";
    QTest::newRow("practice beside a lecture, with a seed")
        << QStringList { "--lecture", "{dir}/lectures/week.orvalin", "--practice", "5" }
        << "orvalin: --practice: not with a lecture; a round's hidden eye replaces the lecture's "
           "cases";
    // Beside --practice, the eye and the figure are refused under their own options, not under
    // --practice.
    QTest::newRow("practice beside an eye")
        << QStringList { "--practice", "--eye", "-1,0,180" }
        << "orvalin: --eye: not with --practice, whose round dials its own hidden eye in the "
           "window";
    QTest::newRow("practice beside a figure")
        << QStringList { "--practice", "5", "--export", "{dir}/a.png" }
        << "orvalin: --export: not with --practice, whose round dials its own hidden eye in the "
           "window";
    QTest::newRow("a tab in an argument")
        << QStringList { "a\tb" } << "orvalin: unexpected argument a\\tb; " + kAllOptions;
}

void TestCommandLine::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // Any mistake leaves the options at their defaults and exits with status 2. The message never
    // spans lines, even when a value holds a line break.
    const ParseResult result = parseCommandLine(line(arguments));
    QCOMPARE(result.text, message.replace("{dir}", m_dir.path()));
    QCOMPARE(result.outcome, ParseResult::Outcome::Error);
    QCOMPARE(result.exitStatus(), 2);
    QVERIFY(!result.text.contains('\n'));
    QVERIFY(result.options == StartOptions {});
}

void TestCommandLine::unwritablePlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    // Each row gives the path under the test folder and the reason that follows "cannot write".
    QTest::newRow("folder") << "locked/a.png"
                            << "its folder {dir}/locked is not writable";
    QTest::newRow("file") << "open/locked.pdf"
                          << "the file is not writable";
    // The figure is written beside the file and then takes its name, which the folder must
    // allow.
    QTest::newRow("a writable file in a read-only folder")
        << "locked/writable.png"
        << "its folder {dir}/locked is not writable";
}

void TestCommandLine::unwritablePlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QVERIFY(QDir(m_dir.path()).mkpath("locked"));
    QVERIFY(QDir(m_dir.path()).mkpath("open"));
    // The "open" folder may be written by anyone, so only the file's own permissions refuse
    // locked.pdf.
    QVERIFY(QFile::setPermissions(inDir("open"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther));
    QFile file(inDir("open/locked.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFile writable(inDir("locked/writable.png"));
    QVERIFY(writable.open(QIODevice::WriteOnly));
    writable.close();
    QVERIFY(QFile::setPermissions(inDir("locked/writable.png"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    // Others may look in, as the user without privileges must to meet the one refusal.
    const QFile::Permissions readOnly
        = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // The test folder keeps its owner's write bit but none for others. "locked" and the file lose
    // every write bit, and execute stays so they can still be reached.
    QVERIFY(QFile::setPermissions(m_dir.path(), readOnly | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(inDir("locked"), readOnly));
    QVERIFY(QFile::setPermissions(inDir("open/locked.pdf"), readOnly));
    // The guard restores the permissions and removes what the row made, so later rows and the
    // folder's removal work even when a check returns early.
    const auto unlock = qScopeGuard([this] {
        QFile::setPermissions(
            inDir("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(inDir("locked/writable.png"));
        QFile::remove(inDir("open/locked.pdf"));
        QDir(m_dir.path()).rmdir("locked");
        QDir(m_dir.path()).rmdir("open");
    });

    // The result lives outside the block, so the privileges return when the block ends and the
    // checks run with them back.
    ParseResult result;
    {
        // Root's access checks ignore these permission bits, so they are taken away for the parse
        // alone, and the test fails if they cannot be.
        const filePlaces::WithoutPrivileges unprivileged;
        QVERIFY2(!unprivileged.failed(), "could not take root's privileges away");
        result = parseCommandLine(line({ "--export", "{dir}/" + name }));
    }
    QCOMPARE(result.outcome, ParseResult::Outcome::Error);
    QCOMPARE(result.text,
        QString("orvalin: --export: cannot write {dir}/%1; %2")
            .arg(name, reason)
            .replace("{dir}", m_dir.path()));
}

void TestCommandLine::placesThatAreNoFile_data()
{
    QTest::addColumn<QString>("name"); // in {dir}/places
    QTest::addColumn<QString>("reason"); // after "cannot write {dir}/places/NAME"
    // The last column marks the row that needs the read-only mount.
    QTest::addColumn<bool>("readOnlyMount"); // needs the read-only folder, which root mounts

    // Nothing is written into or over a file that is no regular file, whatever the link.
    QTest::newRow("a named pipe") << "pipe.png"
                                  << "; it is a named pipe, not a regular file" << false;
    QTest::newRow("a socket") << "socket.svg"
                              << "; it is a socket, not a regular file" << false;
    // When the path is a link, the reason names the place it finally leads to before giving the
    // refusal.
    QTest::newRow("a link to a device")
        << "null.png"
        << ", which leads to /dev/null; it is a device, not a regular file" << false;
    QTest::newRow("links to links to a named pipe")
        << "chain.pdf"
        << ", which leads to {dir}/places/pipe.png; it is a named pipe, not a regular file"
        << false;
    // What the system would refuse when writing is told while reading the command line.
    QTest::newRow("a link into a missing folder")
        << "dangling.png"
        << ", which leads to {dir}/places/missing/x.png; its folder {dir}/places/missing does "
           "not exist"
        << false;
    // 252 letters and the four bytes of ".png" make a name of 256 bytes.
    QTest::newRow("a name of 256 bytes") << QString(252, 'n') + ".png"
                                         << "; its name is too long" << false;
    // Each "d/../" comes back to places, so the path names a file beside d. Its thousand repeats
    // make it more than 5000 bytes long.
    QTest::newRow("a path beyond the system's limit") << QString("d/../").repeated(1000) + "x.png"
                                                      << "; its path is too long" << false;
    QTest::newRow("a link into a read-only file system")
        << "readonly.png"
        << ", which leads to {dir}/places/ro/x.png; its folder {dir}/places/ro is on a "
           "read-only file system"
        << true;
}

void TestCommandLine::placesThatAreNoFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, readOnlyMount);
    if (readOnlyMount && !m_readOnly->isMounted())
        QSKIP("only root can mount a read-only file system");

    const ParseResult result = parseCommandLine(line({ "--export", "{dir}/places/" + name }));
    QCOMPARE(result.text,
        QString("orvalin: --export: cannot write {dir}/places/" + name + reason)
            .replace("{dir}", m_dir.path()));
    QCOMPARE(result.exitStatus(), 2);
    QVERIFY(result.options == StartOptions {});
    // Only looked at: the special files and links are as they were, and nothing was made.
    QCOMPARE(filePlaces::kindAt(inDir("places/pipe.png")), "pipe");
    QCOMPARE(filePlaces::kindAt(inDir("places/socket.svg")), "socket");
    QCOMPARE(filePlaces::kindAt(inDir("places/null.png")), "link");
    QCOMPARE(filePlaces::kindAt(inDir("places/missing")), "nothing");
}

void TestCommandLine::kernelFileSystemsTakeNoFigure_data()
{
    QTest::addColumn<QString>("path");

    // As root the access check finds these folders writable, yet no file can be made in them.
    QTest::newRow("sysfs") << "/sys/kernel/x.png";
    QTest::newRow("proc") << "/proc/x.svg";
    QTest::newRow("proc, a process's own folder") << "/proc/self/x.pdf";
}

void TestCommandLine::kernelFileSystemsTakeNoFigure()
{
    QFETCH(QString, path);
    // The folder is skipped where the machine has none, as in some containers.
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir())
        QSKIP("no such folder here");

    const ParseResult result = parseCommandLine(line({ "--export", path }));
    // A file system mounted read-only (as in some containers) says so first.
    const QString reason = QStorageInfo(folder).isReadOnly()
        ? QString("its folder %1 is on a read-only file system")
        : QString("its folder %1 is not writable");
    QCOMPARE(result.text,
        QString("orvalin: --export: cannot write %1; %2").arg(path, reason.arg(folder)));
    QCOMPARE(result.exitStatus(), 2);
}

void TestCommandLine::helpAndVersionWinOverEverythingElse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ParseResult::Outcome>("outcome");

    using O = ParseResult::Outcome;
    QTest::newRow("--help") << QStringList { "--help" } << O::Help;
    QTest::newRow("-h") << QStringList { "-h" } << O::Help;
    // --help wins over an earlier bad value, over Qt's options and an unknown option, and over an
    // option that lacks its value; --version wins over an unexpected argument.
    QTest::newRow("help after a mistake")
        << QStringList { "--eye", "9,0,180", "--help" } << O::Help;
    QTest::newRow("help among Qt's options")
        << QStringList { "-platform", "offscreen", "--help", "--bogus" } << O::Help;
    QTest::newRow("help before an option without its value")
        << QStringList { "--help", "--eye" } << O::Help;
    QTest::newRow("--version") << QStringList { "--version" } << O::Version;
    QTest::newRow("version after a mistake")
        << QStringList { "figure.png", "--version" } << O::Version;
}

void TestCommandLine::helpAndVersionWinOverEverythingElse()
{
    QFETCH(QStringList, arguments);
    QFETCH(ParseResult::Outcome, outcome);

    const ParseResult result = parseCommandLine(line(arguments));
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.exitStatus(), 0);
    // Help and version are the only texts that end in a line break, and both exit with status 0.
    QVERIFY(result.text.endsWith('\n'));
    if (outcome == ParseResult::Outcome::Version) {
        // The version is three dot-separated numbers on one line, and the same text as
        // programVersion gives.
        QVERIFY2(QRegularExpression(R"(\Aorvalin \d+\.\d+\.\d+\n\z)").match(result.text).hasMatch(),
            qPrintable(result.text));
        QCOMPARE(result.text, "orvalin " + programVersion() + '\n');
    } else {
        QVERIFY2(result.text.startsWith("Usage: orvalin [options] [FILE.orvalin]\n"),
            qPrintable(result.text));
    }
}

void TestCommandLine::helpListsTheOfferedOptions()
{
    const QString every = parseCommandLine(line({ "--help" })).text;
    // With only Feature::Settings, the help lists the eye, the lens, any-axis, help and version.
    // It must not list the options that are left out.
    const QString settings = parseCommandLine(line({ "--help" }), Feature::Settings).text;
    for (const char* option :
        { "--eye <S,C,A>", "--lens <S,C,A>", "--any-axis", "-h, --help", "--version" }) {
        QVERIFY2(every.contains(option), option);
        QVERIFY2(settings.contains(option), option);
    }
    for (const char* option : { "--zoom <PERCENT>", "--fullscreen", "--export <FILE>",
             "--scale <N>", "--lecture <FILE>", "--case <N>", "[FILE.orvalin]", "--patient-view",
             "--target <TARGET>", "--pupil <MM>", "--view-size <N>", "--export-view <FILE>" }) {
        QVERIFY2(every.contains(option), option);
        QVERIFY2(!settings.contains(option), option);
    }
    // Qt's options are Qt's to document; the description names them.
    for (const char* option : { "-platform <", "-style <", "-reverse", "-display <" })
        QVERIFY2(!every.contains(option), option);
    QVERIFY(every.contains("It also takes Qt's own options, such as -platform NAME and -display"));
    // Qt wraps the descriptions to fit a terminal of 80 columns.
    for (const QString& text : { every, settings })
        for (const QString& row : text.split('\n'))
            QVERIFY2(row.size() <= 80, qPrintable(row));
}

void TestCommandLine::qtsOptionsAreTaken_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Qt's options as read, "name=value" for each; a switch has nothing after "=". They are listed
    // by name, not in the order given.
    QTest::addColumn<QStringList>("given"); // Qt's options read, as "name=value"
    QTest::addColumn<StartOptions>("options");

    const StartOptions none;
    QTest::newRow("a style") << QStringList { "-style", "fusion" } << QStringList { "style=fusion" }
                             << none;
    QTest::newRow("a style after =")
        << QStringList { "-style=fusion" } << QStringList { "style=fusion" } << none;
    QTest::newRow("a style sheet, with two dashes")
        << QStringList { "--stylesheet", "week.qss" } << QStringList { "stylesheet=week.qss" }
        << none;
    QTest::newRow("a style sheet after =")
        << QStringList { "-stylesheet=week.qss" } << QStringList { "stylesheet=week.qss" } << none;
    QTest::newRow("switches") << QStringList { "-widgetcount", "-reverse" }
                              << QStringList { "reverse=", "widgetcount=" } << none;
    QTest::newRow("the QML debugger") << QStringList { "-qmljsdebugger=port:5555,block" }
                                      << QStringList { "qmljsdebugger=port:5555,block" } << none;
    QTest::newRow("a platform with its options")
        << QStringList { "-platform", "offscreen:fontengine=freetype" }
        << QStringList { "platform=offscreen:fontengine=freetype" } << none;
    QTest::newRow("the platform's plugins and theme")
        << QStringList { "-platformpluginpath", "/opt/qt/plugins", "-platformtheme", "gtk3",
               "-plugin", "evdevmouse" }
        << QStringList { "platformpluginpath=/opt/qt/plugins", "platformtheme=gtk3",
               "plugin=evdevmouse" }
        << none;
    QTest::newRow("the first window") << QStringList { "-qwindowgeometry", "640x480+10+10",
        "-qwindowicon", "eye.png", "-qwindowtitle", "Week 3" }
                                      << QStringList { "qwindowgeometry=640x480+10+10",
                                             "qwindowicon=eye.png", "qwindowtitle=Week 3" }
                                      << none;
    QTest::newRow("a session") << QStringList { "-session", "1f2e3d" }
                               << QStringList { "session=1f2e3d" } << none;
    QTest::newRow("an X display and a geometry")
        << QStringList { "-display", ":1", "-geometry", "640x480" }
        << QStringList { "display=:1", "geometry=640x480" } << none;
    // Only the last of two -platform options is kept.
    QTest::newRow("the last of two platforms, as Qt takes it")
        << QStringList { "-platform", "xcb", "-platform", "offscreen" }
        << QStringList { "platform=offscreen" } << none;
    // Qt takes the next argument as the value, whatever it looks like.
    QTest::newRow("a value that looks like an option")
        << QStringList { "-qwindowtitle", "--eye" } << QStringList { "qwindowtitle=--eye" } << none;
    StartOptions eyeZoomed = withEye(setting(-2, -1, 180));
    eyeZoomed.zoomPercent = 200;
    QTest::newRow("among the program's options")
        << QStringList { "--eye", "-2,-1,180", "-style", "fusion", "--zoom", "200", "-reverse" }
        << QStringList { "reverse=", "style=fusion" } << eyeZoomed;
    QTest::newRow("with a lecture file after them")
        << QStringList { "-platform", "offscreen", "--", "{dir}/lectures/week.orvalin" }
        << QStringList { "platform=offscreen" } << StartOptions {};
}

void TestCommandLine::qtsOptionsAreTaken()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, given);
    QFETCH(StartOptions, options);

    const ParseResult result = parseCommandLine(line(arguments));
    QCOMPARE(result.text, QString());
    QCOMPARE(result.outcome, ParseResult::Outcome::Start);
    QStringList read;
    for (auto it = result.qtOptions.cbegin(); it != result.qtOptions.cend(); ++it)
        read << it.key() + '=' + it.value();
    QCOMPARE(read, given);
    // With a lecture after "--", the read options also hold the lecture, which a data row cannot
    // spell, so only its presence is checked.
    if (arguments.contains("--"))
        QVERIFY(result.options.lecture);
    else
        QVERIFY(result.options == options);
}

void TestCommandLine::aWindowNeedsADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display"); // DISPLAY
    QTest::addColumn<QString>("wayland"); // WAYLAND_DISPLAY
    // An empty "missing" means nothing is reported before Qt starts. "failure" is the text given
    // if Qt cannot start its platform.
    QTest::addColumn<QString>("missing"); // told before Qt starts; empty for nothing
    QTest::addColumn<QString>("failure"); // told if Qt cannot start its platform

    const QString notSet = "orvalin: no display: DISPLAY is not set";
    const QString at97 = "orvalin: no display: cannot connect to display :97";
    const QString offscreen = "orvalin: cannot start Qt's platform plugin offscreen";
    QTest::newRow("nothing, nowhere") << QStringList {} << ""
                                      << ""
                                      << "" << notSet << notSet;
    QTest::newRow("an eye, nowhere") << QStringList { "--eye", "-2,-1,180" } << ""
                                     << ""
                                     << "" << notSet << notSet;
    // With DISPLAY set, nothing is missing, but a display that cannot be reached is still named
    // when Qt fails.
    QTest::newRow("DISPLAY") << QStringList {} << ""
                             << ":97"
                             << ""
                             << "" << at97;
    QTest::newRow("-display") << QStringList { "-display", ":97" } << ""
                              << ""
                              << ""
                              << "" << at97;
    // -display wins over DISPLAY from the environment.
    QTest::newRow("-display over DISPLAY") << QStringList { "-display", ":97" } << ""
                                           << ":0"
                                           << ""
                                           << "" << at97;
    QTest::newRow("xcb by name, nowhere") << QStringList {} << "xcb"
                                          << ""
                                          << "" << notSet << notSet;
    // xcb asked for by -platform ignores a Wayland display, so DISPLAY is still reported as not
    // set.
    QTest::newRow("xcb with its options, beside a Wayland display")
        << QStringList { "-platform", "xcb:nomitshm" } << ""
        << ""
        << "wayland-0" << notSet << notSet;
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList { "-platform", "xcb" } << "offscreen"
        << ""
        << "" << notSet << notSet;
    // With only a Wayland display, Qt's own choice of platform is used, and its failure names that
    // display.
    QTest::newRow("Wayland, Qt's choice")
        << QStringList {} << ""
        << ""
        << "wayland-0"
        << ""
        << "orvalin: no display: cannot connect to Wayland display wayland-0";
    QTest::newRow("off the screen") << QStringList {} << "offscreen"
                                    << ""
                                    << ""
                                    << "" << offscreen;
    QTest::newRow("off the screen by -platform")
        << QStringList { "-platform", "offscreen" } << "xcb"
        << ""
        << ""
        << "" << offscreen;
    // A figure is drawn off the screen and needs no display, unless -platform says otherwise.
    QTest::newRow("a figure") << QStringList { "--export", "{dir}/a.png" } << ""
                              << ""
                              << ""
                              << "" << offscreen;
    QTest::newRow("a figure on xcb by -platform")
        << QStringList { "-platform", "xcb", "--export-view", "{dir}/v.png" } << ""
        << ""
        << ""
        << "" << notSet;
    // Help and a mistake report nothing missing, yet the failure text for the default platform
    // still names DISPLAY.
    QTest::newRow("help") << QStringList { "--help" } << ""
                          << ""
                          << ""
                          << "" << notSet;
    QTest::newRow("a mistake") << QStringList { "--zoom", "175" } << ""
                               << ""
                               << ""
                               << "" << notSet;
    QTest::newRow("a display's name on one line")
        << QStringList { "-display", ":9\n" } << ""
        << ""
        << ""
        << ""
        << "orvalin: no display: cannot connect to display :9\\n";
}

void TestCommandLine::aWindowNeedsADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, missing);
    QFETCH(QString, failure);

    const ParseResult parsed = parseCommandLine(line(arguments));
    // The environment is passed in as values, so no row depends on the machine's own variables.
    const DisplayEnvironment environment { platform, display, wayland };
    QCOMPARE(missingDisplay(parsed, environment).value_or(QString()), missing);
    QCOMPARE(platformFailure(parsed, environment), failure);
}

void TestCommandLine::optionsNotOfferedAreUnknown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Under Feature::Settings, an unknown option's message lists only the five options that are
    // offered.
    const QString settingsOnly
        = "; the options are --eye, --lens, --any-axis, --help and --version";
    QTest::newRow("zoom") << QStringList { "--zoom", "150" }
                          << "orvalin: unknown option --zoom" + settingsOnly;
    QTest::newRow("full screen") << QStringList { "--eye", "1,0,90", "--fullscreen" }
                                 << "orvalin: unknown option --fullscreen" + settingsOnly;
    QTest::newRow("export") << QStringList { "--export", "{dir}/a.png" }
                            << "orvalin: unknown option --export" + settingsOnly;
    QTest::newRow("scale") << QStringList { "--scale", "2" }
                           << "orvalin: unknown option --scale" + settingsOnly;
    QTest::newRow("the patient's view") << QStringList { "--export-view", "{dir}/v.png" }
                                        << "orvalin: unknown option --export-view" + settingsOnly;
    QTest::newRow("lecture") << QStringList { "--lecture", "week.orvalin" }
                             << "orvalin: unknown option --lecture" + settingsOnly;
    QTest::newRow("a lecture file") << QStringList { "week.orvalin" }
                                    << "orvalin: unexpected argument week.orvalin" + settingsOnly;
    QTest::newRow("practice") << QStringList { "--practice", "5" }
                              << "orvalin: unknown option --practice" + settingsOnly;
}

void TestCommandLine::optionsNotOfferedAreUnknown()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const ParseResult result = parseCommandLine(line(arguments), Feature::Settings);
    QCOMPARE(result.outcome, ParseResult::Outcome::Error);
    QCOMPARE(result.text, message);
    QVERIFY(result.options == StartOptions {});

    // The eye is still read under the same feature, so only the options that are left out are
    // refused.
    const ParseResult eye = parseCommandLine(line({ "--eye", "1,0,90" }), Feature::Settings);
    QCOMPARE(eye.outcome, ParseResult::Outcome::Start);
    QCOMPARE(eye.options.eye, setting(1, 0, 90));
}

void TestCommandLine::aFigureIsDrawnOffTheScreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("offTheScreen");

    QTest::newRow("nothing") << QStringList {} << false;
    QTest::newRow("an eye") << QStringList { "--eye", "-2,-1,180" } << false;
    QTest::newRow("a mistake") << QStringList { "--zoom", "175" } << false;
    QTest::newRow("Qt's option") << QStringList { "-style", "fusion" } << false;
    // A figure or a view to a file asks for the offscreen platform even when its suffix or scale
    // is a mistake.
    QTest::newRow("a figure") << QStringList { "--export", "{dir}/a.svg" } << true;
    // Qt's options beside a figure still need no display.
    QTest::newRow("a figure with Qt's option")
        << QStringList { "-style", "fusion", "--export", "{dir}/a.png" } << true;
    QTest::newRow("a figure of an unknown type, with Qt's option")
        << QStringList { "-style", "fusion", "--export", "{dir}/a.gif" } << true;
    QTest::newRow("a mistaken figure")
        << QStringList { "--export", "{dir}/a.png", "--scale", "9" } << true;
    QTest::newRow("the patient's view on the screen") << QStringList { "--patient-view" } << false;
    QTest::newRow("the patient's view to a file")
        << QStringList { "--export-view", "{dir}/v.png" } << true;
    QTest::newRow("the patient's view to a file, with Qt's option")
        << QStringList { "-style", "fusion", "--export-view", "{dir}/v.png" } << true;
    QTest::newRow("the patient's view to a mistaken file")
        << QStringList { "--export-view", "{dir}/v.jpg" } << true;
}

void TestCommandLine::aFigureIsDrawnOffTheScreen()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, offTheScreen);
    const ParseResult parsed = parseCommandLine(line(arguments));
    QCOMPARE(parsed.asksForFigure, offTheScreen);
    // The offscreen platform is required exactly when a figure was asked for.
    QCOMPARE(requiredPlatform(parsed),
        offTheScreen ? std::optional(QByteArray("offscreen")) : std::nullopt);
}

void TestCommandLine::argumentsKeepEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes"); // as the system hands the argument over
    // Each byte that is not part of valid UTF-8 becomes U+DC00 plus the byte. For example, 0xE9
    // becomes U+DCE9.
    QTest::addColumn<QString>("text"); // a byte that is not text as U+DC00 plus the byte

    QTest::newRow("ASCII") << QByteArray("--eye=-2,-1,180") << QString("--eye=-2,-1,180");
    QTest::newRow("UTF-8 of two, three and four bytes")
        << QByteArray("caf\xc3\xa9 \xe5\x9b\xb3 \xf0\x9f\x91\x81") << QString("café 図 👁");
    // A replacement character that was typed is valid UTF-8 and stays U+FFFD, apart from the
    // U+DC00 range.
    QTest::newRow("the replacement character, as typed")
        << QByteArray("\xef\xbf\xbd.png") << QString::fromUtf16(u"\uFFFD.png");
    QTest::newRow("a Latin-1 byte")
        << QByteArray("caf\xe9.png") << QString::fromUtf16(u"caf\xDCE9.png");
    // A sequence cut short, an overlong form, an encoded surrogate and a code point beyond
    // U+10FFFF are all refused byte by byte, one U+DCxx for each byte.
    QTest::newRow("a sequence cut short")
        << QByteArray("a\xe2\x82.svg") << QString::fromUtf16(u"a\xDCE2\xDC82.svg");
    QTest::newRow("an overlong slash")
        << QByteArray("\xc0\xaf") << QString::fromUtf16(u"\xDCC0\xDCAF");
    QTest::newRow("an encoded surrogate")
        << QByteArray("\xed\xa0\x80") << QString::fromUtf16(u"\xDCED\xDCA0\xDC80");
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << QString::fromUtf16(u"\xDCF4\xDC90\xDC80\xDC80");
    QTest::newRow("a continuation byte alone")
        << QByteArray("\x80x") << QString::fromUtf16(u"\xDC80x");
}

void TestCommandLine::argumentsKeepEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodedArgument(bytes), text);
    // Text is given back as the same bytes; what is not text never reaches a file's name.
    const bool isText = QString::fromUtf8(bytes).toUtf8() == bytes;
    // For the Latin-1 row, encodeName gives bytes other than caf\xe9, so the name reaches no file
    // of the original bytes.
    QCOMPARE(QFile::encodeName(decodedArgument(bytes)) == bytes, isText);
}

void TestCommandLine::lecturesAreReadWithTheLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path"); // of the lecture, as given
    QTest::addColumn<int>("caseNumber");

    const QString week = "{dir}/lectures/week.orvalin";
    QTest::newRow("a lecture file alone") << QStringList { week } << week << 1;
    QTest::newRow("the suffix in capitals")
        << QStringList { "{dir}/lectures/WEEK3.ORVALIN" } << "{dir}/lectures/WEEK3.ORVALIN" << 1;
    QTest::newRow("--lecture") << QStringList { "--lecture", week } << week << 1;
    // A file of any name is read as a lecture when given with --lecture.
    QTest::newRow("--lecture of a file of any name")
        << QStringList { "--lecture={dir}/lectures/notes.txt" } << "{dir}/lectures/notes.txt" << 1;
    QTest::newRow("a case") << QStringList { week, "--case", "2" } << week << 2;
    QTest::newRow("the case first") << QStringList { "-case=2", "--lecture", week } << week << 2;
    // Both "-case=2" before --lecture and a lecture after "--" are read, with the case checked
    // against the lecture read.
    QTest::newRow("a lecture file after --")
        << QStringList { "--case", "1", "--", week } << week << 1;
    QTest::newRow("with a figure and a zoom")
        << QStringList { week, "--case", "2", "--export", "{dir}/a.png", "--zoom", "200" } << week
        << 2;
}

void TestCommandLine::lecturesAreReadWithTheLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QFETCH(int, caseNumber);
    path.replace("{dir}", m_dir.path());

    const ParseResult result = parseCommandLine(line(arguments));
    QCOMPARE(result.text, QString());
    QCOMPARE(result.outcome, ParseResult::Outcome::Start);
    QVERIFY(result.options.lecture);
    QCOMPARE(result.options.lecture->path, path);
    QCOMPARE(result.options.lectureCase, caseNumber);
    // What was read must match kLecture: its title, two cases, and the second case's lens.
    const lecture::Lecture& read = result.options.lecture->lecture;
    QCOMPARE(read.title, std::string("Week 3"));
    QCOMPARE(read.cases.size(), std::size_t(2));
    QCOMPARE(read.cases[1].name, std::string("Under-corrected"));
    QCOMPARE(read.cases[1].lens, std::optional(optics::Refraction { -1.5, 0, 180 }));
    // A lecture sets neither the eye nor the lens in the start options; its case does that.
    QVERIFY(!result.options.eye && !result.options.lens);
    QCOMPARE(result.options.exportTo.has_value(), arguments.contains("--export"));
    QCOMPARE(result.asksForFigure, arguments.contains("--export"));
}

// Runs without a window and without an application object.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
