#include "ownformatprecheck.h"

#include <QString>

#include <algorithm>

namespace {

// The characters that can end a text or a comment, or count a line.
bool isMarkInText(char c) {
    return c == '\n' || c == '\\' || c == '"' || c == '\'';
}

// The letters of a bare name (or of a number, a date or true and false).
bool isNameLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Marks that end a dotted key: after any of them a new key or value starts.
bool endsKey(char c) {
    return c == '=' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == '#';
}

} // namespace

// A letter that is not ASCII may stand in TOML only inside quotes and
// comments. Anywhere else it is a mistake (most often a text without its
// quotes), and a teacher is told so plainly, with its place, rather than
// with the parser's message; a backslash before such a letter likewise.
//
// The parser builds one table for each part of a dotted key and recurses
// into each bracket, and it walks and frees the tree it built recursively:
// a key of a hundred thousand parts or brackets nested as deep overflow the
// stack. Both are counted here, where texts and comments are already told
// apart, so a dot or a bracket inside quotes counts for nothing. Outside
// texts, dots joined by nothing but names and spaces are a dotted key (or
// a number's one decimal point); any mark that ends a key starts the count
// anew. A bracket opens a level unless it opens a section header ("[" or
// "[[" first on a line outside all brackets), which holds a key, not a value.
std::optional<Problem> problemBeforeParsing(const QByteArray& bytes) {
    enum class State { Plain, Comment, Basic, Literal, LongBasic, LongLiteral };
    State state = State::Plain;
    int line = 1;
    qsizetype lineStart = 0;
    const qsizetype size = bytes.size();
    // Columns count characters: a UTF-8 continuation byte adds none.
    const auto columnAt = [&bytes, &lineStart](qsizetype i) {
        int column = 0;
        for (qsizetype k = lineStart; k <= i; ++k)
            column += (static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80;
        return column;
    };
    const auto at = [&bytes, size](qsizetype i) { return i < size ? bytes[i] : '\0'; };
    const auto startsWith = [&at](qsizetype i, char quote) {
        return at(i) == quote && at(i + 1) == quote && at(i + 2) == quote;
    };
    const auto isNotAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // Moves past the rest of a closing triple quote (and up to two more
    // quotes, which belong to the text).
    char lastMark = '\n';   // the last character outside texts that is not a space
    bool afterText = false; // the last such character closed a text
    const auto closeLong = [&](qsizetype& i, char quote) {
        while (at(i + 3) == quote)
            ++i;
        i += 2;
        state = State::Plain;
        lastMark = quote;
        afterText = true;
    };
    // A backslash starts an escape of ASCII letters only; before any other
    // letter it is a mistake, and the parser's test of that letter is the
    // undefined one.
    const auto strayBackslash = [&](qsizetype i) {
        return Problem{{line, columnAt(i), {}},
                       QStringLiteral("Обратната наклонена черта „\\“ тук не е част от "
                                      "познато означение (като \\n или \\\")."),
                       QStringLiteral("Махнете я, или напишете „\\\\“ за самата черта.")};
    };
    int keyDots = 0;         // dots of the dotted key being read
    qsizetype keyStart = -1; // where it starts, or -1 before it starts
    int depth = 0;           // brackets open around the current place
    bool header = false;     // in a section header's line
    const auto tooManyParts = [&]() {
        return Problem{
            {line, columnAt(keyStart), {}},
            QStringLiteral("Ключът е от повече от %1 части, свързани с точки.").arg(maxKeyParts),
            QStringLiteral("Ключовете на теста са от една дума (например left или title): "
                           "махнете точките или сложете текста в кавички.")};
    };
    const auto tooDeep = [&](qsizetype i) {
        return Problem{
            {line, columnAt(i), {}},
            QStringLiteral("Скобите „[“ и „{“ тук са вложени на повече от %1 нива.")
                .arg(maxNesting),
            QStringLiteral("Затворете скобите по-рано: списъците на теста са от едно ниво, "
                           "например left = [\"…\", \"…\"].")};
    };
    SourcePlace longOpened; // where the last text of several lines opened
    for (qsizetype i = 0; i < size; ++i) {
        // Inside a text or a comment only line breaks, backslashes and
        // quotes matter.
        if (state != State::Plain) {
            while (i < size && !isMarkInText(bytes[i]))
                ++i;
            if (i == size) break;
        } else if (isNameLetter(bytes[i])) {
            // A run of a name's letters changes nothing but where a key
            // starts and the last mark.
            if (keyStart < 0) keyStart = i;
            while (i + 1 < size && isNameLetter(bytes[i + 1]))
                ++i;
            lastMark = bytes[i];
            afterText = false;
            continue;
        }
        const char c = bytes[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
            if (state != State::LongBasic && state != State::LongLiteral) lastMark = '\n';
            if (state == State::Comment || state == State::Basic || state == State::Literal)
                state = State::Plain;
            keyDots = 0;
            keyStart = -1;
            header = false;
            afterText = false;
            continue;
        }
        // A quote opens a text only where a key or a value may start: first
        // on a line, or after "=", "[", "{", "," or the "." of a dotted key.
        // Elsewhere (a quote right after a number) the parser sees no text.
        const bool opensText = lastMark == '\n' || lastMark == '=' || lastMark == '[' ||
                               lastMark == '{' || lastMark == ',' || lastMark == '.';
        const char before = lastMark;
        const bool isSpace = c == ' ' || c == '\t' || c == '\r';
        const bool textBefore = afterText;
        if (state == State::Plain && !isSpace) {
            lastMark = c;
            afterText = false;
        }
        switch (state) {
        case State::Plain:
            // Two texts side by side: the parser would see the second as
            // letters outside quotes and say that instead.
            if ((c == '"' || c == '\'') && textBefore) {
                if (depth > 0)
                    return Problem{{line, columnAt(i), {}},
                                   QStringLiteral("Между текстовете в списъка липсва запетая."),
                                   QStringLiteral("Разделете ги със запетая: [\"а\", \"б\"].")};
                return Problem{{line, columnAt(i), {}},
                               QStringLiteral("След текста на този ред започва втори текст."),
                               QStringLiteral("Слейте двата текста в едни кавички или махнете "
                                              "втория.")};
            }
            if (isNotAscii(c)) {
                const QString letter = QString::fromUtf8(bytes.mid(i, 4)).left(1);
                return Problem{
                    {line, columnAt(i), {}},
                    QStringLiteral("Знакът „%1“ стои извън кавички.").arg(letter),
                    QStringLiteral("Текстовете се пишат в кавички, например left = \"ябълка\"; "
                                   "имената преди „=“ са с латински букви.")};
            }
            if (endsKey(c)) {
                keyDots = 0;
                keyStart = -1;
            } else if (!isSpace && keyStart < 0) {
                keyStart = i;
            }
            if (c == '#') {
                state = State::Comment;
            } else if (c == '.') {
                if (++keyDots >= maxKeyParts) return tooManyParts();
            } else if (c == '[' && !header && depth == 0 && before == '\n') {
                header = true;
            } else if ((c == '[' && !header) || c == '{') {
                if (++depth > maxNesting) return tooDeep(i);
            } else if ((c == ']' && !header) || c == '}') {
                depth = std::max(0, depth - 1);
            } else if ((c == '"' || c == '\'') && opensText) {
                const bool isLong = startsWith(i, c);
                state = c == '"' ? (isLong ? State::LongBasic : State::Basic)
                                 : (isLong ? State::LongLiteral : State::Literal);
                if (isLong) {
                    longOpened = {line, columnAt(i), {}};
                    i += 2;
                }
            }
            break;
        case State::Comment:
            break;
        case State::Basic:
            if (c == '\\') {
                if (isNotAscii(at(i + 1))) return strayBackslash(i);
                ++i;
            } else if (c == '"') {
                state = State::Plain;
                lastMark = c;
                afterText = true;
            }
            break;
        case State::Literal:
            if (c == '\'') {
                state = State::Plain;
                lastMark = c;
                afterText = true;
            }
            break;
        case State::LongBasic:
            if (c == '\\') {
                qsizetype next = i + 1;
                while (at(next) == ' ' || at(next) == '\t' || at(next) == '\r')
                    ++next;
                if (isNotAscii(at(next))) return strayBackslash(i);
                if (at(next) != '\n') {
                    ++i; // an escape: the next character is its own
                    break;
                }
                while (at(next) == ' ' || at(next) == '\t' || at(next) == '\r' || at(next) == '\n')
                    ++next;
                if (isNotAscii(at(next)))
                    return Problem{{line, columnAt(i), {}},
                                   QStringLiteral("Обратната наклонена черта в края на реда "
                                                  "слива реда със следващия текст, който "
                                                  "започва с буква извън латиницата."),
                                   QStringLiteral("Махнете обратната наклонена черта или я "
                                                  "заменете с интервал.")};
            } else if (startsWith(i, '"')) {
                closeLong(i, '"');
            }
            break;
        case State::LongLiteral:
            if (startsWith(i, '\'')) closeLong(i, '\'');
            break;
        }
    }
    // The parser would say only that the file ended.
    if (state == State::LongBasic || state == State::LongLiteral) {
        const QString quotes =
            state == State::LongBasic ? QStringLiteral("\"\"\"") : QStringLiteral("'''");
        return Problem{longOpened,
                       QStringLiteral("Текстът, отворен тук с %1, не е затворен до края на "
                                      "файла.")
                           .arg(quotes),
                       QStringLiteral("Затворете го с %1 след последния му ред.").arg(quotes)};
    }
    return std::nullopt;
}
