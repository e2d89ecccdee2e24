#include "patient_view.h"

#include "flow_layout.h"

#include "acuity.h"
#include "main_window.h"
#include "patient_picture.h"
#include "picture_area.h"
#include "power_vector.h"
#include "view_file.h"
#include "view_texts.h"

#include <QAction>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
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
    // Rows that wrap where the view is narrow, beside a large zoom on a small screen.
    m_targetLabel = new QLabel(this);
    m_targets = new QButtonGroup(this);
    m_targetRow = new FlowLayout;
    m_targetRow->addWidget(m_targetLabel);
    for (std::size_t i = 0; i < vision::kTargets.size(); ++i) {
        m_targetButtons[i] = new QRadioButton(this);
        m_targets->addButton(m_targetButtons[i], int(i));
        m_targetRow->addWidget(m_targetButtons[i]);
    }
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
    // The estimate on a line of its own, broken between words where the view is narrow.
    m_estimate = new QLabel(this);
    m_estimate->setWordWrap(true);
    auto* pupil = new QHBoxLayout;
    pupil->addWidget(m_pupilLabel);
    pupil->addWidget(m_pupil);
    pupil->addStretch();

    m_area = new PictureArea(
        [this](int side) -> const QImage& { return pictureAt(side); }, settings.size, this);

    auto* column = new QVBoxLayout(this);
    column->addLayout(m_targetRow);
    column->addLayout(pupil);
    column->addWidget(m_estimate);
    column->addWidget(m_area, 1);

    // Ctrl+S saves the picture while the focus is in the view: claimed before the main window's
    // own Ctrl+S, which works here too (event), and so also with the view inside the main window
    // in full screen.
    m_save = new QAction(this);
    connect(m_save, &QAction::triggered, this, &PatientView::saveWithDialog);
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

void PatientView::showFlips(const std::optional<std::array<optics::Refraction, 2>>& flips)
{
    m_flips = flips;
    showEstimate();
    m_area->update();
}

const QImage& PatientView::flipsAt(int side)
{
    const vision::Target target = settings().target;
    const int half = std::max(vision::kSmallestViewSize, side / 2);
    if (!m_halfPicture || m_halfPicture->size() != half || m_halfPicture->target() != target)
        m_halfPicture = std::make_unique<PatientPicture>(target, half);
    // Each flip before the lens: the eye is left with the residual less the flip.
    for (std::size_t i = 0; i < m_flipPictures.size(); ++i)
        m_flipPictures[i] = m_halfPicture->seenThrough(
            optics::anyAxisResidual(m_window.state().drawn, (*m_flips)[i]), m_pupil->value());
    m_pair = QImage(side, side, QImage::Format_RGB32);
    m_pair.fill(Qt::white);
    QPainter painter(&m_pair);
    const int top = (side - half) / 2;
    QFont font = this->font();
    font.setPixelSize(std::max(12, half / 8));
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < m_flipPictures.size(); ++i) {
        const int left = int(i) * (side - half);
        painter.drawImage(left, top, m_flipPictures[i]);
        // The flip's number above its picture, for the class.
        painter.drawText(QRect(left, 0, half, top), Qt::AlignCenter, QString::number(i + 1));
    }
    return m_pair;
}

const QImage& PatientView::pictureAt(int side)
{
    if (m_flips)
        return flipsAt(side);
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
    // The flips compared, or while a practice round hides the eye, the chart alone: its blur is
    // what the student judges, but no number may tell it.
    if (m_flips) {
        m_estimate->clear();
        const QString description = viewTexts::flipsDescription(now.target, now.pupilMm);
        setAccessibleDescription(description);
        m_area->setAccessibleDescription(description);
        return;
    }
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
    const QString title = viewTexts::windowTitle();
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

namespace {

bool isSaveKey(const QKeyEvent& key)
{
    return key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_S);
}

} // namespace

bool PatientView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isSaveKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PatientView::keyPressEvent(QKeyEvent* event)
{
    if (isSaveKey(*event)) {
        m_save->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}

companions::Shape PatientView::shapeAt(companions::Side) const
{
    // Measured on the view's own layout, its texts as they stand: the picture's share of the
    // height is its side, whatever it asks for.
    QLayout& column = *layout();
    invalidateWhole(column);
    const QMargins margins = column.contentsMargins();
    const int across = margins.left() + margins.right();
    const int asked = m_area->sizeHint().height();
    const auto size = [&](int width) {
        const int picture = width - across;
        return companions::Size { width, column.totalHeightForWidth(width) - asked + picture };
    };
    const int narrowest = column.totalMinimumSize().width();
    return { size(std::max(m_openingSize + across, narrowest)),
        size(std::max(kSmallestPicture + across, narrowest)) };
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
