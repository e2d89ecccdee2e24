#include "fonts.h"

#include <QFontDatabase>
#include <QtMath>

namespace fonts {

namespace {

    // The family that shows a face: the original where it is installed, else its stand-in.
    // Naming an installed family spares the font matching a failed search, which costs a
    // fontconfig fallback query for every style of the face.
    QString installedFamily(const char* original, const char* standIn)
    {
        const QString family = QString::fromUtf8(original);
        return QFontDatabase::hasFamily(family) ? family : QString::fromUtf8(standIn);
    }

    QString familyOf(layout::Face face)
    {
        static const QString gothic = installedFamily(kGothicFamily, "IPAGothic");
        static const QString pGothic = installedFamily(kPGothicFamily, "IPAPGothic");
        switch (face) {
        case layout::Face::Gothic:
            return gothic;
        case layout::Face::PGothic:
        case layout::Face::Default:
            break;
        }
        return pGothic;
    }

    // Logical pixels per point at the layout's 96 dots per inch (15 twips to a pixel).
    constexpr double kPixelsPerPoint = 96.0 / 72.0;

} // namespace

QFont windowDefault(double scale)
{
    return fontFor({ layout::Face::PGothic, 9, false, false }, scale);
}

QFont fontFor(const layout::Font& row, double scale)
{
    if (row.face == layout::Face::Default)
        return windowDefault(scale);
    QFont font(familyOf(row.face));
    font.setPixelSize(qRound(row.points * kPixelsPerPoint * scale));
    font.setBold(row.bold);
    font.setItalic(row.italic);
    font.setStyleHint(row.face == layout::Face::Gothic ? QFont::Monospace : QFont::SansSerif);
    return font;
}

} // namespace fonts
