/*
 * Checks a test that has been read against the rules every format shares, and gathers each problem
 * found as Bulgarian words with a place and a fix. checkTest builds a Checker for one run. It
 * checks first the count of each side and unpaired phrases on both sides, then each phrase for
 * being blank or too long, and last the repeats. Left repeats are found in one table over paired
 * and unpaired phrases together. Paired right texts may repeat, but an unpaired right text may
 * match neither a paired one nor another unpaired one.
 */
#include "checks.h"

#include "problems.h"

#include <QHash>

namespace {

enum class Side { Left, Right };

using PlacesByText = QHash<QStringView, const SourcePlace*>;

QString listName(Side side) {
    return side == Side::Left ? QStringLiteral("левия списък") : QStringLiteral("десния списък");
}

// Counts code points, not UTF-16 units: a surrogate pair counts once because its low half is
// skipped, so an emoji of two QChars adds 1.
qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate()) ++count;
    }
    return count;
}

// Nothing the pupil could see: spaces, and control and format characters
// such as a stray U+FEFF or a zero-width space.
bool isBlank(const QString& text) {
    // An empty text never enters the loop and counts as blank.
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (!c.isSpace() && category != QChar::Other_Control && category != QChar::Other_Format) {
            return false;
        }
    }
    return true;
}

class Checker {
public:
    Checker(const TestFile& test, Completeness completeness)
        : test_(test), completeness_(completeness) {}

    QList<Problem> run() {
        // Each pair puts one phrase on each side, so a side holds the pairs plus its own unpaired
        // phrases.
        const qsizetype leftCount = test_.pairs.size() + test_.unpairedLeft.size();
        const qsizetype rightCount = test_.pairs.size() + test_.unpairedRight.size();
        checkCount(Side::Left, leftCount);
        checkCount(Side::Right, rightCount);
        checkUnpairedOnBothSides();

        // Views into the test's own texts keep the tables small and the
        // inserts free of copies; the test outlives them.
        PlacesByText left;
        PlacesByText pairedRight;
        PlacesByText unpairedRight;
        left.reserve(leftCount);
        pairedRight.reserve(test_.pairs.size());
        // Paired right texts are only recorded, not checked for repeats, since several pairs may
        // share one. A repeated text keeps the later pair's place, because insert replaces the
        // value.
        for (const TestPair& pair : test_.pairs) {
            checkPhrase(Side::Left, pair.left);
            checkPhrase(Side::Right, pair.right);
            checkUnique(Side::Left, pair.left, left, sameTwice());
            pairedRight.insert(pair.right.text, &pair.right.place);
        }
        for (const Phrase& phrase : test_.unpairedLeft) {
            checkPhrase(Side::Left, phrase);
            checkUnique(Side::Left, phrase, left, sameTwice());
        }
        // Runs after all pairs, so every paired right text is in the table before any unpaired one
        // is compared.
        for (const Phrase& phrase : test_.unpairedRight) {
            checkPhrase(Side::Right, phrase);
            const auto paired = pairedRight.constFind(phrase.text);
            if (paired != pairedRight.constEnd()) {
                problems_ += duplicate(Side::Right, phrase, **paired,
                                       QStringLiteral("Фраза, която е отговор в двойка, не може да "
                                                      "стои и без двойка: махнете я от фразите "
                                                      "без двойка."));
            } else {
                // Only unpaired texts that match no pair reach this table, so each is reported
                // once: either as a pair's answer or as a repeat.
                checkUnique(Side::Right, phrase, unpairedRight, sameTwice());
            }
        }
        return problems_;
    }

private:
    static QString sameTwice() { return QStringLiteral("Оставете я само на едно място."); }

    void checkCount(Side side, qsizetype count) {
        const QString sideName =
            side == Side::Left ? QStringLiteral("Левият") : QStringLiteral("Десният");
        // An empty side is let pass only when the file was read in part.
        if (count == 0) {
            if (completeness_ == Completeness::Partial) return;
            problems_ += {{},
                          QStringLiteral("%1 списък няма нито една фраза.").arg(sideName),
                          QStringLiteral("Добавете поне една двойка фрази.")};
        } else if (count > maxPhrasesPerSide) {
            problems_ += {{},
                          QStringLiteral("%1 списък има %2 фрази, а най-много могат да са %3.")
                              .arg(sideName)
                              .arg(count)
                              .arg(maxPhrasesPerSide),
                          QStringLiteral("Разделете теста на няколко по-малки.")};
        }
    }

    void checkUnpairedOnBothSides() {
        if (test_.unpairedLeft.isEmpty() || test_.unpairedRight.isEmpty()) return;
        // The problem points at the first unpaired right phrase.
        problems_ += {test_.unpairedRight.first().place,
                      QStringLiteral("Има фрази без двойка и вляво (%1), и вдясно (%2). Програмата "
                                     "свързва лява и дясна фраза по реда на двойките, затова фрази "
                                     "без двойка може да има само от едната страна.")
                          .arg(test_.unpairedLeft.size())
                          .arg(test_.unpairedRight.size()),
                      QStringLiteral("Съберете ги в двойки или махнете излишните от едната "
                                     "страна.")};
    }

    void checkPhrase(Side side, const Phrase& phrase) {
        if (isBlank(phrase.text)) {
            problems_ += {phrase.place, QStringLiteral("Празна фраза в %1.").arg(listName(side)),
                          QStringLiteral("Напишете текста ѝ или я махнете.")};
            return;
        }
        // UTF-16 units are never fewer than code points, so a text of at most 1000 units needs no
        // count. A text of 1001 units that holds one surrogate pair has 1000 code points and
        // passes.
        if (phrase.text.size() <= maxPhraseLength) return;
        const qsizetype length = characterCount(phrase.text);
        if (length <= maxPhraseLength) return;
        problems_ += {phrase.place,
                      QStringLiteral("Фразата %1 е дълга %2 знака, а най-много могат да са %3.")
                          .arg(quotedPhrase(phrase.text))
                          .arg(length)
                          .arg(maxPhraseLength),
                      QStringLiteral("Съкратете я; подробностите могат да отидат в обяснението.")};
    }

    // Blank phrases are reported once, as empty, not again as repeated.
    void checkUnique(Side side, const Phrase& phrase, PlacesByText& seen, const QString& fix) {
        // Blank texts stay out of the table, so several blank phrases give only their blank
        // problems.
        if (isBlank(phrase.text)) return;
        // One lookup: the slot is new exactly when the table grew.
        const qsizetype before = seen.size();
        // operator[] adds a null entry when the text is new, and the reference then takes this
        // phrase's place. When the text was already there, the reference holds the first place
        // seen.
        const SourcePlace*& first = seen[phrase.text];
        if (seen.size() == before) {
            problems_ += duplicate(side, phrase, *first, fix);
        } else {
            first = &phrase.place;
        }
    }

    static Problem duplicate(Side side, const Phrase& phrase, const SourcePlace& first,
                             const QString& fix) {
        QStringList places;
        // Places with no words are left out; when both are empty, the message ends after the
        // list's name.
        for (const SourcePlace& place : {first, phrase.place}) {
            const QString words = placeInWords(place);
            if (!words.isEmpty()) places += words;
        }
        QString what = QStringLiteral("Фразата %1 е записана два пъти в %2")
                           .arg(quotedPhrase(phrase.text), listName(side));
        if (!places.isEmpty()) what += QStringLiteral(": ") + places.join(QStringLiteral(" и "));
        // The problem stands at the later phrase; the first is only named in the message.
        return {phrase.place, what + QLatin1Char('.'), fix};
    }

    const TestFile& test_;
    const Completeness completeness_;
    QList<Problem> problems_;
};

} // namespace

// A fresh Checker for each call, so no problems carry over from one test to the next.
QList<Problem> checkTest(const TestFile& test, Completeness completeness) {
    return Checker(test, completeness).run();
}
