#pragma once

#include "focal_geometry.h"
#include "layout_types.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>

// A label, line or shape of the drawing: its look comes from the layout table, its place,
// visibility and text can change. Coordinates are twips; the diagram computes them in double
// precision and an element keeps them in single precision, as a drawn element of the layout
// holds its place. Its object name is the element's name, so it can be found like a control.
class DrawnElement : public QObject {
    Q_OBJECT

public:
    DrawnElement(const layout::Element& row, QObject* parent);

    const layout::Element& row() const { return m_row; }

    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // A masked element keeps its place, text and visibility but tells none of them: it is not
    // painted, has no hint, and a screen reader finds it invisible and without a name. What the
    // window masks while a practice round hides the eye.
    bool isMasked() const { return m_masked; }
    void setMasked(bool masked);
    // Shown and not masked: what the canvas paints and a screen reader may read.
    bool isVisible() const { return m_shown && !m_masked; }

    // Line end points, twips.
    float x1() const { return m_place[0]; }
    float y1() const { return m_place[1]; }
    float x2() const { return m_place[2]; }
    float y2() const { return m_place[3]; }
    // Box of a label or shape, twips.
    float left() const { return m_place[0]; }
    float top() const { return m_place[1]; }
    float width() const { return m_place[2]; }
    float height() const { return m_place[3]; }

    // Degrees the element is drawn turned by about the middle of its box, or of its line,
    // counter-clockwise as seen (the examiner's sense: 0° at the right); 0 as laid out.
    double turn() const { return m_turn; }
    void setTurn(double degrees);
    // A point of the element (twips) where the turn puts it.
    QPointF turned(QPointF twips) const;

    // Line end points, or a box's left, top, width and height, twips, in single precision.
    void moveTo(double a, double b, double c, double d);

    QString text() const { return m_text; }
    // The program's own text for the element, in place of the table's (the residual sentence).
    void setText(const QString& text);
    // The table's text in the language shown, unless the program has written its own.
    void translate();
    bool isWritten() const { return m_written; }

    // The hint the element shows and a screen reader describes it by: the table's tooltip in the
    // language shown, and below it what the program adds (the residual's other forms).
    QString toolTip() const;
    QString note() const { return m_note; }
    void setNote(const QString& note);

    // Sets what the update names, storing coordinates in single precision.
    void apply(const optics::ElementUpdate& update);

    // What the element covers on its canvas, in logical pixels, pen included.
    QRectF bounds() const;

signals:
    // The area, in logical pixels, that must be painted again.
    void changed(const QRectF& area);

private:
    void setPlace(std::size_t index, const std::optional<double>& value);
    void showText(const QString& text);

    const layout::Element& m_row;
    bool m_shown;
    std::array<float, 4> m_place;
    QString m_text;
    bool m_written = false;
    QString m_note;
    double m_turn = 0.0;
    bool m_masked = false;
};
