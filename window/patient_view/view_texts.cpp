/*
 * Builds the patient view's translatable strings: its titles, the target names, the acuity
 * estimate line and the accessible descriptions for the single picture, for the hidden eye and for
 * the flip pair. Target names come from a table checked at compile time against vision::kTargets,
 * and each text is translated in the "PatientView" context with its Japanese source as the key.
 */
#include "view_texts.h"

#include "landolt_chart.h"
#include "residual.h"
#include "translation.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>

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

    // Evaluated by the static_assert below, so adding a target to kTargets without a name here
    // stops the build, and targetName's empty fallback is not reached for a listed target.
    consteval bool everyTargetIsNamed()
    {
        for (const vision::TargetRow& row : vision::kTargets)
            if (std::ranges::none_of(
                    kTargetNames, [&](const TargetName& n) { return n.target == row.target; }))
                return false;
        return true;
    }
    static_assert(everyTargetIsNamed(), "a target of the table has no name");

    // The row read as the chart labels it, "0.3"; the estimate's decimal to two places beside.
    QString rowText(double row) { return QString::number(row, 'f', 1); }

} // namespace

QString title() { return QCoreApplication::translate("PatientView", "見え方"); }

QString windowTitle()
{
    return QCoreApplication::translate(
        "PatientView", "見え方 — 患者の側から（検者の図とは左右が逆）");
}

QString targetName(vision::Target target)
{
    for (const TargetName& row : kTargetNames)
        if (row.target == target)
            return QCoreApplication::translate("PatientView", row.name);
    return {};
}

QString estimate(const vision::AcuityEstimate& estimate)
{
    // The row the patient reads, as a chart is read (the finest at or below the estimate), so
    // that the view and the practice patient agree; the estimate itself beside it.
    const QString exact = QString::number(estimate.decimal, 'f', 2);
    const QString logMar = QString::number(estimate.logMar, 'f', 2);
    // When rowRead finds no row, the text falls back to below 0.1, still giving the exact decimal
    // and logMAR.
    if (const std::optional<double> row = vision::rowRead(estimate.decimal))
        return QCoreApplication::translate("PatientView", "推定視力 %1（%2、logMAR %3）")
            .arg(rowText(*row), exact, logMar);
    return QCoreApplication::translate("PatientView", "推定視力 0.1 未満（%1、logMAR %2）")
        .arg(exact, logMar);
}

QString description(vision::Target target, const optics::Refraction& refraction, double pupilMm,
    const vision::AcuityEstimate& acuity)
{
    // The refraction is written by optics in the current language, and the whole estimate sentence
    // is nested inside as %4.
    return QCoreApplication::translate(
        "PatientView", "患者から見た%1（検者の図とは左右が逆）。屈折 %2、瞳孔径 %3 mm。%4。")
        .arg(targetName(target),
            QString::fromStdString(optics::refractionText(refraction, translation::language())),
            QString::number(pupilMm, 'f', 1), estimate(acuity));
}

QString descriptionWithoutRefraction(vision::Target target, double pupilMm)
{
    return QCoreApplication::translate(
        "PatientView", "患者から見た%1（検者の図とは左右が逆）。瞳孔径 %2 mm。")
        .arg(targetName(target), QString::number(pupilMm, 'f', 1));
}

QString flipsDescription(vision::Target target, double pupilMm)
{
    return QCoreApplication::translate("PatientView",
        "クロスシリンダーの 1 と 2 を通して患者から見た%1を左右に並べています。瞳孔径 %2 mm。")
        .arg(targetName(target), QString::number(pupilMm, 'f', 1));
}

} // namespace viewTexts
