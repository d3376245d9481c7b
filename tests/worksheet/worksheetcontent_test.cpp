/*
 * Tests the step that turns a test file into a worksheet. makeWorksheet is given a TestFile,
 * optional pictures per pair, a fallback title and an optional shuffle variant, and its numbered
 * left phrases, lettered right phrases, answer key, spare letters and mark steps are checked. The
 * expected order comes from a TestWindow built on the same phrases, so the sheet must list them as
 * the window does. answerLetter and the seeded shuffle are also checked on their own, as the
 * labels and variants the sheet relies on.
 */
#include "fixtures/testcontents.h"
#include "worksheet/lettering.h"
#include "worksheet/worksheetcontent.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fixtures::makeContent;
using fixtures::TestWindow;

TestPair pair(const QString& left, const QString& right, const QStringList& explanation = {}) {
    return TestPair{{left, {}}, {right, {}}, explanation, {}};
}

// Mixed letter case, Cyrillic, a shared answer and a phrase of each side
// without a partner: everything that makes the window's order or the key
// less than obvious.
TestFile mixedTest() {
    TestFile test;
    test.title = QStringLiteral("Животни");
    test.pairs = {pair(QStringLiteral("жаба"), QStringLiteral("земноводно"),
                       {QStringLiteral("Живее"), QStringLiteral("и във вода.")}),
                  pair(QStringLiteral("Тритон"), QStringLiteral("земноводно")),
                  pair(QStringLiteral("акула"), QStringLiteral("риба")),
                  pair(QStringLiteral("Apple"), QStringLiteral("ябълка")),
                  pair(QStringLiteral("apple"), QStringLiteral("Ябълка")),
                  pair(QStringLiteral("орел"), QStringLiteral("птица"))};
    test.unpairedRight = {Phrase{QStringLiteral("бозайник"), {}}};
    return test;
}

// Builds window content that holds every left and right text: the paired ones first in pair order,
// then the unpaired ones; repeated right texts such as the two земноводно stay as two entries.
TestContentData contentOf(const TestFile& test) {
    TestContentData data = makeContent(0, 0);
    for (const TestPair& p : test.pairs) {
        data.left.append(p.left.text);
        data.right.append(p.right.text);
    }
    for (const UnpairedLeftPhrase& p : test.unpairedLeft)
        data.left.append(p.text);
    for (const Phrase& p : test.unpairedRight)
        data.right.append(p.text);
    return data;
}

// The texts a letter stands for, to judge the key by what it means.
QString textOfLetter(const Worksheet& sheet, const QString& letter) {
    // Returns an empty string for a letter that no right phrase has, which then fails the
    // comparison with the partner's text.
    for (const LetteredPhrase& phrase : sheet.right)
        if (phrase.letter == letter) return phrase.text;
    return {};
}

TEST(AnswerLetters, RunThroughTheAlphabetWithoutSoftOrShortLettersThenDouble) {
    // Letters run over the 27 capitals that remain once Й, Ъ and Ь are dropped, as a numbering
    // with no zero digit: indices 0–26 are single letters, 27 is АА, 53 is АЯ and 54 is БА. Since
    // 27 + 27·27 = 756, index 755 is ЯЯ and 756 is the first label with three letters.
    const struct {
        int index;
        const char16_t* letter;
    } cases[] = {{0, u"А"},   {8, u"И"},   {9, u"К"},   {24, u"Щ"},  {25, u"Ю"},   {26, u"Я"},
                 {27, u"АА"}, {28, u"АБ"}, {53, u"АЯ"}, {54, u"БА"}, {755, u"ЯЯ"}, {756, u"ААА"}};
    for (const auto& c : cases)
        EXPECT_EQ(answerLetter(c.index), QString::fromUtf16(c.letter)) << c.index;

    // Every index a sheet may need must get its own label, or two phrases would share one.
    QSet<QString> seen;
    for (int k = 0; k < maxWorksheetPhrases; ++k) {
        const QString letter = answerLetter(k);
        EXPECT_FALSE(letter.contains(u'Й') || letter.contains(u'Ъ') || letter.contains(u'Ь'));
        seen.insert(letter);
    }
    EXPECT_EQ(seen.size(), maxWorksheetPhrases);
}

TEST(Variants, AreTheSameEverywhereAndDifferBetweenDesks) {
    // SplitMix64's published first output for seed 0.
    EXPECT_EQ(SeededNumbers(0).next(), 0xE220A8397B1DCDAFULL);

    // The same count and seed must give the same order every time, so a desk's copy can be made
    // again; the order must also be a permutation of 0..24.
    const std::vector<int> first = shuffledOrder(25, 1);
    EXPECT_EQ(shuffledOrder(25, 1), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(sorted[static_cast<std::size_t>(k)], k);
    QSet<QList<int>> orders;
    // Thirty seeds giving thirty different orders shows that the seed really drives the shuffle.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const std::vector<int> order = shuffledOrder(25, seed);
        orders.insert(QList<int>(order.begin(), order.end()));
    }
    EXPECT_EQ(orders.size(), 30);
}

TEST(WorksheetContent, PrintsThePhrasesInTheWindowsOrder) {
    const TestFile test = mixedTest();
    // The window is built from the same texts, so its lists give the order the worksheet should
    // copy.
    const TestWindow window(contentOf(test));
    // Given no pictures, no fallback title and no variant, makeWorksheet produces the unshuffled
    // sheet.
    const MadeWorksheet sheet = makeWorksheet(test, {}, {});
    ASSERT_TRUE(sheet);

    QStringList left;
    for (const NumberedPhrase& phrase : sheet->left)
        left.append(phrase.text);
    QStringList right;
    for (const LetteredPhrase& phrase : sheet->right)
        right.append(phrase.text);
    EXPECT_EQ(left, window.window->leftList.list().toStringList());
    EXPECT_EQ(right, window.window->rightList.list().toStringList());
    EXPECT_EQ(sheet->left.first().number, 1);
    EXPECT_EQ(sheet->right.first().letter, QStringLiteral("А"));
}

TEST(WorksheetContent, KeyNamesEveryLetterThatIsRight) {
    TestFile test = mixedTest();
    test.unpairedRight.clear();
    // A phrase without a partner has no letter, but its own explanation
    // stands in the key as a pair's does.
    test.unpairedLeft = {
        {QStringLiteral("кит"), {}, {QStringLiteral("бозайник,"), QStringLiteral("  не риба")}},
        Phrase{QStringLiteral("Делфин"), {}}};
    // Each check runs once unshuffled and once for variant 5, because the key must follow the
    // letters wherever the shuffle puts them.
    for (const std::optional<std::uint64_t> variant :
         {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{5}}) {
        const MadeWorksheet sheet = makeWorksheet(test, {}, {}, {variant});
        ASSERT_TRUE(sheet);
        // There is one key entry per left phrase, including those without a partner; number counts
        // from 1, so entry.number - 1 indexes sheet->left.
        ASSERT_EQ(sheet->key.size(), sheet->left.size());
        for (const KeyEntry& entry : sheet->key) {
            const QString left = sheet->left[entry.number - 1].text;
            const auto partner =
                std::find_if(test.pairs.cbegin(), test.pairs.cend(),
                             [&](const TestPair& p) { return p.left.text == left; });
            if (partner == test.pairs.cend()) {
                EXPECT_TRUE(entry.letters.isEmpty()) << left.toStdString();
                // The explanation is joined and its whitespace collapsed: "бозайник," and "  не
                // риба" become "бозайник, не риба"; Делфин has none and gets an empty string.
                EXPECT_EQ(entry.explanation, left == QStringLiteral("кит")
                                                 ? QStringLiteral("бозайник, не риба")
                                                 : QString())
                    << left.toStdString();
                continue;
            }
            // Every copy of the partner's text, and nothing else.
            const qsizetype copies =
                std::count_if(test.pairs.cbegin(), test.pairs.cend(), [&](const TestPair& p) {
                    return p.right.text == partner->right.text;
                });
            // Shared answers give several letters: жаба's земноводно is also Тритон's, so it gets
            // two. ябълка and Ябълка differ in case and count apart, with one letter each.
            EXPECT_EQ(entry.letters.size(), copies) << left.toStdString();
            for (const QString& letter : entry.letters)
                EXPECT_EQ(textOfLetter(*sheet, letter), partner->right.text);
            // A pair's explanation lines are joined with single spaces.
            EXPECT_EQ(entry.explanation, partner->explanation.join(u' '));
        }
        // With the unpaired right phrase removed, every right phrase is some phrase's answer, so
        // no letter is spare.
        EXPECT_TRUE(sheet->spareLetters.isEmpty());
        EXPECT_EQ(sheet->variant, variant);
    }
    // In the full mixed test, бозайник has no partner, and its letter is expected to be А, the
    // first right place.
    EXPECT_EQ(makeWorksheet(mixedTest(), {}, {})->spareLetters, QStringList{QStringLiteral("А")});
}

TEST(WorksheetContent, TakesTheFallbacksAndPutsPicturesByTheirPhrase) {
    TestFile test = mixedTest();
    test.title.clear();
    // Pictures are indexed by pair, so index 2 belongs to the third pair, акула–риба, and only
    // that left phrase may carry a picture.
    QList<QImage> pictures(test.pairs.size());
    pictures[2] = QImage(4, 4, QImage::Format_RGB32); // акула's
    // The title is empty, so the third argument becomes the title; the instructions get a default
    // text when the test has none.
    const MadeWorksheet sheet = makeWorksheet(test, pictures, QStringLiteral("файл"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, QStringLiteral("файл"));
    EXPECT_FALSE(sheet->instructions.isEmpty());
    for (const NumberedPhrase& phrase : sheet->left)
        EXPECT_EQ(!phrase.picture.isNull(), phrase.text == u"акула") << phrase.text.toStdString();

    // A trailing newline in the test's instructions is dropped on the sheet.
    test.instructions = QStringLiteral("Свържете животното с вида му.\n");
    EXPECT_EQ(makeWorksheet(test, {}, {})->instructions,
              QStringLiteral("Свържете животното с вида му."));
}

TEST(WorksheetContent, RefusesMorePhrasesThanAPrintoutTakes) {
    TestFile test;
    // Each pair adds two phrases, so half the limit in pairs reaches the limit exactly and is
    // still accepted. One more right phrase goes one over, which the message reports as 2001
    // against at most 2000.
    for (int k = 0; k < maxWorksheetPhrases / 2; ++k)
        test.pairs.append(
            pair(QStringLiteral("ляво %1").arg(k), QStringLiteral("дясно %1").arg(k)));
    EXPECT_TRUE(makeWorksheet(test, {}, {}));
    test.unpairedRight.append(Phrase{QStringLiteral("още една"), {}});
    const MadeWorksheet refused = makeWorksheet(test, {}, {});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().what.contains(QStringLiteral("2001 фрази")));
    EXPECT_TRUE(refused.error().what.contains(QStringLiteral("най-много 2000")));
    EXPECT_FALSE(refused.error().fix.isEmpty());
}

TEST(WorksheetContent, MarkStepsNameTheFewestRightAnswersForEachMark) {
    const struct {
        const char* name;
        MarkRule rule;
        int combinations;
    } cases[] = {{"linear, 25", MarkRule{}, 25},
                 {"linear, 3", MarkRule{}, 3},
                 {"thresholds, 40", *MarkRule::withThresholds({50, 65, 80, 92}), 40},
                 {"thresholds, 7", *MarkRule::withThresholds({30, 50, 70, 90}), 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFile test;
        test.markRule = c.rule;
        for (int k = 0; k < c.combinations; ++k)
            test.pairs.append(pair(QString::number(k), QStringLiteral("д%1").arg(k)));
        const MadeWorksheet sheet = makeWorksheet(test, {}, {});
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->markRule, c.rule.description());
        ASSERT_FALSE(sheet->marks.isEmpty());
        // The steps start at the top mark, 6.
        EXPECT_EQ(sheet->marks.first().whole, 6);
        for (const MarkStep& step : sheet->marks) {
            // lowestRight must earn at least the step's mark, and one fewer right answer must earn
            // less, so it is the smallest count that reaches the mark; a step at 0 has no lower
            // count to check.
            EXPECT_GE(c.rule.markFor(step.lowestRight, c.combinations)->whole, step.whole);
            if (step.lowestRight > 0) {
                EXPECT_LT(c.rule.markFor(step.lowestRight - 1, c.combinations)->whole, step.whole);
            }
            EXPECT_EQ(step.lowestPercent, c.rule.lowestPercentFor(step.whole));
        }
    }
}

} // namespace
