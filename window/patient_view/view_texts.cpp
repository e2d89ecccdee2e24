#include "view_texts.h"

#include "residual.h"
#include "translation.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace viewTexts {

namespace {

    struct TargetName {
        vision::Target target;
        const char* name; // Japanese, translated in context "PatientView"
    };

    constexpr std::array kTargetNames {
        TargetName {
            vision::Target::LandoltChart, QT_TRANSLATE_NOOP("PatientView", "ランドルト環視力表") },
        TargetName { vision::Target::ClockDial, QT_TRANSLATE_NOOP("PatientView", "放射線乱視表") },
    };

    consteval bool everyTargetIsNamed()
    {
        for (const vision::TargetRow& row : vision::kTargets)
            if (std::ranges::none_of(
                    kTargetNames, [&](const TargetName& n) { return n.target == row.target; }))
                return false;
        return true;
    }
    static_assert(everyTargetIsNamed(), "a target of the table has no name");

    QString decimalText(double decimal)
    {
        return QString::number(decimal, 'f', decimal < 0.095 ? 2 : 1);
    }

} // namespace

QString title() { return QCoreApplication::translate("PatientView", "見え方"); }

QString targetName(vision::Target target)
{
    for (const TargetName& row : kTargetNames)
        if (row.target == target)
            return QCoreApplication::translate("PatientView", row.name);
    return {};
}

QString estimate(const vision::AcuityEstimate& estimate)
{
    return QCoreApplication::translate("PatientView", "推定視力 %1（logMAR %2）")
        .arg(decimalText(estimate.decimal), QString::number(estimate.logMar, 'f', 2));
}

QString description(vision::Target target, const optics::Refraction& refraction, double pupilMm,
    const vision::AcuityEstimate& acuity)
{
    return QCoreApplication::translate("PatientView", "患者から見た%1。屈折 %2、瞳孔径 %3 mm。%4。")
        .arg(targetName(target),
            QString::fromStdString(optics::refractionText(refraction, translation::language())),
            QString::number(pupilMm, 'f', 1), estimate(acuity));
}

QString descriptionWithoutRefraction(vision::Target target, double pupilMm)
{
    return QCoreApplication::translate("PatientView", "患者から見た%1。瞳孔径 %2 mm。")
        .arg(targetName(target), QString::number(pupilMm, 'f', 1));
}

} // namespace viewTexts
