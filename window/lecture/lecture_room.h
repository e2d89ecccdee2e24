#pragma once

#include "lecture.h"
#include "lecture_file.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

class MainWindow;
class QAction;
class QActionGroup;
class QMenu;

// A teacher's own cases in the window: a lecture file opened, stepped through case by case,
// grown by the state on the screen and saved again (docs/lecture-format.md). The room adds its
// entries to the window's context menu and its shortcuts to the window. A case is applied
// through the controls, as the classic cases are; its name stands in the title bar after the
// window's own title, and its note is the client area's tooltip and the window's accessible
// description, so that the drawing stays as it is. A file that cannot be opened or written is
// told in one message and changes nothing: neither the window nor the lecture open.
class LectureRoom : public QObject {
    Q_OBJECT

public:
    // Appends the lecture's submenu to menu and its shortcuts to window; parent deletes the room
    // (the window's commands).
    LectureRoom(MainWindow& window, QMenu& menu, QObject* parent);

    // The room built for window, if any.
    static LectureRoom* of(const MainWindow& window);

    // Opens the lecture file at path and applies its first case. A file that cannot be opened
    // is told, and nothing changes; false then.
    bool open(const QString& path);
    // Makes a lecture already read from path the one open, and applies its case index
    // (0-based, within its cases): the command line's lecture.
    void take(const lecture::Lecture& lecture, const QString& path, std::size_t index);
    // Applies the open lecture's case index (0-based) through the window's controls; false,
    // with nothing changed, when there is no such case.
    bool applyCase(std::size_t index);
    // The case after, or before, the one applied last; after none, the first.
    bool nextCase();
    bool previousCase();
    // The controls as they stand now become a new case at the end of the lecture open, or of
    // a new lecture called title when none is; it is the case shown from then on. False, with
    // nothing changed, when the name or title could not be written to a file (see
    // lecture::nameProblem): a blank name, or a line break in either.
    bool addCase(const QString& name, const QString& note, const QString& title = {});
    // Writes the open lecture to path, whole or not at all, which is its file from then on.
    // False, with the reason told, when it could not be written: the file that was there, if
    // any, stays as it was.
    bool saveTo(const QString& path);
    // Shows no lecture case any more: the window's own title and no note, while the lecture
    // stays open (another case has been dialled, such as a classic case).
    void leaveCase();

    // Whether the room's commands may be used: not while a practice round hides the eye, whose
    // state a case would record and which a case would replace. Unavailable, every entry and
    // shortcut is disabled.
    void setAvailable(bool available);

    const std::optional<lecture::Lecture>& lecture() const { return m_lecture; }
    // The lecture's file; empty for a lecture not yet saved.
    const QString& path() const { return m_path; }
    // The case shown now (0-based), if any.
    std::optional<std::size_t> shownCase() const;
    // Cases were added since the lecture was opened or last saved.
    bool isModified() const { return m_modified; }

    QAction* openLecture() const { return m_open; }
    QAction* addCurrentState() const { return m_add; }
    QAction* saveLecture() const { return m_save; }
    QAction* saveLectureAs() const { return m_saveAs; }
    QAction* next() const { return m_next; }
    QAction* previous() const { return m_previous; }
    // The lecture's submenu: opening, adding and saving, then one entry per case in the
    // lecture's order, the one shown checked, then the next and previous case.
    QMenu* menu() const { return m_menu; }
    // The entries of the cases, in the lecture's order.
    QList<QAction*> caseEntries() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(void (LectureRoom::*slot)());
    void onOpen();
    void onAdd();
    void onSave() { saveOwnFile(); }
    void onSaveAs() { saveChosenFile(); }
    // Saves the lecture to its file, or where the user chooses for a lecture not yet saved; a
    // file that someone else has written since is overwritten only if the user says so. True
    // when the lecture is saved.
    bool saveOwnFile();
    // Saves the lecture where the user chooses; true when it is saved.
    bool saveChosenFile();
    // What to do with a file that changed on the disk since the lecture was read from it or
    // saved to it: write over it, save elsewhere, or nothing. No question where it did not.
    enum class OverChanged { Overwrite, SaveElsewhere, Cancel };
    OverChanged askIfChangedOnDisk();
    void onNext() { nextCase(); }
    void onPrevious() { previousCase(); }
    // Asks whether cases not yet saved may go, saving them first if the user wishes; true when
    // they may: the lecture is replaced by another, or the program ends.
    enum class Leaving { Opening, Ending };
    bool mayDropCases(Leaving leaving);
    // The entries of the cases' submenu for the lecture open.
    void rebuildCases();
    void addEntry(std::size_t index);
    // The title bar, the note and the submenu's mark for the case shown.
    void showCase();
    void retranslate();
    // What the menu offers now.
    void refresh();
    // The folder the dialogs open in: the lecture's own, or the user's documents.
    QString dialogFolder() const;

    MainWindow& m_window;
    const QString m_ownTitle; // the window's title without a case
    std::optional<lecture::Lecture> m_lecture;
    QString m_path;
    // The file as it was read or last written, to tell a change by someone else.
    std::optional<lectureFile::DiskStamp> m_stamp;
    bool m_modified = false;
    std::optional<std::size_t> m_position; // the case applied last
    bool m_shown = false; // and it is still shown
    bool m_available = true;
    QMenu* m_menu;
    QActionGroup* m_caseEntries;
    QAction* m_beforeSteps; // the separator between the cases and the steps
    QAction* m_open;
    QAction* m_add;
    QAction* m_save;
    QAction* m_saveAs;
    QAction* m_next;
    QAction* m_previous;
};

// A case of the window as its controls stand: the eye, the lens while its panel is open, and the
// any-axis mode.
lecture::Case caseOfWindow(const MainWindow& window);

// Applies a case through the window's controls as a user dials it: the any-axis mode turned on
// or off as the case is shown, then the eye and the lens (applyRefractions, in dialing.h). False,
// with nothing changed, when a value is off the controls' grid.
bool applyLectureCase(MainWindow& window, const lecture::Case& c);
