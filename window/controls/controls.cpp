/*
 * Builds, re-texts and re-lays the widgets for rows of the layout table, with every text taken
 * through translation::ofTable. createControl builds by kind, gives each control the style passed
 * in and calls placeControl once. translateControl later re-applies the captions, tooltips and
 * screen-reader texts for the language shown. zoomControl re-applies the box, font and field
 * margins at a scale. Both later steps work from the row itself and not from the widget's current
 * state.
 */
#include "controls.h"

#include "colours.h"
#include "fonts.h"
#include "option_button.h"
#include "panel.h"
#include "scroll_bar.h"
#include "translation.h"
#include "twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The widest read-out, "Ｃ-5.00Ｄ", needs all 65 pixels of its field at 100 %: give back the
// margins a line edit keeps inside its box.
const QMargins kFieldMargins(-2, -1, -2, -1);

// A focused button does not make itself the default button, and only a named face replaces the
// font it inherits.
QWidget* pushButton(const layout::Element& row, QWidget* parent)
{
    auto* button = new QPushButton(translation::ofTable(row.text), parent);
    button->setAutoDefault(false);
    if (row.font.face != layout::Face::Default)
        button->setFont(fonts::fontFor(row.font));
    return button;
}

QWidget* textField(const layout::Element& row, QWidget* parent)
{
    auto* field = new QLineEdit(translation::ofTable(row.text), parent);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(fonts::fontFor(row.font));
    // These margins hold at 100 %; zoomControl scales the same constants for other zooms.
    field->setTextMargins(kFieldMargins);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colourOf(row.back, palette, palette.color(QPalette::Base)));
    palette.setColor(QPalette::Text, colourOf(row.fore, palette, palette.color(QPalette::Text)));
    field->setPalette(palette);
    field->setCursorPosition(0);
    return field;
}

QWidget* scrollBar(const layout::Element& row, QWidget* parent)
{
    // Unlike the other builders, no style is set here: createControl gives every kind the same
    // style afterwards.
    auto* bar = new ScrollBar(parent);
    bar->setRange(row.range.minimum, row.range.maximum);
    bar->setSingleStep(row.range.smallChange);
    bar->setPageStep(row.range.largeChange);
    // The range is set first, since setValue into a bar's starting range would clamp the row's
    // value.
    bar->setValue(row.range.value);
    // A change is reported when the thumb is released, never while it is dragged.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QWidget* optionButton(const layout::Element& row, QWidget* parent)
{
    auto* option = new OptionButton(translation::ofTable(row.text), parent);
    option->setChecked(row.selected);
    // The Window colour fills the whole box behind the label: the row's back colour, or Button
    // where colourOf falls back to it.
    option->setBackgroundRole(QPalette::Window);
    option->setAutoFillBackground(true);
    QPalette palette = option->palette();
    palette.setColor(
        QPalette::Window, colourOf(row.back, palette, palette.color(QPalette::Button)));
    option->setPalette(palette);
    return option;
}

} // namespace

QWidget* createControl(const layout::Element& row, QWidget* parent, QStyle* style)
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
        widget = scrollBar(row, parent);
        break;
    case layout::Kind::OptionButton:
        widget = optionButton(row, parent);
        break;
    default:
        // Kinds with no builder get no widget, no style and no placing.
        return nullptr;
    }
    // The style is set before placeControl, so the control is named and placed already drawn by
    // it.
    widget->setStyle(style);
    placeControl(widget, row);
    return widget;
}

void placeControl(QWidget* widget, const layout::Element& row)
{
    widget->setObjectName(QString::fromUtf8(row.name));
    widget->setGeometry(
        twips::toPixelRect(row.box.left, row.box.top, row.box.width, row.box.height));
    widget->setToolTip(translation::ofTable(row.tooltip));
    describeForAccessibility(widget, row);
    widget->setVisible(row.shown);
}

void translateControl(QWidget* widget, const layout::Element& row)
{
    // Only button widgets get a new caption; a line edit's text is left as the window last wrote
    // it.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(translation::ofTable(row.text));
    widget->setToolTip(translation::ofTable(row.tooltip));
    describeForAccessibility(widget, row);
    widget->update(); // a panel draws its caption itself
}

void describeForAccessibility(QWidget* widget, const layout::Element& row)
{
    // A screen reader says the name, then the description: the caption or what the control
    // sets, then what the tooltip says it does.
    const QString tooltip = translation::ofTable(row.tooltip);
    // An empty name, or any text field, falls back to the tooltip, since a field's text is its
    // read-out.
    QString name = translation::ofTable(*row.accessibleName ? row.accessibleName : row.text);
    if (name.isEmpty() || row.kind == layout::Kind::TextField)
        name = tooltip;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(tooltip);
}

void zoomControl(QWidget* widget, const layout::Element& row, double scale, QPoint origin)
{
    // The box is worked out again from the row on every call, never from the widget's current
    // geometry, so that zooming back and forth adds no rounding. At scale 2 a box is twice its 100
    // % size.
    const QRect box = twips::toPixelRect(row.box.left, row.box.top, row.box.width, row.box.height);
    // A control inside a panel is placed relative to that panel, so only controls standing in the
    // client area are shifted by origin.
    widget->setGeometry(twips::scaled(box, scale).translated(row.panel ? QPoint() : origin));
    // A panel's font is its caption's alone, which it draws itself: the controls inside keep
    // the window's.
    if (row.font.face != layout::Face::Default && row.kind != layout::Kind::Panel)
        widget->setFont(fonts::fontFor(row.font, scale));
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        const QMargins& m = kFieldMargins;
        // At scale 2 the margins become -4, -2, -4, -2, keeping the widest read-out inside its
        // grown field.
        field->setTextMargins(qRound(m.left() * scale), qRound(m.top() * scale),
            qRound(m.right() * scale), qRound(m.bottom() * scale));
    }
    // The panel keeps the scale for the caption it draws itself.
    if (auto* panel = qobject_cast<Panel*>(widget))
        panel->setScale(scale);
}
