/*
 * Turns the layout's font descriptions into Qt fonts. A face picks one of two family names, sizes
 * in points become pixel sizes at 96 dots per inch, and installSubstitutes makes those family
 * names fall back to the IPA fonts when the system lacks them.
 */
#include "fonts.h"

#include <QtMath>

namespace fonts {

namespace {

    QString familyOf(layout::Face face)
    {
        switch (face) {
        case layout::Face::Gothic:
            return QString::fromUtf8(kGothicFamily);
        case layout::Face::PGothic:
        case layout::Face::Default:
            break;
        }
        return QString::fromUtf8(kPGothicFamily);
    }

    // Logical pixels per point at the layout's 96 dots per inch (15 twips to a pixel).
    constexpr double kPixelsPerPoint = 96.0 / 72.0;

} // namespace

void installSubstitutes()
{
    QFont::insertSubstitution(QString::fromUtf8(kPGothicFamily), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QString::fromUtf8(kGothicFamily), QStringLiteral("IPAGothic"));
}

QFont windowDefault() { return fontFor({ layout::Face::PGothic, 9, false, false }); }

QFont fontFor(const layout::Font& spec)
{
    if (spec.face == layout::Face::Default)
        return windowDefault();
    QFont font(familyOf(spec.face));
    // At 96 dpi, 9 points gives qRound(9 × 1.333) = 12 pixels and 10 points gives qRound(13.33) =
    // 13.
    font.setPixelSize(qRound(spec.points * kPixelsPerPoint));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleHint(spec.face == layout::Face::Gothic ? QFont::Monospace : QFont::SansSerif);
    return font;
}

} // namespace fonts
