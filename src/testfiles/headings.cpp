/*
 * Decides whether a cell's text is a column heading. The text is reduced to a bare lower-case word
 * and looked up in a fixed set of languages and column words. If the whole text does not match, it
 * is split at brackets, slashes or bars, and it counts when any piece matches. The word set is
 * built once, on first use, and every call shares it.
 */
#include "headings.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Every word in lower case; a language in the forms a heading takes.
const QSet<QString>& headingWords() {
    // The lambda runs once, on the first call; a function-local static is initialised only once,
    // even across threads. Entries listed twice, such as "latin", become one entry in the set.
    // Every entry must be lower case, because bareWord lower-cases the text before the lookup.
    static const QSet<QString> words = [] {
        const char* const list[] = {
            // Languages in Bulgarian.
            "латински", "латинска", "български", "българска", "английски", "английска", "немски",
            "немска", "френски", "френска", "руски", "руска", "испански", "испанска", "италиански",
            "италианска", "гръцки", "гръцка", "старогръцки", "турски", "португалски", "китайски",
            "японски", "арабски", "полски", "чешки", "сръбски", "румънски", "украински",
            "македонски",
            // In English.
            "latin", "bulgarian", "english", "german", "french", "russian", "spanish", "italian",
            "greek", "ancient greek", "turkish", "portuguese", "chinese", "japanese", "arabic",
            "polish", "czech", "serbian", "romanian", "ukrainian",
            // In French and in German, and each in its own name.
            "latin", "bulgare", "anglais", "allemand", "français", "francais", "russe", "espagnol",
            "italien", "grec", "latein", "bulgarisch", "englisch", "deutsch", "französisch",
            "franzosisch", "russisch", "spanisch", "italienisch", "griechisch", "latina",
            "lingua latina", "русский", "español", "espanol", "italiano", "ελληνικά", "ελληνικα",
            "türkçe", "português", "polski", "čeština", "српски",
            // Column words.
            "дума", "думи", "превод", "преводи", "синоним", "синоними", "значение", "значения",
            "обяснение", "обяснения", "определение", "определения", "термин", "термини", "понятие",
            "понятия", "въпрос", "въпроси", "отговор", "отговори", "ляво", "лява", "дясно", "дясна",
            "фраза", "фрази", "израз", "изрази", "пример", "примери", "смисъл", "антоним",
            "антоними", "лява фраза", "дясна фраза", "лява колона", "дясна колона", "term", "terms",
            "translation", "translations", "word", "words", "meaning", "meanings", "definition",
            "definitions", "explanation", "explanations", "question", "questions", "answer",
            "answers", "left", "right", "synonym", "synonyms", "antonym", "phrase", "phrases",
            "example", "examples", "left phrase", "right phrase", "vocabulary", "mot", "mots",
            "sens", "traduction", "définition", "signification", "réponse", "wort", "wörter",
            "bedeutung", "übersetzung", "begriff", "frage", "antwort", "erklärung", "слово",
            "слова", "перевод", "значение", "ответ", "вопрос", "palabra", "traducción",
            "significado", "parola", "traduzione", "significato"};
        QSet<QString> set;
        // The literals are UTF-8, so the Cyrillic, Greek and accented entries must be converted
        // with fromUtf8 to compare equal to QString text.
        for (const char* word : list)
            set.insert(QString::fromUtf8(word));
        return set;
    }();
    return words;
}

// The word a heading cell comes to: lower case, without the marks and the
// number a teacher may add.
QString bareWord(QString text) {
    // Strips any trailing run of white space, colons, periods, hyphens, en dashes and digits. For
    // example, "Дума 1:" loses " 1:" and "sens2" loses "2".
    static const QRegularExpression tail(QStringLiteral("[\\s:.\\-–0-9]+$"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Lower-cases the text, turns each run of white space into one space, then trims it. For
    // example, "Lingua   Latina" becomes "lingua latina", which matches a two-word entry.
    text = text.toLower().replace(spaces, QStringLiteral(" ")).trimmed();
    text.remove(tail);
    // " език" is five characters including its space, and " language" at the next line is nine.
    // For example, "Латински език:" becomes "латински език" after the tail is stripped, then
    // "латински".
    if (text.endsWith(QStringLiteral(" език"))) text.chop(5);
    if (text.endsWith(QStringLiteral(" language"))) text.chop(9);
    return text.trimmed();
}

} // namespace

bool namesAColumn(const QString& text) {
    // Text longer than 60 characters is rejected before any lookup, so a sentence that happens to
    // contain a column word never counts as a heading.
    if (text.size() > 60) return false;
    if (headingWords().contains(bareWord(text))) return true;
    static const QRegularExpression between(QStringLiteral("[()/|]"));
    // For example, "Дума (Term)" splits into "Дума " and "Term", and bareWord trims each piece.
    // SkipEmptyParts drops the empty piece after a closing ')'.
    const QStringList parts = text.split(between, Qt::SkipEmptyParts);
    // A single piece means no separator divided the text. That piece is the same text that already
    // failed the whole-text lookup.
    if (parts.size() < 2) return false;
    for (const QString& part : parts) {
        if (headingWords().contains(bareWord(part))) return true;
    }
    return false;
}
