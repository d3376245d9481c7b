#pragma once

#include "ziparchive.h"

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// One XML part of a workbook's archive, parsed as it is inflated.
class XmlPart {
public:
    XmlPart(ZipArchive& archive, QString name);

    bool exists() const { return file_ != nullptr; }

    // The next token; throws on broken XML.
    QXmlStreamReader::TokenType next();
    // Moves to the next start element at any depth; false at the end.
    bool nextStart();
    // Moves past the end of the current element.
    void skip();
    // The text of the current element, whatever elements it holds.
    QString text();
    // The current element's attribute of that local name; empty without it.
    QStringView attribute(QLatin1StringView name) const;

    QXmlStreamReader xml;

private:
    ZipArchive& archive_;
    QString name_;
    ZipArchive::Entry file_;
    bool finished_ = false;
};
