#pragma once

#include "blur_ellipse.h"
#include "grey_image.h"

#include <memory>
#include <vector>

namespace vision {

// What the patient sees of one target: the target convolved with the blur ellipse, computed
// exactly (for the sampled target) in the frequency domain, the inverse transform shared among
// the cores (a change of the refraction must be seen within a frame of the screen). The target's
// spectrum is taken once for each transform size; each blur then costs the ellipse's closed-form
// transfer function, 2 J1(ρ) / ρ in coordinates stretched along its axes, and one inverse
// transform.
//
// The chart hangs on a white wall, so what is convolved is the ink (1 − luminance), which is
// zero outside the view, and the result is one minus the blurred ink. The transform is made
// large enough (separately along x and y) that ink spread by the ellipse never wraps round onto
// the view from its other side: at least the view, and at least the ellipse's half extent
// beyond the far side of the ink from either edge. A blur smaller than the white margin around
// the ink thus needs no padding at all.
class ViewBlur {
public:
    // `workers` threads share each inverse transform; 0 takes one for each core (at most four).
    ViewBlur(GreyImage target, AngularScale scale, int workers = 0);
    ~ViewBlur();
    ViewBlur(const ViewBlur&) = delete;
    ViewBlur& operator=(const ViewBlur&) = delete;

    const GreyImage& target() const { return m_target; }
    AngularScale scale() const { return m_scale; }

    // The target seen through the blur ellipse (widths in minutes of arc, angle in the view).
    // The picture is kept until the next blur, so that a change costs no allocation.
    const GreyImage& blurred(const BlurEllipse& ellipse);
    const GreyImage& blurred(const PixelEllipse& ellipse);

    // The transform size the ellipse needs along x and y, pixels.
    int transformWidth(const PixelEllipse& ellipse) const;
    int transformHeight(const PixelEllipse& ellipse) const;

private:
    struct Transform;
    struct Filter;
    struct Workspace;
    Transform& transformFor(int width, int height);
    void extendTransferTable(double largestArgument);
    // The two halves of the inverse transform, each shared among the workers by columns of the
    // spectrum and then by rows of the view; `worker` picks the worker's own working space.
    void filterColumns(
        const Transform& t, const Filter& filter, int firstColumn, int endColumn, int worker);
    void invertRows(const Transform& t, int firstRow, int endRow, int worker);

    GreyImage m_target;
    AngularScale m_scale;
    bool m_blank = true;
    int m_inkLeft = 0, m_inkRight = -1, m_inkTop = 0, m_inkBottom = -1;
    // The transforms of recent sizes, the most recently used first.
    std::vector<std::unique_ptr<Transform>> m_transforms;
    // 2 J1(ρ) / ρ at steps of kTransferStep in ρ, grown as larger ellipses ask for more.
    std::vector<float> m_transfer;
    std::unique_ptr<Workspace> m_work;
    GreyImage m_result;
};

// The smallest transform size of at least n among 4, 5, 6, 8, 10, 12, 16, ... (2^k, 5/4 · 2^k
// and 3/2 · 2^k): even, as the real transform needs, and made of the factors it is fastest at.
int fastTransformSize(int n);

} // namespace vision
