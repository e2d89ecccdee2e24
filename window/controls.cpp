#include "controls.h"

#include "fonts.h"
#include "option_button.h"
#include "scroll_bar.h"
#include "twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QColor colourOf(const layout::Colour& colour) { return QColor::fromRgb(colour.rgb); }

QWidget* pushButton(const layout::Element& spec, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(spec.text), parent);
    button->setAutoDefault(false);
    if (spec.font.face != layout::Face::Default)
        button->setFont(fonts::fontFor(spec.font));
    return button;
}

QWidget* textField(const layout::Element& spec, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromUtf8(spec.text), parent);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(fonts::fontFor(spec.font));
    // The widest read-out, "Ｃ-5.00Ｄ", needs all 65 pixels of its field: give back the
    // margins the line edit keeps inside its box.
    field->setTextMargins(-2, -1, -2, -1);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colourOf(spec.back));
    palette.setColor(QPalette::Text, colourOf(spec.fore));
    field->setPalette(palette);
    field->setCursorPosition(0);
    return field;
}

QWidget* scrollBar(const layout::Element& spec, QWidget* parent, QStyle* style)
{
    auto* bar = new ScrollBar(parent);
    bar->setStyle(style);
    bar->setRange(spec.range.minimum, spec.range.maximum);
    bar->setSingleStep(spec.range.smallChange);
    bar->setPageStep(spec.range.largeChange);
    bar->setValue(spec.range.value);
    // A change is reported when the thumb is released, never while it is dragged.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QWidget* optionButton(const layout::Element& spec, QWidget* parent)
{
    auto* option = new OptionButton(QString::fromUtf8(spec.text), parent);
    option->setChecked(spec.selected);
    option->setBackgroundRole(QPalette::Window);
    option->setAutoFillBackground(true);
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, colourOf(spec.back));
    option->setPalette(palette);
    return option;
}

} // namespace

QWidget* createControl(const layout::Element& spec, QWidget* parent, QStyle* scrollStyle)
{
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case layout::Kind::PushButton:
        widget = pushButton(spec, parent);
        break;
    case layout::Kind::TextField:
        widget = textField(spec, parent);
        break;
    case layout::Kind::ScrollBar:
        widget = scrollBar(spec, parent, scrollStyle);
        break;
    case layout::Kind::OptionButton:
        widget = optionButton(spec, parent);
        break;
    default:
        return nullptr;
    }
    placeControl(widget, spec);
    return widget;
}

void placeControl(QWidget* widget, const layout::Element& spec)
{
    widget->setObjectName(QString::fromUtf8(spec.name));
    widget->setGeometry(
        twips::toPixelRect(spec.box.left, spec.box.top, spec.box.width, spec.box.height));
    widget->setToolTip(QString::fromUtf8(spec.tooltip));
    describeForAccessibility(widget, spec);
    widget->setVisible(spec.shown);
}

void describeForAccessibility(QWidget* widget, const layout::Element& spec)
{
    // A screen reader says the name, then the description: the caption or what the control
    // sets, then what the tooltip says it does.
    const QString tooltip = QString::fromUtf8(spec.tooltip);
    QString name = QString::fromUtf8(*spec.accessibleName ? spec.accessibleName : spec.text);
    if (name.isEmpty() || spec.kind == layout::Kind::TextField)
        name = tooltip;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(tooltip);
}
