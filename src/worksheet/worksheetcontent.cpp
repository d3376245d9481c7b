/*
 * Turns a TestFile into the Worksheet that gets printed, before any page layout. makeWorksheet
 * gathers the left and right texts (paired ones first, then unpaired), refuses a test with too
 * many phrases, and sorts both lists as the window does. It can shuffle the right list by variant,
 * then letters the right list and numbers the left. It builds the key by looking letters up by
 * right text, so a right text printed twice gives its entry both letters. markSteps derives the
 * mark table from the test's MarkRule by trying each right count in turn.
 */
#include "worksheet/worksheetcontent.h"

#include "core/itemlist.h"
#include "worksheet/lettering.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The positions of `texts` in the order the window's sorted lists show
// them. Equal texts keep their order, as the window's stable merge keeps it.
std::vector<int> windowOrder(const QStringList& texts) {
    // Sorts positions rather than texts, so each place still maps back to its source. For three
    // texts where the third sorts first and the first two are equal, the result is {2, 0, 1}.
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&texts](int a, int b) { return ItemList::lessThan(texts[a], texts[b]); });
    return order;
}

// For each whole mark from 6 down to 3, finds the smallest right count from 0 to combinations
// whose mark is at least that whole, and records it with the rule's lowest percent. A mark that no
// count reaches adds no step, so the list can hold fewer than four.
QList<MarkStep> markSteps(const MarkRule& rule, int combinations) {
    QList<MarkStep> steps;
    for (int whole = 6; whole >= 3; --whole) {
        for (int right = 0; right <= combinations; ++right) {
            const std::optional<Mark> mark = rule.markFor(right, combinations);
            if (mark && mark->whole >= whole) {
                steps.append(MarkStep{whole, rule.lowestPercentFor(whole), right});
                break;
            }
        }
    }
    return steps;
}

} // namespace

QString boxInstruction() {
    return QStringLiteral("В квадратчето до всяка номерирана фраза запишете буквата на фразата, "
                          "която ѝ принадлежи.");
}

MadeWorksheet makeWorksheet(const TestFile& test, const QList<QImage>& pictures,
                            const QString& fallbackTitle, const WorksheetOptions& options) {
    // Left positions below pairs are paired phrases. Later ones index unpairedLeft at position −
    // pairs, which the key loop below relies on.
    const qsizetype pairs = test.pairs.size();
    QStringList left;
    QStringList right;
    for (const TestPair& pair : test.pairs) {
        left.append(pair.left.text);
        right.append(pair.right.text);
    }
    for (const UnpairedLeftPhrase& phrase : test.unpairedLeft)
        left.append(phrase.text);
    for (const Phrase& phrase : test.unpairedRight)
        right.append(phrase.text);

    // Counted after the unpaired phrases are appended, so the limit covers every phrase that would
    // be printed.
    const qsizetype phrases = left.size() + right.size();
    if (phrases > maxWorksheetPhrases)
        return Problem{{},
                       QStringLiteral("Тестът има %1 фрази (%2 вляво и %3 вдясно), а листът за "
                                      "печат побира най-много %4.")
                           .arg(phrases)
                           .arg(left.size())
                           .arg(right.size())
                           .arg(maxWorksheetPhrases),
                       QStringLiteral("Разделете теста на няколко по-малки (например по 50 "
                                      "двойки) и отпечатайте всеки поотделно.")};

    Worksheet sheet;
    sheet.title = test.title.isEmpty() ? fallbackTitle : test.title;
    // Trimmed first, so instructions of only whitespace count as none and get the default line.
    sheet.instructions =
        test.instructions.trimmed().isEmpty()
            ? QStringLiteral("Свържете всяка фраза от левия списък с фразата от десния списък, "
                             "която ѝ принадлежи.")
            : test.instructions.trimmed();
    sheet.variant = options.variant;
    // The score is out of the shorter list: 10 left and 12 right phrases give 10 combinations.
    sheet.combinations = static_cast<int>(std::min(left.size(), right.size()));
    sheet.markRule = test.markRule.description();
    sheet.marks = markSteps(test.markRule, sheet.combinations);

    // Numbers follow the window's left list; letters its right list, or
    // the variant's order of it.
    const std::vector<int> leftOrder = windowOrder(left);
    std::vector<int> rightOrder = windowOrder(right);
    // shuffledOrder yields places in the sorted list. Each one is mapped back through rightOrder
    // to a source index, so letter k goes to the k-th shuffled phrase.
    if (options.variant) {
        const std::vector<int> shuffled =
            shuffledOrder(static_cast<int>(rightOrder.size()), *options.variant);
        std::vector<int> reordered;
        reordered.reserve(rightOrder.size());
        for (const int k : shuffled)
            reordered.push_back(rightOrder[static_cast<std::size_t>(k)]);
        rightOrder = std::move(reordered);
    }

    // Gathers every letter that a right text received, so duplicate right texts give one key entry
    // several letters.
    QHash<QString, QStringList> lettersOfText;
    sheet.right.reserve(right.size());
    for (std::size_t k = 0; k < rightOrder.size(); ++k) {
        const QString letter = answerLetter(static_cast<int>(k));
        const QString& text = right[rightOrder[k]];
        sheet.right.append(LetteredPhrase{letter, text});
        lettersOfText[text].append(letter);
    }

    sheet.left.reserve(left.size());
    sheet.key.reserve(left.size());
    QSet<QString> answeringTexts;
    for (std::size_t k = 0; k < leftOrder.size(); ++k) {
        const int position = leftOrder[k];
        const int number = static_cast<int>(k) + 1;
        NumberedPhrase phrase{number, left[position], {}};
        KeyEntry entry{number, {}, {}};
        // Pictures follow pair order, and QList::value returns a default, null image past the end,
        // so an empty picture list works.
        if (position < pairs) {
            const TestPair& pair = test.pairs[position];
            phrase.picture = pictures.value(position);
            // The window takes any right phrase of the same text as right.
            entry.letters = lettersOfText.value(pair.right.text);
            // Explanation lines are joined with spaces and their whitespace collapsed, so the key
            // shows one line.
            entry.explanation = pair.explanation.join(u' ').simplified();
            // Only texts that answer some pair are recorded; the loop below uses them to find
            // spare letters.
            answeringTexts.insert(pair.right.text);
        } else {
            entry.explanation =
                test.unpairedLeft[position - pairs].explanation.join(u' ').simplified();
        }
        sheet.left.append(std::move(phrase));
        sheet.key.append(std::move(entry));
    }
    // A right phrase is spare only when its text answers no pair. A copy of an answering text is
    // never spare, since its letter is in the key.
    for (const LetteredPhrase& phrase : std::as_const(sheet.right)) {
        if (!answeringTexts.contains(phrase.text)) sheet.spareLetters.append(phrase.letter);
    }
    return sheet;
}
