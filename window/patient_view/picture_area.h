#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// Where the view shows its picture: a square of the widget's smaller side, centred on the white
// wall the chart hangs on. The picture is asked for as the area is painted, at the square's size
// in device pixels, so that what a change makes is drawn once however many changes came first.
class PictureArea : public QWidget {
    Q_OBJECT

public:
    // The picture of a square of `side` device pixels.
    using Source = std::function<const QImage&(int side)>;

    PictureArea(Source source, int side, QWidget* parent);

    // The side of the square the picture fills now, device pixels.
    int side() const;

    QSize sizeHint() const override { return m_hint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Source m_source;
    QSize m_hint;
};
