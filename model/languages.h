#pragma once

#include "notation.h"

#include <array>
#include <string_view>

// The languages the window speaks, a row each. The menu's language entry, the command line's
// --language (its values and its help) and the translator all read this table. Adding a
// language is its value of Language, its Notation, its row here and its translations,
// translations/orvalin_<code>.ts.
namespace optics {

struct LanguageRow {
    Language language;
    std::string_view code; // as --language takes it: "en"
    std::string_view name; // in English, as the command line's help names it
    std::string_view ownName; // in the language itself, as the menu's entry shows it: "日本語"
    const Notation& notation;
    // The program's translations into it, compiled into the program as :/i18n/<name>.qm; none
    // for the language the window's texts are written in.
    std::string_view translation;
    // Qt's own translations of its dialogs and buttons into it, from Qt's translations folder;
    // none where Qt speaks it by itself.
    std::string_view qtTranslation;
};

// In the order the command line lists them and the menu's entry names them.
inline constexpr std::array kLanguages {
    LanguageRow { Language::English, "en", "English", "English", kEnglish, "orvalin_en", "" },
    LanguageRow { Language::Japanese, "ja", "Japanese", "日本語", kJapanese, "", "qtbase_ja" },
};

constexpr const LanguageRow& rowOf(Language language)
{
    for (const LanguageRow& row : kLanguages)
        if (row.language == language)
            return row;
    return kLanguages.front();
}

// The language the window's texts are written in: shown as they stand, and the one it starts in.
constexpr bool isTextsOwn(const LanguageRow& row) { return row.translation.empty(); }

// The language after language in the table, the first after the last: what the menu switches to.
constexpr Language nextLanguage(Language language)
{
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].language == language)
            return kLanguages[(i + 1) % kLanguages.size()].language;
    return kLanguages.front().language;
}

constexpr const Notation& notationOf(Language language) { return rowOf(language).notation; }

namespace languageRows {

    consteval bool complete()
    {
        int ownLanguages = 0;
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            if (kLanguages[i].code.empty())
                return false;
            for (std::size_t j = i + 1; j < kLanguages.size(); ++j)
                if (kLanguages[i].language == kLanguages[j].language
                    || kLanguages[i].code == kLanguages[j].code)
                    return false;
            ownLanguages += isTextsOwn(kLanguages[i]) ? 1 : 0;
        }
        return ownLanguages == 1;
    }
    static_assert(complete(),
        "a language stands twice in the table, or lacks its code, or the table has not exactly "
        "one language the window's texts are written in");

} // namespace languageRows

} // namespace optics
