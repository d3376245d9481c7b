/*
 * Tests the GIFT reader on inline quiz text. read() passes a question choice, either empty for the
 * first matching question, a name matched without regard to case, or a number counted among
 * matching questions only. The geography sample mixes two matching questions with a
 * multiple-choice one and uses markers, comments, explanations and escapes. The other cases check
 * title and instruction extraction, 1-based places in characters, problem messages with their
 * places, linear time on one long line and recognition by name or content.
 */
#include "testfiles/gift.h"

#include "readertesting.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// The question choice is the second ReadOptions field. An empty choice takes the first matching
// question.
ReadResult read(const char* text, const char* question = "") {
    return readGift(QByteArray(text),
                    ReadOptions{QStringLiteral("quiz.gift"), QString::fromUtf8(question)});
}

// In the first question, "= -> Мадрид" has no left side and becomes an extra right phrase. "# От
// 1834 г." is the explanation for Гърция, and [plain] keeps "<и>" as text rather than markup.
const char* const geography = R"(// Тест по география
$CATEGORY: $course$/География

::Столици::[html]<p>Свържете <b>държавата</b>&nbsp;със столицата.</p>{
  =България -> София
  // държави с остров
  =Гърция -> Атина # От 1834 г.
  =[plain]Малта <и> Гозо -> Валета
  = -> Мадрид
}

Кой е най-високият връх? {=Мусала ~Вихрен ~Ботев}

::Реки\: градове::Свържи реката
с града.{
=Дунав -> Видин
=Марица \{Хеброс\} -> Пловдив\n
=Искър\=Ескус -> София\\ #
}
)";

TEST(Gift, ReadsTheChosenMatchingQuestion) {
    const struct {
        const char* name;
        const char* question;
        const char* pairs;
    } cases[] = {
        {"the first by default", "",
         "България=София | Гърция=Атина | Малта <и> Гозо=Валета | +Мадрид"},
        {"by name, escapes undone", "Реки: градове",
         "Дунав=Видин | Марица {Хеброс}=Пловдив | Искър=Ескус=София\\"},
        {"by name in other letter case", "реки: ГРАДОВЕ",
         "Дунав=Видин | Марица {Хеброс}=Пловдив | Искър=Ескус=София\\"},
        {"by number among matching questions", "2",
         "Дунав=Видин | Марица {Хеброс}=Пловдив | Искър=Ескус=София\\"},
    };
    for (const auto& c : cases) {
        const ReadResult result = read(geography, c.question);
        EXPECT_TRUE(wellFormed(result)) << c.name;
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs))
            << c.name << ": " << problemsOf(result).toStdString();
    }
}

TEST(Gift, TitleInstructionsExplanationsAndPlaces) {
    ReadResult result = read(geography);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->test.format, u"GIFT"_qs);
    EXPECT_EQ(result->test.title, u"Столици"_qs);
    // With the [html] marker, tags are dropped and &nbsp; becomes a space. The instructions end
    // with a line break.
    EXPECT_EQ(result->test.instructions, u"Свържете държавата със столицата.\n"_qs);
    const auto& pairs = result->test.pairs;
    // On "  =България -> София" the two spaces and "=" put Б at column 4. Eight letters, a space,
    // "->" and a space put С at column 16.
    EXPECT_EQ(pairs[0].left.place, (SourcePlace{5, 4, {}}));
    EXPECT_EQ(pairs[0].right.place, (SourcePlace{5, 16, {}}));
    EXPECT_EQ(pairs[1].explanation, QStringList{u"От 1834 г."_qs});
    EXPECT_TRUE(pairs[0].explanation.isEmpty());
    // "  = -> Мадрид" places the extra right phrase at column 8, after the spaces, "=", " -> ".
    EXPECT_EQ(result->test.unpairedRight[0].place, (SourcePlace{9, 8, {}}));

    result = read(geography, "2");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->test.title, u"Реки: градове"_qs);
    // Without a format marker line breaks count, as Moodle's own format does.
    EXPECT_EQ(result->test.instructions, u"Свържи реката\nс града.\n"_qs);
    EXPECT_EQ(result->test.pairs[2].left.place, (SourcePlace{18, 2, {}}));
    // A "#" with nothing after it gives no explanation.
    EXPECT_TRUE(result->test.pairs[2].explanation.isEmpty());
}

TEST(Gift, UntitledQuestionWithTextAfterTheAnswersAndWindowsLineEnds) {
    // A BOM and CRLF endings are accepted. Text after the closing brace joins the text before it
    // as instructions.
    const ReadResult result =
        read("\xEF\xBB\xBFСвържи {\r\n=a -> 1\r\n=b -> 2\r\n} по двойки.\r\n");
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(result->test.title, QString());
    EXPECT_EQ(result->test.instructions, u"Свържи по двойки.\n"_qs);
    EXPECT_EQ(pairsOf(result), u"a=1 | b=2"_qs);
    // "=b -> 2" puts the right phrase at column 7.
    EXPECT_EQ(result->test.pairs[1].right.place, (SourcePlace{3, 7, {}}));
}

// problemsOf joins each problem as "line:column text" with " | ", so one prefix can check several
// problems in order.
TEST(Gift, ProblemsSayWhereAndWhat) {
    const struct {
        const char* name;
        const char* text;
        const char* question;
        const char* problems; // problemsOf() starts with this
    } cases[] = {
        {"unclosed brace", "::Т::Текст {\n=a -> b\n=c -> d\n\n::Д:: друг {=x -> y =z -> w}", "",
         "1:12 Скобата „{“ на ред 1, колона 12 не е затворена с „}“."},
        {"brace opened twice", "Текст {=a -> b\n=c -> d {=e -> f}", "",
         "1:7 Скобата „{“ на ред 1, колона 7 не е затворена"},
        {"closing brace first", "Текст } {=a -> b =c -> d}", "",
         "1:7 Затварящата скоба „}“ на ред 1, колона 7 няма отваряща"},
        {"second answer block", "Текст {=a -> b =c -> d} и {~x}", "",
         "1:27 Въпросът има втора скоба на ред 1, колона 27"},
        {"unclosed title", "\n\n  ::Заглавие: текст {=a -> b =c -> d}", "",
         "3:3 Заглавието, започнато с „::“ на ред 3, колона 3"},
        {"every problem of the file",
         "Едно {=a -> b\n\nДве } {=a -> b =c -> d}\n\nТри {=a -> b =c -> d}", "",
         "1:6 Скобата „{“ на ред 1, колона 6 не е затворена с „}“. | 3:5 Затварящата скоба"},
        {"a pair among other answers", "Текст {\n=a -> b\n=c\n=d -> e}", "",
         "3:2 Отговорът на ред 3, колона 2 няма „->“"},
        {"answers without '='", "Текст { a -> b c -> d }", "",
         "1:9 Отговорите от ред 1, колона 9 не започват с „=“."},
        {"one pair only", "Текст {=a -> b}", "", "1:9 Двойката на ред 1, колона 9 е единствена"},
        {"no matching question",
         "Q1 {=да ~не}\n\nQ2 {T}\n\nQ3 {#5:1}\n\nQ4 {}\n\nQ5 {=кратък =отговор}\n\nQ6 само "
         "текст\n\nQ7 {FALSE#не}\n\nQ8 {~a ~b =c -> d}",
         "",
         "0:0 Във файла няма въпрос за съчетаване; има само въпроси от вида: избираем отговор (2), "
         "вярно/невярно (2), числов отговор (1), есе (1), кратък отговор (1)."},
        {"nothing but comments", "// само\n// бележки\n", "",
         "0:0 Във файла няма нито един въпрос."},
        {"question that is not there", "Q {=a -> b =c -> d}\n\n::Реки:: Q {=a -> b =c -> d}",
         "Планини",
         "0:0 Във файла няма въпрос за съчетаване „Планини“. Въпросите за съчетаване в него са: 1. "
         "(без "
         "име) (ред 1); 2. „Реки“ (ред 3)."},
        {"no pairs, only extra answers", "\n::Празен:: Q {= -> a = -> b}", "",
         "2:1 Въпросът „Празен“ няма нито една двойка."},
    };
    // The result must stay well formed even when the file is refused.
    for (const auto& c : cases) {
        const ReadResult result = read(c.text, c.question);
        EXPECT_TRUE(wellFormed(result)) << c.name;
        EXPECT_TRUE(problemsOf(result).startsWith(QString::fromUtf8(c.problems)))
            << c.name << "\n  got: " << problemsOf(result).toStdString();
    }
}

// Builds one line of 50,000 pairs to catch quadratic scanning.
TEST(Gift, OneLongLineOfPairsReadsInLinearTime) {
    QByteArray text = "Q {";
    for (int i = 0; i < 50000; ++i)
        text += "=л" + QByteArray::number(i) + " -> д" + QByteArray::number(i) + ' ';
    text += '}';
    QElapsedTimer timer;
    timer.start();
    const ReadResult result = readGift(text, {});
    // Seconds even in a sanitizer build; the quadratic way took minutes.
    EXPECT_LT(timer.elapsed(), 30000);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->test.pairs.size(), 50000);
    // The text ends "д49999 }", so the last right phrase starts 7 characters before the end.
    // Columns count characters, not UTF-8 bytes.
    EXPECT_EQ(result->test.pairs.last().right.place.column, QString::fromUtf8(text).size() - 7);
}

// A .GIFT name is recognised whatever the content and in any letter case. Otherwise a comment with
// a title, a $CATEGORY line or an answer block in braces marks GIFT. TOML braces, CSV and XML do
// not.
TEST(Gift, RecognisesGiftByNameOrContent) {
    const struct {
        const char* text;
        const char* fileName;
        bool gift;
    } cases[] = {
        {"anything", "тест.GIFT", true},
        {"// бележка\n\n::Заглавие:: текст {=a -> b}", "x.txt", true},
        {"$CATEGORY: $course$/Общи\n", "x.txt", true},
        {"Без заглавие {\n  ~грешно =вярно}", "x.txt", true},
        {"title = \"Тест\"\n[[pair]]\nleft = { text = \"a\" }\n", "x.toml", false},
        {"ляво;дясно\nа;б\n", "x.csv", false},
        {"<?xml version=\"1.0\"?><quiz/>", "x.xml", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeGift(QByteArray(c.text), QString::fromUtf8(c.fileName)), c.gift)
            << c.text;
}

} // namespace
