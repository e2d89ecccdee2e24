#pragma once

#include "refraction.h"
#include "slider_grid.h"

#include <QString>

#include <optional>
#include <span>
#include <string>

class MainWindow;

// What a case teaches, and so what the optics must bear out once it is applied: the class of
// the eye's refraction, the sort of astigmatism, or how the lens before the eye corrects it.
enum class CaseKind {
    Emmetropia, // 正視
    SimpleMyopia, // 単性近視
    SimpleHyperopia, // 単性遠視
    SimpleMyopicAstigmatism, // 単性近視性乱視
    SimpleHyperopicAstigmatism, // 単性遠視性乱視
    CompoundMyopicAstigmatism, // 複性近視性乱視
    CompoundHyperopicAstigmatism, // 複性遠視性乱視
    MixedAstigmatism, // 混合乱視
    WithTheRule, // 直乱視: the vertical meridian the more myopic
    AgainstTheRule, // 倒乱視: the horizontal meridian the more myopic
    FullCorrection, // 完全矯正
    UnderCorrection, // 低矯正
    OverCorrection, // 過矯正
    CrossedAxisLens, // a lens whose cylinder axis is at right angles to the eye's
    ObliqueAstigmatism, // 斜乱視: principal meridians neither vertical nor horizontal
    // 斜交円柱: the eye's full correction turned by an angle, which leaves a cylinder of
    // 2|C| sin θ at a new axis and a sphere of +|C| sin θ
    TurnedCorrection,
};

// A well-known refraction, as a teacher dials it to show it: the eye and, for the cases about
// correction, the lens before it. Spheres and cylinders in dioptres on the controls' grid
// (dial::positionsOf), axes in whole degrees: 90 or 180, or any from 1 to 180 for the cases the
// any-axis mode shows, which turn it on.
struct ClassicCase {
    const char* name; // the menu text in Japanese, UTF-8 (caseName gives it as shown)
    CaseKind kind;
    optics::Refraction eye;
    std::optional<optics::Refraction> lens;
};

// The cases, in the order of the menu.
std::span<const ClassicCase> classicCases();

// The menu's tooltip for a case, UTF-8, in the window's own read-out texts: what the read-outs
// say once the case is applied, eye first, e.g.
// "眼：Ｓ-2.00Ｄ Ｃ-1.00Ｄ Ａ180゜ ／ レンズ：Ｓ-2.00Ｄ Ｃ-1.00Ｄ Ａ180゜". Without a cylinder
// only the sphere is given, as the window then shows neither a cylinder nor an axis.
std::string caseDescription(
    const ClassicCase& c, optics::Language language = optics::Language::Japanese);

// The case's name in the language shown (the menu's text).
QString caseName(const ClassicCase& c);

// Applies a case through the window's controls as a user dials it (applyRefractions, in
// dialing.h). False, with nothing changed, when a value is off the controls' grid.
bool applyCase(MainWindow& window, const ClassicCase& c);
