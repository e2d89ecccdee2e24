#include "practice_words.h"

#include "answer_text.h"
#include "random_sequence.h"
#include "residual.h"
#include "translation.h"

#include <QCoreApplication>
#include <QStringList>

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
    const QString power = QString::number(practice::crossCylinderPower(crossCylinder), 'f', 2);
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

QString exchange(const QString& question, const QString& answer)
{
    return QCoreApplication::translate("PracticeWords", "問：%1　答：%2").arg(question, answer);
}

QStringList outcome(const practice::Verdict& verdict, bool withVerdict)
{
    const optics::Language language = translation::language();
    QStringList lines {
        QCoreApplication::translate("PracticeWords", "眼：%1").arg(refraction(verdict.eye)),
        QCoreApplication::translate("PracticeWords", "レンズ：%1").arg(refraction(verdict.lens)),
        QCoreApplication::translate("PracticeWords", "残余：%1").arg(refraction(verdict.residual)),
        QCoreApplication::translate("PracticeWords", "ボケの強さ：%1 D")
            .arg(QString::number(verdict.blurStrength, 'f', 2))
    };
    if (withVerdict) {
        lines << utf8(practice::verdictHeadline(verdict, language));
        const std::string faults = practice::verdictFaults(verdict, language);
        if (!faults.empty())
            lines << utf8(faults);
    }
    return lines;
}

} // namespace practiceWords
