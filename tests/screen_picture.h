#pragma once

#include <QImage>
#include <QString>

class QWidget;

// A window as a real X server shows it, against a reviewed reference picture in
// ORVALIN_REFERENCE_DIR. With ORVALIN_UPDATE_REFERENCE set, the picture is written there as the
// new reference instead, for review.
namespace screenPicture {

// What the X server shows of the window, frame left out: shots are taken until two agree, so
// a frame still on its way is not compared.
QImage shotOf(const QWidget& window);

struct Comparison {
    bool written = false; // a new reference was written, nothing compared
    QString fault; // why the shot is not the reference; empty when it is
};

// The shot against the reference called name (name.png). On a difference the shot and an
// amplified difference image are written to ORVALIN_OUTPUT_DIR as name_actual.png and
// name_diff.png.
Comparison againstReference(const QImage& shot, const QString& name);

} // namespace screenPicture
