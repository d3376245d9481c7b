#include "report/htmlpage.h"

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            // Control characters (C0 but tab and line feed, DEL, C1) are
            // not allowed in a page; a record may still hold them.
            if ((c.unicode() < 0x20 && c != u'\n' && c != u'\t') ||
                (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                out += u'\uFFFD';
            else
                out += c;
        }
    }
    return out;
}

QString shortened(const QString& text, int longest) {
    if (text.size() <= longest) return text;
    qsizetype end = longest - 1;
    // Never half of a surrogate pair.
    if (end > 0 && text[end - 1].isHighSurrogate()) --end;
    return text.left(end) + u'…';
}
