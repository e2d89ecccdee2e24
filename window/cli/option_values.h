#pragma once

#include "options.h"

#include <QString>
#include <QStringList>

#include <variant>

// The values of the command line's options, read from their text. Each reader gives the value,
// or the reason it is not allowed, which names the allowed values; the caller puts the program's
// and the option's name before it.
namespace optionValues {

// "S,C,A": sphere and cylinder in dioptres, as the read-outs write them ("-2", "-2.00", "+1.5"),
// on the sliders' grid (slider_grid.h: sphere -5.00 to +5.00, cylinder -5.00 to 0.00, steps of
// 0.25), and the axis in whole degrees from 1 to 180 (one other than 90 or 180 is shown in the
// any-axis mode): the positions of the controls that show it.
std::variant<dial::ControlPositions, QString> readSetting(const QString& text);

// Percent of the window's own size, one of the zoom steps (zoom.h).
std::variant<int, QString> readZoom(const QString& text);

// The language of the window's texts by its code (languages.h): "en" or "ja".
std::variant<optics::Language, QString> readLanguage(const QString& text);

// A file to write the figure to, its type by its suffix (figure_formats.h), where
// a figure can be written now (figure_target.h); nothing is made.
std::variant<ExportRequest, QString> readExport(const QString& path);

// The scale of a PNG picture, from 0.5 to 8.
std::variant<double, QString> readScale(const QString& text);

// The patient's view's target by its name (view_settings.h): "landolt" or "dial".
std::variant<vision::Target, QString> readTarget(const QString& text);

// The pupil in millimetres, on the view's grid (view_settings.h: 2 to 8 in steps of 0.5).
std::variant<double, QString> readPupil(const QString& text);

// The view's side in whole pixels (view_settings.h: 64 to 4096).
std::variant<int, QString> readViewSize(const QString& text);

// A PNG file for the patient's view's picture, where a figure can be written now
// (figure_target.h); nothing is made.
std::variant<ExportRequest, QString> readViewExport(const QString& path);

// The values that readers take, as their messages and --help list them.

// "a, b or c".
QString alternatives(const QStringList& items);
// "-5.00 to +5.00": the dioptres a slider of that range shows at its ends.
QString dioptresSpan(dial::SliderRange range);
// "0.25": the dioptres of a slider's step.
QString dioptresStep();
// "a whole number of degrees from 1 to 180": the axes a refraction may have.
QString axisValues();
// "100, 125, 150, 200, 250, 300 or 400".
QString zoomValues();
// "en or ja".
QString languageValues();
// ".png, .svg or .pdf".
QString figureSuffixes();
// "landolt or dial".
QString targetValues();
// "2 to 8 in steps of 0.5", millimetres.
QString pupilValues();
// "64 to 4096", pixels.
QString viewSizeValues();

} // namespace optionValues
