#pragma once

#include "testfile.h"
#include "ziparchive.h"

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

// One XML part of a workbook's archive, parsed as it is inflated. Like
// QXmlStreamReader it stops at the first problem: XML that is not well
// formed, an entry that cannot be inflated, a spent budget, or a problem its
// reader meets in what the XML says (fail()). From then on it is at its end
// and problem() tells what went wrong, so every loop over its tokens ends at
// atEnd() and whoever reads a part returns its problem.
class XmlPart {
public:
    // Opens part `name`; a part the archive lacks reads as empty.
    XmlPart(ZipArchive& archive, QString name);

    // Whether the archive holds the part, even one that cannot be read.
    bool exists() const { return exists_; }
    // At the end of the part, or stopped by a problem.
    bool atEnd() const { return ended_; }
    const std::optional<Problem>& problem() const { return problem_; }
    // Stops reading with `problem`, unless an earlier one stopped it.
    void fail(Problem problem);

    // The next token: EndDocument at the end, Invalid once stopped.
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
    ZipArchive::Entry file_{nullptr, nullptr};
    bool exists_ = false;
    bool finished_ = false; // the whole entry has gone to xml
    bool ended_ = false;
    std::optional<Problem> problem_;
};
