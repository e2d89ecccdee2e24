#include "translation.h"

#include "languages.h"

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

    QString textOf(std::string_view name)
    {
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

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
    const optics::LanguageRow& row = optics::rowOf(language);
    if (!row.translation.empty()
        && t.program.load(QStringLiteral(":/i18n/%1.qm").arg(textOf(row.translation))))
        QCoreApplication::installTranslator(&t.program);
    if (!row.qtTranslation.empty()
        && t.qt.load(textOf(row.qtTranslation), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&t.qt);
}

optics::Language language() { return translators().language; }

QString ofTable(const char* text) { return QCoreApplication::translate("layout", text); }

} // namespace translation
