/*
 * Reads the example files in ZIVEN_EXAMPLES_DIR and checks what each reader makes of them. The
 * Moodle XML and GIFT quizzes are checked for recognition by both detectors, for title,
 * instructions and pairs, and for pictures in a chosen question. The TSV, XLSX and ODS
 * vocabularies must hold the same pairs. pairsOf writes extra right phrases with a leading "+".
 */
#include "fixtures/testfilefakes.h"
#include "testfiles/gift.h"
#include "testfiles/moodlexml.h"
#include "testfiles/readtestfile.h"

#include "readertesting.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that fails to open is flagged, but the test goes on with whatever readAll returns, so
// later checks fail too.
QByteArray example(const char* name) {
    QFile file(QStringLiteral(ZIVEN_EXAMPLES_DIR "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(Examples, MoodleXmlClassificationAndPictures) {
    const QByteArray bytes = example("quiz.xml");
    EXPECT_TRUE(looksLikeMoodleXml(bytes));
    EXPECT_FALSE(looksLikeGift(bytes, QStringLiteral("quiz.xml")));

    // Empty options select the first matching question in the file.
    ReadResult result = readMoodleXml(bytes, {});
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(result->test.title, u"Органи и системи"_qs);
    EXPECT_EQ(result->test.instructions,
              u"Към коя система на човешкото тяло принадлежи всеки орган?\n"
              u"Някои системи се срещат по няколко пъти.\n"_qs);
    EXPECT_EQ(pairsOf(result),
              u"сърце=кръвоносна система | бял дроб=дихателна система | стомах=храносмилателна "
              u"система | артерия=кръвоносна система | трахея=дихателна система | тънко "
              u"черво=храносмилателна система | +нервна система"_qs);

    // The second option names the question. That question's three pairs each carry an SVG picture,
    // checked by file name in pair order and by the start and end of its bytes.
    result = readMoodleXml(bytes, {QString(), QStringLiteral("Геометрични фигури")});
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(pairsOf(result),
              u"Фигура А=триъгълник | Фигура Б=кръг | Фигура В=квадрат | +трапец"_qs);
    const QStringList names{u"триъгълник.svg"_qs, u"krug.svg"_qs, u"kvadrat.svg"_qs};
    for (qsizetype i = 0; i < 3; ++i) {
        const auto& picture = result->test.pairs[i].picture;
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->name, names[i]);
        EXPECT_TRUE(picture->bytes.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\""));
        EXPECT_TRUE(picture->bytes.trimmed().endsWith("</svg>"));
    }
}

TEST(Examples, GiftMatchingQuestionAmongOtherKinds) {
    const QByteArray bytes = example("quiz.gift");
    // The .txt name shows that GIFT is recognised here by its content.
    EXPECT_TRUE(looksLikeGift(bytes, QStringLiteral("quiz.txt")));
    EXPECT_FALSE(looksLikeMoodleXml(bytes));

    const ReadResult result = readGift(bytes, {});
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(result->test.title, u"Автори и творби"_qs);
    EXPECT_EQ(result->test.instructions,
              u"Свържете всеки автор с негова творба.\nЕдна творба е в повече.\n"_qs);
    EXPECT_EQ(pairsOf(result), u"Иван Вазов=„Под игото“ | Алеко Константинов=„Бай Ганьо“ | Елин "
                               u"Пелин=„Гераците“ | Христо Ботев=„Хаджи Димитър“ | Йордан "
                               u"Йовков=„Старопланински легенди“ | +„Железният светилник“"_qs);
    EXPECT_EQ(result->test.pairs[1].explanation,
              QStringList{u"Фейлетонните разкази излизат в книга през 1895 г."_qs});
    EXPECT_EQ(result->test.pairs[0].left.place, (SourcePlace{15, 4, {}}));
}

// Places are stripped before the pairs are compared, since spreadsheet cells and text lines locate
// phrases differently. The workbook notes name the sheet, the columns by letter and the header
// row.
TEST(Examples, WorkbooksHoldTheSameTestAsTheirTextList) {
    const auto read = [](const char* name) {
        return readTestFile(example(name), {QString::fromUtf8(name)}, fixtures::FakeFiles());
    };
    const ReadResult list = read("vocabulary.tsv");
    ASSERT_TRUE(list.has_value()) << problemsOf(list).toStdString();
    for (const char* name : {"vocabulary.xlsx", "vocabulary.ods"}) {
        SCOPED_TRACE(name);
        const ReadResult book = read(name);
        ASSERT_TRUE(book.has_value()) << problemsOf(book).toStdString();
        EXPECT_EQ(pairsOf(book), pairsOf(list));
        EXPECT_EQ(fixtures::withoutPlaces(book->test).pairs,
                  fixtures::withoutPlaces(list->test).pairs);
        EXPECT_EQ(book->notes, QStringList({QStringLiteral("лист „vocabulary“"),
                                            QStringLiteral("колони A (вляво), B (вдясно), C "
                                                           "(обяснение)"),
                                            QStringLiteral("заглавен ред 1")}));
    }
}

} // namespace
