/*
 * Shows why a lecture file could not be opened or saved, in one non-blocking warning per window.
 * reportOpen and reportSave reuse a visible box or build a new one, store the failure in m_failure
 * and rebuild the text through retranslate. Retranslate takes the opening reasons from
 * lectureWords and the saving reasons from saveReason. The extra button forwards its click as the
 * saveElsewhere signal, and a language change rebuilds the title and text in place.
 */
#include "lecture_message_box.h"

#include "lecture_words.h"
#include "translation.h"

#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

#include <cerrno>

namespace {

// The file as the message names it: its name, or the whole path where the path ends in a
// folder's slash.
QString fileNamed(const QString& path)
{
    // A path ending in a slash has an empty file name, so the whole path is shown instead.
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace

LectureMessageBox::LectureMessageBox(QWidget* window)
    : QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, window)
{
    // The box frees itself once closed, so a later report that finds no visible box builds a fresh
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Together with show() in the report functions, this leaves the window usable while the
    // message stands.
    setWindowModality(Qt::NonModal);
    // The button's text is set in retranslate and its visibility there too, so it exists for both
    // kinds of failure but shows only for saving.
    m_saveElsewhere = addButton(QString(), QMessageBox::ActionRole);
    // Re-emitting the click as the box's own signal lets a caller such as saveTo connect to the
    // box without reaching its button.
    connect(m_saveElsewhere, &QPushButton::clicked, this, &LectureMessageBox::saveElsewhere);
}

LectureMessageBox* LectureMessageBox::openOrNew(QWidget* window)
{
    // Only boxes parented straight to the window count; a closed box that is not yet deleted is
    // skipped because it is no longer visible.
    for (LectureMessageBox* open :
        window->findChildren<LectureMessageBox*>(Qt::FindDirectChildrenOnly))
        if (open->isVisible())
            return open;
    return new LectureMessageBox(window);
}

void LectureMessageBox::reportOpen(
    QWidget* window, const lectureFile::OpenProblem& problem, bool lectureStaysOpen)
{
    LectureMessageBox* message = openOrNew(window);
    // The new failure replaces any earlier one, so a reused box tells only the latest.
    message->m_failure = Opening { problem, lectureStaysOpen };
    // This must follow the assignment, since retranslate reads m_failure to build the title and
    // text.
    message->retranslate();
    message->show();
    // A reused box may sit behind the window, so it is brought to the front.
    message->raise();
}

LectureMessageBox* LectureMessageBox::reportSave(
    QWidget* window, const QString& path, const lectureFile::SaveProblem& problem)
{
    LectureMessageBox* message = openOrNew(window);
    message->m_failure = Saving { path, problem };
    message->retranslate();
    message->show();
    message->raise();
    // The box is returned so the caller can connect to saveElsewhere.
    return message;
}

void LectureMessageBox::changeEvent(QEvent* event)
{
    // Qt's button follows by itself; the title and the text are the program's.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The event is still passed on so that QMessageBox updates its standard button.
    QMessageBox::changeEvent(event);
}

namespace {

// Why a lecture could not be written where it was to go, and what the user can do.
QString saveReason(const lectureFile::SaveProblem& problem)
{
    // A problem with no place is the size refusal, and its text names the 1 MiB limit.
    if (!problem.place)
        return LectureMessageBox::tr("講義が 1 MiB を超えるため、書き込みませんでした。"
                                     "これより大きい講義ファイルは開き直せません。");
    const figure::Problem& place = *problem.place;
    switch (place.obstacle) {
    case figure::Obstacle::UnknownType:
    case figure::Obstacle::NameNotText:
        return LectureMessageBox::tr(
            "名前に文字として読めないバイトが含まれています。別の名前を付けてください。");
    case figure::Obstacle::NameTooLong:
        return LectureMessageBox::tr("名前が長すぎます。短い名前を付けてください。");
    case figure::Obstacle::PathTooLong:
        return LectureMessageBox::tr("保存先のパスが長すぎます。浅いフォルダを選んでください。");
    case figure::Obstacle::SpecialFile:
        return LectureMessageBox::tr(
            "この名前が指すのは普通のファイルではありません。別の名前を付けてください。");
    case figure::Obstacle::Folder:
        return LectureMessageBox::tr("この名前はフォルダのものです。別の名前を付けてください。");
    case figure::Obstacle::FileNotWritable:
        return LectureMessageBox::tr(
            "このファイルは書き換えが禁止されています。別の名前を付けてください。");
    case figure::Obstacle::FolderMissing:
    case figure::Obstacle::NotAFolder:
        return LectureMessageBox::tr("保存先のフォルダ %1 がありません。別の場所を選んでください。")
            .arg(place.folder);
    case figure::Obstacle::FolderNotWritable:
        return LectureMessageBox::tr("フォルダ %1 には書き込めません。別の場所を選んでください。")
            .arg(place.folder);
    case figure::Obstacle::ReadOnly:
        return LectureMessageBox::tr("フォルダ %1 は読み取り専用です。別の場所を選んでください。")
            .arg(place.folder);
    case figure::Obstacle::NoRoom:
        // Only ENOSPC is reported as a full disk; any other error number under NoRoom gets the
        // second wording.
        return place.error == ENOSPC
            ? LectureMessageBox::tr(
                "ディスクがいっぱいです。空きを作るか、別の場所を選んでください。")
            : LectureMessageBox::tr(
                "書き込める量を超えました。空きを作るか、別の場所を選んでください。");
    case figure::Obstacle::SystemError:
        return LectureMessageBox::tr("システムがエラー %1（%2）を返しました。")
            .arg(place.error)
            .arg(qt_error_string(place.error));
    }
    // Reached only for an obstacle value none of the cases lists, which leaves the reason line
    // empty.
    return {};
}

} // namespace

void LectureMessageBox::retranslate()
{
    QStringList lines;
    // Opening reasons come from lectureWords in the current language, not through tr, so they
    // follow translation::language().
    if (const auto* opening = std::get_if<Opening>(&m_failure)) {
        setWindowTitle(tr("講義を開く"));
        lines << tr("講義ファイル %1 を開けませんでした。").arg(fileNamed(opening->problem.path))
              << lectureWords::openReason(opening->problem, translation::language())
              << (opening->lectureStaysOpen ? tr("画面と開いている講義はそのままです。")
                                            : tr("画面はそのままです。"));
    } else {
        // When the variant does not hold Opening, it holds Saving.
        const Saving& saving = std::get<Saving>(m_failure);
        setWindowTitle(tr("講義を保存"));
        lines << tr("講義ファイル %1 を保存できませんでした。").arg(fileNamed(saving.path))
              << saveReason(saving.problem);
        if (saving.problem.oldFileKept)
            lines << tr("元のファイルはそのままです。");
    }
    setText(lines.join(u'\n'));
    m_saveElsewhere->setText(tr("名前を付けて保存…"));
    // A box reused for an open failure after a save failure hides the button again.
    m_saveElsewhere->setVisible(std::holds_alternative<Saving>(m_failure));
}
