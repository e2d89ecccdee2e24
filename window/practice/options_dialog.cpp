/*
 * Builds the practice options dialog from the options and seed it is given: two radio buttons for
 * the axis choice, four spin boxes for the sphere and cylinder ranges, and a seed field. Every
 * edit of a range box or of the seed text runs check. check reads the options back from the
 * widgets and enables OK only when practice::validOptions accepts them and the seed text parses.
 * options() and seed() also read the widgets directly, so a caller reads them after the dialog
 * closes. All visible texts are set in retranslate, once at construction and again on each
 * language change.
 */
#include "options_dialog.h"

#include "random_sequence.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A power on the lens panel's grid within limits, written as the read-outs write dioptres.
QDoubleSpinBox* powerBox(QWidget* parent, const practice::DioptreRange& limits, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(limits.minimum, limits.maximum);
    box->setSingleStep(0.25);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" D"));
    // The C locale keeps a point as the decimal separator under any window language.
    box->setLocale(QLocale::c());
    // The range is set first, so a value outside the limits shows as the nearer limit.
    box->setValue(value);
    return box;
}

} // namespace

OptionsDialog::OptionsDialog(
    QWidget* parent, const practice::PracticeOptions& options, std::uint64_t seed)
    : QDialog(parent)
    , m_offeredAxes(new QRadioButton(this))
    , m_anyAxis(new QRadioButton(this))
    , m_sphereLabel(new QLabel(this))
    , m_cylinderLabel(new QLabel(this))
    , m_seedLabel(new QLabel(this))
    , m_seed(new QLineEdit(QString::fromStdString(practice::seedText(seed)), this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("practiceOptions"));
    (options.axes == practice::AxisChoice::Any ? m_anyAxis : m_offeredAxes)->setChecked(true);
    // The order is sphere minimum, sphere maximum, cylinder minimum, cylinder maximum. options(),
    // retranslate and rangeBox all index by this order.
    m_ranges = { powerBox(this, practice::kSphereLimits, options.sphere.minimum),
        powerBox(this, practice::kSphereLimits, options.sphere.maximum),
        powerBox(this, practice::kCylinderLimits, options.cylinder.minimum),
        powerBox(this, practice::kCylinderLimits, options.cylinder.maximum) };

    auto* sphere = new QHBoxLayout;
    sphere->addWidget(m_ranges[0]);
    sphere->addWidget(new QLabel(QStringLiteral("–"), this));
    sphere->addWidget(m_ranges[1]);
    auto* cylinder = new QHBoxLayout;
    cylinder->addWidget(m_ranges[2]);
    cylinder->addWidget(new QLabel(QStringLiteral("–"), this));
    cylinder->addWidget(m_ranges[3]);
    auto* form = new QFormLayout;
    form->addRow(m_sphereLabel, sphere);
    form->addRow(m_cylinderLabel, cylinder);
    // Hexadecimal digits, as the command line takes them; what does not read keeps OK off.
    m_seed->setMaxLength(16);
    m_seedLabel->setBuddy(m_seed);
    form->addRow(m_seedLabel, m_seed);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_offeredAxes);
    column->addWidget(m_anyAxis);
    column->addLayout(form);
    column->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change reruns check, so OK follows the current values without waiting for focus to
    // leave a box.
    for (QDoubleSpinBox* box : m_ranges)
        connect(box, &QDoubleSpinBox::valueChanged, this, &OptionsDialog::check);
    connect(m_seed, &QLineEdit::textChanged, this, &OptionsDialog::check);
    retranslate();
    // Run once here so that OK starts in the right state for the values passed in, before any
    // edit.
    check();
}

practice::PracticeOptions OptionsDialog::options() const
{
    return { m_anyAxis->isChecked() ? practice::AxisChoice::Any
                                    : practice::AxisChoice::NinetyOrOneEighty,
        { m_ranges[0]->value(), m_ranges[1]->value() },
        { m_ranges[2]->value(), m_ranges[3]->value() } };
}

std::optional<std::uint64_t> OptionsDialog::seed() const
{
    // Trimmed, so spaces around the digits do not spoil the read. Whatever parseSeed cannot read
    // gives no seed, which keeps OK disabled through check.
    return practice::parseSeed(m_seed->text().trimmed().toStdString());
}

void OptionsDialog::check()
{
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(practice::validOptions(options()) && seed().has_value());
}

void OptionsDialog::retranslate()
{
    setWindowTitle(tr("練習の設定"));
    m_offeredAxes->setText(tr("乱視軸は 90゜と 180゜だけ"));
    m_anyAxis->setText(tr("乱視軸は任意（1～180゜）"));
    m_sphereLabel->setText(tr("球面度数の範囲"));
    m_cylinderLabel->setText(tr("円柱度数の範囲"));
    m_seedLabel->setText(tr("シード（16 進数）"));
    m_seed->setAccessibleName(tr("シード"));
    m_ranges[0]->setAccessibleName(tr("球面度数の最小"));
    m_ranges[1]->setAccessibleName(tr("球面度数の最大"));
    m_ranges[2]->setAccessibleName(tr("円柱度数の最小"));
    m_ranges[3]->setAccessibleName(tr("円柱度数の最大"));
}

void OptionsDialog::changeEvent(QEvent* event)
{
    // Texts are redone before the base handler sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
