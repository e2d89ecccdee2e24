#include "lecture_room.h"

#include "case_dialog.h"
#include "dialing.h"
#include "lecture_file.h"
#include "lecture_message_box.h"
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolTip>

#include <algorithm>
#include <variant>

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// A name as a menu shows it as written: an ampersand is not a keyboard accelerator.
QString menuText(const std::string& name) { return utf8(name).replace(u'&', QStringLiteral("&&")); }

// A note as a tooltip shows it: as plain text, whatever tags it holds, with its own line breaks,
// and wrapped where a line is wider than a third of a small screen, so that a long note stays
// readable without covering the drawing.
QString tooltipText(const std::string& note)
{
    if (note.empty())
        return {};
    constexpr int kWidest = 360; // logical pixels
    const QString text = utf8(note);
    const QFontMetrics metrics(QToolTip::font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return QStringLiteral("<table width=\"%1\"><tr><td style=\"white-space: pre-wrap\">%2</td>"
                          "</tr></table>")
        .arg(std::min(widest + metrics.averageCharWidth(), kWidest))
        .arg(text.toHtmlEscaped());
}

// The separator between the window's own title and the case's name.
constexpr char16_t kTitleSeparator[] = u" — ";

} // namespace

LectureRoom::LectureRoom(MainWindow& window, QMenu& menu, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_ownTitle(window.windowTitle())
{
    // One submenu for all of it, beside the classic cases: the menu stays short enough to open
    // where it is asked for.
    m_menu = menu.addMenu(QString());
    m_menu->setToolTipsVisible(true);
    m_open = addAction(&LectureRoom::onOpen);
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_add = addAction(&LectureRoom::onAdd);
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_save = addAction(&LectureRoom::onSave);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Ctrl+Shift+S, the usual Save As, is Save here already.
    m_saveAs = addAction(&LectureRoom::onSaveAs);
    m_saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S));
    m_menu->addSeparator();
    m_caseEntries = new QActionGroup(this);
    m_caseEntries->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_beforeSteps = m_menu->addSeparator();
    m_next = addAction(&LectureRoom::onNext);
    m_next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    m_previous = addAction(&LectureRoom::onPrevious);
    m_previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));

    m_window.installEventFilter(this);
    retranslate();
    refresh();
}

LectureRoom* LectureRoom::of(const MainWindow& window) { return window.findChild<LectureRoom*>(); }

QAction* LectureRoom::addAction(void (LectureRoom::*slot)())
{
    auto* action = new QAction(this);
    // Shortcuts work wherever the focus is in the window, and the menu shows them.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, slot);
    m_window.addAction(action);
    m_menu->addAction(action);
    return action;
}

bool LectureRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // END and the window's frame close the window, which ends the program: cases not yet saved
    // are asked for first, and the program goes on if the user keeps them.
    if (event->type() == QEvent::Close && !mayDropCases(Leaving::Ending)) {
        event->ignore();
        return true;
    }
    return false;
}

void LectureRoom::retranslate()
{
    m_open->setText(tr("講義を開く…"));
    m_menu->setTitle(tr("講義"));
    m_add->setText(tr("現在の状態を症例として追加…"));
    m_save->setText(tr("講義を保存"));
    m_saveAs->setText(tr("講義を名前を付けて保存…"));
    m_next->setText(tr("次の症例"));
    m_previous->setText(tr("前の症例"));
}

void LectureRoom::setAvailable(bool available)
{
    m_available = available;
    refresh();
}

void LectureRoom::refresh()
{
    const std::size_t count = m_lecture ? m_lecture->cases.size() : 0;
    m_open->setEnabled(m_available);
    m_add->setEnabled(m_available);
    m_save->setEnabled(m_available && m_lecture.has_value());
    m_saveAs->setEnabled(m_available && m_lecture.has_value());
    m_next->setEnabled(m_available && (m_position ? *m_position + 1 < count : count > 0));
    m_previous->setEnabled(m_available && m_position && *m_position > 0);
    m_caseEntries->setEnabled(m_available);
}

QList<QAction*> LectureRoom::caseEntries() const { return m_caseEntries->actions(); }

std::optional<std::size_t> LectureRoom::shownCase() const
{
    return m_shown ? m_position : std::nullopt;
}

bool LectureRoom::open(const QString& path)
{
    std::variant<lecture::Lecture, lectureFile::OpenProblem> opened = lectureFile::open(path);
    if (const auto* problem = std::get_if<lectureFile::OpenProblem>(&opened)) {
        LectureMessageBox::reportOpen(&m_window, *problem, m_lecture.has_value());
        return false;
    }
    take(std::get<lecture::Lecture>(opened), path, 0);
    return true;
}

void LectureRoom::take(const lecture::Lecture& lecture, const QString& path, std::size_t index)
{
    m_lecture = lecture;
    m_path = path;
    m_stamp = lectureFile::stampOf(path);
    m_modified = false;
    m_position.reset();
    m_shown = false;
    rebuildCases();
    if (!applyCase(index))
        showCase();
}

bool LectureRoom::applyCase(std::size_t index)
{
    if (!m_lecture || index >= m_lecture->cases.size()
        || !applyLectureCase(m_window, m_lecture->cases[index]))
        return false;
    m_position = index;
    m_shown = true;
    showCase();
    return true;
}

bool LectureRoom::nextCase() { return applyCase(m_position ? *m_position + 1 : 0); }

bool LectureRoom::previousCase()
{
    return m_position && *m_position > 0 && applyCase(*m_position - 1);
}

bool LectureRoom::addCase(const QString& name, const QString& note, const QString& title)
{
    lecture::Case added = caseOfWindow(m_window);
    added.name = name.toStdString();
    added.note = note.toStdString();
    if (lecture::nameProblem(added.name))
        return false;
    if (!m_lecture) {
        if (lecture::nameProblem(title.toStdString()) == lecture::ErrorKind::NotOneLine)
            return false;
        m_lecture = lecture::Lecture { .title = title.toStdString() };
        m_path.clear();
    }
    m_lecture->cases.push_back(std::move(added));
    m_modified = true;
    addEntry(m_lecture->cases.size() - 1);
    m_position = m_lecture->cases.size() - 1;
    m_shown = true;
    showCase();
    return true;
}

bool LectureRoom::saveTo(const QString& path)
{
    if (!m_lecture)
        return false;
    if (const std::optional<lectureFile::SaveProblem> problem
        = lectureFile::save(path, *m_lecture)) {
        LectureMessageBox* message = LectureMessageBox::reportSave(&m_window, path, *problem);
        // Its offer to save elsewhere opens the dialog once the message has gone.
        connect(message, &LectureMessageBox::saveElsewhere, this, &LectureRoom::onSaveAs,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return false;
    }
    m_path = path;
    m_stamp = lectureFile::stampOf(path);
    m_modified = false;
    refresh();
    return true;
}

void LectureRoom::leaveCase()
{
    m_shown = false;
    showCase();
}

void LectureRoom::rebuildCases()
{
    for (QAction* entry : m_caseEntries->actions())
        delete entry;
    if (m_lecture)
        for (std::size_t i = 0; i < m_lecture->cases.size(); ++i)
            addEntry(i);
}

void LectureRoom::addEntry(std::size_t index)
{
    const lecture::Case& c = m_lecture->cases[index];
    auto* entry = new QAction(menuText(c.name), m_caseEntries);
    entry->setCheckable(true);
    entry->setToolTip(tooltipText(c.note));
    connect(entry, &QAction::triggered, this, [this, index] { applyCase(index); });
    // Above the separator that comes before the next and previous case.
    m_menu->insertAction(m_beforeSteps, entry);
}

void LectureRoom::showCase()
{
    if (m_shown && m_lecture && m_position) {
        m_caseEntries->actions().at(qsizetype(*m_position))->setChecked(true);
        const lecture::Case& c = m_lecture->cases[*m_position];
        m_window.setWindowTitle(m_ownTitle + QString::fromUtf16(kTitleSeparator) + utf8(c.name));
        m_window.setToolTip(tooltipText(c.note));
        m_window.setAccessibleDescription(utf8(c.note));
        // On the screen for the class, full screen too: the name, where it stands, the note.
        m_window.setCaption(utf8(c.name),
            QStringLiteral("%1 / %2").arg(*m_position + 1).arg(m_lecture->cases.size()),
            utf8(c.note));
    } else {
        if (QAction* checked = m_caseEntries->checkedAction())
            checked->setChecked(false);
        m_window.setWindowTitle(m_ownTitle);
        m_window.setToolTip(QString());
        m_window.setAccessibleDescription(QString());
        m_window.setCaption({}, {}, {});
    }
    refresh();
}

QString LectureRoom::dialogFolder() const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool LectureRoom::mayDropCases(Leaving leaving)
{
    if (!m_modified)
        return true;
    const bool opening = leaving == Leaving::Opening;
    const QMessageBox::StandardButton answer
        = QMessageBox::question(&m_window, opening ? tr("講義を開く") : tr("終了"),
            opening ? tr("講義に保存していない症例があります。開く前に保存しますか？")
                    : tr("講義に保存していない症例があります。終了する前に保存しますか？"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return saveOwnFile();
    return answer == QMessageBox::Discard;
}

LectureRoom::OverChanged LectureRoom::askIfChangedOnDisk()
{
    const std::optional<lectureFile::DiskStamp> now = lectureFile::stampOf(m_path);
    // A file gone since leaves nothing of anyone's to lose.
    if (!now || now == m_stamp)
        return OverChanged::Overwrite;
    QMessageBox question(QMessageBox::Warning, tr("講義を保存"),
        tr("講義ファイル %1 は、開いた後でほかのウィンドウかプログラムが書き換えています。"
           "上書きすると、その変更は失われます。")
            .arg(QFileInfo(m_path).fileName()),
        QMessageBox::Cancel, &m_window);
    QPushButton* overwrite = question.addButton(tr("上書き保存"), QMessageBox::AcceptRole);
    QPushButton* elsewhere = question.addButton(tr("名前を付けて保存…"), QMessageBox::AcceptRole);
    question.setDefaultButton(elsewhere);
    question.exec();
    if (question.clickedButton() == overwrite)
        return OverChanged::Overwrite;
    if (question.clickedButton() == elsewhere)
        return OverChanged::SaveElsewhere;
    return OverChanged::Cancel;
}

void LectureRoom::onOpen()
{
    if (!mayDropCases(Leaving::Opening))
        return;
    const QString path = QFileDialog::getOpenFileName(&m_window, tr("講義を開く"), dialogFolder(),
        tr("講義ファイル (*%1)")
                .arg(QLatin1String(lecture::kSuffix.data(), qsizetype(lecture::kSuffix.size())))
            + QStringLiteral(";;") + tr("すべてのファイル (*)"));
    if (!path.isEmpty())
        open(path);
}

void LectureRoom::onAdd()
{
    const std::size_t number = (m_lecture ? m_lecture->cases.size() : 0) + 1;
    CaseDialog dialog(&m_window, tr("症例 %1").arg(number), !m_lecture);
    if (dialog.exec() == QDialog::Accepted)
        addCase(dialog.name(), dialog.note(), dialog.title());
}

bool LectureRoom::saveOwnFile()
{
    if (!m_lecture)
        return false;
    if (m_path.isEmpty())
        return saveChosenFile();
    switch (askIfChangedOnDisk()) {
    case OverChanged::Overwrite:
        return saveTo(m_path);
    case OverChanged::SaveElsewhere:
        return saveChosenFile();
    case OverChanged::Cancel:
        break;
    }
    return false;
}

bool LectureRoom::saveChosenFile()
{
    if (!m_lecture)
        return false;
    const QString suffix
        = QLatin1String(lecture::kSuffix.data(), qsizetype(lecture::kSuffix.size()));
    QString suggested = m_path;
    if (suggested.isEmpty()) {
        QString name = utf8(m_lecture->title).replace(u'/', u'_').trimmed();
        if (name.isEmpty())
            name = tr("講義");
        suggested = dialogFolder() + u'/' + name + suffix;
    }
    QString path = QFileDialog::getSaveFileName(&m_window, tr("講義を名前を付けて保存"), suggested,
        tr("講義ファイル (*%1)").arg(suffix) + QStringLiteral(";;") + tr("すべてのファイル (*)"));
    if (path.isEmpty())
        return false; // cancelled: nothing written, nothing to say
    // A name typed without the suffix takes it, so that the file opens again by a double click.
    if (!lectureFile::hasLectureSuffix(path))
        path += suffix;
    return saveTo(path);
}

lecture::Case caseOfWindow(const MainWindow& window)
{
    const DialledRefractions shown = dialledRefractions(window);
    lecture::Case c;
    c.eye = shown.eye;
    c.lens = shown.lens;
    c.anyAxis = window.isAnyAxisMode();
    return c;
}

bool applyLectureCase(MainWindow& window, const lecture::Case& c)
{
    const auto onGrid = [](const optics::Refraction& r) {
        return std::holds_alternative<dial::ControlPositions>(
            dial::positionsOf(r, dial::Axes::AnyAxis));
    };
    if (!onGrid(c.eye) || (c.lens && !onGrid(*c.lens)))
        return false;
    // The case's mode first, as a hand switches it before dialling: on for a case in the mode
    // (an axis the options do not offer puts it there), off for one shown with the options.
    const bool oblique
        = !dial::isOfferedAxis(c.eye.axis) || (c.lens && !dial::isOfferedAxis(c.lens->axis));
    window.setAnyAxisMode(c.anyAxis || oblique);
    return applyRefractions(window, c.eye, c.lens);
}
