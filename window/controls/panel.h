#pragma once

#include "layout_types.h"

#include <QFont>
#include <QWidget>

class Canvas;

// A panel of the layout: a coloured area that holds controls and drawn elements, placed
// relative to its top left corner and clipped to it. With a caption it has an etched border
// with the caption set into its top edge; without one it has no border at all.
class Panel : public QWidget {
    Q_OBJECT

public:
    Panel(const layout::Element& row, QWidget* parent);

    Canvas* canvas() const { return m_canvas; }

    // The window's zoom as a factor (1 for 100 %): the panel, its caption and its drawing are
    // drawn magnified, as vectors.
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const layout::Element& m_row;
    Canvas* m_canvas;
    QFont m_captionFont;
    double m_scale = 1.0;
};
