#pragma once

#include "cellformats.h"
#include "testfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class XmlPart;
class ZipArchive;

// What the sheets of an .xlsx share: which worksheets there are, the styles
// their cells name, the texts they point to, the calendar of their dates.

struct XlsxSheetRef {
    QString name;
    QString part; // the sheet's part in the archive
};

struct XlsxCellStyle {
    NumberKind kind = NumberKind::Plain;
    bool bold = false;
};

struct XlsxBook {
    QList<XlsxSheetRef> sheets;  // worksheets in the workbook's order; chart sheets left out
    QStringList strings;         // the shared texts, by index
    QList<XlsxCellStyle> styles; // by index
    bool date1904 = false;
};

// Reads the workbook part the package names, with its styles and shared
// texts; a problem when one of them is broken or the workbook part missing.
Outcome<XlsxBook, Problem> readXlsxBook(ZipArchive& archive);

struct Relationship {
    QString type;
    QString target; // the part's name in the archive
};

using Relationships = QHash<QString, Relationship>; // by id

// The relationships of `part`; none when it has no relationships part.
Outcome<Relationships, Problem> relationships(ZipArchive& archive, const QString& part);

// The text of the rich or plain string (<si>, <is>) `part` stands at: its
// <t> elements, runs joined, phonetic guides left out. A problem stops `part`.
QString stringItem(XmlPart& part);

// A text with the characters Excel writes as _xHHHH_ restored and its line
// ends as '\n'.
QString unescapedExcelText(QString text);
