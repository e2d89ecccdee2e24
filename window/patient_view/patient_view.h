#pragma once

#include "companion_windows.h"
#include "refraction.h"
#include "view_settings.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class MainWindow;
class PatientPicture;
class PictureArea;
class QAction;
class QButtonGroup;
class FlowLayout;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// 見え方, what the patient sees: a window of its own beside the main window, showing a target
// through the refraction the main window draws (MainWindow::state().drawn: the eye alone, or
// what is left behind the lens), redrawn with every change of it. The patient faces the
// examiner, so the view is the patient's own, mirrored from the examiner's side view (vision/).
// Its controls choose the target and the pupil; under the picture, the acuity the blur leaves,
// as an estimate. It speaks the main window's language and its texts grow with the main
// window's zoom (its font is the main window's). Ctrl+S saves the picture as PNG.
//
// A child of the main window, so that END and closing the main window close it too.
class PatientView : public QWidget, public CompanionShape {
    Q_OBJECT

public:
    // Showing settings.target through settings.pupilMm, its picture settings.size logical pixels
    // square when it first opens.
    PatientView(MainWindow& window, const vision::ViewSettings& settings);
    ~PatientView() override;

    vision::ViewSettings settings() const;
    void setTarget(vision::Target target);
    // Millimetres, kSmallestPupilMm to kLargestPupilMm.
    void setPupil(double millimetres);

    // The picture as the view shows it now, side × side device pixels of its picture area, for
    // the refraction the main window draws.
    const QImage& picture();

    // The cross-cylinder's two flips the patient compares, as the trial frame adds them before
    // the lens: while set, the view shows the target twice side by side, through flip 1 and
    // through flip 2, labelled; nothing for the one picture again.
    void showFlips(const std::optional<std::array<optics::Refraction, 2>>& flips);
    bool isShowingFlips() const { return m_flips.has_value(); }
    // The two pictures of the flips as last shown, each a square of half the picture's side.
    const std::array<QImage, 2>& flipPictures() const { return m_flipPictures; }

    // Asks for a file in the standard dialog and saves the picture there as PNG; a failure is
    // told in the view's save message.
    void saveWithDialog();

    // The view's controls, as a user reaches them.
    QRadioButton* targetButton(vision::Target target) const;
    QDoubleSpinBox* pupilBox() const { return m_pupil; }
    QLabel* estimateLabel() const { return m_estimate; }
    PictureArea* pictureArea() const { return m_area; }
    QAction* saveAction() const { return m_save; }

    // Beside or below the main window alike: its picture at the size it opened with, and at its
    // smallest 192 px, its controls in as many rows as the width leaves them.
    companions::Shape shapeAt(companions::Side side) const override;

    // The smallest side of the picture beside the main window, logical pixels: a chart's rows
    // down to 0.5 can still be told apart.
    static constexpr int kSmallestPicture = 192;

signals:
    // The view came onto the screen, or went from it (closed, or hidden with the main window);
    // not when the desktop merely minimises it.
    void shownChanged(bool shown);

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build(const vision::ViewSettings& settings);
    void retranslate();
    // The refraction, the target or the pupil changed: the estimate and the description at
    // once, the picture when it is painted next.
    void refresh();
    void showEstimate();
    const QImage& pictureAt(int side);
    const QImage& flipsAt(int side);

    MainWindow& m_window;
    int m_openingSize;
    QButtonGroup* m_targets = nullptr;
    std::array<QRadioButton*, vision::kTargets.size()> m_targetButtons {};
    QLabel* m_targetLabel = nullptr;
    QLabel* m_pupilLabel = nullptr;
    QDoubleSpinBox* m_pupil = nullptr;
    QLabel* m_estimate = nullptr;
    FlowLayout* m_targetRow = nullptr;
    PictureArea* m_area = nullptr;
    QAction* m_save = nullptr;
    std::unique_ptr<PatientPicture> m_picture; // drawn while the view is shown
    std::optional<std::array<optics::Refraction, 2>> m_flips;
    std::unique_ptr<PatientPicture> m_halfPicture; // each flip's, half the side
    std::array<QImage, 2> m_flipPictures;
    QImage m_pair; // the two side by side, labelled
};
