#pragma once

#include "patient.h"
#include "verdict.h"

#include <QString>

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

// A question and the patient's answer, one line of the log.
QString exchange(const QString& question, const QString& answer);

// What the end of a round shows, one line each: the hidden eye, the student's lens, the
// residual (minus-cylinder form, dioptres and degrees) and its blur strength (dioptres); for
// done also the verdict, its headline and what is off.
QStringList outcome(const practice::Verdict& verdict, bool withVerdict);

} // namespace practiceWords
