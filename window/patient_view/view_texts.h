#pragma once

#include "acuity.h"
#include "refraction.h"
#include "view_settings.h"

#include <QString>

// The patient's view's own words, in the window's language (context "PatientView").
namespace viewTexts {

// The window's title: "見え方".
QString title();

// A target's name as the view offers it: "ランドルト環視力表", "放射線乱視表".
QString targetName(vision::Target target);

// The acuity estimate, worded as one: "推定視力 0.5（logMAR 0.30）". Decimal acuity to 0.1,
// below 0.1 to 0.01, as charts are read; logMAR to 0.01.
QString estimate(const vision::AcuityEstimate& estimate);

// What the view shows, for a screen reader: the target, the refraction (dioptres, degrees) and
// the pupil (millimetres) it is seen through, and the estimate.
QString description(vision::Target target, const optics::Refraction& refraction, double pupilMm,
    const vision::AcuityEstimate& estimate);

// The same while a practice round hides the eye: the target and the pupil, no refraction and no
// estimate.
QString descriptionWithoutRefraction(vision::Target target, double pupilMm);

} // namespace viewTexts
