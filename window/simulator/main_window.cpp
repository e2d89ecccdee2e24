#include "main_window.h"

#include "caption_band.h"
#include "companion_windows.h"

#include "canvas.h"
#include "canvas_accessible.h"
#include "control_style.h"
#include "controls.h"
#include "drawn_element.h"
#include "focal_geometry.h"
#include "fonts.h"
#include "layout_table.h"
#include "panel.h"
#include "print_spooler.h"
#include "residual.h"
#include "translation.h"
#include "window_fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <ranges>
#include <vector>

MainWindow::MainWindow()
    : m_controlStyle(std::make_unique<ControlStyle>())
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
    resize(clientSizeAt(1.0));

    build();
    connectHandlers();
    m_printSpooler = new PrintSpooler(this);
    m_companions = new CompanionWindows(*this);
    connect(m_printSpooler, &PrintSpooler::finished, this, &MainWindow::reportPrint);
    load();
}

MainWindow::~MainWindow()
{
    // Before the widget's own destructor closes the window and hides its companions.
    m_companions->letGo();
}

void MainWindow::prepareApplication()
{
    // Every widget without a font of its own, tooltips included, uses the window's at 100 %;
    // the toolkit's default family is then never looked up. Menus, dialogs and messages over
    // the window take its font at its zoom.
    QApplication::setFont(fonts::windowDefault());
    windowFonts::watchApplication();
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalin.Orvalin"));
    // Screen readers reach the drawing's labels through the canvas.
    QAccessible::installFactory(canvasAccessibleFactory);
    // Japanese, the window's own language, with Qt's dialogs in it too.
    translation::setLanguage(optics::Language::Japanese);
}

void MainWindow::showCentred()
{
    setGeometry(QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    show();
    // A window manager frames the window only as it shows it: where the frame stands is known
    // when the window is first exposed (window_zoom.cpp).
    m_framePending = true;
    windowHandle()->installEventFilter(this);
}

void MainWindow::build()
{
    m_canvas = new Canvas(this);
    buildPanels();
    buildControls();
    buildDrawing();
    m_canvas->lower();
    // Over the drawing and the controls, under the client area.
    m_caption = new CaptionBand(this);
    orderTabs();
    for (QWidget* widget : inputWidgets())
        watchInput(widget);
}

std::vector<QWidget*> MainWindow::inputWidgets() const
{
    std::vector<QWidget*> widgets { const_cast<MainWindow*>(this) };
    for (Canvas* canvas : findChildren<Canvas*>())
        widgets.push_back(canvas);
    for (QWidget* control : m_controls)
        if (control)
            widgets.push_back(control);
    return widgets;
}

void MainWindow::orderTabs()
{
    std::vector<layout::ElementId> chain;
    for (std::size_t i = 0; i < layout::kElementCount; ++i)
        if (layout::row(layout::idAt(i)).tabIndex > 0)
            chain.push_back(layout::idAt(i));
    std::ranges::sort(chain, {}, [](layout::ElementId e) { return layout::row(e).tabIndex; });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(control(chain[i - 1]), control(chain[i]));
}

QWidget* MainWindow::containerOf(const layout::Element& row)
{
    const layout::Element* panel = layout::panelOf(row);
    return panel ? control(layout::idAt(std::size_t(panel - layout::elements().data()))) : this;
}

void MainWindow::buildPanels()
{
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::Element& row = layout::row(layout::idAt(i));
        if (row.kind != layout::Kind::Panel)
            continue;
        auto* panel = new Panel(row, containerOf(row));
        placeControl(panel, row);
        m_controls[i] = panel;
    }
}

void MainWindow::buildControls()
{
    // Raised from the back of the table to its front, so an earlier row lies on top.
    for (std::size_t i = layout::kElementCount; i-- > 0;) {
        const layout::Element& row = layout::row(layout::idAt(i));
        if (!layout::isControl(row.kind))
            continue;
        if (!m_controls[i])
            m_controls[i] = createControl(row, containerOf(row), m_controlStyle.get());
        m_controls[i]->raise();
    }
}

void MainWindow::buildDrawing()
{
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::Element& row = layout::row(layout::idAt(i));
        if (layout::isControl(row.kind))
            continue;
        QWidget* container = containerOf(row);
        Canvas* canvas = container == this ? m_canvas : static_cast<Panel*>(container)->canvas();
        auto* element = new DrawnElement(row, canvas);
        canvas->addElement(element);
        m_drawn[i] = element;
    }
}

void MainWindow::connectHandlers()
{
    const auto change = [this](layout::ScrollBarId bar, void (MainWindow::*handler)()) {
        connect(widget(bar), &QScrollBar::valueChanged, this, handler);
    };
    // An option's Click comes when it becomes the chosen one, by mouse, key or from code.
    const auto choose = [this](layout::OptionId option, void (MainWindow::*handler)()) {
        connect(widget(option), &QRadioButton::toggled, this, [this, handler](bool selected) {
            if (selected)
                (this->*handler)();
        });
    };
    const auto click = [this](layout::ButtonId button, void (MainWindow::*handler)()) {
        connect(widget(button), &QPushButton::clicked, this, handler);
    };
    click(layout::button("Command1"), &MainWindow::Command1_Click);
    click(layout::button("Command2"), &MainWindow::Command2_Click);
    click(layout::button("Command3"), &MainWindow::Command3_Click);
    click(layout::button("Command4"), &MainWindow::Command4_Click);
    change(layout::scrollBar("HScroll1"), &MainWindow::HScroll1_Change);
    change(layout::scrollBar("HScroll2"), &MainWindow::HScroll2_Change);
    change(layout::scrollBar("HScroll3"), &MainWindow::HScroll3_Change);
    change(layout::scrollBar("HScroll4"), &MainWindow::HScroll4_Change);
    change(layout::scrollBar("HScroll5"), &MainWindow::HScroll5_Change);
    change(layout::scrollBar("HScroll6"), &MainWindow::HScroll6_Change);
    choose(layout::option("Option1"), &MainWindow::Option1_Click);
    choose(layout::option("Option2"), &MainWindow::Option2_Click);
    choose(layout::option("Option3"), &MainWindow::Option3_Click);
    choose(layout::option("Option4"), &MainWindow::Option4_Click);
}

void MainWindow::load()
{
    // What the window starts with, said once: a fresh state (no error, no lens, drawn at axis
    // 180, the axis of the option the table chooses, Option2), so nothing is set here. The diagram
    // is not computed at start: the rays meet at the retina as laid out and every element that the
    // diagram moves stays hidden until the first change of a control.
    static_assert(optics::SimState {}.drawn == optics::Refraction { 0, 0, 180 });
    static_assert(layout::row(layout::id("Option2")).selected);
}

void MainWindow::printClientArea() { m_printSpooler->submit(clientPicture(), windowTitle()); }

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
    // Every window of the program's own goes with it: the print message, a message about a
    // figure that could not be saved, the menu, the companions. The window goes first, so that a
    // companion closed while it still stands is one the user closed.
    hide();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            child->close();
    // Off the screen now, even if handing the last pages to the printer keeps the process a
    // few moments longer.
    QGuiApplication::sync();
    QCoreApplication::exit(0);
}

QPushButton* MainWindow::widget(layout::ButtonId button) const
{
    return static_cast<QPushButton*>(control(button));
}

QLineEdit* MainWindow::widget(layout::FieldId field) const
{
    return static_cast<QLineEdit*>(control(field));
}

QScrollBar* MainWindow::widget(layout::ScrollBarId bar) const
{
    return static_cast<QScrollBar*>(control(bar));
}

QRadioButton* MainWindow::widget(layout::OptionId option) const
{
    return static_cast<QRadioButton*>(control(option));
}

optics::Language MainWindow::language() const { return translation::language(); }

void MainWindow::setLanguage(optics::Language language)
{
    translation::setLanguage(language);
    // At once, to the window and all it holds, and to whatever watches it (the commands' menu);
    // the LanguageChange that the application posts after it finds nothing left to do.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(this, &change);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MainWindow::retranslate()
{
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::Element& row = layout::row(layout::idAt(i));
        if (DrawnElement* element = m_drawn[i]) {
            element->translate();
            continue;
        }
        QWidget* control = m_controls[i];
        translateControl(control, row);
        if (row.kind != layout::Kind::TextField)
            continue;
        auto* field = static_cast<QLineEdit*>(control);
        // What the user typed stays; what the program wrote is written again. A read-out under
        // the eye's mask is written as the mask lifts.
        if (field->isModified() || (m_eyeHidden && isEyeControl(layout::idAt(i))))
            continue;
        const layout::FieldId id { layout::idAt(i) };
        field->setText(m_written[i] ? QString::fromStdString(readoutText(id))
                                    : translation::ofTable(row.text));
    }
    DrawnElement* sentence = drawn(layout::id("Label6"));
    if (sentence->isWritten())
        sentence->setText(QString::fromStdString(optics::residualMessage(m_residual, language())));
    if (!sentence->note().isEmpty())
        sentence->setNote(QString::fromStdString(optics::residualDetails(m_residual, language())));
    // The any-axis mode's meridian labels, once drawn, in the notation of the language.
    if (m_anyAxis && m_diagramDrawn)
        zusi();
    m_printMessage.retranslate();
}
