/*
 * Checks that writeTestFile emits the exact TOML text for a fully filled sample test and that
 * whatever it writes reads back through readTestFile to an equal TestFile. sample() is the
 * starting point for most tests, and each test then overwrites single fields. readBack reads the
 * written bytes with a fake file set, so that the picture reference can be resolved. Round trips
 * compare after withoutPlaces, except the instructions test, which compares only that field.
 */
#include "fixtures/testfilefakes.h"
#include "readertesting.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

using fixtures::withoutPlaces;

// Gives a test that uses both explanation forms: pair 0 has one line and a picture, pair 1 has two
// lines and no picture, and the unpaired phrase "silva" has an explanation while "semper idem" has
// none.
TestFile sample() {
    TestFile test;
    test.format = QStringLiteral("Ziven (TOML)");
    test.title = QStringLiteral("Латински пословици");
    test.instructions =
        QStringLiteral("Свържете двойките. \nБроят вляво и вдясно може да е различен.\n");
    test.pairs = {{{QStringLiteral("nota bene"), {}},
                   {QStringLiteral("запомни добре"), {}},
                   {QStringLiteral("Буквално: „отбележи добре“.")},
                   PictureFile{QStringLiteral("nb.png"), fixtures::pngBytes, {}}},
                  {{QStringLiteral("de facto"), {}},
                   {QStringLiteral("според действителността"), {}},
                   {QStringLiteral("ред 1"), QStringLiteral("ред 2")},
                   std::nullopt}};
    test.unpairedLeft = {{QStringLiteral("semper idem"), {}},
                         {QStringLiteral("silva"),
                          {},
                          {QStringLiteral("гора: няма дясна фраза"), QStringLiteral("лес")}}};
    // The expected output shows these five values in this order: window_width, left_list_left,
    // left_list_width, right_list_left, right_list_width.
    test.layout = {11250, 120, 3135, 3360, 7575};
    test.resultsFolder = QStringLiteral("/srv/резултати");
    // The result of withThresholds is dereferenced without a check, so these thresholds must be
    // accepted; the output writes them as the lowest percentages for marks 3 to 6.
    test.markRule = *MarkRule::withThresholds({50, 62.5, 75, 88});
    return test;
}

ReadResult readBack(const QByteArray& bytes) {
    // The fake file "nb.png" holds the same bytes as the sample picture, so the read picture
    // equals the written one.
    const fixtures::FakeFiles files({{QStringLiteral("nb.png"), fixtures::pngBytes}});
    return readTestFile(bytes, {QStringLiteral("t.ziven"), {}}, files);
}

TEST(WriteTestFile, WritesAFileATeacherCanEdit) {
    // A single explanation line is written inline and two lines as a multi-line array. A phrase
    // without an explanation is a bare string, and one with an explanation is an inline table. The
    // trailing space in the instructions is kept.
    const char* const expected = R"(ziven_format = 1
title = "Латински пословици"
instructions = """
Свържете двойките. 
Броят вляво и вдясно може да е различен.
"""
results = "/srv/резултати"
marks = { 3 = 50, 4 = 62.5, 5 = 75, 6 = 88 } # най-ниският процент верни за оценките 3, 4, 5 и 6

[layout] # в туипове, 1440 на инч
window_width = 11250
left_list_left = 120
left_list_width = 3135
right_list_left = 3360
right_list_width = 7575

[[pair]]
left = "nota bene"
right = "запомни добре"
explanation = ["Буквално: „отбележи добре“."]
picture = "nb.png"

[[pair]]
left = "de facto"
right = "според действителността"
explanation = [
    "ред 1",
    "ред 2",
]

[unpaired] # фрази, които не са в двойка
left = [
    "semper idem",
    { phrase = "silva", explanation = ["гора: няма дясна фраза", "лес"] },
]
)";
    EXPECT_EQ(QString::fromUtf8(writeTestFile(sample())), QString::fromUtf8(expected));
}

TEST(WriteTestFile, RoundTripsAwkwardTexts) {
    // Each text tests one kind of escaping or quoting: quotes, backslashes, tabs, control
    // characters, a comment sign, leading spaces, mixed line breaks, characters beyond the BMP,
    // NUL and a leading byte order mark.
    const QStringList texts = {
        QStringLiteral("кавички \" и ' и \"\"\" три"),
        QStringLiteral("наклонени \\ \\\\ \\n \\u0041"),
        QStringLiteral("табулация\tи\tпак"),
        QString::fromUtf8("управляващи \x01\x08\x0B\x0C\x1B\x1F\x7F и \r сам"),
        QStringLiteral("# не е коментар"),
        QStringLiteral("'''литерални'''"),
        QStringLiteral("  интервали отпред и отзад  "),
        QStringLiteral("ред\nпо ред\r\nи край\n"),
        QString::fromUcs4(U"извън BMP 𝄞 😀", 12),
        QStringLiteral("= [ ] { } , ."),
        QString(QChar(0)) + QStringLiteral("нула"),
        QString(QChar(0xFEFF)) + QStringLiteral("знак за реда на байтовете отпред"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Each text is put into every written text field, so each kind of string the writer
        // produces is read back once.
        TestFile test = sample();
        test.title = text;
        test.instructions = text;
        test.resultsFolder = text;
        test.pairs[0].left.text = text;
        test.pairs[1].right.text = text;
        // The empty middle line checks that an empty explanation line survives between non-empty
        // ones.
        test.pairs[0].explanation = {text, QString(), text};
        // The appended third phrase gets "!" so that it differs from the edited phrase text.
        test.unpairedLeft += Phrase{text + QStringLiteral("!"), {}};
        test.unpairedLeft[1].explanation = {text, QString()};
        const ReadResult result = readBack(writeTestFile(test));
        // ASSERT ends the whole test on the first text that fails to read, and the reader's
        // problems are printed.
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(withoutPlaces(result->test), test);
    }
}

// Compares the instructions exactly, because the multi-line form must keep leading and trailing
// newlines, a closing quote and backslashes at line ends.
TEST(WriteTestFile, RoundTripsInstructionsLineForLine) {
    const QStringList instructions = {QStringLiteral("\n"),
                                      QStringLiteral("\n\nпразни редове отпред"),
                                      QStringLiteral("завършва с \""),
                                      QStringLiteral("\"\"\"\n\"\"\"\""),
                                      QStringLiteral("ред с интервал \n\tи табулация\n"),
                                      QStringLiteral("наклонена в края \\\n\\"),
                                      QStringLiteral("без край на реда\nвтори")};
    for (const QString& text : instructions) {
        SCOPED_TRACE(text.toStdString());
        TestFile test = sample();
        test.instructions = text;
        const ReadResult result = readBack(writeTestFile(test));
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(result->test.instructions, text);
    }
}

TEST(WriteTestFile, RoundTripsTheBareMinimumAndUnpairedRightPhrases) {
    // Has no title, instructions, layout or marks. Both pairs share the right text "x", and pair
    // "b" has one empty explanation line while pair "a" has none, so the two must stay distinct
    // after reading.
    TestFile test;
    test.format = QStringLiteral("Ziven (TOML)");
    test.pairs = {
        {{QStringLiteral("a"), {}}, {QStringLiteral("x"), {}}, {}, std::nullopt},
        {{QStringLiteral("b"), {}}, {QStringLiteral("x"), {}}, {QString()}, std::nullopt}};
    test.unpairedRight = {{QStringLiteral("y"), {}}, {QStringLiteral("z"), {}}};
    const ReadResult result = readBack(writeTestFile(test));
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(withoutPlaces(result->test), test);
}

} // namespace
