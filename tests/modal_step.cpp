#include "modal_step.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

void whenModal(const std::function<void(QDialog*)>& step, QString* fault, int tries)
{
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                whenModal(step, fault, tries - 1);
            else
                *fault = "no dialog came up";
            return;
        }
        step(dialog);
        if (dialog->isVisible()) {
            *fault = "the dialog is still open";
            dialog->reject();
        }
    });
}
