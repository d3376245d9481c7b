/*
 * Tests the reader of the program's own TOML-based format, told apart by its ziven_format key.
 * readOwn reads text under a .ziven name and looks pictures up in a FakeFiles. The tests check
 * every field of a good file with its places, mark thresholds, and columns counted in characters.
 * They also check each problem message with its place, and the limits on key parts and nesting
 * applied before the TOML parser. Further tests cover problems gathered from this reader and the
 * common checks together, a newer version, and pictures read once under per-file and per-test size
 * limits.
 */
#include "expectproblem.h"
#include "fixtures/testfilefakes.h"
#include "readertesting.h"
#include "testfiles/ownformat.h"
#include "testfiles/pictures.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

using fixtures::FakeFiles;

// The default FakeFiles is empty, so any picture named in the text is not found.
ReadResult readOwn(const char* text, const FakeFiles& files = {}) {
    return readTestFile(QByteArray(text), {QStringLiteral("test.ziven"), {}}, files);
}

TEST(OwnFormat, ReadsEveryPartOfAGoodFileWithItsPlaces) {
    // Line 5 ends with a space, which belongs to the instructions.
    const char* const text = R"(# Латински пословици
ziven_format = 1
title = "Пословици \"на латински\""
instructions = """
Свържете всяка пословица със значението ѝ. 
Фразите вляво са повече.
"""
results = '\\server\класове\7а'

[layout]
window_width = 11250
left_list_left = 120
left_list_width = 3135
right_list_left = 3360
right_list_width = 7575

[[pair]]
left = "nota bene"
right = "запомни добре"
explanation = ["Пише се и NB.", "Буквално: „отбележи добре“."]
picture = "снимки/nb.png"

[[pair]]
left = "de facto"
   right =   "според действителността"
explanation = """
Първи ред.
Втори ред.
"""

[unpaired]
left = [
    "semper idem",
    "in extremis",  # a comment, and a trailing comma
    { phrase = "silva", explanation = ["гора", "лес"] },
    { phrase = "nemo" },
]
)";
    const FakeFiles files({{QStringLiteral("снимки/nb.png"), fixtures::pngBytes}});
    const ReadResult result = readOwn(text, files);
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    const TestFile& test = result->test;
    EXPECT_EQ(test.format, QStringLiteral("Ziven (TOML)"));
    EXPECT_EQ(test.title, QStringLiteral("Пословици \"на латински\""));
    EXPECT_EQ(test.instructions, QStringLiteral("Свържете всяка пословица със значението ѝ. \n"
                                                "Фразите вляво са повече.\n"));
    EXPECT_EQ(test.resultsFolder, QStringLiteral("\\\\server\\класове\\7а"));
    EXPECT_EQ(test.layout, QList<int>({11250, 120, 3135, 3360, 7575}));
    ASSERT_EQ(test.pairs.size(), 2);
    EXPECT_EQ(test.pairs[0].left.text, QStringLiteral("nota bene"));
    EXPECT_EQ(test.pairs[0].left.place, (SourcePlace{18, 8, {}}));
    EXPECT_EQ(test.pairs[0].right.text, QStringLiteral("запомни добре"));
    EXPECT_EQ(test.pairs[0].explanation,
              QStringList({QStringLiteral("Пише се и NB."),
                           QStringLiteral("Буквално: „отбележи добре“.")}));
    ASSERT_TRUE(test.pairs[0].picture);
    EXPECT_EQ(test.pairs[0].picture->name, QStringLiteral("снимки/nb.png"));
    EXPECT_EQ(test.pairs[0].picture->bytes, fixtures::pngBytes);
    EXPECT_EQ(test.pairs[0].picture->place, (SourcePlace{21, 11, {}}));
    EXPECT_EQ(test.pairs[1].right.place, (SourcePlace{25, 14, {}}));
    EXPECT_EQ(test.pairs[1].explanation,
              QStringList({QStringLiteral("Първи ред."), QStringLiteral("Втори ред.")}));
    EXPECT_FALSE(test.pairs[1].picture);
    ASSERT_EQ(test.unpairedLeft.size(), 4);
    EXPECT_EQ(test.unpairedLeft[1].text, QStringLiteral("in extremis"));
    EXPECT_EQ(test.unpairedLeft[1].place, (SourcePlace{34, 5, {}}));
    EXPECT_TRUE(test.unpairedLeft[1].explanation.isEmpty());
    EXPECT_EQ(test.unpairedLeft[2].text, QStringLiteral("silva"));
    EXPECT_EQ(test.unpairedLeft[2].place, (SourcePlace{35, 16, {}}));
    EXPECT_EQ(test.unpairedLeft[2].explanation,
              QStringList({QStringLiteral("гора"), QStringLiteral("лес")}));
    EXPECT_EQ(test.unpairedLeft[3].text, QStringLiteral("nemo"));
    EXPECT_TRUE(test.unpairedLeft[3].explanation.isEmpty());
    EXPECT_TRUE(test.unpairedRight.isEmpty());
}

// marks gives the lowest percentage for each of marks 3 to 6, and fractions such as 62.5 are
// allowed. Without marks the rule is linear.
TEST(OwnFormat, MarksAreTheTestsOwnThresholdsOrElseLinear) {
    const char* const pairs = "[[pair]]\nleft = 'a'\nright = 'b'\n";
    const ReadResult own = readOwn(
        (QByteArray("ziven_format = 1\nmarks = { 3 = 50, 4 = 62.5, 5 = 75, 6 = 88 }\n") + pairs)
            .constData());
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->test.markRule, MarkRule::withThresholds({50, 62.5, 75, 88}));
    const ReadResult linear = readOwn((QByteArray("ziven_format = 1\n") + pairs).constData());
    ASSERT_TRUE(linear.has_value());
    EXPECT_TRUE(linear->test.markRule.isLinear());
}

TEST(OwnFormat, ColumnsCountCharactersNotBytes) {
    const ReadResult result =
        readOwn("ziven_format = 1\n[[pair]]\nleft = \"а\"; right = \"б\"\n[[pair]]\n"
                "left = 'ж'\nright = 'щ'\n[unpaired]\nright = [\"ъъъ\", \"ююю\"]\n");
    // "left = 'ж'; right" is not TOML: the parse error has its line and column.
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 1);
    EXPECT_EQ(result.error()[0].place.line, 3);
    EXPECT_EQ(result.error()[0].place.column, 11);

    const ReadResult good = readOwn("ziven_format = 1\n[[pair]]\nleft = 'ж'\nright = 'щ'\n"
                                    "[unpaired]\nright = [\"ъъъ\", \"ююю\"]\n");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->test.unpairedRight[1].place, (SourcePlace{6, 17, {}}));
}

TEST(OwnFormat, TellsEveryProblemWithItsPlace) {
    const char* const header = "ziven_format = 1\n";
    const char* const pairs = "[[pair]]\nleft = \"a\"\nright = \"b\"\n";
    const struct {
        const char* name;
        QByteArray text;
        QString what; // a part of the first problem's text
        // A line and column of 0 mean a problem with no place in the file, as for a missing
        // ziven_format key.
        int line;
        int column;
    } cases[] = {
        {"syntax error", QByteArray(header) + "title = \"без край\n" + pairs,
         QStringLiteral("няма затваряща кавичка"), 2, 18},
        {"duplicate key", QByteArray(header) + "title = 'a'\ntitle = 'b'\n" + pairs,
         QStringLiteral("Ключът „title“ вече е даден"), 3, 9},
        {"no version key", QByteArray("title = 'a'\n") + pairs,
         QStringLiteral("Липсва ключът ziven_format"), 0, 0},
        {"newer version", QByteArray("ziven_format = 2\n") + "new_key = 1\n" + pairs,
         QStringLiteral("версия 2 на формата, а тази програма чете версии до 1"), 1, 16},
        {"version as text", QByteArray("ziven_format = \"1\"\n") + pairs,
         QStringLiteral("Версията на формата трябва да е цяло число"), 1, 16},
        {"version zero", QByteArray("ziven_format = 0\n") + pairs,
         QStringLiteral("Версията на формата трябва да е цяло число"), 1, 16},
        {"misspelt top key", QByteArray(header) + "titel = 'a'\n" + pairs,
         QStringLiteral("Непознат ключ „titel“ в началото на файла"), 2, 1},
        {"misspelt pair key", QByteArray(header) + pairs + "rigth = 'c'\n",
         QStringLiteral("Непознат ключ „rigth“ в [[pair]]"), 5, 1},
        {"misspelt unpaired key", QByteArray(header) + pairs + "[unpaired]\n lefts = ['c']\n",
         QStringLiteral("Непознат ключ „lefts“ в [unpaired]"), 6, 2},
        {"title not text", QByteArray(header) + "title = 5\n" + pairs,
         QStringLiteral("Стойността на title трябва да е текст"), 2, 9},
        {"phrase not text", QByteArray(header) + "[[pair]]\nleft = 1\nright = 'b'\n",
         QStringLiteral("Стойността на left трябва да е текст"), 3, 8},
        {"pair without right", QByteArray(header) + "\n[[pair]]\nleft = 'a'\n",
         QStringLiteral("Двойката няма дясна фраза"), 3, 1},
        {"pair without left", QByteArray(header) + "[[pair]]\nright = 'a'\n",
         QStringLiteral("Двойката няма лява фраза"), 2, 1},
        {"pairs not tables", QByteArray(header) + "pair = ['a', 'b']\n",
         QStringLiteral("Двойките трябва да са раздели [[pair]]"), 2, 8},
        {"unpaired not a table", QByteArray(header) + "unpaired = ['a']\n" + pairs,
         QStringLiteral("unpaired трябва да е раздел"), 2, 12},
        {"unpaired phrase not text", QByteArray(header) + pairs + "[unpaired]\nleft = ['c', 2]\n",
         QStringLiteral("Стойността на left трябва да е текст"), 6, 14},
        {"explained right phrase",
         QByteArray(header) + pairs +
             "[unpaired]\nright = ['c', { phrase = 'd', explanation = 'x' }]\n",
         QStringLiteral("Фраза вдясно не може да има обяснение"), 6, 15},
        {"explained phrase without its text",
         QByteArray(header) + pairs + "[unpaired]\nleft = [{ explanation = 'x' }]\n",
         QStringLiteral("Фразата с обяснение в [unpaired] left няма текст"), 6, 9},
        {"misspelt key of an explained phrase",
         QByteArray(header) + pairs + "[unpaired]\nleft = [{ phrase = 'c', explanaton = 'x' }]\n",
         QStringLiteral("Непознат ключ „explanaton“ в [unpaired] left"), 6, 25},
        {"layout incomplete", QByteArray(header) + "[layout]\nwindow_width = 9000\n" + pairs,
         QStringLiteral("В [layout] липсва left_list_left"), 2, 1},
        {"layout negative",
         QByteArray(header) +
             "[layout]\nwindow_width = -1\nleft_list_left = 0\nleft_list_width = 1\n"
             "right_list_left = 2\nright_list_width = 3\n" +
             pairs,
         QStringLiteral("window_width трябва да е цяло число от 0 до 100000"), 3, 16},
        {"layout as text",
         QByteArray(header) +
             "[layout]\nwindow_width = 1\nleft_list_left = 0\nleft_list_width = 1\n"
             "right_list_left = '2'\nright_list_width = 3\n" +
             pairs,
         QStringLiteral("right_list_left трябва да е цяло число"), 6, 19},
        {"marks not a table", QByteArray(header) + "marks = [50, 63, 75, 88]\n" + pairs,
         QStringLiteral("marks трябва да дава най-ниския процент за всяка от оценките"), 2, 9},
        {"a mark missing", QByteArray(header) + "marks = { 3 = 50, 4 = 63, 6 = 88 }\n" + pairs,
         QStringLiteral("В marks липсва оценка 5"), 2, 9},
        {"a mark as text",
         QByteArray(header) + "marks = { 3 = 50, 4 = '63', 5 = 75, 6 = 88 }\n" + pairs,
         QStringLiteral("процент за оценка 4 трябва да е число от 0 до 100"), 2, 23},
        {"a mark past a hundred",
         QByteArray(header) + "marks = { 3 = 50, 4 = 63, 5 = 75, 6 = 100.5 }\n" + pairs,
         QStringLiteral("процент за оценка 6 трябва да е число от 0 до 100"), 2, 39},
        {"marks not rising",
         QByteArray(header) + "marks = { 3 = 50, 4 = 75, 5 = 63, 6 = 88 }\n" + pairs,
         QStringLiteral("Процентите в marks трябва да растат"), 2, 9},
        {"a mark that is no mark",
         QByteArray(header) + "marks = { 2 = 0, 3 = 50, 4 = 63, 5 = 75, 6 = 88 }\n" + pairs,
         QStringLiteral("Непознат ключ „2“ в marks"), 2, 11},
        {"missing picture", QByteArray(header) + pairs + "picture = 'няма.png'\n",
         QStringLiteral("Картинката „няма.png“ не е намерена"), 5, 11},
        {"not a picture", QByteArray(header) + pairs + "picture = 'notes.txt'\n",
         QStringLiteral("„notes.txt“ не е картинка във формат PNG, JPEG или SVG"), 5, 11},
        {"empty picture name", QByteArray(header) + pairs + "picture = ''\n",
         QStringLiteral("Името на картинката е празно"), 5, 11},
        // Letters outside quotes never reach the TOML parser.
        {"text without quotes", QByteArray(header) + "[[pair]]\nleft = ябълка\nright = 'b'\n",
         QStringLiteral("Знакът „я“ стои извън кавички"), 3, 8},
        {"Cyrillic key", QByteArray(header) + "заглавие = 'a'\n" + pairs,
         QStringLiteral("Знакът „з“ стои извън кавички"), 2, 1},
        {"backslash before a letter", QByteArray(header) + "title = \"а\\б\"\n" + pairs,
         QStringLiteral("Обратната наклонена черта „\\“ тук не е част"), 2, 11},
        {"backslash before a letter in a long text",
         QByteArray(header) + "instructions = \"\"\"\\ б\"\"\"\n" + pairs,
         QStringLiteral("Обратната наклонена черта „\\“ тук не е част"), 2, 19},
        {"line-ending backslash before Cyrillic",
         QByteArray(header) + "instructions = \"\"\"\nРед \\\n   едно\"\"\"\n" + pairs,
         QStringLiteral("Обратната наклонена черта в края на реда"), 3, 5},
    };
    // notes.txt exists but holds plain text, for the "not a picture" case.
    const FakeFiles files({{QStringLiteral("notes.txt"), QByteArray("just text")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectFirstProblem(readOwn(c.text, files), c.what, {c.line, c.column, {}});
    }
}

// A key of `parts` names joined by `dot`.
QByteArray dottedKey(int parts, const QByteArray& part = "a", const QByteArray& dot = ".") {
    // For example, dottedKey(3) gives a.a.a, and dottedKey(2, "\"b\"", " . ") gives "b" . "b".
    QByteArrayList names;
    for (int k = 0; k < parts; ++k)
        names += part;
    return names.join(dot);
}

// A scan that runs before the TOML parser refuses keys of more than 32 dotted parts and brackets
// or braces nested more than 32 deep. At exactly 32 the parser runs and the key is only unknown.
// Dots and brackets inside quoted keys, texts or comments do not count. The place is the key's
// start, or the bracket that passes the limit: arrays(33) puts 33 '[' after "x = ", so the 33rd is
// at column 37, and tables(33) puts its 33rd '{' at 5 + 32×5 = 165.
TEST(OwnFormat, KeysOfManyPartsAndDeepBracketsStopBeforeTheParser) {
    const QByteArray header = "ziven_format = 1\n";
    const QByteArray pairs = "[[pair]]\nleft = \"a\"\nright = \"b\"\n";
    // arrays nests empty arrays depth deep. tables nests inline tables, each under the given key,
    // around the value 1.
    const auto arrays = [](int depth) {
        return "x = " + QByteArray(depth, '[') + QByteArray(depth, ']') + "\n";
    };
    const auto tables = [](int depth, const QByteArray& key = "a") {
        return "x = " + (("{" + key + " = ").repeated(depth)) + "1" + QByteArray(depth, '}') + "\n";
    };
    const QString tooManyParts = QStringLiteral("Ключът е от повече от 32 части");
    const QString tooDeep = QStringLiteral("вложени на повече от 32 нива");
    // At the limit the parser reads the file and the reader finds the key
    // it does not know; one past it the parser never sees the file.
    const QString unknownA = QStringLiteral("Непознат ключ „a“");
    const QString unknownX = QStringLiteral("Непознат ключ „x“");
    const struct {
        const char* name;
        QByteArray text;
        QString what;
        int line;
        int column;
    } cases[] = {
        {"key at the limit", header + dottedKey(32) + " = 1\n" + pairs, unknownA, 2, 1},
        {"key past the limit", header + dottedKey(33) + " = 1\n" + pairs, tooManyParts, 2, 1},
        {"key of a crafted file", header + dottedKey(150000) + " = 1\n", tooManyParts, 2, 1},
        {"key with spaces and quoted parts",
         header + "  " + dottedKey(33, "\"b\"", " . ") + " = 1\n", tooManyParts, 2, 3},
        {"section header past the limit", header + pairs + "[" + dottedKey(33) + "]\n",
         tooManyParts, 5, 2},
        {"key in an inline table", header + "x = {" + dottedKey(33) + " = 1}\n", tooManyParts, 2,
         6},
        {"dots inside quotes", header + "\"" + dottedKey(200) + "\".x = 1\n" + pairs,
         QStringLiteral("Непознат ключ „%1“").arg(QString::fromLatin1(dottedKey(200))), 2, 1},
        {"dots in texts and comments",
         header + "title = '" + dottedKey(200) + "' # " + dottedKey(200) + "\nx = 1.5\n" + pairs,
         unknownX, 3, 1},
        {"arrays at the limit", header + arrays(32) + pairs, unknownX, 2, 1},
        {"arrays past the limit", header + arrays(33) + pairs, tooDeep, 2, 37},
        {"arrays over lines past the limit",
         header + "x = [\n" + QByteArray("[\n").repeated(32) + "]\n", tooDeep, 34, 1},
        {"inline tables at the limit", header + tables(32) + pairs, unknownX, 2, 1},
        {"inline tables past the limit", header + tables(33) + pairs, tooDeep, 2, 165},
        {"brackets inside quotes",
         header + "title = \"" + QByteArray(100, '[') + "\"\n" + pairs,
         {},
         0,
         0},
        {"every limit at once", header + "[" + dottedKey(32) + "]\n" + tables(32, dottedKey(32)),
         unknownA, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result =
            readTestFile(c.text, {QStringLiteral("test.ziven"), {}}, FakeFiles());
        // An empty expected text marks a case that must read without problems, such as 100 '['
        // inside a quoted title.
        if (c.what.isEmpty()) {
            EXPECT_TRUE(result.has_value());
            continue;
        }
        expectFirstProblem(result, c.what, {c.line, c.column, {}});
    }
}

TEST(OwnFormat, ReportsAllProblemsTogetherWithTheCommonChecks) {
    const ReadResult result = readOwn("ziven_format = 1\n"
                                      "titel = 'a'\n"
                                      "[[pair]]\nleft = 'a'\nright = 'b'\npicture = 'x.png'\n"
                                      "[[pair]]\nleft = 'a'\nright = 'c'\n");
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 3);
    EXPECT_EQ(result.error()[0].place.line, 2);
    EXPECT_EQ(result.error()[1].place.line, 6);
    EXPECT_EQ(
        result.error()[2].what,
        QStringLiteral("Фразата „a“ е записана два пъти в левия списък: на ред 4 и на ред 8."));
}

// A version newer than the reader's is the one problem reported, so keys such as new_table are not
// flagged. Its fix asks for the program to be updated.
TEST(OwnFormat, ANewerVersionIsTheOnlyProblemTold) {
    const ReadResult result = readOwn("ziven_format = 3\nnew_table = {}\n");
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 1);
    EXPECT_TRUE(result.error()[0].fix.contains(QStringLiteral("Обновете програмата")));
}

TEST(OwnFormat, PicturesAreReadOnceAndKeptPerPair) {
    struct CountingFiles : FileLookup {
        mutable int reads = 0;
        NamedFile read(const QString&, qsizetype) const override {
            ++reads;
            return {NamedFile::Status::Read,
                    QByteArray("<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg'/>")};
        }
    } files;
    const ReadResult result =
        readTestFile("ziven_format = 1\n[[pair]]\nleft='a'\nright='b'\npicture='p.svg'\n"
                     "[[pair]]\nleft='c'\nright='d'\npicture='p.svg'\n",
                     {QStringLiteral("t.ziven"), {}}, files);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(files.reads, 1);
    EXPECT_EQ(result->test.pairs[1].picture->place.line, 9);
}

TEST(OwnFormat, PictureFilesHaveASizeEachAndTogether) {
    // A file one byte past the largest size is refused; sixteen distinct
    // pictures of the largest size fill the test's budget, and the
    // seventeenth is refused.
    const QByteArray largest =
        fixtures::pngBytes + QByteArray(maxPictureBytes - fixtures::pngBytes.size(), '\0');
    QHash<QString, QByteArray> files{{QStringLiteral("over.png"), largest + '\0'}};
    QByteArray text = "ziven_format = 1\n[[pair]]\nleft = 'over'\nright = 'r'\n"
                      "picture = 'over.png'\n";
    for (int k = 1; k <= 17; ++k) {
        const QByteArray name = "p" + QByteArray::number(k) + ".png";
        files.insert(QString::fromLatin1(name), largest);
        text += "[[pair]]\nleft = 'l" + QByteArray::number(k) + "'\nright = 'r'\npicture = '" +
                name + "'\n";
    }
    const ReadResult result =
        readTestFile(text, {QStringLiteral("t.ziven"), {}}, FakeFiles(std::move(files)));
    ASSERT_FALSE(result.has_value());
    ASSERT_EQ(result.error().size(), 2);
    EXPECT_EQ(result.error()[0].what,
              QStringLiteral("Файлът на картинката „over.png“ е по-голям от 16 MiB."));
    EXPECT_EQ(result.error()[0].place, (SourcePlace{5, 11, {}}));
    EXPECT_EQ(result.error()[1].what,
              QStringLiteral("С картинката „p17.png“ картините на теста стават повече от 256 "
                             "MiB."));
    EXPECT_EQ(result.error()[1].place, (SourcePlace{73, 11, {}}));
}

// The key must start its line, after spaces only, and be followed by '='. Spaces around '=' and
// "\r\n" line ends are allowed, while a longer key name or other text before it on the line is
// not.
TEST(OwnFormat, IsToldApartByItsVersionKey) {
    EXPECT_TRUE(looksLikeOwnFormat("# тест\n  ziven_format   = 1\n"));
    EXPECT_TRUE(looksLikeOwnFormat("title = 'a'\r\nziven_format=1\r\n"));
    EXPECT_FALSE(looksLikeOwnFormat("title = 'a'\nziven_formats = 1\n"));
    EXPECT_FALSE(looksLikeOwnFormat("a\tziven_format = 1\n"));
}

TEST(OwnFormat, WindowsLineEndsMakePlainLineBreaksInTexts) {
    const ReadResult result =
        readTestFile("ziven_format = 1\r\ninstructions = \"\"\"\r\nред 1\r\nред 2\r\n\"\"\"\r\n"
                     "[[pair]]\r\nleft = 'a'\r\nright = 'b'\r\n",
                     {}, fixtures::FakeFiles());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->test.instructions, QStringLiteral("ред 1\nред 2\n"));
    EXPECT_EQ(result->test.pairs[0].right.place, (SourcePlace{8, 9, {}}));
}

} // namespace
