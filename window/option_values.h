#pragma once

#include "command_line.h"

#include <QString>

#include <variant>

// The values of the command line's options, read from their text. Each reader gives the value,
// or the reason it is not allowed, which names the allowed values; the caller puts the program's
// and the option's name before it.
namespace optionValues {

// "S,C,A": sphere and cylinder in dioptres, as the read-outs write them ("-2", "-2.00", "+1.5"),
// on the sliders' grid (sphere -5.00 to +5.00, cylinder -5.00 to 0.00, steps of 0.25), and the
// axis in degrees, 90 or 180.
std::variant<Setting, QString> readSetting(const QString& text);

// Percent of the window's own size: 100, 125, 150, 200, 250, 300 or 400.
std::variant<int, QString> readZoom(const QString& text);

// The language of the window's texts: "en" or "ja".
std::variant<optics::Language, QString> readLanguage(const QString& text);

// A file to write the figure to, its type by its suffix (.png, .svg, .pdf, in any case), where
// a figure can be written now (figure_target.h); nothing is made.
std::variant<ExportRequest, QString> readExport(const QString& path);

// The scale of a PNG picture, from 0.5 to 8.
std::variant<double, QString> readScale(const QString& text);

} // namespace optionValues
