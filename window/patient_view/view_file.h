#pragma once

#include "figure_target.h"

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

// The view's picture written as a PNG file, as a figure is: whole or not at all, and only where
// a figure may be written (figure_target.h). What kept it from being written, if anything.
std::optional<figure::Problem> saveViewPicture(const QImage& picture, const QString& path);

// Asks for a file in the standard dialog over parent, PNG only, and saves the picture there;
// a name without .png takes it. A failure is told in parent's one save message.
void saveViewPictureWithDialog(QWidget* parent, const QImage& picture);
