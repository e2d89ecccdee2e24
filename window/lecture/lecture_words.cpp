/*
 * Builds the Japanese wording of the lecture-file errors. A message is chosen from the kind table
 * kKindTexts, and each {name} in its template is replaced by filled() with facts drawn from the
 * error. Those facts are the position, the subject, the value, the allowed range, the limits, the
 * expected type, the JSON syntax wording and the known fields. openReason returns the English
 * reason from lectureFile for any other language. In Japanese it sends content errors to
 * japaneseMessage and other refusals to kRefusalTexts.
 */
#include "lecture_words.h"

#include "message_table.h"

#include <QHash>

#include <array>
#include <cmath>

namespace lectureWords {

namespace {

    using lecture::ErrorKind;
    using lecture::json::Syntax;
    using lecture::json::Type;

    using lecture::KindText;

    // Each kind of error in Japanese, with the facts it names in braces (lecture::KindText).

    constexpr std::array kKindTexts {
        KindText { ErrorKind::TooLarge, false,
            "ファイルの大きさが {value} バイトあります。講義ファイルは {limit} バイト（{mib} "
            "MiB）までです。" },
        KindText { ErrorKind::Empty, false, "ファイルが空です。" },
        KindText { ErrorKind::Utf16, false,
            "ファイルが UTF-16 で保存されています。UTF-8 で保存し直してください。" },
        KindText { ErrorKind::Utf32, false,
            "ファイルが UTF-32 で保存されています。UTF-8 で保存し直してください。" },
        KindText { ErrorKind::ShiftJis, false,
            "{where}ファイルが Shift_JIS で保存されているようです。UTF-8 "
            "で保存し直してください。" },
        KindText { ErrorKind::NotUtf8, false,
            "{where}バイト {value} は UTF-8 の文字ではありません。ファイルを UTF-8 "
            "で保存し直してください。" },
        KindText { ErrorKind::NotJson, false, "{where}JSON として読めません。{syntax}。" },
        KindText { ErrorKind::TooDeep, false,
            "{where}リストとオブジェクトの入れ子が {limit} 段を超えています。" },
        KindText { ErrorKind::DuplicateKey, false,
            "{where}{subject}が2回書かれています。フィールドは1回ずつ書いてください。" },
        KindText { ErrorKind::NotALecture, false,
            "{where}Orvalin の講義ファイルではありません。\"format\": \"orvalin-lecture\" "
            "がありません。" },
        KindText { ErrorKind::NotALecture, true,
            "{where}Orvalin の講義ファイルではありません。形式が \"orvalin-lecture\" ではなく "
            "{value} です。" },
        KindText { ErrorKind::NewerVersion, false,
            "{where}このファイルは新しい Orvalin の講義形式バージョン {value} "
            "です。このプログラムが読めるのはバージョン {limit} です。" },
        KindText { ErrorKind::MissingField, false,
            "{where}{subject}がありません。{expected}を書いてください。" },
        KindText { ErrorKind::WrongType, false,
            "{where}{subject}は{expected}で書いてください。{value} は使えません。" },
        KindText { ErrorKind::OutOfRange, false,
            "{where}{subject}の {value} は範囲外です。{allowed}にしてください。" },
        KindText { ErrorKind::OffGrid, false,
            "{where}{subject}の {value} は整数ではありません。{allowed}にしてください。" },
        KindText { ErrorKind::OffGrid, true,
            "{where}{subject}の {value} は目盛りから外れています。{allowed}にしてください。" },
        KindText { ErrorKind::AxisNeedsAnyAxis, false,
            "{where}{subject}の {value} には任意軸モードが必要ですが、\"anyAxis\": false "
            "で切られています。90 か 180 にするか、\"anyAxis\": true にしてください。" },
        KindText { ErrorKind::EmptyCaseList, false,
            "{where}症例のリストが空です。講義には症例が1つ以上必要です。" },
        KindText {
            ErrorKind::Blank, false, "{where}{subject}が空白です。症例には名前が必要です。" },
        KindText { ErrorKind::NotOneLine, false,
            "{where}{subject}の {value} に改行か制御文字が含まれています。1行にしてください。" },
        KindText { ErrorKind::UnknownField, false,
            "{where}{subject}はこのプログラムの知らないフィールドです。ここに書けるのは "
            "{known} です。" },
    };
    // Compilation fails if any ErrorKind has no Japanese row.
    static_assert(lecture::coversEveryKind(kKindTexts), "every kind of error in Japanese");

    // What is not JSON, where {found} stands in the text, and where the text ends instead.
    struct SyntaxText {
        // Every Syntax in this table has one row, matched by a linear search in syntaxText.
        Syntax syntax;
        // This text is used when a token was found, with {found} standing for it.
        const char* found;
        // This text is used when nothing was found, that is, when the found text is empty.
        const char* atEnd;
    };

    // Some syntax errors read the same whether or not the file ended, so both columns carry the
    // same text.
    constexpr std::array kSyntaxTexts {
        SyntaxText { Syntax::ExpectedValue, "値があるべき所に {found} があります",
            "値があるべき所でファイルが終わっています" },
        SyntaxText { Syntax::ExpectedName,
            "ダブルクォートで囲んだフィールド名があるべき所に {found} があります",
            "ダブルクォートで囲んだフィールド名があるべき所でファイルが終わっています" },
        SyntaxText { Syntax::ExpectedColon, "コロンがあるべき所に {found} があります",
            "コロンがあるべき所でファイルが終わっています" },
        SyntaxText { Syntax::ExpectedCommaOrBrace, "カンマか } があるべき所に {found} があります",
            "カンマか } があるべき所でファイルが終わっています" },
        SyntaxText { Syntax::ExpectedCommaOrBracket, "カンマか ] があるべき所に {found} があります",
            "カンマか ] があるべき所でファイルが終わっています" },
        SyntaxText { Syntax::TrailingText, "データの終わりの後に {found} があります",
            "データの終わりの後に {found} があります" },
        SyntaxText { Syntax::BadNumber, "{found} は JSON の数値の書き方ではありません",
            "{found} は JSON の数値の書き方ではありません" },
        SyntaxText { Syntax::UnterminatedString, "ダブルクォートで始まる文字列が閉じられていません",
            "ダブルクォートで始まる文字列が閉じられていません" },
        SyntaxText { Syntax::ControlCharacter,
            "ダブルクォートの中に制御文字（{found}）があります。改行は \\n、タブは \\t "
            "と書いてください",
            "ダブルクォートの中に制御文字（{found}）があります。改行は \\n、タブは \\t "
            "と書いてください" },
        SyntaxText { Syntax::BadEscape, "{found} は JSON にないエスケープです",
            "{found} は JSON にないエスケープです" },
        SyntaxText { Syntax::LoneSurrogate, "{found} はサロゲートペアの片方だけです",
            "{found} はサロゲートペアの片方だけです" },
    };

    // The types a field may have to be, as the messages name them.
    struct TypeText {
        Type type;
        // This wording fills {expected}, as in "{subject}は{expected}で書いてください".
        const char* text;
    };

    constexpr std::array kTypeTexts {
        TypeText { Type::Null, "null" },
        TypeText { Type::Boolean, "true か false" },
        TypeText { Type::Number, "数値" },
        TypeText { Type::String, "ダブルクォートで囲んだ文字列" },
        TypeText { Type::Array, "角括弧 [ ] で囲んだリスト" },
        TypeText { Type::Object, "波括弧 { } で囲んだオブジェクト" },
    };

    // What the window says of a file it refused before reading what is in it.
    struct RefusalText {
        lectureFile::Refusal refusal;
        const char* text;
    };

    // Content is not in this table, because openReason sends it to japaneseMessage first.
    constexpr std::array kRefusalTexts {
        RefusalText {
            lectureFile::Refusal::NameNotText, "名前に文字として読めないバイトが含まれています。" },
        RefusalText { lectureFile::Refusal::Missing, "ファイルがありません。" },
        RefusalText {
            lectureFile::Refusal::NotAFolder, "途中の {folder} はフォルダではありません。" },
        RefusalText {
            lectureFile::Refusal::Folder, "フォルダです。講義ファイルを選んでください。" },
        RefusalText {
            lectureFile::Refusal::SpecialFile, "{special}で、普通のファイルではありません。" },
        RefusalText { lectureFile::Refusal::Unreadable, "ファイルを読む権限がありません。" },
        RefusalText { lectureFile::Refusal::ReadFailed, "ファイルを読めませんでした（{error}）。" },
    };

    // This fills {special} for a SpecialFile refusal.
    constexpr const char* specialText(figure::SpecialKind kind)
    {
        switch (kind) {
        case figure::SpecialKind::Pipe:
            return "名前付きパイプ";
        case figure::SpecialKind::Device:
            return "デバイス";
        case figure::SpecialKind::Socket:
            return "ソケット";
        }
        // A kind none of the cases names gives an empty string.
        return "";
    }

    QString utf8(const char* text) { return QString::fromUtf8(text); }
    QString utf8(const std::string& text) { return QString::fromStdString(text); }
    QString shown(const std::string& text) { return utf8(lecture::shownText(text)); }

    // The template with each {name} replaced by its fact, in one pass: a fact that holds braces
    // itself (a field named "{where}") stays as it is.
    QString filled(const QString& text, const QHash<QString, QString>& facts)
    {
        QString out;
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype close = text.indexOf(u'}', at);
            // A '{' with no later '}' gets close == -1, so it and the rest of the text are copied
            // one character at a time.
            if (text[at] == u'{' && close > at) {
                const QString name = text.mid(at + 1, close - at - 1);
                // An unknown name such as "{other}" is not replaced: the '{' is copied and the
                // scan goes on from the next character.
                if (facts.contains(name)) {
                    // The fact is appended without being scanned again, so braces inside it stay
                    // as they are. For example, "a {x} b" with x = "1" becomes "a 1 b".
                    out += facts.value(name);
                    at = close + 1;
                    continue;
                }
            }
            out += text[at++];
        }
        return out;
    }

    // "-5.00", "+5.00", "0.25" as the read-outs write dioptres, or a whole number.
    QString numberText(double x, bool whole, bool signedText = true)
    {
        // A whole value has no decimals: 90 gives "90".
        if (whole)
            return QString::number(x, 'f', 0);
        // Only a positive value gets '+', and only when signedText is set. Negatives already carry
        // '-', and zero stays "0.00"; for example, 5 gives "+5.00" and -0.25 gives "-0.25".
        return (signedText && x > 0 ? QStringLiteral("+") : QString()) + QString::number(x, 'f', 2);
    }

    QString allowedText(const lecture::Allowed& allowed)
    {
        // A step of 1 makes the range whole numbers, while a step of 0.25 keeps two decimals.
        const bool whole = allowed.step == std::floor(allowed.step);
        // A range with one value is shown as just that value.
        if (allowed.minimum == allowed.maximum)
            return numberText(allowed.minimum, whole);
        if (whole)
            return QStringLiteral("%1～%2 の整数")
                .arg(numberText(allowed.minimum, true), numberText(allowed.maximum, true));
        // For example, minimum -20, maximum 20 and step 0.25 give "-20.00～+20.00 の 0.25 刻みの値",
        // with the step unsigned.
        return QStringLiteral("%1～%2 の %3 刻みの値")
            .arg(numberText(allowed.minimum, false), numberText(allowed.maximum, false),
                numberText(allowed.step, false, false));
    }

    QString syntaxText(lecture::json::Syntax syntax, const std::string& found)
    {
        for (const SyntaxText& row : kSyntaxTexts)
            if (row.syntax == syntax)
                return filled(utf8(found.empty() ? row.atEnd : row.found),
                    { { QStringLiteral("found"), shown(found) } });
        // A syntax value not in the table gives an empty string for {syntax}.
        return {};
    }

    QString typeText(Type type)
    {
        for (const TypeText& row : kTypeTexts)
            if (row.type == type)
                return utf8(row.text);
        return {};
    }

    // A field or case named before a particle: a space after a name in Latin letters, none
    // after a Japanese bracket.
    QString beforeParticle(const QString& subject)
    {
        // A subject whose last character is ASCII, such as "eye.axis", gets a space before the
        // particle. A subject ending in 」 gets none, and an empty subject stays empty.
        return !subject.isEmpty() && subject.back().unicode() < 0x80 ? subject + u' ' : subject;
    }

    // What the message is about: the field within its case ("症例2「Myopia」の eye.axis"), the
    // case itself, or the field from the top.
    QString subjectOf(const lecture::Error& e)
    {
        // For caseNumber 2 the prefix is "cases[2]", matched against the field's text.
        const std::string casePrefix = "cases[" + std::to_string(e.caseNumber) + "]";
        QString caseWords = QStringLiteral("症例%1").arg(e.caseNumber);
        if (!e.caseName.empty())
            caseWords += QStringLiteral("「%1」").arg(shown(e.caseName));
        // The field "cases[2]" itself gives the case words alone.
        if (e.caseNumber > 0 && e.field == casePrefix)
            return caseWords;
        // For example, "cases[2].eye.axis" in a case named Myopia gives "症例2「Myopia」の eye.axis".
        // The number must be above zero for either form to be used.
        if (e.caseNumber > 0 && e.field.starts_with(casePrefix + '.'))
            return caseWords + QStringLiteral("の ") + shown(e.field.substr(casePrefix.size() + 1));
        // Any other field is shown as written.
        return shown(e.field);
    }

    QString knownText(const std::vector<std::string_view>& names)
    {
        QStringList list;
        for (std::string_view name : names)
            list << QString::fromUtf8(name.data(), qsizetype(name.size()));
        // The names are joined with the Japanese comma.
        return list.join(QStringLiteral("、"));
    }

} // namespace

QString japaneseMessage(const lecture::Error& e)
{
    // A position is given only for a line above zero, e.g. "3行目、5文字目：". Otherwise {where} is
    // empty, and the message starts with its own text.
    const QString where = e.where.line > 0
        ? QStringLiteral("%1行目、%2文字目：").arg(e.where.line).arg(e.where.column)
        : QString();
    // Every fact is computed, though a template uses only some of them; the rest are ignored by
    // filled.
    const QHash<QString, QString> facts {
        { QStringLiteral("where"), where },
        { QStringLiteral("subject"), beforeParticle(subjectOf(e)) },
        { QStringLiteral("value"), shown(e.value) },
        { QStringLiteral("allowed"), allowedText(e.allowed) },
        { QStringLiteral("limit"), QString::number(e.limit) },
        { QStringLiteral("mib"), QString::number(e.limit / 1024 / 1024) },
        { QStringLiteral("expected"), typeText(e.expected) },
        { QStringLiteral("syntax"), syntaxText(e.syntax, e.value) },
        { QStringLiteral("known"), knownText(e.knownFields) },
    };
    // When no row matches the error, the message is only its position prefix.
    const KindText* row = lecture::rowFor(kKindTexts, e);
    return row ? filled(QString::fromUtf8(row->text.data(), qsizetype(row->text.size())), facts)
               : where;
}

QString openReason(const lectureFile::OpenProblem& problem, optics::Language language)
{
    // Every language except Japanese gets lectureFile's English reason.
    if (language != optics::Language::Japanese)
        return lectureFile::englishReason(problem);
    if (problem.refusal == lectureFile::Refusal::Content)
        return japaneseMessage(problem.format);
    for (const RefusalText& row : kRefusalTexts)
        if (row.refusal == problem.refusal)
            return filled(utf8(row.text),
                { { QStringLiteral("special"), utf8(specialText(problem.special)) },
                    { QStringLiteral("error"), qt_error_string(problem.error) },
                    { QStringLiteral("folder"), problem.folder } });
    // A refusal not in the table gives an empty reason line.
    return {};
}

} // namespace lectureWords
