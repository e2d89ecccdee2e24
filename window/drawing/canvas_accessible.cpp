/*
 * Gives screen readers a tree for a drawing: the factory answers for a Canvas with a group and for
 * each label element with static text, and returns null for anything else so other factories
 * answer. The group's children are recomputed from the canvas's element list on every call, so
 * they follow it as it stands; a label finds its parent through its QObject parent, the canvas.
 */
#include "canvas_accessible.h"

#include "canvas.h"
#include "drawn_element.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace {

bool isLabel(const DrawnElement* e) { return e->row().kind == layout::Kind::Label; }

// One drawn label as static text: its text is its name, its tooltip its description.
class LabelAccessible : public QAccessibleObject {
public:
    explicit LabelAccessible(DrawnElement* label)
        : QAccessibleObject(label)
    {
    }

    DrawnElement* label() const { return static_cast<DrawnElement*>(object()); }
    // Relies on each label's QObject parent being its canvas.
    Canvas* canvas() const { return static_cast<Canvas*>(label()->parent()); }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(canvas());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        // A masked label reports no text of any kind.
        if (label()->isMasked())
            return {};
        if (t == QAccessible::Name)
            return label()->text();
        if (t == QAccessible::Description)
            return label()->toolTip();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Hidden when the label or its whole canvas is hidden.
        s.invisible = !label()->isVisible() || !canvas()->isVisible();
        s.readOnly = true;
        return s;
    }

    QRect rect() const override
    {
        // The area in canvas pixels, moved to screen coordinates as accessibility expects.
        const QRect local = canvas()->areaOf(*label()).toAlignedRect();
        return QRect(canvas()->mapToGlobal(local.topLeft()), local.size());
    }
};

// The canvas as a group whose children are its labels, in the table's order.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(Canvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Graphic)
    {
    }

    // Indices skip other elements. Example: elements line, label A, shape, label B give children A
    // at 0 and B at 1.
    QList<DrawnElement*> labels() const
    {
        QList<DrawnElement*> out;
        for (DrawnElement* e : static_cast<Canvas*>(widget())->elements())
            if (isLabel(e))
                out << e;
        return out;
    }

    int childCount() const override { return int(labels().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<DrawnElement*> all = labels();
        if (index < 0 || index >= all.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface for any object that is not one of these labels gives -1.
        return child ? int(labels().indexOf(qobject_cast<DrawnElement*>(child->object()))) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (DrawnElement* e : labels()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(e);
            // The first shown label in table order, the front-most, whose screen rectangle holds
            // the point.
            if (face && !face->state().invisible && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }
};

} // namespace

QAccessibleInterface* canvasAccessibleFactory(const QString& className, QObject* object)
{
    // Answers for a canvas only when the class name asked for is exactly Canvas.
    if (auto* canvas = qobject_cast<Canvas*>(object); canvas && className == "Canvas")
        return new CanvasAccessible(canvas);
    if (auto* e = qobject_cast<DrawnElement*>(object); e && isLabel(e))
        return new LabelAccessible(e);
    return nullptr;
}
