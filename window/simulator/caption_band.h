#pragma once

#include <QLabel>

// A caption under the client area, inside the main window, for a class to read what is shown: a
// lecture case's name and its place in the lecture ("2 / 5") on the first line, its note below,
// broken between words. Its text is the residual sentence's face at the window's zoom, never
// smaller. Empty, it is not shown, and the window is what it always was.
class CaptionBand : public QLabel {
    Q_OBJECT

public:
    explicit CaptionBand(QWidget* parent);

    // The caption: a heading (a case's name), where it stands (its number of how many) and a
    // note, any of them empty. Nothing but empty texts hides the band.
    void setCaption(const QString& heading, const QString& place, const QString& note);
    bool hasCaption() const { return !m_heading.isEmpty() || !m_note.isEmpty(); }
    QString heading() const { return m_heading; }
    QString place() const { return m_place; }
    QString note() const { return m_note; }

    // Its font at a zoom factor (1 for 100 %), and its height for a width there, logical pixels:
    // none without a caption. The note takes at most kMostNoteLines lines; the rest stays in the
    // window's description and tooltip.
    void setScale(double scale);
    int heightFor(int width) const;
    // Its height at another zoom for the client area's width there, the zoom it stands at kept.
    int heightAt(double scale, int width);

    static constexpr int kMostNoteLines = 4;

private:
    void write();

    QString m_heading;
    QString m_place;
    QString m_note;
    double m_scale = 1.0;
};
