#pragma once

#include "notation.h"
#include "patient.h"
#include "verdict.h"

#include <optional>
#include <string>

namespace practice {

// The patient's answers and the verdict as the window shows them, UTF-8, in the window's
// language. Numbers keep to ASCII digits and a full stop whatever the user's locale.

// "0.5" for a row of the chart: one decimal, as the chart labels its rows.
std::string rowText(double decimal);

// "12–6", "1–7" … "5–11" (an en dash, U+2013) for the dial's line of hour 1 ... 6.
std::string dialLineText(int hour);

// 「0.5 の行まで読めます」, "I can read the 0.5 line"; 「どの行も読めません」,
// "I cannot read any line".
std::string chartAnswerText(const ChartAnswer& answer, optics::Language language);

// 「12–6 の線が濃く見えます」, "The 12–6 line looks darkest";
// 「1–7 と 2–8 の線が濃く見えます」, "The 1–7 and 2–8 lines look darkest";
// 「どの線も同じに見えます」, "All the lines look the same".
std::string dialAnswerText(const DialAnswer& answer, optics::Language language);

// 「1 のほうがはっきりします」, "1 is clearer"; the same for 2; 「同じです」, "The same".
std::string flipAnswerText(FlipAnswer answer, optics::Language language);

// 「良くなりました」, "Better"; 「ぼやけました」, "Worse"; 「変わりません」, "No change".
std::string changeText(Change change, optics::Language language);

// The trial lens as a prescription reads, "S-1.75 C-0.50 ×180" (×, U+00D7), in either language;
// a lens without cylinder keeps its axis out, "S+0.25".
std::string lensText(const optics::Refraction& lens);

// What a question was asked through: 「S-1.75 C-0.50 ×180 で」, "With S-1.75 C-0.50 ×180";
// 「レンズなしで」, "With no lens".
std::string throughLensText(
    const std::optional<optics::Refraction>& lens, optics::Language language);

// 「合格」, "Pass"; 「不合格」, "Fail".
std::string verdictHeadline(const Verdict& verdict, optics::Language language);

// What is off, one clause for each rule that fails, lens − eye, joined by the notation's
// separator: 「球面度数が +0.50Ｄ ずれています、軸が 8゜ ずれています」,
// "Sphere off by +0.50D; axis off by 8°". Empty for a pass.
std::string verdictFaults(const Verdict& verdict, optics::Language language);

} // namespace practice
