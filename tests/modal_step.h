#pragma once

#include <QString>

#include <functional>

class QDialog;

// Runs a step on the dialog or message that is modal next, once the event loop shows it; gives
// up (and rejects it) if none comes or the step leaves it open, saying so in fault.
void whenModal(const std::function<void(QDialog*)>& step, QString* fault, int tries = 200);

// Answers yes to the save dialog's question whether to replace the file `name` that is there,
// once it comes; says in fault if the next modal dialog is not such a question.
void whenAskedToReplace(const QString& name, QString* fault);
