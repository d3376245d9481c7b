/*
 * Checks the window as start-up leaves it: title, geometry and colours from the content's layout,
 * the instructions, the button states, the first shown phrase selected on each side, and the key
 * and shown-number maps. Helpers build the expected key lists and check that every shown text is
 * the content phrase its map entry names. Further tests cover a content without a layout, unequal
 * list sizes, maps rebuilt twice, and a right list long enough to overflow 16 bits.
 */
#include "driving.h"
#include "fixtures/testcontents.h"

#include <gtest/gtest.h>

using fixtures::TestWindow;

namespace {

// Returns "1" to "n" as text; empty when n is below 1.
QStringList countingUpTo(int n) {
    QStringList numbers;
    for (int k = 1; k <= n; ++k)
        numbers.append(QString::number(k));
    return numbers;
}

// Each shown phrase is the content phrase its map entry names.
void expectMapsConsistent(const TestRun& w) {
    for (Side side : {Side::Left, Side::Right}) {
        SCOPED_TRACE(side == Side::Left ? "left" : "right");
        const auto& shown = w.phraseList(side).list();
        const auto& map = w.shownNumbers(side);
        // ASSERT stops this helper early if the sizes differ, so item(i) is never read past the
        // end of the map.
        ASSERT_EQ(shown.count(), map.count());
        // Map entries are 1-based phrase numbers, so entry 12 names content item 11.
        for (int i = 0; i < shown.count(); ++i)
            EXPECT_EQ(w.content().phrases(side).item(map.item(i).toInt() - 1), shown.item(i))
                << "position " << i;
    }
}

TEST(StartUp, BuiltinTestIsReadyForThePupil) {
    TestWindow t(builtinContentData());
    const TestRun& w = *t.window;

    EXPECT_EQ(w.caption(),
              publisherAddress() + QStringLiteral(" Ziven  по BEL - латински пословици"));
    EXPECT_EQ(w.outerWidth(), 11250);
    EXPECT_EQ(w.clientWidth(), 11130);
    EXPECT_EQ(w.clientHeight(), 7005);
    EXPECT_EQ(w.background(), 32768);
    EXPECT_EQ(w.leftList.rect(), (Rect{120, 480, 3135, 2055}));
    EXPECT_EQ(w.rightList.rect(), (Rect{3360, 480, 7575, 2055}));
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Оставащи:"));

    const QString instructions = QStringLiteral(
        "Това е релационен тест.\n"
        "Трябва да се подберат всички правилни комбинация от двойки изрази от лявото и \n"
        "дясното списъчно поле.\n"
        "Не е задължително броят фрази в лявата част да е непременно равен на тези в \n"
        "дясната част.\n"
        "При оценяване се отчита броя въведени верни комбинации съотнесени към общия \n"
        "брой верни комбинации. Липсата на комбинация се отчита като грешен отговор\n");
    // The length check catches a change to the literal's spaces or line breaks that is hard to
    // see.
    EXPECT_EQ(instructions.size(), 369);
    EXPECT_EQ(w.instructionsBox.text(), instructions);

    // With 25 phrases on each side there are 25 right combinations.
    EXPECT_EQ(w.correctCombinations.toStringList(), QStringList{QStringLiteral("25")});
    EXPECT_TRUE(w.recordButton.isEnabled());
    EXPECT_TRUE(w.removeButton.isEnabled());
    EXPECT_FALSE(w.evaluateButton.isEnabled());
    EXPECT_TRUE(w.explainButton.isEnabled());
    EXPECT_FALSE(w.verdictBox.isVisible());
    EXPECT_EQ(w.verdictBox.text(), QString());

    EXPECT_EQ(w.leftList.list().selected(), 0);
    EXPECT_EQ(w.leftList.list().item(0), QStringLiteral("de facto"));
    EXPECT_EQ(w.leftShownNumbers.item(0), QStringLiteral("12"));
    // Start-up selects the first row on each side, and "de facto" is phrase 12, so currentPhrase
    // is 12.
    EXPECT_EQ(w.currentPhrase, 12);
    EXPECT_EQ(w.rightList.list().selected(), 0);
    EXPECT_EQ(w.rightList.list().item(0), QStringLiteral("безделието ражда пороци"));
    EXPECT_EQ(w.leftShownNumbers.selected(), 0);
    EXPECT_EQ(w.rightShownNumbers.selected(), 0);

    EXPECT_EQ(w.leftKeyNumbers.toStringList(), countingUpTo(25));
    EXPECT_EQ(w.rightKeyNumbers.toStringList(), countingUpTo(25));
    EXPECT_TRUE(w.answerList.list().isEmpty());
    EXPECT_TRUE(w.answerLeftNumbers.isEmpty());
    EXPECT_TRUE(w.answerRightNumbers.isEmpty());
    EXPECT_EQ(w.appearanceRecord.count(), 19);
    expectMapsConsistent(w);
}

TEST(StartUp, ControlsAsDefined) {
    TestWindow t(builtinContentData());
    const TestRun& w = *t.window;
    struct Expected {
        const Control* control;
        Rect rect;
        std::optional<Colour> background;
        const char16_t* caption;
        const char16_t* toolTip;
    };
    // Each row gives a control's rect, its background (none for the lists and picture boxes),
    // caption and tooltip; every control must have the default font.
    const Expected table[] = {
        {&w.recordButton, {1200, 4200, 1215, 375}, 33023, u"Избрах", u"Натиснете бутон за избор"},
        {&w.removeButton,
         {4680, 4200, 1215, 375},
         8454143,
         u"Върни",
         u"Изтрива / възстановява направения избор"},
        {&w.evaluateButton,
         {8400, 4200, 1215, 375},
         16761024,
         u"Оцени",
         u"Преустановява теста и формира оценка"},
        {&w.explainButton, {9720, 50, 1215, 375}, 49152, u"Обясни", u"Дава обяснения"},
        {&w.counterLabel,
         {4440, 0, 1455, 375},
         8438015,
         u"Оставащи:",
         u"Извежда резултатите в края на теста"},
        {&w.leftList, {120, 480, 3135, 2055}, std::nullopt, u"", u"Посочете елемента в релацията"},
        {&w.rightList,
         {3360, 480, 7575, 2055},
         std::nullopt,
         u"",
         u"Посочете елемента в релацията"},
        {&w.answerList,
         {840, 2640, 9375, 1485},
         std::nullopt,
         u"",
         u"Набор от вече въведени отговори"},
        {&w.verdictBox, {10440, 3120, 495, 495}, 65280, u"", u"зелено - Вярно; червено - Грешно"},
        {&w.pictureBox, {120, 4680, 1575, 1335}, std::nullopt, u"", u""},
        {&w.noPictureBox, {120, 5760, 1575, 1335}, std::nullopt, u"", u""},
    };
    for (const Expected& e : table) {
        const QString caption = QString::fromUtf16(e.caption);
        // Rows without a caption are labelled by their tooltip; both phrase lists share one
        // tooltip, so their failures read alike.
        SCOPED_TRACE(caption.isEmpty() ? QString::fromUtf16(e.toolTip).toStdString()
                                       : caption.toStdString());
        EXPECT_EQ(e.control->rect(), e.rect);
        EXPECT_EQ(e.control->background(), e.background);
        EXPECT_EQ(e.control->caption(), caption);
        EXPECT_EQ(e.control->toolTip(), QString::fromUtf16(e.toolTip));
        EXPECT_EQ(e.control->font(), Font{});
    }
    EXPECT_EQ(w.instructionsBox.rect(), (Rect{1800, 4680, 9135, 2055}));
    EXPECT_EQ(w.instructionsBox.background(), 14737632);
    EXPECT_FALSE(w.noPictureBox.isVisible());
    EXPECT_TRUE(w.pictureBox.isVisible());
}

TEST(StartUp, AContentWithoutALayoutStartsWithZeros) {
    TestContentData data = fixtures::makeContent(3, 3);
    data.title = QStringLiteral("Short");
    // Without a layout every rect and width stays 0, and the caption is the title alone.
    data.layout.reset();
    TestWindow t(data);
    const TestRun& w = *t.window;
    EXPECT_EQ(w.caption(), QStringLiteral("Short"));
    EXPECT_EQ(w.outerWidth(), 0);
    EXPECT_EQ(w.leftList.rect().left, 0);
    EXPECT_EQ(w.leftList.rect().width, 0);
    EXPECT_EQ(w.rightList.rect().left, 0);
    EXPECT_EQ(w.rightList.rect().width, 0);
}

TEST(StartUp, UnequalCountsUseTheSmaller) {
    TestWindow t(fixtures::makeContent(30, 25));
    TestRun& w = *t.window;
    // 30 left and 25 right give 25 combinations, while each key list counts its own side.
    EXPECT_EQ(w.correctCombinations.toStringList(), QStringList{QStringLiteral("25")});
    EXPECT_EQ(w.leftKeyNumbers.toStringList(), countingUpTo(30));
    EXPECT_EQ(w.rightKeyNumbers.toStringList(), countingUpTo(25));
    expectMapsConsistent(w);
    // The counter keeps its start-up caption until showRemaining writes the remaining count, here
    // 25.
    w.showRemaining();
    EXPECT_EQ(w.counterLabel.caption(), QStringLiteral("Остават: 25"));
    // The scrambled phrases do not sort in Phrase-number order.
    EXPECT_NE(w.leftShownNumbers.item(0), QStringLiteral("1"));
    // Start-up selects row 0, so currentPhrase is that row's phrase number.
    EXPECT_EQ(w.currentPhrase, w.leftShownNumbers.item(0).toInt());
}

TEST(StartUp, MapsRebuiltTwiceAreTheSame) {
    TestWindow t(fixtures::makeContent(40, 33));
    TestRun& w = *t.window;
    const QStringList left = w.leftShownNumbers.toStringList();
    const QStringList right = w.rightShownNumbers.toStringList();
    // Rebuilding twice must give the maps start-up made, so a rebuild changes nothing.
    w.mapShownNumbers();
    w.mapShownNumbers();
    EXPECT_EQ(w.leftShownNumbers.toStringList(), left);
    EXPECT_EQ(w.rightShownNumbers.toStringList(), right);
}

// More than 10922 right phrases: three times the count does not fit 16 bits,
// which must not enable "Оцени" with no answer given.
TEST(StartUp, EvaluateStaysDisabledForALongRightList) {
    // With 11000 right phrases, 3 × 11000 = 33000 exceeds 32767, while 3 × 10922 = 32766 still
    // fits.
    TestWindow t(fixtures::makeContent(2, 11000));
    EXPECT_FALSE(t.window->evaluateButton.isEnabled());
}

TEST(StartUp, StrayShownTextMapsToNoPhrase) {
    TestWindow t(fixtures::makeContent(3, 3));
    TestRun& w = *t.window;
    const QStringList before = w.leftShownNumbers.toStringList();
    // The stray text takes the first place in the shown list, as the expected leading entry shows,
    // and maps to 0, which names no phrase since numbers start at 1.
    w.leftList.list().add(QStringLiteral("aaa not in the content"));
    w.mapShownNumbers();
    EXPECT_EQ(w.leftShownNumbers.toStringList(), QStringList{QStringLiteral("0")} + before);
}

} // namespace
