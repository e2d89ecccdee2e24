#pragma once

#include "acuity.h"
#include "refraction.h"
#include "view_settings.h"

#include <QString>

// The patient's view's own words, in the window's language (context "PatientView").
namespace viewTexts {

// The view's name, its entry in the menu: "見え方".
QString title();

// The window's title and its accessible name: whose side it shows, so that a view mirrored from
// the examiner's inset reads as meant: "見え方 — 患者の側から（検者の図とは左右が逆）".
QString windowTitle();

// A target's name as the view offers it: "ランドルト環視力表", "放射線乱視表".
QString targetName(vision::Target target);

// The acuity estimate, worded as one: the chart's row read (the finest at or below it), then
// the estimate's decimal acuity to 0.01 and its logMAR: "推定視力 0.3（0.36、logMAR 0.44）";
// under the 0.1 row "推定視力 0.1 未満（0.04、logMAR 1.41）".
QString estimate(const vision::AcuityEstimate& estimate);

// What the view shows, for a screen reader: the target, the refraction (dioptres, degrees) and
// the pupil (millimetres) it is seen through, and the estimate.
QString description(vision::Target target, const optics::Refraction& refraction, double pupilMm,
    const vision::AcuityEstimate& estimate);

// The same while a practice round hides the eye: the target and the pupil, no refraction and no
// estimate.
QString descriptionWithoutRefraction(vision::Target target, double pupilMm);

// What the view shows while the patient compares the cross-cylinder's two flips: the target
// twice, through flip 1 and flip 2, side by side, and the pupil; no refraction.
QString flipsDescription(vision::Target target, double pupilMm);

} // namespace viewTexts
