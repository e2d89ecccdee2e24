// Lecture files read: every way a file can be bad, each with its exact error and message, and
// the spellings of a good file that must all give the same lecture.
#include "lecture.h"

#include <QtTest>

using lecture::Error;
using lecture::ErrorKind;
using lecture::Lecture;
using lecture::json::Syntax;
using lecture::json::Type;

// Registering both types with the meta-type system lets them serve as QTest data columns, which
// carry each row's values inside a QVariant.
Q_DECLARE_METATYPE(lecture::Error)
Q_DECLARE_METATYPE(lecture::Lecture)

namespace lecture {

// What QCOMPARE prints for an error: every field.
char* toString(const Error& e)
{
    // The known field names arrive as string_views that need not end in a zero byte, so each one
    // is turned into a QString from its pointer and its size, and the list is joined with commas.
    QStringList known;
    for (std::string_view name : e.knownFields)
        known << QString::fromUtf8(name.data(), qsizetype(name.size()));
    // QCOMPARE calls this function, found through argument-dependent lookup in namespace lecture,
    // only when two errors differ, and it prints every field, so the failure output shows which
    // field is wrong. The two-string arg call fills %5 and %6 in one step, and %7 follows from the
    // next string. QTest::toString hands back a buffer that QtTest frees after printing it.
    return QTest::toString(QStringLiteral(
        "kind %1 at %2:%3 case %4 \"%5\" field \"%6\" value \"%7\" expected %8 syntax %9 "
        "allowed %10..%11/%12 known [%13] limit %14")
                               .arg(int(e.kind))
                               .arg(e.where.line)
                               .arg(e.where.column)
                               .arg(e.caseNumber)
                               .arg(QString::fromStdString(e.caseName),
                                   QString::fromStdString(e.field), QString::fromStdString(e.value))
                               .arg(int(e.expected))
                               .arg(int(e.syntax))
                               .arg(e.allowed.minimum)
                               .arg(e.allowed.maximum)
                               .arg(e.allowed.step)
                               .arg(known.join(','))
                               .arg(e.limit));
}

} // namespace lecture

namespace {

// Line 1 and 2 of a lecture of one case called Myopia, which the row's lines complete from
// line 3 on.
QByteArray oneCase(const QByteArray& rest)
{
    return "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"Refraction\",\n"
           " \"cases\": [{\"name\": \"Myopia\",\n"
        + rest + "}]}";
}

// Line 3 and 4 of oneCase: an eye of -2.0 / -1.0 x 180 whose `field` is `value`, alone on
// line 4 at column field.size() + 7.
QByteArray eyeWith(const QByteArray& field, const QByteArray& value)
{
    QByteArrayList others;
    // Each of the three eye fields except `field` keeps its good value. A field name that is not
    // one of the three, such as "Axis", keeps all three, and the row then gives a fourth, unknown
    // field.
    for (const QByteArray name : { "sphere", "cylinder", "axis" })
        if (name != field)
            others << "\"" + name + "\": "
                    + (name == "axis"          ? "180"
                            : name == "sphere" ? "-2.0"
                                               : "-1.0");
    return " \"eye\": {" + others.join(", ") + ",\n  \"" + field + "\": " + value + "}";
}

// The same at line 4 of a case whose eye is given on line 3, with a lens on line 4.
QByteArray lensWith(const QByteArray& field, const QByteArray& value)
{
    return " \"eye\": {\"sphere\": -2.0, \"cylinder\": -1.0, \"axis\": 180},\n"
        + eyeWith(field, value).replace("\"eye\"", "\"lens\"");
}

// Writes each UTF-16 code unit of the text as two bytes, high byte first for big-endian and low
// byte first otherwise. The byte-order mark comes first only when asked for. A character outside
// the Basic Multilingual Plane is already a surrogate pair inside QString, so it comes out as two
// units.
QByteArray utf16(const QString& text, bool bigEndian, bool byteOrderMark)
{
    QByteArray bytes;
    if (byteOrderMark)
        bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Writes each code point as four bytes. With bigEndian, the shift for byte i is 24 - 8 * i, so the
// shifts run 24, 16, 8, 0 and the top byte comes first; otherwise they run 0, 8, 16, 24. The
// byte-order mark, U+FEFF, goes out in the same order ahead of the text.
QByteArray utf32(const QString& text, bool bigEndian, bool byteOrderMark)
{
    QByteArray bytes;
    // The lambda appends into the `bytes` declared above it, so the mark and every character go
    // into one buffer in the order the lambda is called.
    const auto unit = [&](char32_t c) {
        for (int i = 0; i < 4; ++i)
            bytes += char((c >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF);
    };
    if (byteOrderMark)
        unit(0xFEFF);
    for (char32_t c : text.toUcs4())
        unit(c);
    return bytes;
}

// A lecture that would be well formed if it were UTF-8 and whose title and case name are not
// ASCII. The UTF-16 and UTF-32 rows encode this text, so those rows fail on the encoding alone.
// The rows with no byte-order mark also show that the encoding is found without one.
const QString kJapaneseLecture = QStringLiteral(
    "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"近視の矯正\", \"cases\": "
    "[{\"name\": \"正視\", \"eye\": {\"sphere\": 0.0, \"cylinder\": 0.0, \"axis\": 180}}]}");

// This order is the one the "lense" row expects in knownFields and the one its message lists, with
// "and" before the last name.
const std::vector<std::string_view> kCaseFields { "name", "note", "eye", "lens", "anyAxis" };

// The lecture oneCase makes when the rest is a good eye: Myopia, -2.0 / -1.0 x 180.
Lecture myopia()
{
    // The title and the one case match what oneCase(eyeWith("axis", "180")) spells out. Every
    // other field keeps its default, so a row that sets note, lens or anyAxis must change this
    // value to match.
    Lecture l;
    l.title = "Refraction";
    l.cases.push_back({ .name = "Myopia", .eye = { -2.0, -1.0, 180 } });
    return l;
}

} // namespace

// QtTest runs each slot named with _data first, then runs the slot of the same name once for each
// row it added, with QFETCH reading that row's columns.
class TestLectureRead : public QObject {
    Q_OBJECT

private slots:
    void badFiles_data();
    void badFiles();
    void goodFiles_data();
    void goodFiles();
};

void TestLectureRead::badFiles_data()
{
    // Each row gives the raw bytes of a file, the Error that readLecture must return for them
    // field by field, and the English text that englishMessage must make from that Error.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Error>("expected");
    QTest::addColumn<QString>("message");

    using K = ErrorKind;

    // Not UTF-8. "近視の矯正" in Shift_JIS, the title's value starting at line 2, column 12.
    QTest::newRow("Shift_JIS")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1,\n \"title\": \""
                      "\x8B\xDF\x8E\x8B\x82\xCC\x8B\xB8\x90\xB3\", \"cases\": []}")
        << Error { .kind = K::ShiftJis, .where = { 2, 12 }, .value = "0x8B" }
        << "line 2, column 12: the file seems to be Shift_JIS text; save it as UTF-8";
    // The UTF-16 and UTF-32 rows expect an Error with no position, and the message names the
    // encoding instead of a line and column.
    QTest::newRow("UTF-16LE with a byte-order mark") << utf16(kJapaneseLecture, false,
        true) << Error { .kind = K::Utf16 } << "the file is UTF-16 text; save it as UTF-8";
    QTest::newRow("UTF-16BE without a byte-order mark") << utf16(kJapaneseLecture, true,
        false) << Error { .kind = K::Utf16 } << "the file is UTF-16 text; save it as UTF-8";
    QTest::newRow("UTF-16LE without a byte-order mark") << utf16(kJapaneseLecture, false,
        false) << Error { .kind = K::Utf16 } << "the file is UTF-16 text; save it as UTF-8";
    QTest::newRow("UTF-32LE with a byte-order mark") << utf32(kJapaneseLecture, false,
        true) << Error { .kind = K::Utf32 } << "the file is UTF-32 text; save it as UTF-8";
    QTest::newRow("UTF-32BE without a byte-order mark") << utf32(kJapaneseLecture, true,
        false) << Error { .kind = K::Utf32 } << "the file is UTF-32 text; save it as UTF-8";
    // The version's value sits at column 42, so the title's opening quote is at column 54, "Caf"
    // takes columns 55 to 57, and byte 0xE9 falls at column 58. The byte starts a two-byte UTF-8
    // sequence, but the quote that follows it cannot continue one.
    QTest::newRow("Latin-1") << QByteArray(
        "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"Caf\xE9\"}")
                             << Error { .kind = K::NotUtf8, .where = { 1, 58 }, .value = "0xE9" }
                             << "line 1, column 58: byte 0xE9 is not UTF-8; save the file as UTF-8";
    // UTF-8 cut off inside a character, after a BOM: the BOM is no column.
    QTest::newRow("UTF-8 cut inside a character")
        << QByteArray("\xEF\xBB\xBF{\"title\": \"近視\xE3\x81\"}")
        << Error { .kind = K::NotUtf8, .where = { 1, 14 }, .value = "0xE3" }
        << "line 1, column 14: byte 0xE3 is not UTF-8; save the file as UTF-8";
    // C0 AF has the form of a two-byte sequence, but the code point it holds would fit in one
    // byte, so the UTF-8 check must refuse this overlong form. `{"a": "` is seven columns, which
    // puts the byte at column 8.
    QTest::newRow("overlong slash")
        << QByteArray("{\"a\": \"\xC0\xAF\"}")
        << Error { .kind = K::NotUtf8, .where = { 1, 8 }, .value = "0xC0" }
        << "line 1, column 8: byte 0xC0 is not UTF-8; save the file "
           "as UTF-8";
    // ED A0 80 has a well-formed shape but encodes a UTF-16 surrogate, which UTF-8 must not hold.
    // The error points at its lead byte.
    QTest::newRow("encoded surrogate")
        << QByteArray("[\"\xED\xA0\x80\"]")
        << Error { .kind = K::NotUtf8, .where = { 1, 3 }, .value = "0xED" }
        << "line 1, column 3: byte 0xED is not UTF-8; save the "
           "file as UTF-8";
    // F4 90 80 80 would decode to a code point just past U+10FFFF, the highest one Unicode has, so
    // the reader must refuse the lead byte even though the shape of the sequence fits.
    QTest::newRow("above U+10FFFF")
        << QByteArray("[\"\xF4\x90\x80\x80\"]")
        << Error { .kind = K::NotUtf8, .where = { 1, 3 }, .value = "0xF4" }
        << "line 1, column 3: byte 0xF4 is not UTF-8; save the file "
           "as UTF-8";

    // Not JSON.
    QTest::newRow("empty") << QByteArray() << Error { .kind = K::Empty } << "the file is empty";
    // A BOM followed only by a space, CR, LF and a tab counts as empty, the same as no bytes at
    // all, and neither case carries a position.
    QTest::newRow("white space and a BOM")
        << QByteArray("\xEF\xBB\xBF \r\n\t") << Error { .kind = K::Empty } << "the file is empty";
    QTest::newRow("NaN") << oneCase(eyeWith("sphere", "NaN"))
                         << Error { .kind = K::NotJson,
                                .where = { 4, 13 },
                                .value = "NaN",
                                .syntax = Syntax::ExpectedValue }
                         << "line 4, column 13: not JSON: found NaN where a value was expected";
    QTest::newRow("-Infinity") << oneCase(eyeWith("sphere", "-Infinity"))
                               << Error { .kind = K::NotJson,
                                      .where = { 4, 13 },
                                      .value = "-Infinity",
                                      .syntax = Syntax::BadNumber }
                               << "line 4, column 13: not JSON: -Infinity is not a number as "
                                  "JSON writes numbers";
    // Leading zeros are not allowed in JSON, so 090 is refused as a number before the axis range
    // is ever checked. The axis value starts at 4 + 7 = column 11.
    QTest::newRow("leading zero") << oneCase(eyeWith("axis", "090"))
                                  << Error { .kind = K::NotJson,
                                         .where = { 4, 11 },
                                         .value = "090",
                                         .syntax = Syntax::BadNumber }
                                  << "line 4, column 11: not JSON: 090 is not a number as JSON "
                                     "writes numbers";
    // The parser reads -2 at columns 13 and 14 as the whole sphere value and takes the comma at
    // column 15 as the end of that member. It then expects the next field name, and finds 25 at
    // column 16.
    QTest::newRow("a decimal comma") << oneCase(eyeWith("sphere", "-2,25"))
                                     << Error { .kind = K::NotJson,
                                            .where = { 4, 16 },
                                            .value = "25",
                                            .syntax = Syntax::ExpectedName }
                                     << "line 4, column 16: not JSON: found 25 where a field "
                                        "name in double quotes was expected";
    // The error comes at the first character that cannot start a name, column 2, and its value is
    // that one character.
    QTest::newRow("single quotes") << QByteArray("{'format': 'orvalin-lecture'}")
                                   << Error { .kind = K::NotJson,
                                          .where = { 1, 2 },
                                          .value = "'",
                                          .syntax = Syntax::ExpectedName }
                                   << "line 1, column 2: not JSON: found ' where a field name in "
                                      "double quotes was expected";
    QTest::newRow("a comma before ]")
        << QByteArray("{\"format\": \"orvalin-lecture\",\r\n \"cases\": [{},]}")
        << Error { .kind = K::NotJson,
               .where = { 2, 15 },
               .value = "]",
               .syntax = Syntax::ExpectedValue }
        << "line 2, column 15: not JSON: found ] where a value was expected";
    // `{"format"` takes columns 1 to 9 and the space column 10, so the quote of the value is at
    // column 11.
    QTest::newRow("no colon") << QByteArray("{\"format\" \"orvalin-lecture\"}")
                              << Error { .kind = K::NotJson,
                                     .where = { 1, 11 },
                                     .value = "\"",
                                     .syntax = Syntax::ExpectedColon }
                              << "line 1, column 11: not JSON: found \" where a colon was expected";
    QTest::newRow("no comma between members")
        << QByteArray("{\"format\": \"orvalin-lecture\"\n \"version\": 1}")
        << Error { .kind = K::NotJson,
               .where = { 2, 2 },
               .value = "\"",
               .syntax = Syntax::ExpectedCommaOrBrace }
        << "line 2, column 2: not JSON: found \" where a comma or } was expected";
    QTest::newRow("no comma between cases")
        << QByteArray("[{} {}]")
        << Error { .kind = K::NotJson,
               .where = { 1, 5 },
               .value = "{",
               .syntax = Syntax::ExpectedCommaOrBracket }
        << "line 1, column 5: not JSON: found { where a comma or ] was expected";
    QTest::newRow("cut short") << oneCase({}).chopped(3)
                               << Error { .kind = K::NotJson,
                                      .where = { 3, 1 },
                                      .value = "",
                                      .syntax = Syntax::ExpectedName }
                               << "line 3, column 1: not JSON: the text ends where a field name "
                                  "in double quotes was expected";
    QTest::newRow("two lectures in one file")
        << oneCase(eyeWith("axis", "180")) + "\n{}"
        << Error { .kind = K::NotJson,
               .where = { 5, 1 },
               .value = "{",
               .syntax = Syntax::TrailingText }
        << "line 5, column 1: not JSON: found { after the end of the data";
    // This error carries no value, and its position is the opening quote at column 11, not the end
    // of the text where the string runs out.
    QTest::newRow("string not closed at the end")
        << QByteArray("{\"title\": \"近視の矯正")
        << Error { .kind = K::NotJson, .where = { 1, 11 }, .syntax = Syntax::UnterminatedString }
        << "line 1, column 11: not JSON: a text in double quotes is not closed";
    // The raw line break in the note starts a new line of the file, but the error points at the
    // break itself. `"note": "first line` ends at column 20, so the break is at column 21, and its
    // value is written as its code point.
    QTest::newRow("a line break inside a note")
        << oneCase(" \"note\": \"first line\nsecond line\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 21 },
               .value = "U+000A",
               .syntax = Syntax::ControlCharacter }
        << "line 3, column 21: not JSON: a control character (U+000A) inside double quotes; "
           "write a line break as \\n and a tab as \\t";
    // The value holds the whole escape as written, backslash included, and the position is the
    // backslash at column 11, just after the note's opening quote at column 10.
    QTest::newRow("an escape JSON lacks")
        << oneCase(" \"note\": \"\\x41\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 11 },
               .value = "\\x41",
               .syntax = Syntax::BadEscape }
        << "line 3, column 11: not JSON: \\x41 is not an escape JSON knows";
    // G is not a hex digit, so the escape is refused. The value still takes all six characters
    // after the backslash point, not just the valid part.
    QTest::newRow("\\u with three digits")
        << oneCase(" \"note\": \"\\u12G4\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 11 },
               .value = "\\u12G4",
               .syntax = Syntax::BadEscape }
        << "line 3, column 11: not JSON: \\u12G4 is not an escape JSON knows";
    QTest::newRow("a lone high surrogate")
        << oneCase(" \"note\": \"smile \\uD83D!\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 17 },
               .value = "\\uD83D",
               .syntax = Syntax::LoneSurrogate }
        << "line 3, column 17: not JSON: \\uD83D is half of a surrogate pair without the other "
           "half";
    QTest::newRow("a high surrogate before another character")
        << oneCase(" \"note\": \"\\uD83D\\u0041\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 11 },
               .value = "\\uD83D",
               .syntax = Syntax::LoneSurrogate }
        << "line 3, column 11: not JSON: \\uD83D is half of a surrogate pair without the other "
           "half";
    // A low surrogate with no high one before it is refused in the same way, with the same Syntax
    // as a lone high surrogate.
    QTest::newRow("a lone low surrogate")
        << oneCase(" \"note\": \"\\uDE00\",\n" + eyeWith("axis", "180"))
        << Error { .kind = K::NotJson,
               .where = { 3, 11 },
               .value = "\\uDE00",
               .syntax = Syntax::LoneSurrogate }
        << "line 3, column 11: not JSON: \\uDE00 is half of a surrogate pair without the other "
           "half";
    QTest::newRow("duplicate key")
        << oneCase(" \"eye\": {\"sphere\": -2.0, \"cylinder\": -1.0, \"axis\": 180,\n"
                   "  \"axis\": 90}")
        << Error { .kind = K::DuplicateKey,
               .where = { 4, 3 },
               .caseNumber = 1,
               .field = "cases[1].eye.axis",
               .value = "axis" }
        << "line 4, column 3: case 1: eye.axis is given twice; give each field once";
    // The second "title" name starts at column 16. At the top level the path is just the name, and
    // no case number is given.
    QTest::newRow("duplicate key at the top")
        << QByteArray("{\"title\": \"a\", \"title\": \"b\"}")
        << Error { .kind = K::DuplicateKey, .where = { 1, 16 }, .field = "title", .value = "title" }
        << "line 1, column 16: title is given twice; give each field once";
    // The 33rd bracket, at column 33, is the first one too deep. The limit of 32 is part of the
    // Error and of the message.
    QTest::newRow("33 levels deep")
        << QByteArray(33, '[') + QByteArray(33, ']')
        << Error { .kind = K::TooDeep, .where = { 1, 33 }, .limit = 32 }
        << "line 1, column 33: lists and objects nest deeper than 32 levels";
    // 32 levels are JSON enough; they are only not a lecture.
    QTest::newRow("32 levels deep") << QByteArray(32, '[') + QByteArray(32, ']')
                                    << Error { .kind = K::NotALecture, .where = { 1, 1 } }
                                    << "line 1, column 1: not an Orvalin lecture: the file has "
                                       "no \"format\": \"orvalin-lecture\"";
    // The padding brings the file to exactly kMaxFileBytes + 1 bytes. The expected value and
    // limit, 1048577 and 1048576, tie that constant to 1 MiB, and the Error has no position.
    QTest::newRow("too large") << oneCase(eyeWith("axis", "180"))
            + QByteArray(int(lecture::kMaxFileBytes) + 1 - oneCase(eyeWith("axis", "180")).size(),
                ' ') << Error { .kind = K::TooLarge, .value = "1048577", .limit = 1048576 }
                               << "the file has 1048577 bytes; a lecture file may have at most "
                                  "1048576 bytes (1 MiB)";

    // JSON of another kind, or of a newer version.
    QTest::newRow("another format")
        << QByteArray("{\"format\": \"orvalin-figure\", \"version\": 1}")
        << Error { .kind = K::NotALecture,
               .where = { 1, 12 },
               .field = "format",
               .value = "\"orvalin-figure\"" }
        << "line 1, column 12: not an Orvalin lecture: its format is "
           "\"orvalin-figure\", not \"orvalin-lecture\"";
    // A file with no format field is refused at the brace of the top object, column 1, and its
    // version text is never checked.
    QTest::newRow("no format") << QByteArray("{\"name\": \"orvalin\", \"version\": \"0.1.0\"}")
                               << Error { .kind = K::NotALecture, .where = { 1, 1 } }
                               << "line 1, column 1: not an Orvalin lecture: the file has no "
                                  "\"format\": \"orvalin-lecture\"";
    // A top-level list is refused at its own first character, column 2 after the leading space,
    // with the same message as an object that has no format.
    QTest::newRow("a list") << QByteArray(" [1, 2]")
                            << Error { .kind = K::NotALecture, .where = { 1, 2 } }
                            << "line 1, column 2: not an Orvalin lecture: the file has no "
                               "\"format\": \"orvalin-lecture\"";
    // The error points at the version's value, column 42, with the limit set to the one version
    // this program reads. The unknown "future" field is not reported, so the version is judged
    // before the other fields.
    QTest::newRow("newer major version")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 2, \"future\": []}")
        << Error { .kind = K::NewerVersion,
               .where = { 1, 42 },
               .field = "version",
               .value = "2",
               .limit = 1 }
        << "line 1, column 42: the file is lecture format version 2, from a newer Orvalin; this "
           "program reads version 1";
    // 1e400 is too large for a double but still counts as a newer version. The value keeps the
    // number as it was written, not a converted form.
    QTest::newRow("newer major version, far")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1e400}")
        << Error { .kind = K::NewerVersion,
               .where = { 1, 42 },
               .field = "version",
               .value = "1e400",
               .limit = 1 }
        << "line 1, column 42: the file is lecture format "
           "version 1e400, from a newer Orvalin; this "
           "program reads version 1";
    // A version below 1 is out of range, not newer, and the allowed range {1, 1, 1} gives the
    // message its single choice, "use 1".
    QTest::newRow("version 0") << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 0}")
                               << Error { .kind = K::OutOfRange,
                                      .where = { 1, 42 },
                                      .field = "version",
                                      .value = "0",
                                      .allowed = { 1, 1, 1 } }
                               << "line 1, column 42: version 0 is out of range; use 1";
    QTest::newRow("version as a string")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": \"1\"}")
        << Error { .kind = K::WrongType,
               .where = { 1, 42 },
               .field = "version",
               .value = "\"1\"",
               .expected = Type::Number }
        << "line 1, column 42: version must be a number, not \"1\"";
    // A missing field points at the brace of the object that should hold it, here the top object
    // at column 1, and it names the type expected.
    QTest::newRow("no version") << QByteArray("{\"format\": \"orvalin-lecture\"}")
                                << Error { .kind = K::MissingField,
                                       .where = { 1, 1 },
                                       .field = "version",
                                       .expected = Type::Number }
                                << "line 1, column 1: version is missing; a number is expected";
    // The range for minorVersion runs from 0 to the largest 32-bit signed integer, in steps of 1.
    QTest::newRow("negative minor version")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"minorVersion\": -1}")
        << Error { .kind = K::OutOfRange,
               .where = { 1, 61 },
               .field = "minorVersion",
               .value = "-1",
               .allowed = { 0, 2147483647, 1 } }
        << "line 1, column 61: minorVersion -1 is out of range; use a whole number from 0 to "
           "2147483647";

    // Missing and mistyped fields.
    QTest::newRow("no title") << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1,\n"
                                            " \"cases\": []}")
                              << Error { .kind = K::MissingField,
                                     .where = { 1, 1 },
                                     .field = "title",
                                     .expected = Type::String }
                              << "line 1, column 1: title is missing; a text in double quotes is "
                                 "expected";
    QTest::newRow("no eye axis")
        << oneCase(" \"eye\": {\"sphere\": -2.0, \"cylinder\": -1.0}")
        << Error { .kind = K::MissingField,
               .where = { 3, 9 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].eye.axis",
               .expected = Type::Number }
        << "line 3, column 9: case 1 \"Myopia\": eye.axis is missing; a number is expected";
    QTest::newRow("no name")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [{\"note\": \"\"}]}")
        << Error { .kind = K::MissingField,
               .where = { 2, 12 },
               .caseNumber = 1,
               .field = "cases[1].name",
               .expected = Type::String }
        << "line 2, column 12: case 1: name is missing; a text in double quotes is expected";
    QTest::newRow("sphere as a string")
        << oneCase(eyeWith("sphere", "\"-2.00\""))
        << Error { .kind = K::WrongType,
               .where = { 4, 13 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].eye.sphere",
               .value = "\"-2.00\"",
               .expected = Type::Number }
        << "line 4, column 13: case 1 \"Myopia\": eye.sphere must be a number, not \"-2.00\"";
    // Writing NaN in quotes makes it valid JSON, so the error here is the field's type, not the
    // syntax as in the NaN row. The cylinder value is at 8 + 7 = column 15.
    QTest::newRow("NaN as a string")
        << oneCase(eyeWith("cylinder", "\"NaN\""))
        << Error { .kind = K::WrongType,
               .where = { 4, 15 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].eye.cylinder",
               .value = "\"NaN\"",
               .expected = Type::Number }
        << "line 4, column 15: case 1 \"Myopia\": eye.cylinder must be a number, not \"NaN\"";
    QTest::newRow("anyAxis as a word")
        << oneCase(" \"anyAxis\": \"yes\",\n" + eyeWith("axis", "30"))
        << Error { .kind = K::WrongType,
               .where = { 3, 13 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].anyAxis",
               .value = "\"yes\"",
               .expected = Type::Boolean }
        << "line 3, column 13: case 1 \"Myopia\": anyAxis must be "
           "true or false, not \"yes\"";
    QTest::newRow("lens null") << oneCase(eyeWith("axis", "180") + ",\n \"lens\": null")
                               << Error { .kind = K::WrongType,
                                      .where = { 5, 10 },
                                      .caseNumber = 1,
                                      .caseName = "Myopia",
                                      .field = "cases[1].lens",
                                      .value = "null",
                                      .expected = Type::Object }
                               << "line 5, column 10: case 1 \"Myopia\": lens must be an object "
                                  "in braces { }, not null";
    // An object given as a value is shown in the value as {…}, not with its contents.
    QTest::newRow("cases as an object")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": {\"name\": \"Myopia\"}}")
        << Error { .kind = K::WrongType,
               .where = { 2, 11 },
               .field = "cases",
               .value = "{…}",
               .expected = Type::Array }
        << "line 2, column 11: cases must be a list in square brackets [ ], not {…}";
    // A case is referred to by its number only, cases[1], and the message says "case 1" with no
    // field after it.
    QTest::newRow("a case that is a text")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [\"Myopia\"]}")
        << Error { .kind = K::WrongType,
               .where = { 2, 12 },
               .caseNumber = 1,
               .field = "cases[1]",
               .value = "\"Myopia\"",
               .expected = Type::Object }
        << "line 2, column 12: case 1 must be an object in braces { }, not \"Myopia\"";

    // Values the controls cannot take.
    QTest::newRow("axis 30.7") << oneCase(" \"anyAxis\": true,\n" + eyeWith("axis", "30.7"))
                               << Error { .kind = K::OffGrid,
                                      .where = { 5, 11 },
                                      .caseNumber = 1,
                                      .caseName = "Myopia",
                                      .field = "cases[1].eye.axis",
                                      .value = "30.7",
                                      .allowed = { 1, 180, 1 } }
                               << "line 5, column 11: case 1 \"Myopia\": eye.axis 30.7 is not a "
                                  "whole number; use a whole number from 1 to 180";
    QTest::newRow("axis 181") << oneCase(eyeWith("axis", "181"))
                              << Error { .kind = K::OutOfRange,
                                     .where = { 4, 11 },
                                     .caseNumber = 1,
                                     .caseName = "Myopia",
                                     .field = "cases[1].eye.axis",
                                     .value = "181",
                                     .allowed = { 1, 180, 1 } }
                              << "line 4, column 11: case 1 \"Myopia\": eye.axis 181 is out of "
                                 "range; use a whole number from 1 to 180";
    // The axis range starts at 1, so 0 is out of range, even though 0 and 180 would name the same
    // direction.
    QTest::newRow("axis 0") << oneCase(eyeWith("axis", "0"))
                            << Error { .kind = K::OutOfRange,
                                   .where = { 4, 11 },
                                   .caseNumber = 1,
                                   .caseName = "Myopia",
                                   .field = "cases[1].eye.axis",
                                   .value = "0",
                                   .allowed = { 1, 180, 1 } }
                            << "line 4, column 11: case 1 \"Myopia\": eye.axis 0 is out of range; "
                               "use a whole number from 1 to 180";
    QTest::newRow("sphere 5.25") << oneCase(eyeWith("sphere", "5.25"))
                                 << Error { .kind = K::OutOfRange,
                                        .where = { 4, 13 },
                                        .caseNumber = 1,
                                        .caseName = "Myopia",
                                        .field = "cases[1].eye.sphere",
                                        .value = "5.25",
                                        .allowed = { -5, 5, 0.25 } }
                                 << "line 4, column 13: case 1 \"Myopia\": eye.sphere 5.25 is out "
                                    "of range; use -5.00 to +5.00 in steps of 0.25";
    // This number rounds to exactly 5.0 as a double, yet the row expects it to be out of range, so
    // the range check must use the digits as written.
    QTest::newRow("sphere a hair above 5") << oneCase(eyeWith("sphere", "5.0000000000000000001"))
                                           << Error { .kind = K::OutOfRange,
                                                  .where = { 4, 13 },
                                                  .caseNumber = 1,
                                                  .caseName = "Myopia",
                                                  .field = "cases[1].eye.sphere",
                                                  .value = "5.0000000000000000001",
                                                  .allowed = { -5, 5, 0.25 } }
                                           << "line 4, column 13: case 1 \"Myopia\": eye.sphere "
                                              "5.0000000000000000001 is out of range; use -5.00 "
                                              "to +5.00 in steps of 0.25";
    // -1e400 overflows a double, and the row expects it to be out of range, with the value kept as
    // written.
    QTest::newRow("sphere 1e400") << oneCase(eyeWith("sphere", "-1e400"))
                                  << Error { .kind = K::OutOfRange,
                                         .where = { 4, 13 },
                                         .caseNumber = 1,
                                         .caseName = "Myopia",
                                         .field = "cases[1].eye.sphere",
                                         .value = "-1e400",
                                         .allowed = { -5, 5, 0.25 } }
                                  << "line 4, column 13: case 1 \"Myopia\": eye.sphere -1e400 is "
                                     "out of range; use -5.00 to +5.00 in steps of 0.25";
    // -2.1 lies between -2.25 and -2.00. It is inside the range, so it is off the grid instead.
    QTest::newRow("sphere -2.1") << oneCase(eyeWith("sphere", "-2.1"))
                                 << Error { .kind = K::OffGrid,
                                        .where = { 4, 13 },
                                        .caseNumber = 1,
                                        .caseName = "Myopia",
                                        .field = "cases[1].eye.sphere",
                                        .value = "-2.1",
                                        .allowed = { -5, 5, 0.25 } }
                                 << "line 4, column 13: case 1 \"Myopia\": eye.sphere -2.1 is off "
                                    "the grid; use -5.00 to +5.00 in steps of 0.25";
    // Digits far beyond a double's precision still count.
    QTest::newRow("sphere a hair beside -2.25")
        << oneCase(eyeWith("sphere", "-2.2500000000000000000001"))
        << Error { .kind = K::OffGrid,
               .where = { 4, 13 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].eye.sphere",
               .value = "-2.2500000000000000000001",
               .allowed = { -5, 5, 0.25 } }
        << "line 4, column 13: case 1 \"Myopia\": eye.sphere -2.2500000000000000000001 is off the "
           "grid; use -5.00 to +5.00 in steps of 0.25";
    // 1e-400 underflows to zero as a double, yet the row expects it to be off the grid, not equal
    // to the allowed 0.
    QTest::newRow("sphere 1e-400") << oneCase(eyeWith("sphere", "1e-400"))
                                   << Error { .kind = K::OffGrid,
                                          .where = { 4, 13 },
                                          .caseNumber = 1,
                                          .caseName = "Myopia",
                                          .field = "cases[1].eye.sphere",
                                          .value = "1e-400",
                                          .allowed = { -5, 5, 0.25 } }
                                   << "line 4, column 13: case 1 \"Myopia\": eye.sphere 1e-400 is "
                                      "off the grid; use -5.00 to +5.00 in steps of 0.25";
    // The cylinder's range stops at 0.00, so any positive cylinder is out of range. The message
    // prints both bounds with two decimals.
    QTest::newRow("plus cylinder") << oneCase(eyeWith("cylinder", "0.25"))
                                   << Error { .kind = K::OutOfRange,
                                          .where = { 4, 15 },
                                          .caseNumber = 1,
                                          .caseName = "Myopia",
                                          .field = "cases[1].eye.cylinder",
                                          .value = "0.25",
                                          .allowed = { -5, 0, 0.25 } }
                                   << "line 4, column 15: case 1 \"Myopia\": eye.cylinder 0.25 is "
                                      "out of range; use -5.00 to 0.00 in steps of 0.25";
    // The lens uses the same cylinder range and grid as the eye, and the field path names lens
    // instead of eye.
    QTest::newRow("lens cylinder between steps")
        << oneCase(lensWith("cylinder", "-0.3"))
        << Error { .kind = K::OffGrid,
               .where = { 5, 15 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].lens.cylinder",
               .value = "-0.3",
               .allowed = { -5, 0, 0.25 } }
        << "line 5, column 15: case 1 \"Myopia\": lens.cylinder -0.3 is off the grid; use -5.00 "
           "to 0.00 in steps of 0.25";
    QTest::newRow("axis 45 with anyAxis false")
        << oneCase(" \"anyAxis\": false,\n" + lensWith("axis", "45"))
        << Error { .kind = K::AxisNeedsAnyAxis,
               .where = { 6, 11 },
               .caseNumber = 1,
               .caseName = "Myopia",
               .field = "cases[1].lens.axis",
               .value = "45" }
        << "line 6, column 11: case 1 \"Myopia\": lens.axis 45 needs the any-axis mode, which "
           "\"anyAxis\": false turns off; use 90 or 180, or set \"anyAxis\": true";
    // The list is empty apart from a space. The error points at its opening bracket, column 11,
    // and names only the field, with no value.
    QTest::newRow("no cases")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [ ]}")
        << Error { .kind = K::EmptyCaseList, .where = { 2, 11 }, .field = "cases" }
        << "line 2, column 11: the list of cases is empty; a lecture needs at least one case";
    // A space, an ideographic space and an escaped tab all count as blank. The expected value
    // keeps the tab as the escape \t and U+3000 as the character itself.
    QTest::newRow("name of spaces")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [{\"name\": \" \\u3000\\t\"}]}")
        << Error { .kind = K::Blank,
               .where = { 2, 21 },
               .caseNumber = 1,
               .field = "cases[1].name",
               .value = "\" \u3000\\t\"" }
        << "line 2, column 21: case 1: name is blank; a case needs a name";
    // The escape \n is valid JSON, but a name must be a single line. Both the value and the
    // message write the break back as \n.
    QTest::newRow("name of two lines")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [{\"name\": \"Myopia\\nand its correction\"}]}")
        << Error { .kind = K::NotOneLine,
               .where = { 2, 21 },
               .caseNumber = 1,
               .field = "cases[1].name",
               .value = "\"Myopia\\nand its correction\"" }
        << "line 2, column 21: case 1: name \"Myopia\\nand its correction\" holds a line break or "
           "a control character; it must be one line";
    QTest::newRow("title with a line separator")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1,\n"
                      " \"title\": \"Refraction\\u2028Second hour\"}")
        << Error { .kind = K::NotOneLine,
               .where = { 2, 11 },
               .field = "title",
               .value = "\"Refraction\u2028Second hour\"" }
        << "line 2, column 11: title \"Refraction\\u2028Second hour\" holds a line break or a "
           "control "
           "character; it must be one line";

    // Unknown fields in a file of this version: a mistake, most likely a typing one.
    QTest::newRow("lense") << oneCase(eyeWith("axis", "180") + ",\n \"lense\": {}")
                           << Error { .kind = K::UnknownField,
                                  .where = { 5, 2 },
                                  .caseNumber = 1,
                                  .caseName = "Myopia",
                                  .field = "cases[1].lense",
                                  .value = "lense",
                                  .knownFields = kCaseFields }
                           << "line 5, column 2: case 1 \"Myopia\": lense is not a field this "
                              "program knows; the fields here are name, note, eye, lens and "
                              "anyAxis";
    // Field names are matched with case counted, so "Axis" is unknown beside the three eye fields,
    // which the message lists.
    QTest::newRow("Axis in the eye") << oneCase(eyeWith("Axis", "180"))
                                     << Error { .kind = K::UnknownField,
                                            .where = { 4, 3 },
                                            .caseNumber = 1,
                                            .caseName = "Myopia",
                                            .field = "cases[1].eye.Axis",
                                            .value = "Axis",
                                            .knownFields = { "sphere", "cylinder", "axis" } }
                                     << "line 4, column 3: case 1 \"Myopia\": eye.Axis is not a "
                                        "field this program knows; the fields here are sphere, "
                                        "cylinder and axis";
    QTest::newRow("an author at the top of minor version 0")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"minorVersion\": 0,\n"
                      " \"author\": \"K. Tanaka\"}")
        << Error { .kind = K::UnknownField,
               .where = { 2, 2 },
               .field = "author",
               .value = "author",
               .knownFields = { "format", "version", "minorVersion", "title", "cases" } }
        << "line 2, column 2: author is not a field this program knows; the fields here are "
           "format, version, minorVersion, title and cases";

    // The second case, by its number and name.
    QTest::newRow("second case")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"\",\n"
                      " \"cases\": [{\"name\": \"正視\", \"eye\": {\"sphere\": 0, \"cylinder\": "
                      "0, \"axis\": 180}},\n"
                      "  {\"name\": \"近視 & 乱視\", \"eye\": {\"sphere\": -2, \"cylinder\": -1, "
                      "\"axis\": 18}, \"anyAxis\": false}]}")
        << Error { .kind = K::AxisNeedsAnyAxis,
               .where = { 3, 69 },
               .caseNumber = 2,
               .caseName = "近視 & 乱視",
               .field = "cases[2].eye.axis",
               .value = "18" }
        << "line 3, column 69: case 2 \"近視 & 乱視\": eye.axis 18 needs the any-axis mode, "
           "which \"anyAxis\": false turns off; use 90 or 180, or set \"anyAxis\": true";
}

// Runs once for each row of badFiles_data.
void TestLectureRead::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Error, expected);
    QFETCH(QString, message);

    // The QByteArray is passed as a view of its own bytes with an explicit size, so readLecture
    // sees embedded zero bytes and the exact length, as the UTF-16 and UTF-32 rows need.
    const auto read = lecture::readLecture(std::string_view(bytes.constData(), bytes.size()));
    // The check comes before std::get, because std::get on a variant holding a Lecture would throw
    // instead of ending the test with a message.
    QVERIFY2(std::holds_alternative<Error>(read), "the bad file was read as a lecture");
    const Error& error = std::get<Error>(read);
    // The Error is compared as a whole with its operator==, and the toString above prints both
    // sides when they differ. The message is checked on its own, so a right Error with wrong
    // wording still fails.
    QCOMPARE(error, expected);
    QCOMPARE(QString::fromStdString(lecture::englishMessage(error)), message);
}

void TestLectureRead::goodFiles_data()
{
    // Each row gives the bytes of a good file and the Lecture that readLecture must build from
    // them.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lecture>("expected");

    // The plain spelling and the Lecture it stands for are shared by the first five rows. Later
    // rows change `l` step by step, and each newRow stores its own copy of `l` as it is at that
    // point.
    const QByteArray plain = oneCase(eyeWith("axis", "180"));
    Lecture l = myopia();
    QTest::newRow("as the writer writes it") << plain << l;
    // The BOM and CR LF line ends must read as the same lecture as the plain text.
    QTest::newRow("a byte-order mark and CR LF")
        << "\xEF\xBB\xBF" + QByteArray(plain).replace("\n", "\r\n") << l;
    // Padding with spaces brings the file to exactly kMaxFileBytes bytes. This is the largest size
    // the reader accepts, one byte short of the too-large row.
    QTest::newRow("exactly the largest size")
        << plain + QByteArray(int(lecture::kMaxFileBytes) - plain.size(), ' ') << l;
    // -200e-2 is -2.0, -1.000 is -1.0, and 1.8E2 is 180, so an exponent, extra zeros and a capital
    // E all give the same eye as the plain spelling.
    QTest::newRow("the numbers spelt otherwise")
        << oneCase(" \"eye\": {\"sphere\": -200e-2, \"cylinder\": -1.000, \"axis\": 1.8E2}") << l;
    // A version written as 1.0 counts as 1, and minorVersion 0 is accepted. "anyAxis": false with
    // an axis of 180 gives the same lecture as leaving anyAxis out, so false is the default that
    // myopia() holds.
    QTest::newRow("minor version 0 and \"anyAxis\": false")
        << QByteArray("{\"format\": \"orvalin-lecture\", \"version\": 1.0, \"minorVersion\": 0,"
                      " \"title\": \"Refraction\", \"cases\": [{\"name\": \"Myopia\", \"eye\": "
                      "{\"sphere\": -2, \"cylinder\": -1, \"axis\": 180}, \"anyAxis\": false}]}")
        << l;

    // Both -0.0 and -0 are accepted, at the top end of the cylinder range, whose upper bound is
    // 0.00.
    l.cases[0].eye = { -0.0, 0.0, 90 };
    QTest::newRow("minus zero") << oneCase(
        " \"eye\": {\"sphere\": -0.0, \"cylinder\": -0, \"axis\": 90}")
                                << l;

    // From here on, the expected case has the any-axis mode on. The next two rows show that an
    // axis of 30 turns the mode on by itself, and that writing "anyAxis": true gives the same
    // lecture.
    l.cases[0].eye = { -2.0, -1.0, 30 };
    l.cases[0].anyAxis = true;
    QTest::newRow("an axis of 30 puts the case in the any-axis mode")
        << oneCase(eyeWith("axis", "30")) << l;
    QTest::newRow("anyAxis true") << oneCase(" \"anyAxis\": true,\n" + eyeWith("axis", "30")) << l;

    // The eye goes back to an axis of 180 while anyAxis stays true, so in this row the lens axis
    // of 45 alone must turn the mode on.
    l.cases[0].eye = { -2.0, -1.0, 180 };
    l.cases[0].lens = optics::Refraction { -2.0, -1.0, 45 };
    QTest::newRow("so does a lens at 45") << oneCase(lensWith("axis", "45")) << l;

    // The lens sits at the ends of its ranges, +5.00 sphere and -5.00 cylinder. The mode goes back
    // off, since the axes are 180 and 90, and the name and note take text that needs escapes.
    l.cases[0].lens = optics::Refraction { 5.0, -5.0, 90 };
    l.cases[0].anyAxis = false;
    // The quotes, the ampersand and the angle brackets are kept in the name as written, with no
    // markup processing.
    l.cases[0].name = "Myopia & \"its\" <b>correction</b>";
    l.cases[0].note = "近視 \\ 😀\t\u3000é\n";
    QTest::newRow("escapes, a surrogate pair and a lens at the ends of its sliders") << QByteArray(
        "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"Refraction\","
        " \"cases\": [{\"name\": \"Myopia & \\\"its\\\" <b>correction</b>\","
        " \"note\": \"\\u8fd1視 \\\\ \\uD83D\\uDE00\\t\\u3000\\u00E9\\n\","
        " \"eye\": {\"sphere\": -2.0, \"cylinder\": -1.0, \"axis\": 180},"
        " \"lens\": {\"sphere\": 5, \"cylinder\": -5, \"axis\": 90}}]}") << l;
}

// Runs once for each row of goodFiles_data. An Error is reported through its English message, so a
// failing row shows why the reader refused the file.
void TestLectureRead::goodFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lecture, expected);

    const auto read = lecture::readLecture(std::string_view(bytes.constData(), bytes.size()));
    if (const Error* error = std::get_if<Error>(&read))
        QFAIL(lecture::englishMessage(*error).c_str());
    const Lecture& got = std::get<Lecture>(read);
    // The case count is checked first, so the fields of the first case are compared only when both
    // lectures have the same number of cases. Every row here has one case.
    QCOMPARE(got.cases.size(), expected.cases.size());
    const lecture::Case &c = got.cases[0], &e = expected.cases[0];
    // Comparing the name, note, mode, eye and lens one by one shows which one differs before the
    // whole-lecture comparison. The strings go through QString so that a failure prints readable
    // text.
    QCOMPARE(QString::fromStdString(c.name), QString::fromStdString(e.name));
    QCOMPARE(QString::fromStdString(c.note), QString::fromStdString(e.note));
    QCOMPARE(c.anyAxis, e.anyAxis);
    QVERIFY(c.eye == e.eye);
    QVERIFY(c.lens == e.lens);
    QVERIFY(got == expected);
}

// An appless main suits these tests, because reading bytes needs no QCoreApplication or event
// loop.
QTEST_APPLESS_MAIN(TestLectureRead)
#include "tst_lecture_read.moc"
