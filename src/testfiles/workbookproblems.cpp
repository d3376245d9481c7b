/*
 * The problems workbook reading shares, each with what to do in the teacher's words: a damaged
 * workbook with the detail the caller gives, a password-protected one, and the advice to save
 * again as .xlsx or .ods, which is used as the fix for formats the program does not read.
 */
#include "workbookproblems.h"

Problem brokenWorkbook(const QString& what) {
    return {{},
            QStringLiteral("Работната книга е повредена: %1.").arg(what),
            QStringLiteral("Ако файлът се отваря в Excel или LibreOffice Calc, запишете го "
                           "оттам отново като .xlsx или .ods; иначе вземете запазено копие.")};
}

Problem encryptedWorkbook() {
    return {{},
            QStringLiteral("Работната книга е защитена с парола и не може да се прочете."),
            QStringLiteral("Отворете я в електронната таблица, махнете паролата (в Excel: "
                           "Файл → Информация → Защита на работната книга → Шифроване с "
                           "парола, празно поле; в LibreOffice Calc: Запиши като, без отметка "
                           "„Запиши с парола“) и я запишете като .xlsx или .ods.")};
}

QString saveAsWorkbook() {
    return QStringLiteral("Отворете файла в Excel или LibreOffice Calc и го запишете като "
                          "„Работна книга на Excel (*.xlsx)“ или „Електронна таблица ODF "
                          "(*.ods)“.");
}
