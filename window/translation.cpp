#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace translation {

namespace {

    struct Translators {
        QTranslator program; // English, from the program's own translations
        QTranslator qt; // Qt's own dialogs and buttons in Japanese
        optics::Language language = optics::Language::Japanese;
        bool started = false;
    };

    Translators& translators()
    {
        static Translators all;
        return all;
    }

} // namespace

void setLanguage(optics::Language language)
{
    Translators& t = translators();
    if (t.started && language == t.language)
        return;
    t.started = true;
    t.language = language;
    QCoreApplication::removeTranslator(&t.program);
    QCoreApplication::removeTranslator(&t.qt);
    if (language == optics::Language::English) {
        if (t.program.load(QStringLiteral(":/i18n/orvalin_en.qm")))
            QCoreApplication::installTranslator(&t.program);
    } else if (t.qt.load(QStringLiteral("qtbase_ja"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&t.qt);
    }
}

optics::Language language() { return translators().language; }

QString ofTable(const char* text) { return QCoreApplication::translate("layout", text); }

} // namespace translation
