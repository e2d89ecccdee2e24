#pragma once

#include "patient.h"
#include "record.h"
#include "verdict.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The practice room's own words in the window's language (context "PracticeWords"); the
// patient's answers and the verdict come from practice/answer_text.h.
namespace practiceWords {

// "練習", the submenu's and the panel's title.
QString title();

// The sequence of patients the round comes from, so that a class can share it:
// 「シード 00000000DEADBEEF　患者 3」.
QString seedLine(std::uint64_t seed, int patientNumber);

// The questions as the log writes them, each before its answer.
QString chartQuestion();
QString dialQuestion();
QString flipQuestion(practice::CrossCylinder crossCylinder, practice::CrossCylinderCheck check);
QString fogQuestion();
QString questionText(practice::Question question, practice::CrossCylinder crossCylinder);

// One line of the log: the lens the question was asked through, the question and the patient's
// answer (and for the flips what the student judged first): 「S-1.75 C-0.50 ×180 で　問：…
// 答：…」.
QString exchangeLine(const practice::Exchange& exchange);

// A patient's heading: 「患者 2（シード 000000005EED0018）」.
QString patientHeading(const practice::PatientRecord& patient);

// What the end of a round shows, one line each: a heading (the verdict, 「■ 合格」 or
// 「■ 不合格」 with what is off on the next line, or that the round was given up), then the
// hidden eye, the student's lens, the residual (minus-cylinder form) and its blur strength.
QStringList outcome(const practice::PatientRecord& patient);

// The whole record, every patient under its heading, in the window's language. A round still
// running shows its questions and answers only.
QStringList recordLines(const practice::Record& record);

// Where each flip of the cross-cylinder puts its minus axis for the lens: 「1：マイナス軸
// 95゜　2：マイナス軸 5゜」.
QString flipAxes(int first, int second);

} // namespace practiceWords
