// Saving the figure where it cannot be written, and through the standard dialog: a figure is
// written whole or not at all, a failure is told in Japanese without blocking the window, and
// nothing else changes.
#include "figure.h"
#include "figure_fixture.h"
#include "main_window.h"
#include "ui_driver.h"
#include "window_snapshot.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

using figureFixture::grab;
using figureFixture::richWindow;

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

// Where root may write anywhere, the save runs as the unprivileged user, as a user's own
// program would, so that a folder without write permission refuses it; restored when it ends.
class WithoutPrivileges {
public:
    WithoutPrivileges()
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        m_dropped = nobody && seteuid(nobody->pw_uid) == 0;
    }
    ~WithoutPrivileges()
    {
        if (m_dropped && seteuid(0) != 0)
            qFatal("could not take the privileges back");
    }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;
    bool failed() const { return geteuid() == 0; }

private:
    bool m_dropped = false;
};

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

// Runs a step on the dialog or message that is modal next, once the event loop shows it; gives
// up (and rejects it) if none comes or the step leaves it open.
void whenModal(const std::function<void(QDialog*)>& step, QString* fault, int tries = 200)
{
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                whenModal(step, fault, tries - 1);
            else
                *fault = "no dialog came up";
            return;
        }
        step(dialog);
        if (dialog->isVisible()) {
            *fault = "the dialog is still open";
            dialog->reject();
        }
    });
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
    QTest::addColumn<bool>("existing"); // a file of that name is there before
    QTest::addColumn<QString>("fileName"); // in the folder the fault concerns
    QTest::addColumn<QString>("reason"); // what the message must say

    const QString type = "PNG、SVG、PDF のいずれかの形式を選んでください。";
    const QString folder = "このフォルダには書き込めません。";
    const QString disk = "ディスクの空き容量を確認してください。";
    QTest::newRow("unknown type") << "none" << false << "figure.gif" << type;
    QTest::newRow("unknown type, a file there") << "none" << true << "figure.gif" << type;
    QTest::newRow("no suffix") << "none" << false << "figure" << type;
    QTest::newRow("folder that does not exist")
        << "missing folder" << false << "figure.png" << folder;
    QTest::newRow("read-only folder") << "read-only folder" << false << "figure.svg" << folder;
    QTest::newRow("read-only folder, a file there")
        << "read-only folder" << true << "figure.png" << folder;
    QTest::newRow("full disk, PNG") << "full disk" << false << "figure.png" << disk;
    QTest::newRow("full disk, SVG") << "full disk" << false << "figure.svg" << disk;
    QTest::newRow("full disk, PDF") << "full disk" << false << "figure.pdf" << disk;
    QTest::newRow("full disk, a file there") << "full disk" << true << "figure.pdf" << disk;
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
    const QString path = folder + "/" + fileName;
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the figure of last week");
    }
    if (fault == "read-only folder")
        QVERIFY(QFile::setPermissions(folder,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                | QFile::ReadGroup | QFile::ExeGroup));
    const QMap<QString, QByteArray> before = filesUnder(m_home.path());
    const QImage shown = grab(*m_window);
    const QStringList state = probe::snapshot(*m_window);

    std::optional<QString> message;
    if (fault == "read-only folder") {
        const WithoutPrivileges unprivileged;
        QVERIFY2(!unprivileged.failed(), "could not take root's privileges away");
        message = figure::save(*m_window, path, 1.0);
    } else if (fault == "full disk") {
        // Room for the start of any of the figures, which are tens of kilobytes at least.
        const FileSizeLimit full(4096);
        message = figure::save(*m_window, path, 1.0);
    } else {
        message = figure::save(*m_window, path, 1.0);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY2(message, "the figure counts as written");
    const QString messageFaultText = messageFault(*message, fileName, reason);
    QVERIFY2(messageFaultText.isEmpty(), qPrintable(messageFaultText));
    // No part of a figure and no temporary file, and a file already there is as it was.
    QCOMPARE(filesUnder(m_home.path()), before);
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
            QTest::keyClicks(fileName, name);
            ui::click(buttons->button(QDialogButtonBox::Save));
        },
        &fault);
    figure::saveWithDialog(*m_window);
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
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("fromTheFrame"); // the window is closed, not ended with END

    QTest::newRow("folder that does not exist, then END")
        << "missing/figure.png"
        << "このフォルダには書き込めません。" << false;
    QTest::newRow("full disk, then closing the window")
        << "figure.png"
        << "ディスクの空き容量を確認してください。" << true;
}

void TestFigureSave::failureInTheDialogIsToldWithoutBlocking()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(bool, fromTheFrame);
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
    QVERIFY(filesUnder(m_pictures).isEmpty());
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

QTEST_MAIN(TestFigureSave)
#include "tst_figure_save.moc"
