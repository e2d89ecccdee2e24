#pragma once

#include "blur_ellipse.h"
#include "grey_image.h"
#include "refraction.h"
#include "view_settings.h"

#include <QImage>

#include <memory>
#include <optional>

namespace vision {
class ViewBlur;
}

// What the patient sees of a target through a refraction: the target drawn as vectors at the
// view's resolution, the dial's hours written in with the window's font so that they blur with
// it, then blurred by the refraction seen through a pupil (vision/); the chart's row values,
// an annotation for the class rather than part of what the patient sees, are written sharp over
// the blurred rows. The target is drawn, and its spectrum taken, once; each refraction then costs
// one blur, and the same blur asked again costs nothing.
class PatientPicture {
public:
    // A square view of side `size` pixels.
    PatientPicture(vision::Target target, int size);
    ~PatientPicture();
    PatientPicture(const PatientPicture&) = delete;
    PatientPicture& operator=(const PatientPicture&) = delete;

    vision::Target target() const { return m_target; }
    int size() const { return m_sharp.width(); }

    // The target as drawn, which an eye without error sees.
    const QImage& sharp() const { return m_sharp; }

    // The target seen through a refraction (dioptres, degrees) and a pupil (millimetres).
    const QImage& seenThrough(const optics::Refraction& refraction, double pupilMm);

private:
    vision::Target m_target;
    std::unique_ptr<vision::ViewBlur> m_blur;
    QImage m_sharp;
    QImage m_seen;
    QImage m_labels; // the chart's row values, ink on white; none for the dial
    QRect m_labelled; // where the labels' ink lies
    std::optional<vision::BlurEllipse> m_seenBlur; // what m_seen was blurred by
};

// A picture's luminance (0 black to 1 white, physical: the blur adds light) as the screen's
// grey values, which are sRGB-encoded, in the screen's format (RGB32) so that painting it is a
// copy.
QImage screenImage(const vision::GreyImage& picture);
