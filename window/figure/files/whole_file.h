#pragma once

#include "figure_target.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace figure {

// Writes bytes to path whole or not at all: beside the file first, then renamed over it once
// every byte is on the disk, so that the file that was there, if any, stays as it was until the
// new one is complete, and byte for byte when it cannot be. What kept it from being written
// (problemOf the system's error), checked at every step whatever the file's size.
std::optional<Problem> writeWhole(const QString& path, QByteArrayView bytes);

} // namespace figure
