#include "workbookproblems.h"

void refuse(const QString& what, const QString& fix, SourcePlace place) {
    throw Refusal{{std::move(place), what, fix}};
}

QString saveAsWorkbook() {
    return QStringLiteral("Отворете файла в Excel или LibreOffice Calc и го запишете като "
                          "„Работна книга на Excel (*.xlsx)“ или „Електронна таблица ODF "
                          "(*.ods)“.");
}

void broken(const QString& what) {
    refuse(QStringLiteral("Работната книга е повредена: %1.").arg(what),
           QStringLiteral("Ако файлът се отваря в Excel или LibreOffice Calc, запишете го "
                          "оттам отново като .xlsx или .ods; иначе вземете запазено копие."));
}
