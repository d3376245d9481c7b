/*
 * Checks the single built-in test content. It covers the two lists of 25 phrases, pinned character
 * for character at sample rows, and the title, window layout, instructions text and per-phrase
 * explanation lines. Every test reads builtinContent(), which returns the same instance each time.
 * The last test also builds a separate TestContent from an edited copy of builtinContentData(), to
 * show that the shared instance stays as it was.
 */
#include "content/testcontent.h"

#include <gtest/gtest.h>

namespace {

TEST(BuiltinTest, HasTwentyFivePhrasesASideCharacterForCharacter) {
    const TestContent& content = builtinContent();
    ASSERT_EQ(content.leftPhrases().count(), 25);
    ASSERT_EQ(content.rightPhrases().count(), 25);
    // Row numbers are counted from 1, while item() counts from 0, hence number - 1 in the loop
    // below.
    const struct {
        int number;
        const char* left;
        const char* right;
    } rows[] = {
        {1, "ne sutor ultra crepidam", "не давай мнение по въпроси, които не са по силите ти"},
        {2, "facta loquuntur", "делата говорят"},
        {5, "non omnia possumas omnes", "всички не можем всичко"},
        {10, "maiores pennae nido", "криле, по големи от гнездото"},
        {12, "de facto", "според действителността"},
        {14, "magna charta libertatum",
         "великата харта на свободите - конституцията на Англия от 1215 г."},
        {15, "otia dant vitia", "безделието ражда пороци"},
        {18, "modus faciendi", "начин на извършване/постъпване"},
        {25, "semper idem", "винаги едно и също"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(content.leftPhrases().item(row.number - 1), QString::fromUtf8(row.left));
        EXPECT_EQ(content.rightPhrases().item(row.number - 1), QString::fromUtf8(row.right));
    }
    // The longest phrase on each side is measured in QString::size() units, which are UTF-16 code
    // units, and pinned at 25 on the left and 64 on the right.
    qsizetype longestLeft = 0;
    qsizetype longestRight = 0;
    for (int i = 0; i < 25; ++i) {
        longestLeft = std::max(longestLeft, content.leftPhrases().item(i).size());
        longestRight = std::max(longestRight, content.rightPhrases().item(i).size());
    }
    EXPECT_EQ(longestLeft, 25);
    EXPECT_EQ(longestRight, 64);
}

TEST(BuiltinTest, PhrasesAreDistinctWithinEachList) {
    const TestContent& content = builtinContent();
    // If firstPositionOf gives back i for the i-th phrase, no earlier item equals it, so neither
    // list holds a duplicate.
    for (Side side : {Side::Left, Side::Right})
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(content.firstPositionOf(side, content.phrases(side).item(i)), i);
}

TEST(BuiltinTest, TitleAndLayout) {
    const QString& title = builtinContent().title();
    // The title is the publisher address, a space and a fixed suffix; the address is only checked
    // to contain the .example domain.
    EXPECT_TRUE(title.startsWith(publisherAddress() + " "));
    EXPECT_TRUE(title.endsWith(" Ziven  по BEL - латински пословици"));
    EXPECT_TRUE(publisherAddress().contains(".example"));
    EXPECT_EQ(builtinContent().layout(), (WindowLayout{11250, 120, 3135, 3360, 7575}));
}

TEST(BuiltinTest, InstructionsAreSevenLines) {
    const QString text = builtinContent().instructions();
    // The 369 characters include the newline that ends each of the seven lines, so splitting on
    // newlines gives eight parts, the last one empty.
    EXPECT_EQ(text.size(), 369);
    QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.takeLast(), QString()); // the last line is ended too
    EXPECT_EQ(lines[0], "Това е релационен тест.");
    EXPECT_EQ(lines[6],
              "брой верни комбинации. Липсата на комбинация се отчита като грешен отговор");
    for (int i = 0; i < 7; ++i) {
        // Lines at indexes 1, 3 and 5 end with a trailing space and the other four do not.
        EXPECT_EQ(lines[i].endsWith(' '), i % 2 == 1) << "line " << i + 1;
        EXPECT_FALSE(lines[i].contains('\n') || lines[i].contains('\r'));
    }
    EXPECT_EQ(lines[1],
              "Трябва да се подберат всички правилни комбинация от двойки изрази от лявото и ");
}

TEST(BuiltinTest, ExplanationLinesAreThereAndNoneIsShown) {
    const TestContent& content = builtinContent();
    // Phrases 1 to 30 have explanations, five more than the 25 phrases per side. Each has 20
    // lines, a heading followed by nineteen copies of its own number, and none is marked as shown.
    for (int p = 1; p <= 30; ++p) {
        const PhraseExplanation& explanation = content.explanation(p);
        EXPECT_FALSE(explanation.shown) << p;
        const QStringList& lines = explanation.lines;
        ASSERT_EQ(lines.size(), 20) << p;
        EXPECT_EQ(lines[0], "Otgowor " + QString::number(p));
        for (int i = 1; i < 20; ++i) {
            // The one exception pinned here is the last line of phrase 6, which reads 5.
            const QString expected = (p == 6 && i == 19) ? "5" : QString::number(p);
            EXPECT_EQ(lines[i], expected) << p << " " << i;
        }
    }
    // Past the last phrase with lines, and before the first, none is shown.
    for (const int p : {31, 41, 0, -1})
        EXPECT_EQ(content.explanation(p), PhraseExplanation{}) << p;
}

TEST(BuiltinTest, IsOneInstanceAndOtherContentsLeaveItAlone) {
    const TestContent* first = &builtinContent();
    TestContentData data = builtinContentData();
    data.left = {"a", "b"};
    // Resetting the optional layout makes the other content report a default WindowLayout.
    data.layout.reset();
    const TestContent other(data);
    EXPECT_EQ(other.leftPhrases().count(), 2);
    EXPECT_EQ(other.layout(), WindowLayout{});
    EXPECT_EQ(&builtinContent(), first);
    EXPECT_EQ(builtinContent().leftPhrases().count(), 25);
}

} // namespace
