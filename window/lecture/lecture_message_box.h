#pragma once

#include "lecture_file.h"

#include <QMessageBox>

#include <variant>

// The one message about a lecture file that could not be opened or saved: it names the file,
// says why in the window's language, and that nothing else changed. A failure while it is open
// is told in it instead of stacking another box; after a switch of language it speaks the
// window's language. It does not block the window: END and closing the window still work.
class LectureMessageBox : public QMessageBox {
    Q_OBJECT

public:
    // Tells why the lecture at problem.path was not opened; a lecture was open and still is.
    static void reportOpen(
        QWidget* window, const lectureFile::OpenProblem& problem, bool lectureStaysOpen);
    // Tells why the lecture was not saved at path, and offers to save it elsewhere
    // (saveElsewhere); the message shown.
    static LectureMessageBox* reportSave(
        QWidget* window, const QString& path, const lectureFile::SaveProblem& problem);

signals:
    // The user asked to save the lecture elsewhere; the message has closed.
    void saveElsewhere();

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit LectureMessageBox(QWidget* window);
    static LectureMessageBox* openOrNew(QWidget* window);
    void retranslate();

    struct Opening {
        lectureFile::OpenProblem problem;
        bool lectureStaysOpen;
    };
    struct Saving {
        QString path;
        lectureFile::SaveProblem problem;
    };
    std::variant<Opening, Saving> m_failure;
    QPushButton* m_saveElsewhere;
};
