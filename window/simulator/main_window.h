#pragma once

#include "focal_geometry.h"
#include "layout_table.h"
#include "print_message.h"
#include "print_page.h"
#include "print_result.h"
#include "refraction.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class Canvas;
class CaptionBand;
class CompanionWindows;
class DrawnElement;
class PrintSpooler;
class QLineEdit;
class QMessageBox;
class ControlStyle;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The simulator's one window, "Form1" as the window's design names it. It builds every control and
// drawn element from the layout table, owns the simulator's state and runs the handlers of its
// controls.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Shows the window in the middle of its screen's available area; once a window manager has
    // framed it, the frame too, title bar included, zoomed out as far as it must be.
    void showCentred();

    const optics::SimState& state() const { return m_state; }

    // The widget of a control, or the drawn element, of the layout table: null for an element
    // of the other sort. The typed forms hand out the widget as what its kind makes it.
    QWidget* control(layout::ElementId element) const { return m_controls[element.index]; }
    DrawnElement* drawn(layout::ElementId element) const { return m_drawn[element.index]; }
    QPushButton* widget(layout::ButtonId button) const;
    QLineEdit* widget(layout::FieldId field) const;
    QScrollBar* widget(layout::ScrollBarId bar) const;
    QRadioButton* widget(layout::OptionId option) const;
    Canvas* canvas() const { return m_canvas; }
    // Where the user's mouse and keys arrive: the window itself, its canvases and its controls.
    std::vector<QWidget*> inputWidgets() const;

    // Sets a control's value from code. When it really changes, the control's own Change or
    // Click handling runs at once, to its end, before this returns; clearing an option runs
    // nothing.
    void setValue(layout::ScrollBarId bar, int value);
    void setValue(layout::OptionId option, bool selected);

    // Redraws the diagram for the drawn refraction. The design's routine names stand: zusi draws
    // the diagram (図示), zanyodosu works out the residual power (残余度数).
    void zusi();

    // The any-axis mode: each panel's axis is any whole degree from 1 to 180 on an axis scroll bar
    // that stands in place of its pair of options; the residual is written in minus-cylinder form
    // at its own axis, and the side view shows the residual's principal meridians. Off, as the
    // window starts, everything is as it has always been. Turning it on keeps both axes; turning it
    // off sets each axis to the nearer of 90 and 180 (45 and 135 go to 180) through the axis
    // scroll bar, whose handler runs as by hand when the axis changes. Either way the diagram and
    // the residual sentence, once shown, are drawn and written again as the new mode shows them.
    bool isAnyAxisMode() const { return m_anyAxis; }
    void setAnyAxisMode(bool on);

    // The eye hidden, for a practice round: nothing on the screen, in a hint, to a screen reader,
    // on a printed page or in a figure tells the eye's refraction or the residual. The eye
    // panel's sliders, read-outs and axis controls are hidden, and so are the side view's
    // pencils behind the lens, their foci, the any-axis mode's meridians and the residual
    // sentence; the handlers go on as ever behind the mask, and the lens panel works as usual.
    // Lifting the mask shows what the controls have come to. Off as the window starts.
    bool isEyeHidden() const { return m_eyeHidden; }
    void setEyeHidden(bool hidden);

    // The eye's and the lens's axis as their controls show them, degrees: the axis scroll bar in
    // the any-axis mode, the chosen option (90 or 180) otherwise.
    int eyeAxis() const;
    int lensAxis() const;

    // The language of the window's texts, Japanese unless English is chosen; the window
    // switches at once and keeps its state (translation.h).
    optics::Language language() const;
    void setLanguage(optics::Language language);

    // Zoom, per cent (one of zoom::kSteps): everything in the window grows with it, drawn
    // sharp, and the client area takes the zoomed size. Zooming in stops at the largest step
    // whose window fits the screen. In full screen the client area fills the screen at the
    // largest zoom that fits, centred; the steps apply again when it is left.
    int zoomPercent() const { return m_zoomPercent; }
    void setZoom(int percent);
    // The largest step up to percent whose window fits the screen's available area.
    int largestZoomThatFits(int percent) const;
    void zoomIn();
    void zoomOut();
    void resetZoom() { setZoom(100); }
    bool isFullScreenMode() const { return m_fullScreen; }
    void setFullScreenMode(bool on);
    // The window's size at a zoom step (per cent), logical pixels, without its frame: the client
    // area and the caption under it.
    QSize windowSizeAt(int percent) const;

    // A caption under the client area, inside the window, for a class to read (caption_band.h):
    // a lecture case's name, where it stands in the lecture ("2 / 5") and its note. The window
    // grows by it, the client area stays as it is, and the figure and PRINT's page show only the
    // client area; in full screen it stands under the client area. All empty, no caption, and
    // the window is what it always was.
    void setCaption(const QString& heading, const QString& place, const QString& note);
    CaptionBand* caption() const { return m_caption; }
    // The program's other windows beside this one, placed by one rule (companion_windows.h).
    CompanionWindows& companions() const { return *m_companions; }
    // The factor everything is drawn at now, and where the client area stands in the window
    // (logical pixels): (0, 0) but in full screen.
    double scale() const { return m_scale; }
    QRect clientArea() const;
    // The size of the client area at a scale (1 for 100 %), logical pixels.
    static QSize clientSizeAt(double scale);

    // Draws the client area as it shows now, laid out at scale, onto painter from its origin:
    // for a figure or a printed page, at a size of its own whatever the window's zoom.
    void renderClientArea(QPainter& painter, double scale);
    // The client area as a picture for a page or a figure, its size that of 100 % whatever the
    // zoom; drawn at a scale, it is laid out at that scale (renderClientArea).
    printing::Picture clientPicture();

    // Sends the client area, as shown now, to the default printer. The job goes on in the
    // background; when it cannot be printed, a message says why.
    void printClientArea();
    PrintSpooler* printSpooler() const { return m_printSpooler; }
    // The message about printing, while one is shown.
    QMessageBox* printMessage() const { return m_printMessage.box(); }

signals:
    // The diagram has just been redrawn for state().drawn, which holds the refraction it shows:
    // once at the end of each zusi, so once for every change of a control that moves it (and
    // once for each lens control that taking the lens off resets).
    void diagramRedrawn();
    void anyAxisModeChanged(bool on);
    void eyeHiddenChanged(bool hidden);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the whole program needs once, before the first window: the stand-in fonts and the
    // screen reader's view of the drawing.
    static void prepareApplication();
    void build();
    // The panel that holds the element of row, or the window itself.
    QWidget* containerOf(const layout::Element& row);
    void buildPanels();
    void buildControls();
    void buildDrawing();
    void orderTabs();
    void reportPrint(const printing::Result& result);
    // Ends the program at once, whatever is shown: the window and its message go from the
    // screen and the event loop ends. Pages already pressed still go to the printer as the
    // window is destroyed (see PrintSpooler).
    void endProgram();
    void connectHandlers();
    void load();

    // Lays every control and drawing out at scale, the client area at origin (window_zoom.cpp).
    void layOut(double scale, QPoint origin);
    // The size of the window, frame included, at a zoom (per cent).
    QSize frameSizeAt(int percent) const;
    // Zooms to a step, the window about its middle and within the screen, without placing the
    // companions again (setZoom does both).
    void applyZoom(int percent);
    // Lays the full-screen window out: the client area at the largest zoom that fits, beside the
    // companions standing inside it.
    void fitFullScreen();
    // Lays the client area out at scale in the middle of a column of the full-screen window
    // (from left, across wide, logical pixels), the caption under it.
    void placeBlock(double scale, int left, int across);
    // The caption's height at a zoom factor, logical pixels; none without a caption.
    int captionHeightAt(double scale) const;
    // The client area and the caption under it, at 100 %.
    QSize blockAt100() const;
    friend class CompanionWindows;
    // Brings the frame within the screen's available area where it stands out of it, zoomed out
    // as far as it must be.
    void bringFrameOnScreen();
    // Ctrl and the mouse wheel zoom wherever the mouse is over the window.
    void watchInput(QWidget* widget);

    // Handlers, named by control and event as the window's design names them (Command1_Click is
    // END's Click), and what only they use (handlers.cpp).
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change();
    void HScroll4_Change();
    void HScroll5_Change();
    void HScroll6_Change();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();

    // The residual of eye and lens becomes the drawn refraction, is drawn and stated.
    void zanyodosu();
    // Applies the diagram's updates in order.
    void applyDiagram(const optics::FocalGeometry& geometry);
    // The side view of the any-axis mode for the drawn refraction, the retina at x0 and the
    // optical axis at y0 (twips) (any_axis_mode.cpp).
    void drawAnyAxis(double x0, double y0);
    // Takes away what only the any-axis mode draws.
    void clearAnyAxisDrawing();
    // A lens stands before the eye from the first change in the lens panel until it is taken
    // off, the time its residual sentence is shown.
    bool lensApplied() const;
    // Shows the eye's refraction after an eye control changed one component of it; behind a
    // lens, the residual of the changed eye instead, so picture and sentence agree.
    void redrawEye();

    int value(layout::ScrollBarId bar) const;
    bool isSelected(layout::OptionId option) const;
    // Shows or hides a control or a drawn element. A control under the eye's mask keeps what it
    // is told until the mask lifts.
    void setShown(layout::ElementId element, bool shown);
    // A control the eye's mask hides (eye_mask.cpp).
    static bool isEyeControl(layout::ElementId element);
    void setText(layout::FieldId field, const std::string& text);
    // What a read-out shows for its control as it stands now, in the language shown.
    std::string readoutText(layout::FieldId field) const;
    // Every text in the language shown: the table's, the read-outs the program has written
    // (not what the user typed over them), the residual sentence and the commands.
    void retranslate();
    // A cylinder's read-out and its axis read-out, as a cylinder slider leaves them (dioptres).
    void showCylinderReadout(layout::FieldId cylinder, layout::FieldId axis, double dioptres);

    optics::SimState m_state;
    std::unique_ptr<ControlStyle> m_controlStyle;
    Canvas* m_canvas = nullptr;
    PrintSpooler* m_printSpooler = nullptr;
    CompanionWindows* m_companions = nullptr;
    CaptionBand* m_caption = nullptr;
    PrintMessage m_printMessage { this };
    std::array<QWidget*, layout::kElementCount> m_controls {};
    std::array<DrawnElement*, layout::kElementCount> m_drawn {};
    std::array<bool, layout::kElementCount> m_written {}; // read-outs the program has written
    optics::Refraction m_residual; // what the residual sentence last stated
    bool m_anyAxis = false;
    bool m_eyeHidden = false;
    // Whether each control under the eye's mask is shown behind it.
    std::array<bool, layout::kElementCount> m_shownBehindMask {};
    bool m_diagramDrawn = false; // from the first zusi on
    int m_zoomPercent = 100;
    double m_scale = 1.0;
    QPoint m_origin;
    bool m_fullScreen = false;
    QRect m_normalGeometry; // where the window stood before full screen
    bool m_framePending = false; // shown, but not yet exposed with its frame
};
