/*
 * Turns a toml++ parse error into a Problem in the teacher's words. tomlProblem splits the
 * parser's message into the scope it was reading and the reason it stopped, loads the erring line
 * into a Line indexed by letter columns, and then tests the message against a fixed series of
 * patterns, the first match winning. End-of-file errors go to endOfFile before anything else, and
 * a message that matches nothing keeps the parser's full description. The order of the tests
 * matters, because several patterns share their opening words.
 */
#include "tomlproblems.h"

#include <QList>
#include <QString>

#include <optional>

namespace {

// The two halves of a parser message as split makes them; an empty scope means the message had no
// recognised prefix.
struct ParseError {
    QString scope;  // what the parser was reading: "string", "array", "table header", …
    QString reason; // why it stopped
};

// Example: "Error while parsing array: expected comma or closing ']', saw '\"'" gives scope
// "array" and reason "expected comma or closing ']', saw '\"'". Without the prefix or without ":
// ", scope stays empty and reason is the whole text, so every scope test below fails and only the
// reason tests can match.
ParseError split(const QString& text) {
    const QLatin1String prefix("Error while parsing ");
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    if (!text.startsWith(prefix) || colon < 0) return {{}, text};
    return {text.mid(prefix.size(), colon - prefix.size()), text.mid(colon + 2)};
}

// Only ASCII letters, digits and _ - . + count, so wordAt stops at any other letter, Cyrillic
// included.
bool isNameLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '+';
}

// The line as letters, so that a column (counted in letters) indexes it.
class Line {
public:
    // Converting to UCS-4 gives one element per letter, so a letter beyond U+FFFF still takes one
    // column. Trailing CR and LF are dropped, so at() yields 0 right after the last visible letter
    // even on CRLF lines.
    explicit Line(QStringView text) : letters_(text.toUcs4()) {
        while (!letters_.isEmpty() && (letters_.back() == '\r' || letters_.back() == '\n'))
            letters_.removeLast();
    }

    // The letter at `column` (from 1); 0 past the end of the line.
    char32_t at(int column) const {
        // Any column outside 1..size gives 0, which the callers read as the end of the line;
        // shown() prints it as such.
        return column >= 1 && column <= letters_.size() ? letters_[column - 1] : 0;
    }
    bool startsWith(const char* mark) const {
        // Leading blanks are trimmed first, so an indented "[[pair]" still counts as starting with
        // "[[".
        return text(0, letters_.size()).trimmed().startsWith(QLatin1String(mark));
    }
    // Where the word of name letters around `column` starts.
    int wordStart(int column) const {
        // Walks left while the letter before is a name letter; at(0) is 0, so the walk stops at
        // column 1.
        int start = column;
        while (isNameLetter(at(start - 1)))
            --start;
        return start;
    }
    // The word of name letters around `column`.
    QString wordAt(int column) const {
        const int start = wordStart(column);
        int end = column;
        while (isNameLetter(at(end)))
            ++end;
        // Example: "title = hello" at column 11 gives start 9 and end 14, so the text from index 8
        // of length 5, "hello". When the letter at `column` is no name letter but the one before
        // it is, the word ending there is still returned; the result is empty only when neither
        // side has one.
        return end > start ? text(start - 1, end - start) : QString();
    }
    // Whether only spaces stand before `column`.
    bool blankBefore(int column) const {
        for (int c = 1; c < column; ++c) {
            // Column 1 or less has nothing before it and counts as blank.
            if (at(c) != ' ' && at(c) != '\t') return false;
        }
        return true;
    }
    // The key the line sets: what stands before its first '='.
    QString key() const {
        const QString whole = text(0, letters_.size());
        const qsizetype equals = whole.indexOf(u'=');
        // The part before the first '=' is returned trimmed; a line without '=' gives an empty
        // key.
        return equals < 0 ? QString() : whole.left(equals).trimmed();
    }

private:
    // `from` counts from 0 and `count` is in letters; letters_ holds uint, which is read as
    // char32_t of the same size.
    QString text(qsizetype from, qsizetype count) const {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(letters_.constData()) + from,
                                 count);
    }

    // One element per letter of the line, the line ending removed.
    QList<uint> letters_;
};

// The name a parser message quotes between apostrophes: 'left'.
QString quotedName(const QString& reason) {
    // Takes the text between the first two apostrophes; with fewer than two, the result is empty
    // and the message then shows an empty name.
    const qsizetype open = reason.indexOf(u'\'');
    const qsizetype close = reason.indexOf(u'\'', open + 1);
    return open >= 0 && close > open ? reason.mid(open + 1, close - open - 1) : QString();
}

QString shown(char32_t c) {
    // 0 comes from Line::at past the end, so it is named as the end of the line instead of being
    // printed as a letter.
    if (c == 0) return QStringLiteral("краят на реда");
    return QStringLiteral("„%1“").arg(QString::fromUcs4(&c, 1));
}

// Shared by several problems whose value could be of any of the three kinds.
const QString textHint =
    QStringLiteral("Текстът се пише в кавички (\"…\"), цялото число без тях, списъкът в [ ].");

// Answers only messages that start with "encountered end-of-file". Any scope that contains
// "string" (basic, literal or multi-line) names the open quote; "array" and "inline table" must
// match exactly; anything else gets the general unfinished-entry problem.
std::optional<Problem> endOfFile(const ParseError& error, const SourcePlace& place) {
    if (!error.reason.startsWith(QLatin1String("encountered end-of-file"))) return std::nullopt;
    if (error.scope.contains(QLatin1String("string"))) {
        return Problem{place,
                       QStringLiteral("Текст, отворен с кавички, не е затворен до края на "
                                      "файла."),
                       QStringLiteral("Затворете го със същите кавички, с които е отворен: "
                                      "\"…\", '…' или \"\"\"…\"\"\".")};
    }
    if (error.scope == QLatin1String("array")) {
        return Problem{place,
                       QStringLiteral("Списък, отворен с „[“, не е затворен до края на "
                                      "файла."),
                       QStringLiteral("Сложете „]“ след последния му елемент.")};
    }
    if (error.scope == QLatin1String("inline table")) {
        return Problem{place, QStringLiteral("„{“ не е затворена до края на файла."),
                       QStringLiteral("Сложете „}“ след последната стойност.")};
    }
    return Problem{place, QStringLiteral("Файлът свършва по средата на запис."),
                   QStringLiteral("Допишете последния ред докрай: ключ = стойност.")};
}

} // namespace

Problem tomlProblem(const QString& description, const SourcePlace& place, QStringView text) {
    const ParseError error = split(description);
    const QString& reason = error.reason;
    const QString& scope = error.scope;
    const Line line(text);
    // The letter where the parser stopped, or 0 when it stopped at or past the end of the line.
    const char32_t here = line.at(place.column);
    // Most cases report at the parser's own place; only the bare-word case below builds a place of
    // its own.
    const auto problem = [&place](const QString& what, const QString& fix) {
        return Problem{place, what, fix};
    };
    // The `problem` declared in the condition hides the lambda only inside this if.
    if (auto problem = endOfFile(error, place)) return *problem;

    if (reason.contains(QLatin1String("control character"))) {
        // A control character met at the end of the line inside a string means the string ran into
        // the line break, so the missing closing mark is reported. A literal string closes with an
        // apostrophe, any other string with a double quote.
        if (here == 0 && scope.contains(QLatin1String("string"))) {
            const bool literal = scope.contains(QLatin1String("literal"));
            return problem(QStringLiteral("Текстът на този ред няма %1.")
                               .arg(literal ? QStringLiteral("затварящ апостроф „'“")
                                            : QStringLiteral("затваряща кавичка „\"“")),
                           QStringLiteral("Сложете %1 в края на текста. Текст на няколко реда "
                                          "се пише между \"\"\" и \"\"\".")
                               .arg(literal ? QStringLiteral("„'“") : QStringLiteral("„\"“")));
        }
        // Otherwise a real invisible control character stands inside the line.
        return problem(QStringLiteral("Тук има невидим управляващ знак."),
                       QStringLiteral("Изтрийте го; табулация в текст се пише \\t, нов ред \\n."));
    }
    if (reason.startsWith(QLatin1String("unknown escape sequence"))) {
        // quotedName yields the escape as the parser quotes it.
        return problem(QStringLiteral("„%1“ не е познато означение в текст в кавички.")
                           .arg(quotedName(reason)),
                       QStringLiteral("За самата обратна наклонена черта пишете „\\\\“, или "
                                      "сложете текста в апострофи ('…'). Познатите означения са "
                                      "\\\", \\\\, \\n и \\t."));
    }
    if (scope.contains(QLatin1String("unicode")) || reason.contains(QLatin1String("surrogate")) ||
        reason.contains(QLatin1String("U+10FFFF"))) {
        return problem(
            QStringLiteral("Означението \\u (или \\U) тук не дава знак."),
            QStringLiteral(
                "След \\u стоят четири шестнайсетични цифри, след \\U "
                "осем, например \\u00E9; или напишете самия знак. Път с обратни наклонени "
                "черти пишете с „\\\\“ или в апострофи ('…')."));
    }
    const QString word = line.wordAt(place.column);
    // Example: "title = hello" stops the parser in a value scope on a word that starts with a
    // letter, so it is taken as text without quotes. Digits, '_', '-', '.' and '+' as the first
    // letter don't count, and those cases fall through to the number checks below.
    const bool bareWord = !word.isEmpty() && QChar::isLetter(word.front().unicode()) &&
                          (scope == QLatin1String("value") || scope == QLatin1String("boolean") ||
                           scope.contains(QLatin1String("floating-point")));
    if (bareWord) {
        // A line without '=' gets "title" as the key in the suggested fix.
        const QString key = line.key().isEmpty() ? QStringLiteral("title") : line.key();
        // The place moves to the word's first letter, as the parser may stop partway through it.
        return Problem{{place.line, line.wordStart(place.column), {}},
                       QStringLiteral("Текстът „%1“ не е в кавички.").arg(word),
                       QStringLiteral("Сложете го в кавички: %1 = \"%2\".").arg(key, word)};
    }
    if (reason == QLatin1String("could not determine value type")) {
        return problem(QStringLiteral("Стойността тук не е текст, число или списък."), textHint);
    }
    // Must be tested before the next case, as both messages start with "cannot redefine existing
    // table".
    if (reason.startsWith(QLatin1String("cannot redefine existing table")) &&
        reason.endsWith(QLatin1String("array-of-tables"))) {
        return problem(
            QStringLiteral("[[%1]] следва раздел [%1] с единични скоби.").arg(quotedName(reason)),
            QStringLiteral("Пишете всяка двойка с двойни скоби: [[pair]]."));
    }
    if (reason.startsWith(QLatin1String("cannot redefine existing table"))) {
        return problem(
            QStringLiteral("Разделът [%1] е даден втори път.").arg(quotedName(reason)),
            QStringLiteral("Съберете ключовете му в един раздел; само двойките се повтарят, "
                           "всяка с ред [[pair]]."));
    }
    // Comes after both table cases, whose messages also start with "cannot redefine existing".
    if (reason.startsWith(QLatin1String("cannot redefine existing")) ||
        reason.startsWith(QLatin1String("cannot insert"))) {
        return problem(QStringLiteral("Ключът „%1“ вече е даден по-горе в същия раздел.")
                           .arg(quotedName(reason)),
                       QStringLiteral("Махнете единия от двата реда. Ако това е следващата двойка, "
                                      "започнете я с ред [[pair]]."));
    }
    // The closing mark shown matches the opening: "]]" when the line starts with "[[", otherwise
    // "]".
    if (scope == QLatin1String("table header")) {
        if (reason.startsWith(QLatin1String("tables with blank bare keys"))) {
            return problem(QStringLiteral("Заглавието на раздела е празно."),
                           QStringLiteral("Напишете името му: [layout], [[pair]] или "
                                          "[unpaired]."));
        }
        const QString close = line.startsWith("[[") ? QStringLiteral("]]") : QStringLiteral("]");
        const QString what =
            here == 0 ? QStringLiteral("Заглавието на раздела свършва без „%1“.").arg(close)
                      : QStringLiteral("Заглавието на раздела не е затворено с „%1“: на мястото "
                                       "стои %2.")
                            .arg(close, shown(here));
        return problem(what, QStringLiteral("Напишете го на един ред, като [layout] или "
                                            "[[pair]]; след него може да стои само бележка след "
                                            "#."));
    }
    if (reason.startsWith(QLatin1String("expected comma or closing ']'"))) {
        // A quote where a comma was expected means a second string follows the first with no comma
        // between them.
        if (here == u'"' || here == u'\'') {
            return problem(QStringLiteral("Между текстовете в списъка липсва запетая."),
                           QStringLiteral("Разделете ги със запетая: [\"а\", \"б\"]."));
        }
        // With only blanks before the column, the parser has reached the start of a later line, so
        // the array opened above was never closed.
        if (line.blankBefore(place.column)) {
            return problem(QStringLiteral("Списъкът, отворен с „[“ по-горе, не е затворен."),
                           QStringLiteral("Сложете „]“ след последния му елемент."));
        }
        return problem(QStringLiteral("В списъка след елемент стои %1, а не запетая или „]“.")
                           .arg(shown(here)),
                       QStringLiteral("Разделяйте елементите със запетаи и затворете списъка с "
                                      "„]“. ") +
                           textHint);
    }
    if (reason.startsWith(QLatin1String("expected value or closing ']', saw comma"))) {
        return problem(QStringLiteral("В списъка има излишна запетая."),
                       QStringLiteral("Махнете я: между два елемента стои една запетая."));
    }
    // Reached only after the array and end-of-file cases, so any other inline-table error gets
    // this one general problem.
    if (scope == QLatin1String("inline table")) {
        return problem(QStringLiteral("Таблицата във „{ }“ не е написана правилно."),
                       QStringLiteral("Пишете { ключ = стойност, ключ = стойност } на един ред, "
                                      "без запетая след последната стойност."));
    }
    if (reason.startsWith(QLatin1String("expected '='"))) {
        return problem(QStringLiteral("След името на ключа липсва знакът „=“."),
                       QStringLiteral("Пишете ключ = стойност, например title = \"…\"."));
    }
    // The comma in the pattern keeps this apart from "expected value or closing ']', saw comma",
    // which is tested above.
    if (reason.startsWith(QLatin1String("expected value,"))) {
        return problem(QStringLiteral("След „=“ липсва стойност."),
                       QStringLiteral("Напишете стойността или махнете реда. ") + textHint);
    }
    if (reason.startsWith(QLatin1String("expected a comment or whitespace"))) {
        return problem(
            QStringLiteral("След стойността на този ред стои още нещо (%1).").arg(shown(here)),
            QStringLiteral("На един ред стои една стойност: текст с интервали се пише "
                           "целият в кавички, числото без интервали, а бележка "
                           "започва с #."));
    }
    if (reason.startsWith(QLatin1String("expected keys, tables"))) {
        return problem(
            QStringLiteral("Редът не започва с ключ или раздел, а с %1.").arg(shown(here)),
            QStringLiteral("Всеки ред е ключ = стойност, заглавие на раздел (като "
                           "[[pair]]) или бележка след #."));
    }
    if (reason.startsWith(QLatin1String("expected bare key"))) {
        return problem(
            QStringLiteral("Тук трябва да стои името на ключ, а стои %1.").arg(shown(here)),
            QStringLiteral("Имената на ключовете са с латински букви, цифри, _ и -, "
                           "например left."));
    }
    if (reason.startsWith(QLatin1String("multi-line strings are prohibited in keys"))) {
        return problem(QStringLiteral("Името на ключ не може да е текст в три кавички."),
                       QStringLiteral("Пишете името без кавички, например title."));
    }
    // Any scope naming a date or a time lands here; a scope with both "date" and "integer" is
    // reported as a date.
    if (scope.contains(QLatin1String("date")) || scope.contains(QLatin1String("time"))) {
        return problem(QStringLiteral("Стойността прилича на дата или час, но не е правилна."),
                       QStringLiteral("Ако е текст, сложете я в кавички."));
    }
    // The digit test in the reason catches number errors whose scope is neither integer nor
    // floating point.
    if (scope.contains(QLatin1String("integer")) || scope.contains(QLatin1String("floating")) ||
        reason.contains(QLatin1String("digit"))) {
        return problem(QStringLiteral("Числото тук не е написано правилно."),
                       QStringLiteral("Пишете цяло число само с цифри, без интервали и водещи "
                                      "нули, например 11250; текст се пише в кавички."));
    }
    // The parser's full description is kept, prefix included, because no pattern above matched.
    return problem(QStringLiteral("Грешка в записа: %1.").arg(description),
                   QStringLiteral("Проверете кавичките, скобите и знака „=“ на това място."));
}
