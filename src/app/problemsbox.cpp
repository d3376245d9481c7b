/*
 * Makes an OK-only critical box that names the file and puts the full problem text beneath it. The
 * caller owns the box and decides how to show it.
 */
#include "app/problemsbox.h"

#include <QMessageBox>

std::unique_ptr<QMessageBox> problemsBox(const QList<Problem>& problems, const QString& fileName) {
    // One problem gets a plain heading. Two or more also state the count, for example "намерени са
    // 3 грешки".
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, QStringLiteral("Тестът не може да се отвори"),
        problems.size() == 1
            ? QStringLiteral("Файлът „%1“ не може да се отвори като тест:").arg(fileName)
            : QStringLiteral("Файлът „%1“ не може да се отвори като тест; намерени са %2 грешки:")
                  .arg(fileName)
                  .arg(problems.size()),
        QMessageBox::Ok);
    box->setObjectName(QStringLiteral("problemsBox"));
    box->setInformativeText(problemsText(problems, fileName));
    // The text is selectable so that it can be copied, for example to pass on to whoever wrote the
    // file.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}
