#include "tomlparser.h"

#include "textbytes.h"
#include "tomlproblems.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The parser never sees the letters it tests wrongly: every letter from
// U+0080 to U+FFFF is moved up to the private plane 15 (U+F0000 plus
// itself), which the parser treats as any other letter, and moved back in
// every text taken from it. Lines and columns are unchanged, as one letter
// stays one letter.
constexpr char32_t shieldOffset = 0xF0000;
constexpr char32_t firstShielded = 0x80;
constexpr char32_t lastShielded = 0xFFFF;

bool isShieldedRange(char32_t c) {
    return c >= shieldOffset + firstShielded && c <= shieldOffset + lastShielded;
}

// Writes `c` as UTF-8 at `out` and returns the end of what it wrote.
char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The letter that starts at `i` of valid UTF-8, and how many bytes it takes.
std::pair<char32_t, int> letterAt(const char* bytes, qsizetype i) {
    const auto b = [bytes, i](int k) { return static_cast<unsigned char>(bytes[i + k]); };
    if (b(0) < 0x80) return {b(0), 1};
    if (b(0) < 0xE0) return {((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu), 2};
    if (b(0) < 0xF0) return {((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu), 3};
    return {((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
                (b(3) & 0x3Fu),
            4};
}

// Where the run of ASCII bytes that starts at `i` ends.
qsizetype asciiRunEnd(const char* bytes, qsizetype i, qsizetype size) {
    while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

// The bytes (valid UTF-8) with every letter of U+0080..U+FFFF moved up, or
// nothing when the text already holds a letter of the range they move to.
std::optional<QByteArray> shielded(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // A moved letter takes four bytes for its two or three: at most double.
    QByteArray out(size * 2, Qt::Uninitialized);
    char* end = out.data();
    for (qsizetype i = 0; i < size;) {
        const qsizetype ascii = asciiRunEnd(data, i, size);
        end = std::copy(data + i, data + ascii, end);
        if ((i = ascii) == size) break;
        const auto [c, length] = letterAt(data, i);
        if (length == 4) {
            if (isShieldedRange(c)) return std::nullopt;
            end = std::copy(data + i, data + i + 4, end);
        } else {
            end = putUtf8(end, c + shieldOffset);
        }
        i += length;
    }
    out.truncate(end - out.constData());
    return out;
}

// Text from the parser (valid UTF-8) with the moved letters back in their
// place. Only a letter of plane 15 starts with the byte F3, so a text
// without it is plain UTF-8.
QString unshielded(std::string_view text) {
    const char* data = text.data();
    const auto size = static_cast<qsizetype>(text.size());
    if (text.find('\xF3') == std::string_view::npos) return decodeUtf8(QByteArrayView(data, size));
    QString out(size, Qt::Uninitialized); // never more UTF-16 units than bytes
    char16_t* end = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size;) {
        const qsizetype ascii = asciiRunEnd(data, i, size);
        end = std::copy(data + i, data + ascii, end);
        if ((i = ascii) == size) break;
        auto [c, length] = letterAt(data, i);
        if (length == 4 && isShieldedRange(c)) c -= shieldOffset;
        if (c < 0x10000) {
            *end++ = static_cast<char16_t>(c);
        } else {
            *end++ = QChar::highSurrogate(c);
            *end++ = QChar::lowSurrogate(c);
        }
        i += length;
    }
    out.truncate(end - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

// The text of line `number` (from 1), or nothing.
QString lineOf(const QByteArray& bytes, int number) {
    qsizetype start = 0;
    for (int line = 1; line < number && start >= 0; ++line) {
        start = bytes.indexOf('\n', start);
        if (start >= 0) ++start;
    }
    if (start < 0 || number < 1) return {};
    const qsizetype end = bytes.indexOf('\n', start);
    return decodeUtf8(QByteArrayView(bytes).sliced(start, (end < 0 ? bytes.size() : end) - start));
}

} // namespace

SourcePlace placeOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column), {}};
}

QString tomlText(std::string_view text) {
    return unshielded(text);
}

Outcome<toml::table, Problem> parseToml(const QByteArray& bytes) {
    const std::optional<QByteArray> moved = shielded(bytes);
    if (!moved)
        return Problem{{},
                       QStringLiteral("Файлът съдържа знаци от частната област U+F0080–U+FFFFF "
                                      "на Unicode, които програмата не приема."),
                       QStringLiteral("Махнете тези знаци; обикновените букви и знаци са "
                                      "наред.")};
    try {
        return toml::parse(std::string_view(moved->constData(), moved->size()));
    } catch (const toml::parse_error& error) {
        const SourcePlace place = placeOf(error.source());
        return tomlProblem(tomlText(error.description()), place, lineOf(bytes, place.line));
    }
}
