/*
 * Turns quiz markup into plain lines, laid out roughly as a browser would. htmlToText scans the
 * HTML once. Text and decoded character references collect in a run, and each tag, comment or
 * declaration flushes that run into a Layout, which collapses white space, keeps preformatted text
 * as written and builds the lines. applyTag then tells the Layout where lines end and which image
 * sources to record. markupToText chooses between that HTML path, a variant in which line breaks
 * count, and a plain split into lines; phraseText and instructionsText then flatten the lines for
 * display.
 */
#include "testfiles/htmltext.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// One row of the reference table: the name between '&' and ';', and the code point it stands for.
struct NamedReference {
    std::string_view name;
    char32_t code;
};

// The character entity references of HTML 4, which is what quiz editors write.
constexpr NamedReference namedReferences[] = {
    {"AElig", 0xC6},     {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},
    {"Alpha", 0x391},    {"Aring", 0xC5},    {"Atilde", 0xC3},   {"Auml", 0xC4},
    {"Beta", 0x392},     {"Ccedil", 0xC7},   {"Chi", 0x3A7},     {"Dagger", 0x2021},
    {"Delta", 0x394},    {"ETH", 0xD0},      {"Eacute", 0xC9},   {"Ecirc", 0xCA},
    {"Egrave", 0xC8},    {"Epsilon", 0x395}, {"Eta", 0x397},     {"Euml", 0xCB},
    {"Gamma", 0x393},    {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},
    {"Iota", 0x399},     {"Iuml", 0xCF},     {"Kappa", 0x39A},   {"Lambda", 0x39B},
    {"Mu", 0x39C},       {"Ntilde", 0xD1},   {"Nu", 0x39D},      {"OElig", 0x152},
    {"Oacute", 0xD3},    {"Ocirc", 0xD4},    {"Ograve", 0xD2},   {"Omega", 0x3A9},
    {"Omicron", 0x39F},  {"Oslash", 0xD8},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"Phi", 0x3A6},      {"Pi", 0x3A0},      {"Prime", 0x2033},  {"Psi", 0x3A8},
    {"Rho", 0x3A1},      {"Scaron", 0x160},  {"Sigma", 0x3A3},   {"THORN", 0xDE},
    {"Tau", 0x3A4},      {"Theta", 0x398},   {"Uacute", 0xDA},   {"Ucirc", 0xDB},
    {"Ugrave", 0xD9},    {"Upsilon", 0x3A5}, {"Uuml", 0xDC},     {"Xi", 0x39E},
    {"Yacute", 0xDD},    {"Yuml", 0x178},    {"Zeta", 0x396},    {"aacute", 0xE1},
    {"acirc", 0xE2},     {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},
    {"alefsym", 0x2135}, {"alpha", 0x3B1},   {"amp", 0x26},      {"and", 0x2227},
    {"ang", 0x2220},     {"apos", 0x27},     {"aring", 0xE5},    {"asymp", 0x2248},
    {"atilde", 0xE3},    {"auml", 0xE4},     {"bdquo", 0x201E},  {"beta", 0x3B2},
    {"brvbar", 0xA6},    {"bull", 0x2022},   {"cap", 0x2229},    {"ccedil", 0xE7},
    {"cedil", 0xB8},     {"cent", 0xA2},     {"chi", 0x3C7},     {"circ", 0x2C6},
    {"clubs", 0x2663},   {"cong", 0x2245},   {"copy", 0xA9},     {"crarr", 0x21B5},
    {"cup", 0x222A},     {"curren", 0xA4},   {"dArr", 0x21D3},   {"dagger", 0x2020},
    {"darr", 0x2193},    {"deg", 0xB0},      {"delta", 0x3B4},   {"diams", 0x2666},
    {"divide", 0xF7},    {"eacute", 0xE9},   {"ecirc", 0xEA},    {"egrave", 0xE8},
    {"empty", 0x2205},   {"emsp", 0x2003},   {"ensp", 0x2002},   {"epsilon", 0x3B5},
    {"equiv", 0x2261},   {"eta", 0x3B7},     {"eth", 0xF0},      {"euml", 0xEB},
    {"euro", 0x20AC},    {"exist", 0x2203},  {"fnof", 0x192},    {"forall", 0x2200},
    {"frac12", 0xBD},    {"frac14", 0xBC},   {"frac34", 0xBE},   {"frasl", 0x2044},
    {"gamma", 0x3B3},    {"ge", 0x2265},     {"gt", 0x3E},       {"hArr", 0x21D4},
    {"harr", 0x2194},    {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED},
    {"icirc", 0xEE},     {"iexcl", 0xA1},    {"igrave", 0xEC},   {"image", 0x2111},
    {"infin", 0x221E},   {"int", 0x222B},    {"iota", 0x3B9},    {"iquest", 0xBF},
    {"isin", 0x2208},    {"iuml", 0xEF},     {"kappa", 0x3BA},   {"lArr", 0x21D0},
    {"lambda", 0x3BB},   {"lang", 0x2329},   {"laquo", 0xAB},    {"larr", 0x2190},
    {"lceil", 0x2308},   {"ldquo", 0x201C},  {"le", 0x2264},     {"lfloor", 0x230A},
    {"lowast", 0x2217},  {"loz", 0x25CA},    {"lrm", 0x200E},    {"lsaquo", 0x2039},
    {"lsquo", 0x2018},   {"lt", 0x3C},       {"macr", 0xAF},     {"mdash", 0x2014},
    {"micro", 0xB5},     {"middot", 0xB7},   {"minus", 0x2212},  {"mu", 0x3BC},
    {"nabla", 0x2207},   {"nbsp", 0xA0},     {"ndash", 0x2013},  {"ne", 0x2260},
    {"ni", 0x220B},      {"not", 0xAC},      {"notin", 0x2209},  {"nsub", 0x2284},
    {"ntilde", 0xF1},    {"nu", 0x3BD},      {"numero", 0x2116}, {"oacute", 0xF3},
    {"ocirc", 0xF4},     {"oelig", 0x153},   {"ograve", 0xF2},   {"oline", 0x203E},
    {"omega", 0x3C9},    {"omicron", 0x3BF}, {"oplus", 0x2295},  {"or", 0x2228},
    {"ordf", 0xAA},      {"ordm", 0xBA},     {"oslash", 0xF8},   {"otilde", 0xF5},
    {"otimes", 0x2297},  {"ouml", 0xF6},     {"para", 0xB6},     {"part", 0x2202},
    {"permil", 0x2030},  {"perp", 0x22A5},   {"phi", 0x3C6},     {"pi", 0x3C0},
    {"piv", 0x3D6},      {"plusmn", 0xB1},   {"pound", 0xA3},    {"prime", 0x2032},
    {"prod", 0x220F},    {"prop", 0x221D},   {"psi", 0x3C8},     {"quot", 0x22},
    {"rArr", 0x21D2},    {"radic", 0x221A},  {"rang", 0x232A},   {"raquo", 0xBB},
    {"rarr", 0x2192},    {"rceil", 0x2309},  {"rdquo", 0x201D},  {"real", 0x211C},
    {"reg", 0xAE},       {"rfloor", 0x230B}, {"rho", 0x3C1},     {"rlm", 0x200F},
    {"rsaquo", 0x203A},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"scaron", 0x161},
    {"sdot", 0x22C5},    {"sect", 0xA7},     {"shy", 0xAD},      {"sigma", 0x3C3},
    {"sigmaf", 0x3C2},   {"sim", 0x223C},    {"spades", 0x2660}, {"sub", 0x2282},
    {"sube", 0x2286},    {"sum", 0x2211},    {"sup", 0x2283},    {"sup1", 0xB9},
    {"sup2", 0xB2},      {"sup3", 0xB3},     {"supe", 0x2287},   {"szlig", 0xDF},
    {"tau", 0x3C4},      {"there4", 0x2234}, {"theta", 0x3B8},   {"thetasym", 0x3D1},
    {"thinsp", 0x2009},  {"thorn", 0xFE},    {"tilde", 0x2DC},   {"times", 0xD7},
    {"trade", 0x2122},   {"uArr", 0x21D1},   {"uacute", 0xFA},   {"uarr", 0x2191},
    {"ucirc", 0xFB},     {"ugrave", 0xF9},   {"uml", 0xA8},      {"upsih", 0x3D2},
    {"upsilon", 0x3C5},  {"uuml", 0xFC},     {"weierp", 0x2118}, {"xi", 0x3BE},
    {"yacute", 0xFD},    {"yen", 0xA5},      {"yuml", 0xFF},     {"zeta", 0x3B6},
    {"zwj", 0x200D},     {"zwnj", 0x200C},
};
// namedReference finds names by binary search, so the table must stay ordered by byte-wise name
// comparison, in which upper-case names sort before lower-case ones. An entry added out of order
// fails the build here.
static_assert(std::is_sorted(std::begin(namedReferences), std::end(namedReferences),
                             [](const auto& a, const auto& b) { return a.name < b.name; }));

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr QChar noBreakSpace = QChar(0x00A0);

// The HTML white-space set. A no-break space is not in it, so it never collapses.
bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Returns the digit's value, or -1 for a character that is not a hexadecimal digit; the -1 ends
// the digit loop in decodeReference.
int hexValue(QChar c) {
    if (isAsciiDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<char32_t> namedReference(QStringView name) {
    // No name in the table is near 16 characters, so longer names are rejected before they are
    // copied into the fixed buffer. Non-ASCII characters can never match either.
    if (name.size() > 16) return std::nullopt;
    std::array<char, 16> ascii{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].unicode() > 0x7F) return std::nullopt;
        ascii[static_cast<size_t>(i)] = static_cast<char>(name[i].unicode());
    }
    // The key views only the first name.size() bytes of the buffer, so the zero padding after them
    // plays no part.
    const std::string_view key(ascii.data(), static_cast<size_t>(name.size()));
    // lower_bound returns the first entry that is not less than the key, and the next line
    // requires an exact match. So "ampx" does not decode as "amp", and the match is
    // case-sensitive: "AMP" is not found.
    const auto* found = std::lower_bound(
        std::begin(namedReferences), std::end(namedReferences), key,
        [](const NamedReference& entry, std::string_view k) { return entry.name < k; });
    if (found == std::end(namedReferences) || found->name != key) return std::nullopt;
    return found->code;
}

void appendCodePoint(QString& out, char32_t code) {
    // What a browser does with references to nothing, to a surrogate or past Unicode.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = replacementCharacter;
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(static_cast<char16_t>(code));
    }
}

// Decodes the character reference at text[at] == '&' into out and returns the
// index after it; an ampersand that starts no known reference stays as it is.
qsizetype decodeReference(QStringView text, qsizetype at, QString& out) {
    // i now points past the '&'. Numeric references are handled first; names are handled from the
    // first letter or digit onwards.
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex) ++i;
        const qsizetype digitsStart = i;
        char32_t code = 0;
        for (; i < text.size(); ++i) {
            const int digit =
                hex ? hexValue(text[i]) : (isAsciiDigit(text[i]) ? text[i].unicode() - u'0' : -1);
            if (digit < 0) break;
            // Saturate: any number past Unicode becomes the replacement character.
            code =
                std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
        }
        // "&#;" or "&#x" with no digits writes only the '&' and returns just past it, so the
        // caller copies the '#' and what follows as text.
        if (i == digitsStart) {
            out += u'&';
            return at + 1;
        }
        // For numbers the ';' is optional: "&#65 b" gives "A b".
        if (i < text.size() && text[i] == u';') ++i;
        appendCodePoint(out, code);
        return i;
    }
    qsizetype end = i;
    while (end < text.size() && (isAsciiLetter(text[end]) || isAsciiDigit(text[end])))
        ++end;
    // A name counts only when a ';' closes it. "&amp" without a ';', or an unknown name such as
    // "&foo;", is left as text. An empty name, as in "&;", finds no entry.
    if (end < text.size() && text[end] == u';') {
        if (const auto code = namedReference(text.sliced(i, end - i))) {
            appendCodePoint(out, *code);
            return end + 1;
        }
    }
    out += u'&';
    return at + 1;
}

// Used for attribute values, which hold no tags; htmlToText decodes references inline instead.
QString decodeReferences(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            i = decodeReference(text, i, out);
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

bool isOneOf(QStringView name, std::initializer_list<QStringView> names) {
    return std::any_of(names.begin(), names.end(), [&](QStringView n) { return n == name; });
}

// Each of these tags, opening or closing, ends the current line.
bool isBlockElement(QStringView name) {
    return isOneOf(name,
                   {u"address",  u"article",    u"aside",   u"blockquote", u"caption", u"center",
                    u"dd",       u"details",    u"dialog",  u"div",        u"dl",      u"dt",
                    u"fieldset", u"figcaption", u"figure",  u"footer",     u"form",    u"h1",
                    u"h2",       u"h3",         u"h4",      u"h5",         u"h6",      u"header",
                    u"hgroup",   u"hr",         u"li",      u"main",       u"nav",     u"ol",
                    u"p",        u"section",    u"summary", u"table",      u"tbody",   u"tfoot",
                    u"thead",    u"tr",         u"ul"});
}

// Inside these elements, white space and line ends are kept as written.
bool isPreformatted(QStringView name) {
    return isOneOf(name, {u"pre", u"listing", u"textarea", u"plaintext", u"xmp"});
}

// Elements whose content is never shown as text.
bool isHiddenContent(QStringView name) {
    return isOneOf(name, {u"script", u"style", u"template", u"title", u"noscript"});
}

// Only leading and trailing empty lines go; empty lines between text lines stay.
void dropEmptyEndLines(QStringList& lines) {
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

// "\r\n" is replaced first so that it becomes one line end rather than two; a lone '\r' is
// replaced after that.
QString withUnixLineEnds(QStringView text) {
    QString out = text.toString();
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// end is the index after the tag's '>', or the text's length when no '>' follows.
struct Tag {
    QString name; // lower case
    bool closing = false;
    QString source; // the src attribute, references decoded
    qsizetype end = 0;
};

// Reads the tag starting at html[at] == '<' followed by a letter or '/'.
Tag readTag(QStringView html, qsizetype at) {
    Tag tag;
    qsizetype i = at + 1;
    // The caller has checked that a letter or '/' follows the '<', so html[i] exists here.
    if (html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    // The name stops at white space, '/' or '>', so "<br/>" reads as "br".
    while (i < html.size() && !isHtmlSpace(html[i]) && html[i] != u'/' && html[i] != u'>')
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart).toString().toLower();
    while (i < html.size() && html[i] != u'>') {
        if (isHtmlSpace(html[i]) || html[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype attributeStart = i;
        while (i < html.size() && !isHtmlSpace(html[i]) && html[i] != u'=' && html[i] != u'>' &&
               html[i] != u'/')
            ++i;
        const QString attribute =
            html.sliced(attributeStart, i - attributeStart).toString().toLower();
        while (i < html.size() && isHtmlSpace(html[i]))
            ++i;
        // An attribute without '=' (for example "disabled") has no value; the loop moves on to the
        // next attribute.
        if (i >= html.size() || html[i] != u'=') continue;
        ++i;
        while (i < html.size() && isHtmlSpace(html[i]))
            ++i;
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        // A quoted value may hold white space and '>'. An unclosed quote runs to the end of the
        // text, so the tag ends there too.
        if (i < html.size() && (html[i] == u'"' || html[i] == u'\'')) {
            const QChar quote = html[i];
            valueStart = ++i;
            while (i < html.size() && html[i] != quote)
                ++i;
            valueEnd = i;
            if (i < html.size()) ++i;
        } else {
            while (i < html.size() && !isHtmlSpace(html[i]) && html[i] != u'>')
                ++i;
            valueEnd = i;
        }
        // Only the first src on an opening tag is kept, with references decoded:
        // "a.png?x=1&amp;y=2" is stored with a plain '&'.
        if (attribute == u"src" && !tag.closing && tag.source.isEmpty())
            tag.source = decodeReferences(html.sliced(valueStart, valueEnd - valueStart));
    }
    tag.end = i < html.size() ? i + 1 : i;
    return tag;
}

// The search ignores case. When the marker is missing, the result is the text's end, so the rest
// of the text is dropped.
qsizetype skipPast(QStringView html, qsizetype from, QStringView marker) {
    const qsizetype found = html.indexOf(marker, from, Qt::CaseInsensitive);
    return found < 0 ? html.size() : found + marker.size();
}

// Collects text into lines. line holds the line being built, and spacePending records a space that
// is written only if more visible text follows on the same line.
class Layout {
public:
    void text(QStringView decoded) {
        // Outside preformatted text, white space only sets spacePending, and only when the line
        // already has content. So leading spaces vanish, a run of spaces becomes one, and a
        // trailing space is never written. A no-break space is written at once as a plain space,
        // so "a&nbsp;&nbsp;b" keeps both spaces.
        for (const QChar c : decoded) {
            if (preformatted > 0) {
                if (c == u'\n') {
                    endLine();
                } else if (c != u'\r') {
                    line += c == noBreakSpace ? QChar(u' ') : c;
                }
            } else if (isHtmlSpace(c)) {
                spacePending = !line.isEmpty();
            } else {
                if (spacePending) line += u' ';
                spacePending = false;
                line += c == noBreakSpace ? QChar(u' ') : c;
            }
        }
    }
    // Puts a space between table cells on one line, but none before the first cell.
    void separate() { spacePending = !line.isEmpty(); }
    // An empty line is not ended, so adjacent blocks leave no blank line between them. endLine,
    // which <br> calls, always adds a line, so "<br><br>" leaves one empty line.
    void blockBoundary() {
        if (!line.isEmpty()) endLine();
        spacePending = false;
    }
    void endLine() {
        // Trimming also removes spaces from no-break spaces and from preformatted text at the
        // line's ends.
        result.lines << line.trimmed();
        line.clear();
        spacePending = false;
    }
    void addImage(const QString& source) { result.imageSources << source; }
    // Adds the last unfinished line and moves the result out, so each Layout yields one result.
    MarkupText finish() {
        if (!line.isEmpty()) endLine();
        dropEmptyEndLines(result.lines);
        return std::move(result);
    }

    // The depth of open preformatted elements; text keeps its white space while this is above
    // zero.
    int preformatted = 0;

private:
    MarkupText result;
    QString line;
    bool spacePending = false;
};

void applyTag(const Tag& tag, Layout& layout) {
    if (tag.name == u"br") {
        // "</br>" does nothing.
        if (!tag.closing) layout.endLine();
    } else if (isPreformatted(tag.name)) {
        layout.blockBoundary();
        // The clamp at zero keeps a stray closing tag from making the depth negative, which would
        // stop a later opening tag from starting preformatted text.
        layout.preformatted = std::max(0, layout.preformatted + (tag.closing ? -1 : 1));
    } else if (isBlockElement(tag.name)) {
        layout.blockBoundary();
    } else if (tag.name == u"td" || tag.name == u"th") {
        layout.separate();
    } else if (tag.name == u"img" && !tag.source.isEmpty()) {
        layout.addImage(tag.source);
    }
}

} // namespace

MarkupText htmlToText(QStringView html) {
    Layout layout;
    QString run;
    // The run holds text and decoded references since the last tag. Layout's white-space rules
    // apply after decoding, so a "&#32;" collapses like a typed space, and a decoded "&lt;" stays
    // text instead of starting a tag.
    const auto flush = [&] {
        layout.text(run);
        run.clear();
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        const QChar next = i + 1 < html.size() ? html[i + 1] : QChar();
        if (c == u'&') {
            i = decodeReference(html, i, run);
        } else if (c != u'<') {
            run += c;
            ++i;
        } else if (html.sliced(i).startsWith(u"<!--")) {
            flush();
            i = skipPast(html, i + 4, u"-->");
        } else if (next == u'!' || next == u'?') {
            flush();
            i = skipPast(html, i + 2, u">");
        } else if (isAsciiLetter(next) ||
                   (next == u'/' && i + 2 < html.size() && isAsciiLetter(html[i + 2]))) {
            flush();
            const Tag tag = readTag(html, i);
            i = tag.end;
            applyTag(tag, layout);
            // applyTag has already run for the opening tag. The content up to "</name" is then
            // skipped, and then past that tag's '>'. Without an end tag, the rest of the text is
            // dropped.
            if (!tag.closing && isHiddenContent(tag.name)) {
                const qsizetype endTag =
                    html.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
                i = endTag < 0 ? html.size() : skipPast(html, endTag, u">");
            }
        } else {
            run += c; // a '<' that starts no tag is text
            ++i;
        }
    }
    flush();
    return layout.finish();
}

MarkupText markupToText(QStringView text, TextFormat format) {
    switch (format) {
    case TextFormat::Html:
        return htmlToText(text);
    // Each line end becomes a <br> before the HTML pass, so line breaks in the source become line
    // ends in the output.
    case TextFormat::MoodleAuto: {
        QString html = withUnixLineEnds(text);
        html.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
        return htmlToText(html);
    }
    case TextFormat::Plain:
    case TextFormat::Markdown:
        break;
    }
    MarkupText result;
    // Plain and Markdown text keep their lines, leading indentation and references as written;
    // only trailing white space is removed.
    for (QString line : withUnixLineEnds(text).split(u'\n')) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        result.lines << line;
    }
    dropEmptyEndLines(result.lines);
    return result;
}

// Each line's white space is collapsed, empty lines are left out, and the rest are joined with
// single spaces: the lines " a  b" and "c" give "a b c".
QString phraseText(const MarkupText& text) {
    QStringList words;
    for (const QString& line : text.lines) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) words << simple;
    }
    return words.join(u' ');
}

// Empty lines between the text lines are kept, each as a bare '\n'.
QString instructionsText(const MarkupText& text) {
    QString out;
    for (const QString& line : text.lines)
        out += line + u'\n';
    return out;
}
