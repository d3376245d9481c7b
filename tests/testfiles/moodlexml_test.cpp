/*
 * Tests the Moodle XML quiz reader. quiz wraps question elements in a declaration and a <quiz>
 * root. read passes a file name and an optional question choice, given by name or by number among
 * the matching questions. The shared capitals quiz holds a category, a multiple-choice question
 * and two matching questions. With it, choosing a question, HTML and plain subquestions, escaped
 * markup and empty subquestions are all checked against one file. Later tests cover embedded
 * pictures, problem messages with their places, refusal of a document type declaration, and
 * recognising a quiz by its first element.
 */
#include "testfiles/moodlexml.h"

#include "readertesting.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// A one-pixel PNG: the reader hands the bytes on without decoding them.
constexpr const char* pngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAE"
    "hQGAhKmMIQAAAABJRU5ErkJggg==";

QByteArray quiz(const char* questions) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n") + questions +
           "</quiz>\n";
}

// An empty question choice picks the first matching question.
ReadResult read(const QByteArray& bytes, const char* question = "") {
    return readMoodleXml(bytes,
                         ReadOptions{QStringLiteral("quiz.xml"), QString::fromUtf8(question)});
}

const char* const capitals =
    R"(<question type="category"><category><text>$course$/Общи</text></category></question>
<question type="multichoice"><name><text>Избор</text></name></question>
<question type="matching">
  <name><text>Столици</text></name>
  <questiontext format="html"><text><![CDATA[<p>Свържете&nbsp;държавата<br>със столицата ѝ.</p>]]></text></questiontext>
  <subquestion format="html"><text><![CDATA[<p>България</p>]]></text><answer><text>София</text></answer></subquestion>
  <subquestion format="html"><text>&lt;p&gt;Гърция &amp;amp; &lt;b&gt;о-ви&lt;/b&gt;&lt;/p&gt;</text><answer><text>Атина</text></answer></subquestion>
  <subquestion format="html"><text></text><answer><text>Рим</text></answer></subquestion>
  <subquestion format="html"><text></text><answer><text></text></answer></subquestion>
</question>
<question type="matching">
  <name><text>Реки</text></name>
  <questiontext format="plain_text"><text>Коя река…</text></questiontext>
  <subquestion format="plain_text"><text>Дунав &lt;b&gt;</text><answer><text>Видин</text></answer></subquestion>
  <subquestion format="html"><text><p>Марица</p></text><answer><text>  Пловдив
    град </text></answer></subquestion>
</question>
)";

// In pairsOf's text a leading '+' marks an unpaired right phrase. The subquestion with only an
// answer gives "+Рим", and the fully empty one gives nothing. "РЕКИ" shows that names match in any
// letter case. "2" counts only matching questions, so the multiple-choice question is skipped.
TEST(MoodleXml, ReadsTheChosenMatchingQuestion) {
    const struct {
        const char* name;
        const char* question;
        const char* pairs;
    } cases[] = {
        {"the first by default", "", "България=София | Гърция & о-ви=Атина | +Рим"},
        {"by exact name", "Реки", "Дунав <b>=Видин | Марица=Пловдив град"},
        {"by name in other letter case", "РЕКИ", "Дунав <b>=Видин | Марица=Пловдив град"},
        {"by number among matching questions", "2", "Дунав <b>=Видин | Марица=Пловдив град"},
    };
    for (const auto& c : cases) {
        const ReadResult result = read(quiz(capitals), c.question);
        EXPECT_TRUE(wellFormed(result)) << c.name;
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs))
            << c.name << ": " << problemsOf(result).toStdString();
    }
}

TEST(MoodleXml, TitleInstructionsAndPlaces) {
    const ReadResult result = read(quiz(capitals));
    ASSERT_TRUE(result.has_value());
    const TestFile& test = result->test;
    EXPECT_EQ(test.format, u"Moodle XML"_qs);
    EXPECT_EQ(test.title, u"Столици"_qs);
    EXPECT_EQ(test.instructions, u"Свържете държавата\nсъс столицата ѝ.\n"_qs);
    // Line 1 is the declaration, 2 <quiz>; the first subquestion is on line 8.
    EXPECT_EQ(test.pairs[0].left.place, (SourcePlace{8, 36, {}}));
    EXPECT_EQ(test.pairs[0].right.place.line, 8);
    EXPECT_EQ(test.unpairedRight[0].place.line, 10);
}

// Two subquestions share the answer "птица". Each keeps its own right phrase, so neither pair
// loses its answer.
TEST(MoodleXml, SharedAnswersKeepTheirOwnCopies) {
    const ReadResult result =
        read(quiz(R"(<question type="matching"><name><text>Видове</text></name>
<subquestion><text>орел</text><answer><text>птица</text></answer></subquestion>
<subquestion><text>сьомга</text><answer><text>риба</text></answer></subquestion>
<subquestion><text>врабче</text><answer><text>птица</text></answer></subquestion>
</question>)"));
    EXPECT_EQ(pairsOf(result), u"орел=птица | сьомга=риба | врабче=птица"_qs);
}

TEST(MoodleXml, EmbeddedPictureBelongsToItsPair) {
    const QByteArray bytes =
        quiz(QByteArray(R"(<question type="matching"><name><text>Карти</text></name>
<subquestion format="html"><text><![CDATA[<p>Връх <img src="@@PLUGINFILE@@/%D0%BC%D1%83%D1%81%D0%B0%D0%BB%D0%B0.png?time=1" alt=""></p>]]></text>
<file name="мусала.png" path="/" encoding="base64">)" +
                        QByteArray(pngBase64).insert(20, "\n  ") + R"(</file>
<answer><text>Рила</text></answer></subquestion>
<subquestion><text><![CDATA[Вихрен<img src="@@PLUGINFILE@@/sub/v.png">]]></text>
<file name="v.png" path="/sub/" encoding="base64">)" +
                        pngBase64 + R"(</file><answer><text>Пирин</text></answer></subquestion>
<subquestion><text>Ботев</text><answer><text>Стара планина</text></answer></subquestion>
</question>)")
                 .constData());
    const ReadResult result = read(bytes);
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    const auto& pairs = result->test.pairs;
    ASSERT_EQ(pairs.size(), 3);
    ASSERT_TRUE(pairs[0].picture);
    EXPECT_EQ(pairs[0].left.text, u"Връх"_qs);
    EXPECT_EQ(pairs[0].picture->name, u"мусала.png"_qs);
    EXPECT_EQ(pairs[0].picture->bytes, QByteArray::fromBase64(pngBase64));
    EXPECT_TRUE(pairs[0].picture->bytes.startsWith("\x89PNG"));
    EXPECT_EQ(pairs[0].picture->place.line, 5);
    ASSERT_TRUE(pairs[1].picture);
    EXPECT_EQ(pairs[1].picture->name, u"v.png"_qs);
    EXPECT_FALSE(pairs[2].picture);
}

// Each case checks how problemsOf's text begins: the place as line:column, then the message. XML
// errors carry the parser's own message and place. Problems about the quiz as a whole have place
// 0:0. The "no matching question" case counts the other questions by kind and names an unknown
// kind by its type attribute. "Not there" lists the matching questions with their lines.
TEST(MoodleXml, ProblemsSayWhereAndWhat) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* question;
        const char* problems; // problemsOf() starts with this
    } cases[] = {
        {"malformed XML", quiz("<question type=\"matching\">\n  <name><text>x</name>\n"), "",
         "4:22 XML файлът е повреден на ред 4, колона 22: Opening and ending tag mismatch."},
        {"HTML entity outside CDATA",
         quiz("<question type=\"matching\"><name><text>a&nbsp;b</text>"), "",
         "3:45 XML файлът е повреден на ред 3, колона 45: Entity 'nbsp' not declared."},
        {"empty file", "", "", "1:0 XML файлът е повреден"},
        {"another root element", "<?xml version=\"1.0\"?>\n<html><quiz/></html>", "",
         "2:6 Файлът не е тест във формат Moodle XML: първият му елемент е <html>"},
        {"no matching question",
         quiz("<question type=\"multichoice\"/><question type=\"truefalse\"/><question "
              "type=\"multichoice\"/><question type=\"dd%2marker\"/>"),
         "",
         "0:0 Във файла няма въпрос за съчетаване; има само въпроси от вида: избираем отговор (2), "
         "вярно/невярно (1), type=\"dd%2marker\" (1)."},
        {"empty quiz", quiz(""), "", "0:0 Във файла няма нито един въпрос."},
        {"question that is not there", quiz(capitals), "Планини",
         "0:0 Във файла няма въпрос за съчетаване „Планини“. Въпросите за съчетаване в него са: 1. "
         "„Столици“ (ред 5); 2. „Реки“ (ред 13)."},
        {"number past the last", quiz(capitals), "3",
         "0:0 Във файла няма въпрос за съчетаване с номер 3."},
        {"no pairs",
         quiz("<question "
              "type=\"matching\">\n<name><text>Столици</text></name>\n<subquestion><text/"
              "><answer><text>Рим</text></answer></subquestion></question>"),
         "", "3:26 Въпросът „Столици“ няма нито една двойка."},
        {"picture not embedded",
         quiz("<question type=\"matching\"><subquestion><text><![CDATA[a<img "
              "src=\"@@PLUGINFILE@@/x.png\">]]></text>\n"
              "<answer><text>b</text></answer></subquestion>\n<subquestion><text>c</"
              "text><answer><text>d</text></answer></subquestion></question>"),
         "",
         "3:46 Картинката „@@PLUGINFILE@@/x.png“ от подвъпрос във въпроса № 1 (ред 3) не е "
         "вградена във файла."},
        {"picture from the web",
         quiz("<question type=\"matching\"><subquestion><text><![CDATA[a<img "
              "src=\"http://example.org/x.png\">]]></text>"
              "<answer><text>b</text></answer></subquestion></question>"),
         "", "3:46 Картинката „http://example.org/x.png“"},
        {"picture that is not base64",
         quiz("<question type=\"matching\"><subquestion><text><![CDATA[a<img "
              "src=\"@@PLUGINFILE@@/x.png\">]]></text>\n"
              "<file name=\"x.png\" path=\"/\" "
              "encoding=\"base64\">iVBOR*w0</file><answer><text>b</text></answer></subquestion></"
              "question>"),
         "", "4:46 Картинката „x.png“ не е записана правилно в base64."},
        {"picture only, no text",
         QByteArray(quiz(
             (QByteArray(
                  "<question "
                  "type=\"matching\"><name><text>Знамена</text></"
                  "name><subquestion><text><![CDATA[<img src=\"@@PLUGINFILE@@/x.png\">]]></text>"
                  "<file name=\"x.png\" encoding=\"base64\">") +
              pngBase64 + "</file><answer><text>b</text></answer></subquestion></question>")
                 .constData())),
         "", "3:79 Подвъпрос във въпроса „Знамена“ (ред 3) има само картинка, без текст."},
    };
    for (const auto& c : cases) {
        const ReadResult result = read(c.bytes, c.question);
        EXPECT_TRUE(wellFormed(result)) << c.name;
        EXPECT_TRUE(problemsOf(result).startsWith(QString::fromUtf8(c.problems)))
            << c.name << "\n  got: " << problemsOf(result).toStdString();
    }
}

TEST(MoodleXml, DocumentTypeIsRefusedBeforeAnyEntityIsExpanded) {
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n <!ENTITY a0 \"ха-ха\">\n";
    for (int i = 1; i < 40; ++i)
        bomb += QStringLiteral(
                    " <!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">\n")
                    .arg(i)
                    .arg(i - 1)
                    .toUtf8();
    bomb +=
        "]>\n<quiz><question type=\"matching\"><name><text>&a39;</text></name></question></quiz>\n";
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [ <!ENTITY x SYSTEM "
                                "\"file:///etc/passwd\"> ]>\n<quiz><question type=\"matching\">"
                                "<name><text>&x;</text></name></question></quiz>";
    for (const QByteArray& bytes : {bomb, external}) {
        QElapsedTimer timer;
        timer.start();
        const ReadResult result = read(bytes);
        EXPECT_LT(timer.elapsed(), 1000);
        ASSERT_FALSE(result.has_value());
        ASSERT_EQ(result.error().size(), 1);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error()[0].place, (SourcePlace{2, 1, {}}));
        EXPECT_TRUE(result.error()[0].what.contains(u"<!DOCTYPE"_qs));
    }
}

// Only the first element decides. A byte order mark, a comment and a DOCTYPE before it are passed
// over, and a line break inside the tag is allowed. Another root element, a <quiz> nested below
// another root, "<quiz>" inside other text, and an empty file are all rejected.
TEST(MoodleXml, RecognisesQuizFilesByTheirFirstElement) {
    EXPECT_TRUE(looksLikeMoodleXml(quiz("")));
    EXPECT_TRUE(looksLikeMoodleXml(
        "\xEF\xBB\xBF<!-- <x> -->\n<!DOCTYPE quiz [<!ENTITY a \"b\">]>\n<quiz\n>"));
    EXPECT_TRUE(looksLikeMoodleXml("<quiz/>"));
    EXPECT_FALSE(looksLikeMoodleXml("<?xml version=\"1.0\"?><quizzes/>"));
    EXPECT_FALSE(looksLikeMoodleXml("<html><quiz></quiz></html>"));
    EXPECT_FALSE(looksLikeMoodleXml("title = \"<quiz>\""));
    EXPECT_FALSE(looksLikeMoodleXml(""));
}

} // namespace
