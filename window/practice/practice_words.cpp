/*
 * Builds the practice room's words in the window's language: fixed phrases go through
 * QCoreApplication::translate under the context "PracticeWords", while refractions, answers,
 * lenses and verdict lines arrive as UTF-8 std::string from the practice and optics text functions
 * in translation::language() and pass through utf8. recordLines puts the record together patient
 * by patient from patientHeading, one exchangeLine per exchange and outcome. exchangeLine in turn
 * draws on questionText and on the answer variant's own formatter.
 */
#include "practice_words.h"

#include "answer_text.h"
#include "random_sequence.h"
#include "residual.h"
#include "translation.h"

#include <QCoreApplication>
#include <QStringList>

#include <type_traits>
#include <variant>

namespace practiceWords {

namespace {

    QString utf8(const std::string& text) { return QString::fromStdString(text); }

    QString refraction(const optics::Refraction& r)
    {
        return utf8(optics::refractionText(r, translation::language()));
    }

} // namespace

QString title() { return QCoreApplication::translate("PracticeWords", "練習"); }

QString seedLine(std::uint64_t seed, int patientNumber)
{
    // Chained arg calls fill %1 with the seed's text first, then %2 with the patient's number.
    return QCoreApplication::translate("PracticeWords", "シード %1　患者 %2")
        .arg(QString::fromStdString(practice::seedText(seed)))
        .arg(patientNumber);
}

QString chartQuestion()
{
    return QCoreApplication::translate("PracticeWords", "視力表のどの行まで読めますか？");
}

QString dialQuestion()
{
    return QCoreApplication::translate("PracticeWords", "放射線乱視表で濃く見える線はどれですか？");
}

QString flipQuestion(practice::CrossCylinder crossCylinder, practice::CrossCylinderCheck check)
{
    // Fixed notation with two decimals, so a power of 0.25 reads "0.25" and the question shows
    // ±0.25 D.
    const QString power = QString::number(practice::crossCylinderPower(crossCylinder), 'f', 2);
    // Only Power takes the power wording; any other check takes the axis wording.
    return check == practice::CrossCylinderCheck::Power
        ? QCoreApplication::translate("PracticeWords",
            "クロスシリンダー ±%1 D（度数）：1 と 2 ではどちらがはっきりしますか？")
              .arg(power)
        : QCoreApplication::translate(
            "PracticeWords", "クロスシリンダー ±%1 D（軸）：1 と 2 ではどちらがはっきりしますか？")
              .arg(power);
}

QString fogQuestion()
{
    return QCoreApplication::translate("PracticeWords", "+0.25 D を加えると視力表はどうですか？");
}

QString questionText(practice::Question question, practice::CrossCylinder crossCylinder)
{
    switch (question) {
    case practice::Question::Chart:
        return chartQuestion();
    case practice::Question::Dial:
        return dialQuestion();
    case practice::Question::PowerFlips:
        return flipQuestion(crossCylinder, practice::CrossCylinderCheck::Power);
    case practice::Question::AxisFlips:
        return flipQuestion(crossCylinder, practice::CrossCylinderCheck::Axis);
    case practice::Question::Fog:
        // Fog leaves the switch rather than returning inside it, so the fogQuestion after the
        // switch also answers any value outside the named cases.
        break;
    }
    return fogQuestion();
}

namespace {

    QString answerText(const practice::Answer& answer)
    {
        const optics::Language language = translation::language();
        // std::visit picks the formatter by the variant's alternative; the final else takes every
        // alternative not named before it and formats it with changeText, the form askFog's Change
        // answer has.
        return std::visit(
            [language](const auto& a) -> QString {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, practice::ChartAnswer>)
                    return utf8(practice::chartAnswerText(a, language));
                else if constexpr (std::is_same_v<A, practice::DialAnswer>)
                    return utf8(practice::dialAnswerText(a, language));
                else if constexpr (std::is_same_v<A, practice::FlipAnswer>)
                    return utf8(practice::flipAnswerText(a, language));
                else
                    return utf8(practice::changeText(a, language));
            },
            answer);
    }

    QString judgedText(practice::FlipAnswer judged)
    {
        switch (judged) {
        case practice::FlipAnswer::One:
            return QStringLiteral("1");
        case practice::FlipAnswer::Two:
            return QStringLiteral("2");
        case practice::FlipAnswer::Same:
            // Same leaves the switch, so it and any unnamed value fall to the translated word; 1
            // and 2 stay untranslated digits.
            break;
        }
        return QCoreApplication::translate("PracticeWords", "同じ");
    }

} // namespace

QString exchangeLine(const practice::Exchange& exchange)
{
    // One multi-argument arg call fills %1 to %3 at once, so a % inside the lens, question or
    // answer text is never substituted again.
    QString line = QCoreApplication::translate("PracticeWords", "%1　問：%2　答：%3")
                       .arg(utf8(practice::throughLensText(exchange.lens, translation::language())),
                           questionText(exchange.question, exchange.crossCylinder),
                           answerText(exchange.answer));
    // judged is set only where the student judged the flips before the patient answered; it is
    // appended in parentheses.
    if (exchange.judged)
        line += QCoreApplication::translate("PracticeWords", "（あなたの見立て：%1）")
                    .arg(judgedText(*exchange.judged));
    return line;
}

QString patientHeading(const practice::PatientRecord& patient)
{
    return QCoreApplication::translate("PracticeWords", "患者 %1（シード %2）")
        .arg(patient.number)
        .arg(QString::fromStdString(practice::seedText(patient.seed)));
}

QStringList outcome(const practice::PatientRecord& patient)
{
    // A running round, or an ending without a verdict, adds no lines, so the hidden eye never
    // appears before its round ends.
    if (patient.ending == practice::Ending::Running || !patient.verdict)
        return {};
    const practice::Verdict& verdict = *patient.verdict;
    const optics::Language language = translation::language();
    QStringList lines;
    // Done gives the verdict's headline, plus a faults line only when verdictFaults is non-empty;
    // any other ending gets the given-up heading.
    if (patient.ending == practice::Ending::Done) {
        lines << QStringLiteral("■ ") + utf8(practice::verdictHeadline(verdict, language));
        if (const std::string faults = practice::verdictFaults(verdict, language); !faults.empty())
            lines << utf8(faults);
    } else {
        lines << QStringLiteral("■ ")
                + QCoreApplication::translate("PracticeWords", "あきらめました");
    }
    // Either ending then lists eye, lens, residual and blur strength, the last with two decimals.
    lines
        << QCoreApplication::translate("PracticeWords", "眼：%1").arg(refraction(verdict.eye))
        << QCoreApplication::translate("PracticeWords", "レンズ：%1").arg(refraction(verdict.lens))
        << QCoreApplication::translate("PracticeWords", "残余：%1")
               .arg(refraction(verdict.residual))
        << QCoreApplication::translate("PracticeWords", "ボケの強さ：%1 D")
               .arg(QString::number(verdict.blurStrength, 'f', 2));
    return lines;
}

QStringList recordLines(const practice::Record& record)
{
    QStringList lines;
    for (const practice::PatientRecord& patient : record) {
        // A blank line separates patients but never precedes the first; record_file treats the
        // line after a blank as a bold heading.
        if (!lines.isEmpty())
            lines << QString();
        lines << patientHeading(patient);
        for (const practice::Exchange& exchange : patient.exchanges)
            lines << exchangeLine(exchange);
        // outcome can be empty, so a running patient's block ends with its last exchange.
        lines << outcome(patient);
    }
    return lines;
}

QString flipAxes(int first, int second)
{
    return QCoreApplication::translate("PracticeWords", "1：マイナス軸 %1゜　2：マイナス軸 %2゜")
        .arg(first)
        .arg(second);
}

} // namespace practiceWords
