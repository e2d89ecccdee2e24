#include "patient_view.h"

#include "acuity.h"
#include "main_window.h"
#include "patient_picture.h"
#include "picture_area.h"
#include "view_file.h"
#include "view_texts.h"

#include <QAction>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The pupil in steps of kPupilStepMm: a value typed between two steps takes the nearer.
class PupilBox : public QDoubleSpinBox {
public:
    explicit PupilBox(QWidget* parent)
        : QDoubleSpinBox(parent)
    {
        setRange(vision::kSmallestPupilMm, vision::kLargestPupilMm);
        setSingleStep(vision::kPupilStepMm);
        setDecimals(1);
        setSuffix(QStringLiteral(" mm"));
        // A full stop in every language and locale, as the read-outs write dioptres.
        setLocale(QLocale::c());
    }

protected:
    double valueFromText(const QString& text) const override
    {
        const double typed = QDoubleSpinBox::valueFromText(text);
        return std::round(typed / vision::kPupilStepMm) * vision::kPupilStepMm;
    }
};

} // namespace

PatientView::PatientView(MainWindow& window, const vision::ViewSettings& settings)
    : QWidget(&window, Qt::Window)
    , m_window(window)
    , m_openingSize(settings.size)
{
    setObjectName(QStringLiteral("PatientView"));
    // The main window's font, which grows with its zoom, and its colours.
    setAttribute(Qt::WA_WindowPropagation);
    build(settings);
    retranslate();
    connect(&m_window, &MainWindow::diagramRedrawn, this, &PatientView::refresh);
    connect(&m_window, &MainWindow::eyeHiddenChanged, this, &PatientView::refresh);
}

PatientView::~PatientView() = default;

void PatientView::build(const vision::ViewSettings& settings)
{
    m_targetLabel = new QLabel(this);
    m_targets = new QButtonGroup(this);
    auto* targets = new QHBoxLayout;
    targets->addWidget(m_targetLabel);
    for (std::size_t i = 0; i < vision::kTargets.size(); ++i) {
        m_targetButtons[i] = new QRadioButton(this);
        m_targets->addButton(m_targetButtons[i], int(i));
        targets->addWidget(m_targetButtons[i]);
    }
    targets->addStretch();
    targetButton(settings.target)->setChecked(true);
    connect(m_targets, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            refresh();
    });

    m_pupilLabel = new QLabel(this);
    m_pupil = new PupilBox(this);
    m_pupil->setValue(settings.pupilMm);
    m_pupilLabel->setBuddy(m_pupil);
    connect(m_pupil, &QDoubleSpinBox::valueChanged, this, &PatientView::refresh);
    m_estimate = new QLabel(this);
    m_estimate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* pupil = new QHBoxLayout;
    pupil->addWidget(m_pupilLabel);
    pupil->addWidget(m_pupil);
    pupil->addStretch();
    pupil->addWidget(m_estimate);

    m_area = new PictureArea(
        [this](int side) -> const QImage& { return pictureAt(side); }, settings.size, this);

    auto* column = new QVBoxLayout(this);
    column->addLayout(targets);
    column->addLayout(pupil);
    column->addWidget(m_area, 1);

    m_save = new QAction(this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setShortcutContext(Qt::WindowShortcut);
    connect(m_save, &QAction::triggered, this, &PatientView::saveWithDialog);
    addAction(m_save);
}

vision::ViewSettings PatientView::settings() const
{
    const int checked = m_targets->checkedId();
    return { vision::kTargets[std::size_t(checked)].target, m_pupil->value(), m_openingSize };
}

void PatientView::setTarget(vision::Target target) { targetButton(target)->setChecked(true); }

void PatientView::setPupil(double millimetres) { m_pupil->setValue(millimetres); }

QRadioButton* PatientView::targetButton(vision::Target target) const
{
    for (std::size_t i = 0; i < vision::kTargets.size(); ++i)
        if (vision::kTargets[i].target == target)
            return m_targetButtons[i];
    return nullptr;
}

const QImage& PatientView::picture() { return pictureAt(m_area->side()); }

const QImage& PatientView::pictureAt(int side)
{
    const vision::Target target = settings().target;
    if (!m_picture || m_picture->size() != side || m_picture->target() != target)
        m_picture = std::make_unique<PatientPicture>(target, side);
    return m_picture->seenThrough(m_window.state().drawn, m_pupil->value());
}

void PatientView::saveWithDialog() { saveViewPictureWithDialog(this, picture()); }

void PatientView::refresh()
{
    // Closed, the view follows nothing; it catches up as it is shown again.
    if (!isVisible())
        return;
    showEstimate();
    m_area->update();
}

void PatientView::showEstimate()
{
    const vision::ViewSettings now = settings();
    // While a practice round hides the eye, the chart alone: its blur is what the student
    // judges, but no number may tell it.
    if (m_window.isEyeHidden()) {
        m_estimate->clear();
        const QString description
            = viewTexts::descriptionWithoutRefraction(now.target, now.pupilMm);
        setAccessibleDescription(description);
        m_area->setAccessibleDescription(description);
        return;
    }
    const optics::Refraction& refraction = m_window.state().drawn;
    const vision::AcuityEstimate acuity = vision::estimateAcuity(refraction, now.pupilMm);
    m_estimate->setText(viewTexts::estimate(acuity));
    const QString description = viewTexts::description(now.target, refraction, now.pupilMm, acuity);
    setAccessibleDescription(description);
    m_area->setAccessibleDescription(description);
}

void PatientView::retranslate()
{
    const QString title = viewTexts::title();
    setWindowTitle(title);
    setAccessibleName(title);
    m_targetLabel->setText(tr("視標"));
    for (std::size_t i = 0; i < vision::kTargets.size(); ++i)
        m_targetButtons[i]->setText(viewTexts::targetName(vision::kTargets[i].target));
    m_pupilLabel->setText(tr("瞳孔径"));
    m_pupil->setAccessibleName(tr("瞳孔径"));
    m_area->setAccessibleName(tr("患者から見た視標"));
    m_save->setText(tr("見え方を保存…"));
    showEstimate();
}

void PatientView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PatientView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    refresh();
    emit shownChanged(true);
}

void PatientView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // Closed, the view costs nothing: its picture and the transforms behind it go.
    m_picture.reset();
    emit shownChanged(false);
}
