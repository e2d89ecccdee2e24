#pragma once

#include "patient_generator.h"

#include <QDialog>

#include <array>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// The choices of the rounds to come: the axes of the hidden eyes (90 and 180 only, or any whole
// degree) and the ranges of their spheres and cylinders, dioptres on the lens panel's 0.25 D
// grid. OK is offered only for ranges in order.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(QWidget* parent, const practice::PracticeOptions& options);

    practice::PracticeOptions options() const;

    QRadioButton* anyAxisButton() const { return m_anyAxis; }
    QDialogButtonBox* buttons() const { return m_buttons; }
    // The least and the most sphere, then cylinder.
    QDoubleSpinBox* rangeBox(int index) const { return m_ranges[std::size_t(index)]; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void check();

    QRadioButton* m_offeredAxes;
    QRadioButton* m_anyAxis;
    QLabel* m_sphereLabel;
    QLabel* m_cylinderLabel;
    std::array<QDoubleSpinBox*, 4> m_ranges {};
    QDialogButtonBox* m_buttons;
};
