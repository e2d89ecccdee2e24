/*
 * A label for lecture captions: it shows the heading, the place and the note as escaped rich text,
 * and it is hidden whenever the heading and the note are both empty. Its font is the residual
 * sentence's layout font scaled by the zoom. Its height is capped at the heading plus
 * kMostNoteLines note lines. heightAt measures at another zoom by switching the scale and then
 * restoring it.
 */
#include "caption_band.h"

#include "fonts.h"
#include "layout_table.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The residual sentence's face: what a class reads on the window already, not smaller.
const layout::Font& sentenceFont() { return layout::row(layout::id("Label6")).font; }

} // namespace

CaptionBand::CaptionBand(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("CaptionBand"));
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    hide();
    setScale(1.0);
}

void CaptionBand::setCaption(const QString& heading, const QString& place, const QString& note)
{
    m_heading = heading;
    m_place = place;
    m_note = note;
    write();
    // A place alone leaves the band hidden.
    setVisible(hasCaption());
}

void CaptionBand::write()
{
    // Escaping comes before the note's newlines become <br>, so a typed "<" shows as itself.
    QString text = QStringLiteral("<b>%1</b>").arg(m_heading.toHtmlEscaped());
    if (!m_place.isEmpty())
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;") + m_place.toHtmlEscaped();
    if (!m_note.isEmpty())
        text += QStringLiteral("<br>")
            + m_note.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    setText(text);
    setAccessibleName(m_heading);
    setAccessibleDescription(m_note);
}

void CaptionBand::setScale(double scale)
{
    m_scale = scale;
    QFont font = fonts::fontFor(sentenceFont(), scale);
    font.setBold(false);
    setFont(font);
    // At scale 1 the margin is 4; at 0.25 it comes to 1 and is raised to 2.
    setMargin(std::max(2, int(4 * scale)));
}

int CaptionBand::heightFor(int width) const
{
    if (!hasCaption())
        return 0;
    const QFontMetrics metrics(font());
    // Example: spacing 20, margin 4, frame 2 give 20×5 + 2×6 = 112.
    const int most = metrics.lineSpacing() * (1 + kMostNoteLines) + 2 * (margin() + frameWidth());
    return std::min(heightForWidth(width), most);
}

int CaptionBand::heightAt(double scale, int width)
{
    if (!hasCaption())
        return 0;
    const double standing = m_scale;
    setScale(scale);
    const int height = heightFor(width);
    setScale(standing);
    return height;
}
