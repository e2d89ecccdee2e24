// The program run with --export, as a script or a teacher preparing slides runs it: the figure
// it writes is the one the window saves for the same eye and lens, and it is written without a
// display and without a word.
#include "dialing.h"
#include "figure.h"
#include "figure_fixture.h"
#include "file_places.h"
#include "main_window.h"
#include "page_image.h"
#include "patient_picture.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

Q_DECLARE_METATYPE(optics::Refraction)
Q_DECLARE_METATYPE(std::optional<optics::Refraction>)

namespace {

struct Run {
    int status = -1;
    QByteArray out, err;
};

// Runs the program where no display can be had: a platform plugin that does not exist and no X
// or Wayland display. Only a program that draws off the screen by itself gets anywhere. The
// user's runtime folder is where Qt looks for it, if any; a modifier, if given, runs in the new
// process just before the program starts (to change its user or its limits).
Run runWithoutDisplay(const QStringList& arguments, const QString& runtimeDir,
    const std::function<void()>& modifier = {})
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
    if (modifier)
        process.setChildProcessModifier(modifier);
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

// Makes a process about to start a program the unprivileged user "nobody".
std::function<void()> asNobody()
{
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    return [uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(127);
    };
}

// A file size limit of 4 KiB, as a full disk meets a program that writes beyond it (EFBIG;
// SIGXFSZ, which would end it, ignored), for a process about to start a program.
void limitFileSize()
{
    const rlimit limit { 4096, 4096 };
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(127);
    std::signal(SIGXFSZ, SIG_IGN);
}

const QByteArray kOldFigure = "the figure of last week";

} // namespace

class TestFigureExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportIsTheWindowsFigure_data();
    void exportIsTheWindowsFigure();
    void exportViewIsTheViewsPicture_data();
    void exportViewIsTheViewsPicture();
    void refusedOrFailedExportLeavesEverythingAsItWas_data();
    void refusedOrFailedExportLeavesEverythingAsItWas();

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
    // An oblique axis starts in the any-axis mode, as it turns the mode on here.
    const QStringList oblique { "--eye", "-2,-1,30", "--lens", "-1.5,-1,120" };
    QTest::newRow("SVG at any axis")
        << oblique << "oblique.svg" << 1.0 << std::optional(optics::Refraction { -2.0, -1.0, 30 })
        << std::optional(optics::Refraction { -1.5, -1.0, 120 }) << true;
    QTest::newRow("PNG at any axis, scale 2")
        << oblique + QStringList { "--scale", "2" } << "oblique.png" << 2.0
        << std::optional(optics::Refraction { -2.0, -1.0, 30 })
        << std::optional(optics::Refraction { -1.5, -1.0, 120 }) << true;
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
    const QByteArray expected
        = figure::render(window.clientPicture(), window.windowTitle(), format, scale);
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

void TestFigureExport::exportViewIsTheViewsPicture_data()
{
    QTest::addColumn<QStringList>("arguments"); // before --export-view FILE
    // What the window is set to in this process for the same picture (dioptres, degrees), and
    // what the view is set to.
    QTest::addColumn<std::optional<optics::Refraction>>("eye");
    QTest::addColumn<std::optional<optics::Refraction>>("lens");
    QTest::addColumn<int>("target"); // a vision::Target
    QTest::addColumn<double>("pupil");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("figureToo"); // --export figure.svg as well

    using vision::Target;
    const std::optional<optics::Refraction> none;
    QTest::newRow("at the start, as the view opens")
        << QStringList() << none << none << int(Target::LandoltChart) << 4.0 << 512 << false;
    QTest::newRow("the dial of a fogged astigmat")
        << QStringList { "--eye", "-0.5,-1,180", "--target", "dial" }
        << std::optional(optics::Refraction { -0.5, -1, 180 }) << none << int(Target::ClockDial)
        << 4.0 << 512 << false;
    QTest::newRow("the chart behind a lens, a large pupil, a small view")
        << QStringList { "--eye", "-2,-1,180", "--lens", "-1,-0.5,90", "--pupil", "7.5",
               "--view-size", "200" }
        << std::optional(optics::Refraction { -2, -1, 180 })
        << std::optional(optics::Refraction { -1, -0.5, 90 }) << int(Target::LandoltChart) << 7.5
        << 200 << false;
    QTest::newRow("with the figure")
        << QStringList { "--eye", "1,0,90", "--export", "{dir}/figure.svg", "--pupil", "2" }
        << std::optional(optics::Refraction { 1, 0, 90 }) << none << int(Target::LandoltChart)
        << 2.0 << 512 << true;
}

void TestFigureExport::exportViewIsTheViewsPicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<optics::Refraction>, eye);
    QFETCH(std::optional<optics::Refraction>, lens);
    QFETCH(int, target);
    QFETCH(double, pupil);
    QFETCH(int, size);
    QFETCH(bool, figureToo);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    arguments.replaceInStrings("{dir}", out.path());
    const Run run = runWithoutDisplay(
        arguments << "--export-view" << out.filePath("view.png"), m_dir.filePath("runtime"));
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    const QStringList written
        = figureToo ? QStringList { "figure.svg", "view.png" } : QStringList { "view.png" };
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        written);
    const QImage image(out.filePath("view.png"), "PNG");

    // The same view in a window set by hand here.
    MainWindow window;
    if (eye || lens)
        QVERIFY(applyRefractions(window, eye.value_or(optics::Refraction { 0, 0, 180 }), lens));
    PatientPicture expected(vision::Target(target), size);
    QCOMPARE(image.size(), QSize(size, size));
    const QImage& seen = expected.seenThrough(window.state().drawn, pupil);
    QCOMPARE(image.convertToFormat(seen.format()), seen);
}

void TestFigureExport::refusedOrFailedExportLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("place"); // what is made in a fresh folder {dir} first
    QTest::addColumn<QString>("name"); // exported to, in {dir}
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason"); // after "orvalin: --OPTION: cannot write {dir}/NAME"
    // The option that writes: --export, or --export-view, which writes the patient's view by
    // the same rules.
    QTest::addColumn<QString>("option");

    struct Place {
        const char* name;
        QString place;
        QString file;
        int status;
        QString reason;
    };
    const Place places[] = {
        // A special file is left alone, and so is what a link leads to.
        { "a named pipe", "pipe", "pipe.png", 2, "; it is a named pipe, not a regular file" },
        { "a link to a device", "device", "device.png", 2,
            ", which leads to {dir}/node; it is a device, not a regular file" },
        // What the system would refuse is told, with why, while the command line is read.
        { "a name of 256 bytes", "", QString(252, 'n') + ".png", 2, "; its name is too long" },
        { "a path beyond the system's limit", "d", QString("d/../").repeated(1000) + "x.png", 2,
            "; its path is too long" },
        { "a link into a missing folder", "dangling", "dangling.png", 2,
            ", which leads to {dir}/missing/x.png; its folder {dir}/missing does not exist" },
        { "a link into a read-only file system", "read-only mount", "readonly.png", 2,
            ", which leads to {dir}/ro/x.png; its folder {dir}/ro is on a read-only file system" },
        { "a writable file in a read-only folder", "read-only folder", "locked/writable.png", 2,
            "; its folder {dir}/locked is not writable" },
        // What only writing finds, with why.
        { "a full disk, a file there", "full disk", "small/full.png", 1, "; the disk is full" },
        { "a file size limit, a file there", "file size limit", "limit.png", 1,
            "; the file is larger than the system allows" },
    };
    for (const Place& p : places) {
        QTest::newRow(p.name) << p.place << p.file << p.status << p.reason << "export";
        QTest::addRow("%s, the patient's view", p.name)
            << p.place << p.file << p.status << p.reason << "export-view";
    }
}

void TestFigureExport::refusedOrFailedExportLeavesEverythingAsItWas()
{
    QFETCH(QString, place);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, reason);
    QFETCH(QString, option);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto writeOld = [](const QString& path) {
        QFile old(path);
        return old.open(QIODevice::WriteOnly) && old.write(kOldFigure) == kOldFigure.size();
    };
    std::unique_ptr<filePlaces::TinyFileSystem> mounted;
    const auto mount = [&](const QString& folder, filePlaces::TinyFileSystem::Access access) {
        QDir(dir.path()).mkdir(folder);
        mounted = std::make_unique<filePlaces::TinyFileSystem>(dir.filePath(folder), access);
        return mounted->isMounted();
    };
    std::function<void()> modifier;
    QString runtime = m_dir.filePath("runtime");
    if (place == "pipe") {
        QVERIFY(filePlaces::makeSpecial("pipe", dir.filePath(name)));
    } else if (place == "device") {
        if (!filePlaces::makeSpecial("device", dir.filePath("node")))
            QSKIP("only root can make a device");
        QVERIFY(QFile::link("node", dir.filePath(name)));
    } else if (place == "d") {
        QVERIFY(QDir(dir.path()).mkdir("d"));
    } else if (place == "dangling") {
        QVERIFY(QFile::link("missing/x.png", dir.filePath(name)));
    } else if (place == "read-only mount") {
        if (!mount("ro", filePlaces::TinyFileSystem::Access::ReadOnly))
            QSKIP("only root can mount a read-only file system");
        QVERIFY(QFile::link("ro/x.png", dir.filePath(name)));
    } else if (place == "read-only folder") {
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        QVERIFY(writeOld(dir.filePath(name)));
        QVERIFY(QFile::setPermissions(dir.filePath(name),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
        const QFile::Permissions readOnly
            = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), readOnly));
        QVERIFY(QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner));
        if (geteuid() == 0) {
            // Run as a user without root's privileges, in a runtime folder of its own.
            modifier = asNobody();
            runtime.clear();
            if (runWithoutDisplay({ "--version" }, {}, modifier).status != 0)
                QSKIP("the program cannot be run by an unprivileged user from here");
        }
    } else if (place == "full disk") {
        if (!mount("small", filePlaces::TinyFileSystem::Access::Writable))
            QSKIP("only root can mount a small file system");
        QVERIFY(writeOld(dir.filePath(name)));
    } else if (place == "file size limit") {
        QVERIFY(writeOld(dir.filePath(name)));
        modifier = limitFileSize;
    }
    const QStringList before = filePlaces::everythingUnder(dir.path());
    const auto unlock = qScopeGuard([&dir] {
        QFile::setPermissions(
            dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    const Run run = runWithoutDisplay({ "--" + option, dir.filePath(name) }, runtime, modifier);
    QCOMPARE(run.err,
        QString("orvalin: --" + option + ": cannot write {dir}/" + name + reason + "\n")
            .replace("{dir}", dir.path())
            .toUtf8());
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QByteArray());
    // No part of a figure, no temporary file, nothing renamed over a special file, and a file
    // already there keeps every byte.
    QCOMPARE(filePlaces::everythingUnder(dir.path()), before);
}

QTEST_MAIN(TestFigureExport)
#include "tst_figure_export.moc"
