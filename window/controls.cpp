/*
 * Turns one row of the layout table into a widget. createControl picks a builder by the row's
 * kind, the builder sets the widget's own content and look, and placeControl then gives the built
 * widget its name, pixel box, tooltip, screen-reader texts and visibility. A row of any other kind
 * gets no widget and a null return, with nothing placed. Of the controls, only the scroll bar is
 * given the style passed in.
 */
#include "controls.h"

#include "colours.h"
#include "fonts.h"
#include "option_button.h"
#include "scroll_bar.h"
#include "twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QWidget* pushButton(const layout::Element& row, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(row.text), parent);
    // A button that takes the focus does not make itself the default button.
    button->setAutoDefault(false);
    // A button of the default face keeps the font it inherits; only a named face gets a font built
    // from the row.
    if (row.font.face != layout::Face::Default)
        button->setFont(fonts::fontFor(row.font));
    return button;
}

QWidget* textField(const layout::Element& row, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromUtf8(row.text), parent);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    // A field always takes the row's font, default face or not.
    field->setFont(fonts::fontFor(row.font));
    // The widest read-out, "Ｃ-5.00Ｄ", needs all 65 pixels of its field: give back the
    // margins the line edit keeps inside its box.
    field->setTextMargins(-2, -1, -2, -1);
    QPalette palette = field->palette();
    // Base paints the field's background and Text its lettering; each comes from the row's colours
    // through colourOf.
    palette.setColor(QPalette::Base, colourOf(row.back, palette, palette.color(QPalette::Base)));
    palette.setColor(QPalette::Text, colourOf(row.fore, palette, palette.color(QPalette::Text)));
    field->setPalette(palette);
    // With the cursor at the start, a text wider than its field shows its beginning.
    field->setCursorPosition(0);
    return field;
}

QWidget* scrollBar(const layout::Element& row, QWidget* parent, QStyle* style)
{
    auto* bar = new ScrollBar(parent);
    bar->setStyle(style);
    // The range comes before the value: setValue into a bar's starting range would clamp a value
    // that lies outside it.
    bar->setRange(row.range.minimum, row.range.maximum);
    bar->setSingleStep(row.range.smallChange);
    bar->setPageStep(row.range.largeChange);
    bar->setValue(row.range.value);
    // A change is reported when the thumb is released, never while it is dragged.
    bar->setTracking(false);
    // Both Tab and a click give the bar the focus, so the keyboard can step it.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QWidget* optionButton(const layout::Element& row, QWidget* parent)
{
    auto* option = new OptionButton(QString::fromUtf8(row.text), parent);
    option->setChecked(row.selected);
    // The option fills its whole box with the Window colour, so the area around its label takes
    // the row's back colour, or the Button colour where colourOf falls back to it.
    option->setBackgroundRole(QPalette::Window);
    option->setAutoFillBackground(true);
    QPalette palette = option->palette();
    palette.setColor(
        QPalette::Window, colourOf(row.back, palette, palette.color(QPalette::Button)));
    option->setPalette(palette);
    return option;
}

} // namespace

QWidget* createControl(const layout::Element& row, QWidget* parent, QStyle* scrollStyle)
{
    QWidget* widget = nullptr;
    switch (row.kind) {
    case layout::Kind::PushButton:
        widget = pushButton(row, parent);
        break;
    case layout::Kind::TextField:
        widget = textField(row, parent);
        break;
    case layout::Kind::ScrollBar:
        widget = scrollBar(row, parent, scrollStyle);
        break;
    case layout::Kind::OptionButton:
        widget = optionButton(row, parent);
        break;
    // Kinds with no builder here return before placeControl and are never placed.
    default:
        return nullptr;
    }
    placeControl(widget, row);
    return widget;
}

void placeControl(QWidget* widget, const layout::Element& row)
{
    // The row's name becomes the object name, which findChild and style sheets match on.
    widget->setObjectName(QString::fromUtf8(row.name));
    widget->setGeometry(
        twips::toPixelRect(row.box.left, row.box.top, row.box.width, row.box.height));
    widget->setToolTip(QString::fromUtf8(row.tooltip));
    describeForAccessibility(widget, row);
    widget->setVisible(row.shown);
}

void describeForAccessibility(QWidget* widget, const layout::Element& row)
{
    // A screen reader says the name, then the description: the caption or what the control
    // sets, then what the tooltip says it does.
    const QString tooltip = QString::fromUtf8(row.tooltip);
    // The accessible name is used when it is not empty; otherwise the caption is used.
    QString name = QString::fromUtf8(*row.accessibleName ? row.accessibleName : row.text);
    // A text field's text is a read-out that changes, and an empty caption says nothing, so either
    // way the tooltip serves as the name as well.
    if (name.isEmpty() || row.kind == layout::Kind::TextField)
        name = tooltip;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(tooltip);
}
