#pragma once

#include "refraction.h"

#include <QHash>
#include <QWidget>

#include <memory>

class Canvas;
class DrawnElement;
class QProxyStyle;
class QRadioButton;
class QScrollBar;

// The simulator's one window, "Form1". It builds every control and drawn element from the
// layout table, owns the simulator's state and runs the handlers of its controls.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    const optics::SimState& state() const { return m_state; }

    // The control or drawn element of that name in the layout table, or null.
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    DrawnElement* drawn(const QString& name) const { return m_drawn.value(name); }
    Canvas* canvas() const { return m_canvas; }

    // Sets a control's value from code. When it really changes, the control's own Change or
    // Click handling runs at once, to its end, before this returns; clearing an option runs
    // nothing.
    void setValue(QScrollBar* bar, int value);
    void setValue(QRadioButton* option, bool selected);

    // Redraws the diagram for the drawn refraction.
    void zusi();

    // Prints the client area, as shown, on the default printer; returns whether it went.
    bool printClientArea();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void buildPanels();
    void buildControls();
    void buildDrawing();
    void connectHandlers();
    void load();

    // Handlers, named by control and event.
    void Command1_Click();
    void Command4_Click();

    optics::SimState m_state;
    std::unique_ptr<QProxyStyle> m_scrollStyle;
    Canvas* m_canvas = nullptr;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, DrawnElement*> m_drawn;
};
