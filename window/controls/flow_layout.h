#pragma once

#include <QLayout>
#include <QList>

// Items side by side in reading order, wrapping onto the next row where the width runs out: the
// rows of a companion window's controls, which stand in one row in a wide window and in several
// in a narrow one. Its height follows its width (heightForWidth), so that a window laid out
// around it asks for the rows it needs.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // One row of everything.
    QSize sizeHint() const override;
    // The widest item: as narrow as the layout can be.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect, or only measures when apply is false; the height used.
    int flow(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
};

// Forgets every size a layout and the layouts within it have worked out, so that they are
// measured anew at once: after a font changed, say, before the layout's own request to lay out
// again comes round.
void invalidateWhole(QLayout& layout);
