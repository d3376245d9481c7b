#include "xmlpart.h"

#include "workbookproblems.h"

XmlPart::XmlPart(ZipArchive& archive, QString name)
    : archive_(archive), name_(std::move(name)), file_(archive.open(name_)) {}

QXmlStreamReader::TokenType XmlPart::next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        archive_.countXmlToken();
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !finished_) {
            const QByteArray chunk = archive_.read(file_.get(), name_);
            if (chunk.isEmpty()) {
                finished_ = true;
            } else {
                xml.addData(chunk);
            }
            continue;
        }
        if (xml.hasError()) {
            broken(QStringLiteral("частта %1 не е правилен XML (ред %2, колона %3: %4)")
                       .arg(name_)
                       .arg(xml.lineNumber())
                       .arg(xml.columnNumber())
                       .arg(xml.errorString()));
        }
        return token;
    }
}

bool XmlPart::nextStart() {
    for (;;) {
        const auto token = next();
        if (token == QXmlStreamReader::StartElement) return true;
        if (token == QXmlStreamReader::EndDocument) return false;
    }
}

void XmlPart::skip() {
    for (int depth = 1; depth > 0;) {
        const auto token = next();
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (token == QXmlStreamReader::EndElement) --depth;
    }
}

QString XmlPart::text() {
    QString text;
    for (int depth = 1; depth > 0;) {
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
