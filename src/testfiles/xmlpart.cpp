/*
 * Wraps a QXmlStreamReader around one archive entry and feeds it inflated chunks only when it runs
 * out of data. Each token counts against the archive's budget. The first problem, whether from the
 * archive, the parser or a reader's fail(), is kept and ends the part. skip() and text() expect to
 * be called at a start element; both count depth from 1 and stop past its end tag.
 */
#include "xmlpart.h"

#include "workbookproblems.h"

XmlPart::XmlPart(ZipArchive& archive, QString name) : archive_(archive), name_(std::move(name)) {
    auto opened = archive_.openEntry(name_);
    if (!opened) {
        // An entry that is there but cannot be opened, for example an encrypted or too large one,
        // counts as existing. That way callers report its problem instead of treating it as
        // absent.
        exists_ = true;
        fail(std::move(opened).error());
        return;
    }
    file_ = std::move(*opened);
    // A null entry means the archive lacks the part, so it is at its end at once and reads as
    // empty.
    exists_ = file_ != nullptr;
    ended_ = !exists_;
}

void XmlPart::fail(Problem problem) {
    if (!problem_) problem_ = std::move(problem);
    ended_ = true;
}

QXmlStreamReader::TokenType XmlPart::next() {
    while (!ended_) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (std::optional<Problem> spent = archive_.countXmlToken()) {
            fail(std::move(*spent));
            break;
        }
        // A premature end only means the chunks added so far are used up. Once the whole entry has
        // been added, the same error is real and falls through to the broken-XML problem below.
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !finished_) {
            auto chunk = archive_.read(file_.get(), name_);
            if (!chunk) {
                fail(std::move(chunk).error());
                break;
            }
            if (chunk->isEmpty()) {
                finished_ = true;
            } else {
                xml.addData(*chunk);
            }
            continue;
        }
        if (xml.hasError()) {
            fail(
                brokenWorkbook(QStringLiteral("частта %1 не е правилен XML (ред %2, колона %3: %4)")
                                   .arg(name_)
                                   .arg(xml.lineNumber())
                                   .arg(xml.columnNumber())
                                   .arg(xml.errorString())));
            break;
        }
        if (token == QXmlStreamReader::EndDocument) ended_ = true;
        return token;
    }
    return problem_ ? QXmlStreamReader::Invalid : QXmlStreamReader::EndDocument;
}

bool XmlPart::nextStart() {
    while (!ended_) {
        if (next() == QXmlStreamReader::StartElement) return true;
    }
    return false;
}

void XmlPart::skip() {
    for (int depth = 1; depth > 0 && !ended_;) {
        const auto token = next();
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (token == QXmlStreamReader::EndElement) --depth;
    }
}

QString XmlPart::text() {
    QString text;
    for (int depth = 1; depth > 0 && !ended_;) {
        const auto token = next();
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token == QXmlStreamReader::Characters) text += xml.text();
    }
    return text;
}

QStringView XmlPart::attribute(QLatin1StringView name) const {
    const QXmlStreamAttributes attributes = xml.attributes(); // shared, not copied
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name) return attribute.value();
    }
    return {};
}
