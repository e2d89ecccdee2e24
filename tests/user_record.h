#pragma once

#include "refraction.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// What the user has done to the window, kept from the events sent to it and never read back
// from the window, and what the window must therefore show. It starts where a newly built
// window starts: every slider at its centre, 180° chosen for eye and lens, the lens panel
// closed.
class UserRecord {
public:
    // What an arrow, a trough click or a key does to a slider: a small change is a quarter
    // dioptre, a large one a dioptre; the thumb stops at the ends. Left lowers the value.
    enum class Move { SmallLeft, SmallRight, LargeLeft, LargeRight, ToLeftEnd, ToRightEnd };

    UserRecord();

    // A scroll bar moved by the user: HScroll1..HScroll4, or in the any-axis mode the axis bars
    // HScroll5 and HScroll6, whose small change is a degree and large change 15 degrees.
    void move(const QString& bar, Move move);
    // A thumb let go at a position (slider units), wherever the user dragged it.
    void dropAt(const QString& bar, int value);
    // Option1..Option4 clicked; an option already chosen changes nothing.
    void choose(const QString& option);
    // The any-axis mode on or off, from the menu or its shortcut. On, each axis bar takes its
    // panel's axis, which changes nothing; off, each axis bar moves to the nearer of 90 and 180
    // (45 and 135 to 180), as if by hand, and the options show that axis.
    void toggleAnyAxis();
    bool anyAxis() const { return m_anyAxis; }
    // A panel's axis, degrees: the axis bar's in the mode, the options' otherwise.
    int eyeAxis() const;
    int lensAxis() const;
    // Whether the diagram has been drawn: from the first change of a control on.
    bool diagramDrawn() const { return m_diagramDrawn; }
    // Command2: the lens panel opens.
    void openLensPanel();
    // Command3: the lens comes off, the lens controls go back to no lens, the panel closes.
    void takeLensOff();
    // A classic case chosen from the menu (dioptres, degrees): what a hand dialling it does.
    // An axis other than 90 or 180 turns the any-axis mode on first. A lens before the eye comes
    // off with its button, then the eye's sphere, cylinder and axis are set (the axis on its bar
    // in the mode); with a lens, its button opens the panel and the lens is set likewise. Only a
    // control that really moves does anything, as for the hand.
    void applyCase(const optics::Refraction& eye, const std::optional<optics::Refraction>& lens);

    // A practice round started on a hidden eye: the any-axis mode as the round's axes ask, the
    // eye dialled as a case is with the lens panel open and no power in it, the lens button
    // shown whatever the eye, and the eye hidden. While it runs the any-axis mode and the cases
    // cannot be changed, and the eye panel's controls are out of the user's reach.
    void startRound(const optics::Refraction& eye, bool anyAxis);
    // Done or give up: the eye is shown again as the controls have come to stand.
    void endRound() { m_eyeHidden = false; }
    bool eyeHidden() const { return m_eyeHidden; }

    // The zoom commands, and what they leave: a step (per cent) outside full screen, where
    // zooming in stops at the largest step whose window fits the screen, and does nothing in
    // full screen. None of them changes a control.
    void setLargestZoom(int percent) { m_largestZoom = percent; }
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void toggleFullScreen() { m_fullScreen = !m_fullScreen; }
    void leaveFullScreen() { m_fullScreen = false; }
    // The language switch of the menu: Japanese, then English, and back. It changes words only.
    void switchLanguage()
    {
        m_language = m_language == optics::Language::Japanese ? optics::Language::English
                                                              : optics::Language::Japanese;
    }
    optics::Language language() const { return m_language; }
    int zoomPercent() const { return m_zoomPercent; }
    bool fullScreen() const { return m_fullScreen; }

    // Slider position (0..40 for a sphere, 0..20 for a cylinder, 1..180 for an axis bar) and
    // option choice.
    int value(const QString& bar) const;
    bool chosen(const QString& option) const;

    // Every control and drawn element whose showing the user's actions decide, each with
    // whether it must be shown. A control counts as shown by its own flag, even while the
    // closed lens panel hides it with itself.
    QList<std::pair<QString, bool>> shown() const;

    // The refraction the diagram must show (dioptres, degrees): the eye's own, or behind an
    // applied lens what the lens leaves of it; in the any-axis mode that residual in
    // minus-cylinder form at its own axis.
    optics::Refraction drawn() const;

private:
    struct Slider {
        int value = 20;
        int minimum = 0;
        int maximum = 40;
        int largeChange = 4;
        bool moved = false;
    };

    void setValue(const QString& bar, int value);
    // Sets a panel's sphere and cylinder sliders and chooses its axis, as a case is dialled.
    void dial(const char* sphere, const char* cylinder, const char* ninety, const char* oneEighty,
        const char* axisBar, const optics::Refraction& r);
    // What the window does when a slider's value really changes.
    void changed(const QString& bar);
    double dioptres(const QString& bar) const;

    QHash<QString, Slider> m_sliders;
    bool m_eyeAtNinety = false;
    bool m_lensAtNinety = false;
    bool m_lensPanelOpen = false;
    // From the first change of a lens control until the lens is taken off.
    bool m_lensApplied = false;
    // From the first change of a lens slider until the lens is taken off; an option alone
    // does not draw the lens.
    bool m_lensOutline = false;
    // The axis read-outs: shown by choosing an axis, and by a cylinder slider left off zero.
    bool m_eyeAxisShown = false;
    bool m_lensAxisShown = false;
    bool m_anyAxis = false;
    // Shown by a practice round whatever the eye, and never hidden again.
    bool m_lensButtonShown = false;
    bool m_eyeHidden = false;
    bool m_diagramDrawn = false;
    int m_zoomPercent = 100;
    int m_largestZoom = 100;
    bool m_fullScreen = false;
    optics::Language m_language = optics::Language::Japanese;
};
