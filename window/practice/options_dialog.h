#pragma once

#include "patient_generator.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The choices of the rounds to come: the axes of the hidden eyes (90 and 180 only, or any whole
// degree), the ranges of their spheres and cylinders, dioptres on the lens panel's 0.25 D grid,
// and the seed of their sequence, one to sixteen hexadecimal digits as on the command line, so
// that a teacher can give a class one seed: the dialog offers seed, a fresh one unless given.
// OK is offered only for ranges in order and a seed that reads.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(QWidget* parent, const practice::PracticeOptions& options, std::uint64_t seed);

    practice::PracticeOptions options() const;
    // The seed written in the field, if it reads as one.
    std::optional<std::uint64_t> seed() const;
    QLineEdit* seedBox() const { return m_seed; }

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
    QLabel* m_seedLabel;
    QLineEdit* m_seed;
    std::array<QDoubleSpinBox*, 4> m_ranges {};
    QDialogButtonBox* m_buttons;
};
