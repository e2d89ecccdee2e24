#pragma once

#include "focal_geometry.h"
#include "layout_types.h"

#include <QObject>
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

    QString text() const { return m_text; }
    // The program's own text for the element, in place of the table's (the residual sentence).
    void setText(const QString& text);
    // The table's text in the language shown, unless the program has written its own.
    void translate();
    bool isWritten() const { return m_written; }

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
};
