#include "main_window.h"

#include "canvas.h"
#include "canvas_accessible.h"
#include "controls.h"
#include "drawn_element.h"
#include "focal_geometry.h"
#include "fonts.h"
#include "layout_table.h"
#include "panel.h"
#include "print_spooler.h"
#include "printing.h"
#include "scroll_style.h"
#include "twips.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <ranges>
#include <vector>

namespace {

// The client area: 11205 x 7875 twips.
constexpr int kClientWidth = 11205;
constexpr int kClientHeight = 7875;

} // namespace

MainWindow::MainWindow()
    : m_scrollStyle(std::make_unique<ScrollStyle>())
{
    static const bool prepared = (prepareApplication(), true);
    Q_UNUSED(prepared);

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(fonts::windowDefault());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
    resize(twips::toPixelRect(0, 0, kClientWidth, kClientHeight).size());

    build();
    connectHandlers();
    m_printSpooler = new PrintSpooler(this);
    connect(m_printSpooler, &PrintSpooler::finished, this, &MainWindow::reportPrint);
    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::prepareApplication()
{
    // Every widget without a font of its own, tooltips and message boxes included, uses the
    // window's; the toolkit's default family is then never looked up.
    QApplication::setFont(fonts::windowDefault());
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalin.Orvalin"));
    // Screen readers reach the drawing's labels through the canvas.
    QAccessible::installFactory(canvasAccessibleFactory);
}

void MainWindow::showCentred()
{
    setGeometry(QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    show();
}

void MainWindow::build()
{
    m_canvas = new Canvas(this);
    buildPanels();
    buildControls();
    buildDrawing();
    m_canvas->lower();
    orderTabs();
}

void MainWindow::orderTabs()
{
    std::vector<const layout::Element*> chain;
    for (const layout::Element& spec : layout::elements())
        if (spec.tabIndex > 0)
            chain.push_back(&spec);
    std::ranges::sort(chain, {}, &layout::Element::tabIndex);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(control(QString::fromUtf8(chain[i - 1]->name)),
            control(QString::fromUtf8(chain[i]->name)));
}

void MainWindow::buildPanels()
{
    for (const layout::Element& spec : layout::elements()) {
        if (spec.kind != layout::Kind::Panel)
            continue;
        QWidget* parent = spec.panel ? control(QString::fromUtf8(spec.panel)) : this;
        auto* panel = new Panel(spec, parent);
        placeControl(panel, spec);
        m_controls.insert(panel->objectName(), panel);
    }
}

void MainWindow::buildControls()
{
    // Raised from the back of the table to its front, so an earlier row lies on top.
    for (const layout::Element& spec : std::views::reverse(layout::elements())) {
        if (!layout::isControl(spec.kind))
            continue;
        const QString name = QString::fromUtf8(spec.name);
        QWidget* widget = control(name);
        if (!widget) {
            QWidget* parent = spec.panel ? control(QString::fromUtf8(spec.panel)) : this;
            widget = createControl(spec, parent, m_scrollStyle.get());
            m_controls.insert(name, widget);
        }
        widget->raise();
    }
}

void MainWindow::buildDrawing()
{
    for (const layout::Element& spec : layout::elements()) {
        if (layout::isControl(spec.kind))
            continue;
        Canvas* canvas = spec.panel
            ? static_cast<Panel*>(control(QString::fromUtf8(spec.panel)))->canvas()
            : m_canvas;
        auto* element = new DrawnElement(spec, canvas);
        canvas->addElement(element);
        m_drawn.insert(element->objectName(), element);
    }
}

void MainWindow::connectHandlers()
{
    const auto change = [this](const char* name, void (MainWindow::*handler)()) {
        connect(scrollBar(name), &QScrollBar::valueChanged, this, handler);
    };
    // An option's Click comes when it becomes the chosen one, by mouse, key or from code.
    const auto choose = [this](const char* name, void (MainWindow::*handler)()) {
        connect(option(name), &QRadioButton::toggled, this, [this, handler](bool selected) {
            if (selected)
                (this->*handler)();
        });
    };
    const auto click = [this](const char* name, void (MainWindow::*handler)()) {
        connect(static_cast<QPushButton*>(control(QString::fromUtf8(name))), &QPushButton::clicked,
            this, handler);
    };
    click("Command1", &MainWindow::Command1_Click);
    click("Command2", &MainWindow::Command2_Click);
    click("Command3", &MainWindow::Command3_Click);
    click("Command4", &MainWindow::Command4_Click);
    change("HScroll1", &MainWindow::HScroll1_Change);
    change("HScroll2", &MainWindow::HScroll2_Change);
    change("HScroll3", &MainWindow::HScroll3_Change);
    change("HScroll4", &MainWindow::HScroll4_Change);
    choose("Option1", &MainWindow::Option1_Click);
    choose("Option2", &MainWindow::Option2_Click);
    choose("Option3", &MainWindow::Option3_Click);
    choose("Option4", &MainWindow::Option4_Click);
}

void MainWindow::load()
{
    // The diagram is not computed at start: the rays meet at the retina as laid out and every
    // element that the diagram moves stays hidden until the first change of a control.
    m_state.drawn.axis = 180;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // Nothing moves or scales; the drawing just shows more or less of itself.
    m_canvas->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void MainWindow::setValue(QScrollBar* bar, int value)
{
    // The Change handler is connected directly to valueChanged, which fires only on a change.
    bar->setValue(value);
}

void MainWindow::setValue(QRadioButton* option, bool selected)
{
    if (option->isChecked() == selected)
        return;
    if (selected) {
        option->setChecked(true); // the Click handler runs from toggled(true)
        return;
    }
    // Clearing an option leaves its group without a selection until the next one is chosen.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    const QSignalBlocker quiet(option);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

void MainWindow::zusi()
{
    const double x0 = drawn(QStringLiteral("Line25"))->x1();
    const double y0 = drawn(QStringLiteral("Line1"))->y1();
    for (const optics::ElementUpdate& update :
        optics::computeFocalGeometry(m_state.drawn, x0, y0)) {
        if (DrawnElement* element = drawn(QString::fromStdString(update.element)))
            element->apply(update);
    }
}

void MainWindow::printClientArea()
{
    m_printSpooler->submit(printing::renderPdf(*this, m_printSpooler->paper()), windowTitle());
}

void MainWindow::reportPrint(const printing::Result& result)
{
    if (result.outcome != printing::Outcome::Printed)
        m_printMessage.report(result);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    endProgram();
}

void MainWindow::endProgram()
{
    m_printMessage.close();
    hide();
    // Off the screen now, even if handing the last pages to the printer keeps the process a
    // few moments longer.
    QGuiApplication::sync();
    QCoreApplication::exit(0);
}

QScrollBar* MainWindow::scrollBar(const char* name) const
{
    return static_cast<QScrollBar*>(control(QString::fromUtf8(name)));
}

QRadioButton* MainWindow::option(const char* name) const
{
    return static_cast<QRadioButton*>(control(QString::fromUtf8(name)));
}

void MainWindow::showControl(const char* name, bool shown)
{
    control(QString::fromUtf8(name))->setVisible(shown);
}

void MainWindow::setFieldText(const char* name, const std::string& text)
{
    auto* field = static_cast<QLineEdit*>(control(QString::fromUtf8(name)));
    field->setText(QString::fromStdString(text));
}
