/*
 * Waits for the next modal dialog by polling the application's active modal widget through chained
 * 10 ms single-shot timers, runs a test's step on it, and writes into fault when none appears or
 * the step leaves it open. whenAskedToReplace is whenModal with a step that clicks Yes on a
 * message box.
 */
#include "modal_step.h"

#include "ui_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

void whenModal(const std::function<void(QDialog*)>& step, QString* fault, int tries)
{
    // Each miss re-arms the timer, so the default 200 tries wait at least two seconds; fault must
    // outlive every retry, and the caller must keep the event loop running.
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
            // Rejecting ends the dialog's modal loop, so a step that left it open cannot block the
            // test.
            dialog->reject();
        }
    });
}

void whenAskedToReplace(const QString& name, QString* fault)
{
    whenModal(
        [=](QDialog* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            if (!box || !box->button(QMessageBox::Yes))
                *fault = "the dialog does not ask whether to replace " + name;
            else
                ui::click(box->button(QMessageBox::Yes));
        },
        fault);
}
