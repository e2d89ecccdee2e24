#pragma once

#include "lecture_error.h"
#include "lecture_file.h"
#include "notation.h"

#include <QString>

// Why a lecture file could not be opened, in the window's language. Japanese is the room's own
// table here; English is what the command line says (lectureFile::englishReason, and
// lecture::englishMessage for what is wrong inside the file), so that each language has one
// home and a class reads the same words in the window as in the format's documentation.
namespace lectureWords {

// The reason in language, without the file's name: "ファイルがありません。", or for what is
// wrong inside the file "4行目、11文字目：症例1「Myopia」の eye.axis の 181 は範囲外です。…".
// A language without words of its own here reads English.
QString openReason(const lectureFile::OpenProblem& problem, optics::Language language);

// What is wrong inside a file, in Japanese: the same facts as lecture::englishMessage.
QString japaneseMessage(const lecture::Error& error);

} // namespace lectureWords
