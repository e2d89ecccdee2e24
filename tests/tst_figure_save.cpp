// Saving the figure where it cannot be written, and through the standard dialog: a figure is
// written whole or not at all, a failure is told in Japanese without blocking the window, and
// nothing else changes.
#include "command_line.h"
#include "commands.h"
#include "figure.h"
#include "figure_fixture.h"
#include "file_places.h"
#include "main_window.h"
#include "modal_step.h"
#include "start_options.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "window_snapshot.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using figureFixture::grab;
using figureFixture::richWindow;
using filePlaces::WithoutPrivileges;

namespace {

// Every file under a folder, with its contents: what a failed save must leave as it found it.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder,
        QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(folder)");
    }
    return files;
}

// A full disk as a program meets it: a write past the limit fails (EFBIG) instead of ending
// the process (SIGXFSZ is ignored). Both are restored when it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// The visible message boxes of the program.
QList<QMessageBox*> messageBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes << box;
    return boxes;
}

// What is wrong with a failure message, or nothing: it says in Japanese that the figure was
// not saved, names the file and gives the reason.
QString messageFault(const QString& message, const QString& fileName, const QString& reason)
{
    if (!message.startsWith("図を保存できませんでした"))
        return "does not say the figure was not saved: " + message;
    if (!message.contains(fileName))
        return "does not name " + fileName + ": " + message;
    if (!message.contains(reason))
        return "does not say " + reason + ": " + message;
    // Japanese but for the file's name: no English from the system's error texts.
    if (QString(message).remove(fileName).contains(QRegularExpression("[a-z]{3,}")))
        return "has untranslated words: " + message;
    return {};
}

// The three kinds of figure, told apart by their first bytes.
QString kindOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return "png";
    if (bytes.startsWith("%PDF-"))
        return "pdf";
    if (bytes.startsWith("<?xml") && bytes.contains("<svg"))
        return "svg";
    return "unknown";
}

// Runs the event loop until the program ends itself (0) or gives up waiting (99).
int runUntilTheProgramEnds(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer giveUp; // gone with this call, so it cannot end a later event loop
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    return QCoreApplication::exec();
}

const QStringList kFilters { "PNG", "SVG", "PDF" };

// Writes what the program says on standard error during its life into a buffer instead.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file.open();
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    // What was written, once the capture ends.
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestFigureSave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedSaveLeavesEverythingAsItWas_data();
    void failedSaveLeavesEverythingAsItWas();
    void dialogWritesTheChosenType_data();
    void dialogWritesTheChosenType();
    void cancelWritesAndSaysNothing();
    void failureInTheDialogIsToldWithoutBlocking_data();
    void failureInTheDialogIsToldWithoutBlocking();
    void failedSavesShareOneMessage();
    void theMessageFollowsTheLanguage();
    void aPlaceThatChangesAfterTheCommandLineIsRead();

private:
    // Saves through the dialog: chooses a type in it by the keyboard, types a name and presses
    // its Save button, or Cancel when name is empty.
    QString saveThroughDialog(const QString& filter, const QString& name);

    QTemporaryDir m_home;
    QString m_pictures; // where the dialog opens
    std::unique_ptr<MainWindow> m_window;
};

void TestFigureSave::initTestCase()
{
    figureFixture::drawAsTheProgramDoes();
    QVERIFY(m_home.isValid());
    // The dialog opens in the user's pictures folder: a fresh one here.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    m_pictures = m_home.filePath("Pictures");
    // Qt's own dialog, which a test can drive, wherever the desktop has one of its own.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestFigureSave::init()
{
    QVERIFY(QDir(m_home.path()).removeRecursively() || !QDir(m_home.path()).exists());
    QVERIFY(QDir().mkpath(m_pictures));
    // Reachable by the unprivileged user, who must meet only the one folder that refuses.
    QFile::setPermissions(m_home.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup);
    m_window = richWindow(100, true);
    QVERIFY(m_window);
}

void TestFigureSave::cleanup()
{
    for (QMessageBox* box : messageBoxes())
        box->close();
    m_window.reset();
}

void TestFigureSave::failedSaveLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("fault"); // what keeps the file from being written
    QTest::addColumn<bool>("existing"); // a regular file of that name is there before
    QTest::addColumn<QString>("fileName"); // in the folder the fault concerns
    QTest::addColumn<QString>("reason"); // what the message must say

    const QString type = "PNG、SVG、PDF のいずれかの形式を選んでください。";
    const QString missing = "保存先のフォルダがありません。別の場所を選んでください。";
    const QString folder = "このフォルダには書き込めません。";
    const QString disk = "ディスクの空き容量を確認してください。";
    QTest::newRow("unknown type") << "none" << false << "figure.gif" << type;
    QTest::newRow("unknown type, a file there") << "none" << true << "figure.gif" << type;
    QTest::newRow("no suffix") << "none" << false << "figure" << type;
    QTest::newRow("folder that does not exist")
        << "missing folder" << false << "figure.png" << missing;
    QTest::newRow("read-only folder") << "read-only folder" << false << "figure.svg" << folder;
    QTest::newRow("read-only folder, a file there")
        << "read-only folder" << true << "figure.png" << folder;
    // The figure is written beside the file and then takes its name, which the folder must allow.
    QTest::newRow("a writable file in a read-only folder")
        << "read-only folder, writable file" << true << "figure.png" << folder;
    QTest::newRow("full disk, PNG") << "full disk" << false << "figure.png" << disk;
    QTest::newRow("full disk, SVG") << "full disk" << false << "figure.svg" << disk;
    QTest::newRow("full disk, PDF") << "full disk" << false << "figure.pdf" << disk;
    QTest::newRow("full disk, a file there") << "full disk" << true << "figure.pdf" << disk;
    QTest::newRow("a full file system, a file there")
        << "full file system" << true << "figure.png" << disk;
    // Nothing is written into or renamed over a file that is no regular file.
    QTest::newRow("a named pipe")
        << "named pipe" << false << "figure.png"
        << "この名前が指すのは普通のファイルではなく、名前付きパイプです。"
           "別の名前を付けてください。";
    QTest::newRow("a socket") << "socket" << false << "figure.svg"
                              << "この名前が指すのは普通のファイルではなく、ソケットです。";
    QTest::newRow("a link to a device")
        << "link to a device" << false << "figure.png"
        << "この名前が指すのは普通のファイルではなく、デバイスです。";
    // Why the system refuses, in the message's language.
    QTest::newRow("a name of 256 bytes") << "none" << false << QString(252, 'n') + ".png"
                                         << "名前が長すぎます。短い名前を付けてください。";
    QTest::newRow("a path beyond the system's limit")
        << "folder d" << false << QString("d/../").repeated(1000) + "figure.png"
        << "保存先のパスが長すぎます。";
    QTest::newRow("a link into a missing folder")
        << "dangling link" << false << "figure.png" << missing;
    QTest::newRow("a link into a read-only file system")
        << "link into a read-only file system" << false << "figure.png"
        << "保存先は読み取り専用です。別の場所を選んでください。";
}

void TestFigureSave::failedSaveLeavesEverythingAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(bool, existing);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);

    const QString folder = m_home.filePath(fault == "missing folder" ? "missing" : "figures");
    if (fault != "missing folder")
        QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<filePlaces::TinyFileSystem> mounted;
    const auto mount = [&](const QString& where, filePlaces::TinyFileSystem::Access access) {
        QDir().mkpath(where);
        mounted = std::make_unique<filePlaces::TinyFileSystem>(where, access);
        return mounted->isMounted();
    };
    const QString path = folder + "/" + fileName;
    if (fault == "full file system" && !mount(folder, filePlaces::TinyFileSystem::Access::Writable))
        QSKIP("only root can mount a small file system");
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the figure of last week");
    }
    if (fault == "read-only folder, writable file")
        QVERIFY(QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    if (fault.startsWith("read-only folder"))
        QVERIFY(QFile::setPermissions(folder,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                | QFile::ReadGroup | QFile::ExeGroup));
    if (fault == "named pipe")
        QVERIFY(filePlaces::makeSpecial("pipe", path));
    if (fault == "socket")
        QVERIFY(filePlaces::makeSpecial("socket", path));
    if (fault == "link to a device") {
        if (!filePlaces::makeSpecial("device", folder + "/node"))
            QSKIP("only root can make a device");
        QVERIFY(QFile::link("node", path));
    }
    if (fault == "folder d")
        QVERIFY(QDir(folder).mkdir("d"));
    if (fault == "dangling link")
        QVERIFY(QFile::link("missing/x.png", path));
    if (fault == "link into a read-only file system") {
        if (!mount(folder + "/ro", filePlaces::TinyFileSystem::Access::ReadOnly))
            QSKIP("only root can mount a read-only file system");
        QVERIFY(QFile::link("ro/x.png", path));
    }
    const QStringList before = filePlaces::everythingUnder(m_home.path());
    const QImage shown = grab(*m_window);
    const QStringList state = probe::snapshot(*m_window);

    std::optional<figure::Problem> problem;
    if (fault.startsWith("read-only folder")) {
        const WithoutPrivileges unprivileged;
        QVERIFY2(!unprivileged.failed(), "could not take root's privileges away");
        problem = figure::save(m_window->clientPicture(), m_window->windowTitle(), path, 1.0);
    } else if (fault == "full disk") {
        // Room for the start of any of the figures, which are tens of kilobytes at least.
        const FileSizeLimit full(4096);
        problem = figure::save(m_window->clientPicture(), m_window->windowTitle(), path, 1.0);
    } else {
        problem = figure::save(m_window->clientPicture(), m_window->windowTitle(), path, 1.0);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY2(problem, "the figure counts as written");
    const QString messageFaultText
        = messageFault(figure::message(*problem), QFileInfo(fileName).fileName(), reason);
    QVERIFY2(messageFaultText.isEmpty(), qPrintable(messageFaultText));
    // No part of a figure and no temporary file, nothing renamed over a special file, and a file
    // already there is as it was.
    QCOMPARE(filePlaces::everythingUnder(m_home.path()), before);
    QCOMPARE(grab(*m_window), shown);
    QCOMPARE(probe::snapshot(*m_window), state);
}

QString TestFigureSave::saveThroughDialog(const QString& filter, const QString& name)
{
    QString fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (!dialog) {
                fault = "the dialog is not a file dialog";
                return;
            }
            if (QFileInfo(dialog->directory().path()) != QFileInfo(m_pictures))
                fault = "the dialog opens in " + dialog->directory().path();
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            if (name.isEmpty()) {
                ui::click(buttons->button(QDialogButtonBox::Cancel));
                return;
            }
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            const int index = kFilters.indexOf(filter);
            for (int press = 0; press < kFilters.size() && types->currentIndex() != index; ++press)
                QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
            if (types->currentIndex() != index)
                fault = "the list of types does not follow the arrow keys";
            auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
            QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
            // Keys for ASCII; the rest as an input method commits it.
            for (const QChar c : name) {
                if (c.unicode() < 0x80) {
                    QTest::keyClicks(fileName, QString(c));
                    continue;
                }
                QInputMethodEvent typed;
                typed.setCommitString(QString(c));
                QApplication::sendEvent(fileName, &typed);
            }
            // The dialog asks before it lets a name that is there be replaced: yes.
            if (QFileInfo::exists(QDir(m_pictures).filePath(name)))
                whenAskedToReplace(name, &fault);
            ui::click(buttons->button(QDialogButtonBox::Save));
        },
        &fault);
    figure::saveWithDialog(
        m_window.get(), m_window->clientPicture(), m_window->windowTitle(), m_window->scale());
    return fault;
}

void TestFigureSave::dialogWritesTheChosenType_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("filter"); // the type chosen in the dialog
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file that must come of it
    QTest::addColumn<QString>("kind");

    QTest::newRow("PNG at 100 %") << 100 << "PNG"
                                  << "a.png"
                                  << "a.png"
                                  << "png";
    QTest::newRow("PNG at 200 %, no suffix") << 200 << "PNG"
                                             << "b"
                                             << "b.png"
                                             << "png";
    QTest::newRow("SVG, no suffix") << 200 << "SVG"
                                    << "c"
                                    << "c.svg"
                                    << "svg";
    QTest::newRow("PDF, no suffix") << 100 << "PDF"
                                    << "d"
                                    << "d.pdf"
                                    << "pdf";
    QTest::newRow("PDF in capitals") << 100 << "PDF"
                                     << "E.PDF"
                                     << "E.PDF"
                                     << "pdf";
    // The suffix typed says what the user wants, whatever type the list shows.
    QTest::newRow("a suffix of another type") << 100 << "PNG"
                                              << "f.svg"
                                              << "f.svg"
                                              << "svg";
    QTest::newRow("a dot in the name") << 100 << "SVG"
                                       << "eye -2.00"
                                       << "eye -2.00.svg"
                                       << "svg";
    // Typed text is written as its UTF-8 bytes, whatever the locale.
    QTest::newRow("a name beyond ASCII") << 100 << "SVG"
                                         << "café 図"
                                         << "café 図.svg"
                                         << "svg";
    QTest::newRow("a suffix of no figure") << 100 << "PNG"
                                           << "eye.gif"
                                           << "eye.gif.png"
                                           << "png";
}

void TestFigureSave::dialogWritesTheChosenType()
{
    QFETCH(int, zoom);
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, kind);
    m_window->setZoom(zoom);
    const QImage shown = grab(*m_window);

    const QString fault = saveThroughDialog(filter, typed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    for (const QMessageBox* box : messageBoxes())
        QFAIL(qPrintable("a message came up: " + box->text()));
    const QMap<QString, QByteArray> files = filesUnder(m_pictures);
    QCOMPARE(files.keys(), QStringList { m_pictures + "/" + written });
    const QByteArray bytes = files.first();
    QCOMPARE(kindOf(bytes), kind);
    // A picture at the window's zoom.
    if (kind == "png")
        QCOMPARE(QImage::fromData(bytes, "PNG").size(), MainWindow::clientSizeAt(zoom / 100.0));
    QCOMPARE(grab(*m_window), shown);
}

void TestFigureSave::cancelWritesAndSaysNothing()
{
    const QImage shown = grab(*m_window);
    const QString fault = saveThroughDialog("SVG", QString());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Nothing but the dialog's own settings, which Qt keeps under .config.
    QVERIFY(filesUnder(m_pictures).isEmpty());
    for (const QString& file : filesUnder(m_home.path()).keys())
        QVERIFY2(
            file == m_pictures || file.startsWith(m_home.filePath(".config")), qPrintable(file));
    QVERIFY(messageBoxes().isEmpty());
    QCOMPARE(grab(*m_window), shown);
}

void TestFigureSave::failureInTheDialogIsToldWithoutBlocking_data()
{
    QTest::addColumn<QString>("place"); // what is made in the pictures folder first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("fromTheFrame"); // the window is closed, not ended with END

    QTest::newRow("folder that does not exist, then END")
        << ""
        << "missing/figure.png"
        << "保存先のフォルダがありません。別の場所を選んでください。" << false;
    QTest::newRow("full disk, then closing the window")
        << ""
        << "figure.png"
        << "ディスクの空き容量を確認してください。" << true;
    // Told to replace it, the dialog still writes nothing into or over a special file.
    QTest::newRow("a named pipe, then END")
        << "pipe"
        << "figure.png"
        << "この名前が指すのは普通のファイルではなく、名前付きパイプです。" << false;
    QTest::newRow("a link to a device, then closing the window")
        << "device"
        << "figure.png"
        << "この名前が指すのは普通のファイルではなく、デバイスです。" << true;
}

void TestFigureSave::failureInTheDialogIsToldWithoutBlocking()
{
    QFETCH(QString, place);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(bool, fromTheFrame);
    if (place == "pipe")
        QVERIFY(filePlaces::makeSpecial("pipe", QDir(m_pictures).filePath(typed)));
    if (place == "device") {
        if (!filePlaces::makeSpecial("device", m_home.filePath("node")))
            QSKIP("only root can make a device");
        QVERIFY(QFile::link(m_home.filePath("node"), QDir(m_pictures).filePath(typed)));
    }
    const QStringList before = filePlaces::everythingUnder(m_home.path());
    const QImage shown = grab(*m_window);
    const QStringList state = probe::snapshot(*m_window);

    QString fault;
    if (reason.contains("ディスク")) {
        const FileSizeLimit full(4096);
        fault = saveThroughDialog("PNG", typed);
    } else {
        fault = saveThroughDialog("PNG", typed);
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QList<QMessageBox*> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    const QString messageFaultText
        = messageFault(boxes.first()->text(), QFileInfo(typed).fileName(), reason);
    QVERIFY2(messageFaultText.isEmpty(), qPrintable(messageFaultText));
    QVERIFY2(!QApplication::activeModalWidget(), "the message blocks the window");
    // Nothing written, but the dialog's own settings, which Qt keeps under .config.
    QStringList after = filePlaces::everythingUnder(m_home.path());
    after.removeIf(
        [this](const QString& entry) { return entry.startsWith(m_home.filePath(".config")); });
    QCOMPARE(after, before);
    QCOMPARE(grab(*m_window), shown);
    QCOMPARE(probe::snapshot(*m_window), state);

    const int status = runUntilTheProgramEnds([this, fromTheFrame] {
        if (fromTheFrame)
            m_window->close();
        else
            ui::click(m_window->widget(layout::button("Command1")));
    });
    QCOMPARE(status, 0);
    QVERIFY(!m_window->isVisible());
    QVERIFY2(messageBoxes().isEmpty(), "the message outlived the window");
}

void TestFigureSave::failedSavesShareOneMessage()
{
    QVERIFY(filePlaces::makeSpecial("pipe", QDir(m_pictures).filePath("pipe.png")));
    for (const QString& typed : QStringList { "missing/a.png", "missing/b.svg", "pipe.png" })
        QVERIFY2(saveThroughDialog("PNG", typed).isEmpty(), qPrintable(typed));

    // One message, telling the last failure.
    const QList<QMessageBox*> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->text(),
        "図を保存できませんでした（pipe.png）。この名前が指すのは普通のファイルではなく、"
        "名前付きパイプです。別の名前を付けてください。");
    QVERIFY2(!QApplication::activeModalWidget(), "the message blocks the window");
}

void TestFigureSave::theMessageFollowsTheLanguage()
{
    const auto plain = [](QString text) { return text.remove('&'); };
    QVERIFY(saveThroughDialog("PNG", "missing/a.png").isEmpty());
    QCOMPARE(messageBoxes().size(), 1);
    QMessageBox* box = messageBoxes().first();
    const QString japaneseTitle = "図を保存";
    const QString japanese = "図を保存できませんでした（a.png）。保存先のフォルダがありません。"
                             "別の場所を選んでください。";
    QCOMPARE(box->windowTitle(), japaneseTitle);
    QCOMPARE(box->text(), japanese);
    const QList<QAbstractButton*> buttons = box->buttons();
    QCOMPARE(buttons.size(), 1);

    // Ctrl+L while the message is open.
    probe::commandsOf(*m_window).switchLanguage()->trigger();
    const QString english = "The figure could not be saved (a.png). The folder to save in does "
                            "not exist. Choose another place.";
    QTRY_COMPARE(box->windowTitle(), QString("Save figure"));
    QTRY_COMPARE(box->text(), english);
    QCOMPARE(plain(buttons.first()->text()), QString("OK"));
    // Its next failure in the same message, in English.
    QVERIFY(saveThroughDialog("PNG", "missing/b.png").isEmpty());
    QCOMPARE(messageBoxes(), QList<QMessageBox*> { box });
    QCOMPARE(box->windowTitle(), QString("Save figure"));
    QCOMPARE(box->text(), QString(english).replace("a.png", "b.png"));

    // And back: the Japanese texts byte for byte.
    probe::commandsOf(*m_window).switchLanguage()->trigger();
    QTRY_COMPARE(box->windowTitle(), japaneseTitle);
    QTRY_COMPARE(box->text(), QString(japanese).replace("a.png", "b.png"));
    QCOMPARE(box->buttons(), buttons);
    QCOMPARE(plain(buttons.first()->text()), QString("OK"));
}

void TestFigureSave::aPlaceThatChangesAfterTheCommandLineIsRead()
{
    const QString path = QDir(m_pictures).filePath("later.png");
    const ParseResult parsed = parseCommandLine({ "orvalin", "--export", path });
    QCOMPARE(parsed.outcome, ParseResult::Outcome::Start);
    // Between reading the command line and writing, the name becomes a named pipe.
    QVERIFY(filePlaces::makeSpecial("pipe", path));

    StandardErrorCapture error;
    const int status = exportFigure(*m_window, *parsed.options.exportTo);
    QCOMPARE(error.text(),
        "orvalin: --export: cannot write " + path.toUtf8()
            + "; it is a named pipe, not a regular file\n");
    QCOMPARE(status, 1);
    QCOMPARE(filePlaces::kindAt(path), "pipe");
    QCOMPARE(filePlaces::everythingUnder(m_pictures), QStringList { path + ": pipe" });
}

QTEST_MAIN(TestFigureSave)
#include "tst_figure_save.moc"
