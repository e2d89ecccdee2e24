#pragma once

#include <string_view>

namespace optics {

// The languages the simulator speaks: Japanese, as it always has, or English (their table:
// languages.h).
enum class Language { Japanese, English };

// How each language writes a refraction: the letters of sphere, cylinder and axis, the unit,
// the degree mark, the words around the residual refraction, and the words that name its
// spherical equivalent and its plus-cylinder form. Japanese uses the fullwidth letters and
// U+309C, and the optometrist's terms 等価球面度数 (spherical equivalent) and プラス円柱表記
// (the cylinder written plus); English the ASCII letters and the degree sign U+00B0, in the
// same compact form, so that every read-out keeps to its field.
struct Notation {
    std::string_view sphere, cylinder, axis, dioptre, degree;
    std::string_view residualBefore, residualAfter;
    std::string_view sphericalEquivalent, detailsSeparator, plusCylinderForm;
};

inline constexpr Notation kJapanese { "Ｓ", "Ｃ", "Ａ", "Ｄ", "゜", "残余度数は　", "です",
    "等価球面度数　", "、", "プラス円柱表記　" };
inline constexpr Notation kEnglish { "S", "C", "A", "D", "°", "Residual refraction: ", "",
    "Spherical equivalent ", "; ", "plus-cylinder form " };

} // namespace optics
