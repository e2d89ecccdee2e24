/*
 * Writes the view's picture as a PNG through the figure module's saver, and offers that save
 * behind a file dialog; a name of another format is refused as a Problem instead of being written.
 */
#include "view_file.h"

#include "figure.h"
#include "save_message.h"
#include "view_texts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPainter>
#include <QStandardPaths>

std::optional<figure::Problem> saveViewPicture(const QImage& picture, const QString& path)
{
    if (figure::formatOf(path) != figure::Format::Png) {
        figure::Problem problem;
        problem.obstacle = figure::Obstacle::UnknownType;
        // Both path and target name the refused file, for the message that reports it.
        problem.path = problem.target = path;
        return problem;
    }
    // The picture pixel for pixel: a figure of its own size, drawn unscaled.
    const printing::Picture figure { QSizeF(picture.size()),
        [&picture](QPainter& painter, double scale) {
            painter.drawImage(QRectF(QPointF(), QSizeF(picture.size()) * scale), picture);
        } };
    return figure::save(figure, viewTexts::title(), path, 1.0);
}

void saveViewPictureWithDialog(QWidget* parent, const QImage& picture)
{
    const figure::FormatRow& png = figure::rowOf(figure::Format::Png);
    const QString suffix = QLatin1String(png.suffix);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getSaveFileName(parent,
        QCoreApplication::translate("PatientView", "見え方を保存"),
        folder + QStringLiteral("/orvalin-view.") + suffix,
        QStringLiteral("%1 (*.%2)")
            .arg(QCoreApplication::translate("figure", png.filesName), suffix));
    if (path.isEmpty())
        return; // cancelled: nothing written, nothing to say
    // A name typed without .png gets the suffix appended, so "chart" becomes "chart.png" and
    // "chart.jpg" becomes "chart.jpg.png", never a JPEG, and the format check in saveViewPicture
    // passes.
    const QString target
        = figure::formatOf(path) == figure::Format::Png ? path : path + u'.' + suffix;
    if (const std::optional<figure::Problem> problem = saveViewPicture(picture, target))
        SaveMessage::report(parent, *problem);
}
