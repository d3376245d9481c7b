/*
 * Shows the pupil-name dialog, which applies the attempt record's own name rule.
 */
#include "app/pupilnamestep.h"

#include "results/attemptrecord.h"
#include "ui/pupilnamedialog.h"

PupilNameRule recordNameRule() {
    return PupilNameRule{acceptedPupilName, maxPupilName};
}

std::optional<QString> askPupilName(const QString& testTitle) {
    PupilNameDialog dialog(testTitle, recordNameRule());
    // Cancelling or closing the dialog gives no name.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.name();
}
