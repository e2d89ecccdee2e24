#pragma once

#include <QString>

class MainWindow;
class UserRecord;

namespace probe {

// The window against what the user did: the sliders and options, the drawn refraction and the
// diagram, what is shown and hidden, the language, the residual sentence, the read-outs and
// every other text in that language. Empty when all agree, else what disagrees first.
QString recordMismatch(const MainWindow& window, const UserRecord& record);

} // namespace probe
