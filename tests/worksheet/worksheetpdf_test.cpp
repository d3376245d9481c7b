/*
 * Runs the built program as a child process to write worksheet PDFs, then reads them back with the
 * poppler command-line tools. It compares what they show against a worksheet built in-process by
 * openWorksheet from the same file, question and shuffle. checkPdf carries most of the checks:
 * page size, embedded fonts, each phrase once with its label, and a key equal to the sheet's.
 * xmlAnswers reads a Moodle matching question directly, so the key can also be judged against the
 * quiz itself. Further tests cover exit statuses, the old file kept when writing fails, and a
 * first page rendered to an image.
 */
#include "appcore/worksheetopening.h"
#include "fixtures/files.h"
#include "testfiles/ownformatwriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString examples = QStringLiteral(ZIVEN_EXAMPLES_DIR);

struct Finished {
    // status stays -1 unless the program exited normally.
    int status = -1;
    QString errors;
};

// The program as a teacher on a server runs it: no display of any kind.
Finished ziven(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Clearing these variables leaves Qt no display to connect to, so the run must work without
    // one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZIVEN_BINARY), arguments);
    // Waits up to 60 seconds for the program.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QString tool(const QString& name, const QStringList& arguments) {
    QProcess process;
    process.start(name, arguments);
    process.waitForFinished(60000);
    // Only standard output is returned; when a tool gives nothing, the result is an empty string.
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool popplerMissing() {
    // Only pdftotext is looked for.
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString spaced(const QString& text) {
    // Padding with a space on each side makes counts match whole words: " 1. въпрос номер 1 " is
    // not found inside " 1. въпрос номер 10 ", since a 0 follows the 1 there.
    return u' ' + text.simplified() + u' ';
}

// What pdftotext reads on each page, each page's whitespace made single spaces.
QStringList pageTexts(const QString& pdf) {
    QStringList pages =
        tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
            .split(u'\f');
    // pdftotext ends each page with a form feed, which leaves an empty last piece that would
    // otherwise count as an extra page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages)
        page = spaced(page);
    return pages;
}

// Checks the PDF against the worksheet it was made from: A4 pages, fonts
// embedded, every phrase once with its label, and a key of exactly the
// number-letter pairs. Gives the key as read, number → letters.
std::map<int, QStringList> checkPdf(const QString& pdf, const Worksheet& sheet) {
    // Asking for pages 1 to 999 makes pdfinfo print a size line for each page, and every one of
    // those lines must read A4.
    const QString info =
        tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("999"), pdf});
    const int pages =
        QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1).toInt();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(info.count(QRegularExpression(
                  QStringLiteral("size: +595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))),
              pages)
        << info.toStdString();

    const QStringList fonts =
        tool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.startsWith(QLatin1String("DejaVuSans"))) << font.toStdString();
        // The fifth field of each font line is read as the embedded column and must say yes.
        EXPECT_EQ(font.split(u' ', Qt::SkipEmptyParts).value(4), QStringLiteral("yes"))
            << font.toStdString();
    }

    const QStringList texts = pageTexts(pdf);
    EXPECT_EQ(texts.size(), pages);
    QString worksheet;
    QString key;
    for (const QString& page : texts)
        (page.contains(QStringLiteral("Ключ с отговорите")) ? key : worksheet) += page;

    for (const NumberedPhrase& phrase : sheet.left)
        EXPECT_EQ(
            worksheet.count(spaced(QStringLiteral("%1. %2").arg(phrase.number).arg(phrase.text))),
            1)
            << phrase.number << " " << phrase.text.toStdString();
    for (const LetteredPhrase& phrase : sheet.right)
        EXPECT_EQ(worksheet.count(spaced(phrase.letter + QStringLiteral(". ") + phrase.text)), 1)
            << phrase.letter.toStdString() << " " << phrase.text.toStdString();
    // Each phrase as often as the phrases hold it: a phrase inside another
    // ("in corpore" in "mens sana in corpore sano") is counted there too.
    QStringList all;
    for (const NumberedPhrase& phrase : sheet.left)
        all.append(phrase.text.simplified());
    for (const LetteredPhrase& phrase : sheet.right)
        all.append(phrase.text.simplified());
    // Joining with " | " keeps two neighbouring phrases from running together into a match that
    // neither holds.
    const QString phrases = spaced(all.join(QStringLiteral(" | ")));
    for (const QString& text : all) {
        // Text that also appears in the title or instructions would be counted there as well, so
        // it is left out of this count.
        if (sheet.title.contains(text) || sheet.instructions.contains(text)) continue;
        EXPECT_EQ(worksheet.count(spaced(text)), phrases.count(spaced(text))) << text.toStdString();
    }

    std::map<int, QStringList> read;
    // Matches entries such as " 12 – А, Б", or "няма" for a left phrase with no answer; the
    // look-ahead requires a space after the entry.
    const QRegularExpression entry(QStringLiteral(" (\\d+) – ((?:[А-Я]+, )*[А-Я]+|няма)(?= )"));
    for (auto match = entry.globalMatch(key); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString letters = found.captured(2);
        read[found.captured(1).toInt()] =
            letters == u"няма" ? QStringList{} : letters.split(QStringLiteral(", "));
    }
    std::map<int, QStringList> expected;
    for (const KeyEntry& keyEntry : sheet.key)
        expected[keyEntry.number] = keyEntry.letters;
    // The whole key is compared, so extra or missing numbers fail as well as wrong letters.
    EXPECT_EQ(read, expected);
    return read;
}

// The pairs of a Moodle XML question, read here on their own: subquestion
// text (its HTML dropped) and answer.
std::map<QString, QString> xmlAnswers(const QString& path, int question) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::map<QString, QString> answers;
    int matching = 0;
    int current = 0; // the matching question being read, from 1; 0 for another kind
    QString left;
    bool inAnswer = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"question") {
            const bool isMatching = xml.attributes().value(QStringLiteral("type")) == u"matching";
            // Only matching questions are numbered; any other question sets current to 0, and its
            // content is skipped.
            current = isMatching ? ++matching : 0;
        }
        if (current != question) continue;
        // left is cleared at both ends of a subquestion, so an answer is only paired with the text
        // of its own subquestion.
        if (xml.isStartElement() && xml.name() == u"subquestion") left.clear();
        if (xml.isEndElement() && xml.name() == u"subquestion") left.clear();
        if (xml.isStartElement() && xml.name() == u"answer") inAnswer = true;
        if (xml.isEndElement() && xml.name() == u"answer") inAnswer = false;
        if (xml.isStartElement() && xml.name() == u"text") {
            // The element's text may hold HTML markup, so tags are stripped with a pattern and
            // &nbsp; becomes a space before the comparison with the sheet.
            QString text = xml.readElementText();
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            if (!inAnswer) {
                left = text.simplified();
            } else if (!left.isEmpty()) {
                answers[left] = text.simplified();
            }
        }
    }
    return answers;
}

struct Made {
    QTemporaryDir folder;
    // folder is declared first, so the temporary directory exists when the path inside it is made;
    // the Cyrillic name also gives a non-ASCII output path.
    QString pdf = folder.filePath(QStringLiteral("лист.pdf"));
};

TEST(WorksheetPdf, ReadsBackWithEveryPhraseAndTheKeyOfTheTest) {
    if (popplerMissing()) GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir scratch;
    // 200 pairs, a spare answer and a phrase long enough to wrap.
    TestFile big;
    big.title = QStringLiteral("Двеста двойки");
    // Every seventeenth answer (k = 17, 34, …) gets a clause long enough to wrap in its column.
    for (int k = 1; k <= 200; ++k)
        big.pairs.append(TestPair{
            {QStringLiteral("въпрос номер %1").arg(k), {}},
            {QStringLiteral("отговор %1%2")
                 .arg(k)
                 .arg(k % 17
                          ? QString()
                          : QStringLiteral(
                                " с дълго обяснение, което не се побира на един ред в колоната")),
             {}},
            {},
            {}});
    big.unpairedRight.append(Phrase{QStringLiteral("излишен отговор"), {}});
    const QString bigFile = scratch.filePath(QStringLiteral("big.ziven"));
    {
        QFile file(bigFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, before the program reads it.
        file.write(writeTestFile(big));
    }

    const struct {
        const char* name;
        QString file;
        QString question;
        std::optional<std::uint64_t> variant;
    } cases[] = {
        {"built-in", {}, {}, {}},
        {"built-in, desk 3", {}, {}, 3},
        {"shared answers", examples + QStringLiteral("/quiz.xml"), {}, {}},
        {"pictures, desk 7", examples + QStringLiteral("/quiz.xml"), QStringLiteral("2"), 7},
        {"an explanation and a spare answer",
         examples + QStringLiteral("/quiz.gift"),
         QStringLiteral("Автори и творби"),
         {}},
        {"200 pairs", bigFile, {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Made made;
        QStringList arguments{QStringLiteral("--worksheet"), made.pdf};
        if (!c.file.isEmpty()) arguments << c.file;
        if (!c.question.isEmpty()) arguments << QStringLiteral("--question") << c.question;
        if (c.variant) arguments << QStringLiteral("--shuffle") << QString::number(*c.variant);
        const Finished run = ziven(arguments);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        // The expected worksheet is made in-process from the same file, question and variant, so
        // the comparison holds only if the shuffle gives the same order in both.
        const OpenedWorksheet sheet = openWorksheet(c.file, c.question, {}, {c.variant});
        ASSERT_TRUE(sheet);
        checkPdf(made.pdf, *sheet);
    }
}

TEST(WorksheetPdf, KeyOfAQuizAgreesWithTheQuizsOwnAnswers) {
    if (popplerMissing()) GTEST_SKIP() << "poppler-utils is not installed";
    const QString quiz = examples + QStringLiteral("/quiz.xml");
    // Question 1 of the example quiz must hold six pairs.
    const std::map<QString, QString> answers = xmlAnswers(quiz, 1);
    ASSERT_EQ(answers.size(), 6u);
    // Three desks check the key under different shuffles.
    for (const std::uint64_t desk : {0, 1, 2}) {
        Made made;
        ASSERT_EQ(ziven({QStringLiteral("--worksheet"), made.pdf, QStringLiteral("--shuffle"),
                         QString::number(desk), quiz})
                      .status,
                  0);
        const OpenedWorksheet sheet = openWorksheet(quiz, {}, {}, {desk});
        ASSERT_TRUE(sheet);
        std::map<QString, QString> rightOf;
        for (const LetteredPhrase& phrase : sheet->right)
            rightOf[phrase.letter] = phrase.text;
        for (const auto& [number, letters] : checkPdf(made.pdf, *sheet)) {
            // Each key number is turned back into its left phrase, and every letter named for it
            // must stand for the answer the quiz itself gives.
            const QString left = sheet->left[number - 1].text;
            ASSERT_TRUE(answers.count(left)) << left.toStdString();
            ASSERT_FALSE(letters.isEmpty());
            for (const QString& letter : letters)
                EXPECT_EQ(rightOf[letter], answers.at(left)) << left.toStdString();
        }
    }
}

TEST(WorksheetPdf, IsWrittenWholeOrNotAtAll) {
    QTemporaryDir scratch;
    const QString pdf = scratch.filePath(QStringLiteral("out.pdf"));
    // A file that is not a PDF shows whether a run replaced it.
    fixtures::put(pdf, "the sheet of last week");
    const QString badTest = scratch.filePath(QStringLiteral("bad.tsv"));
    fixtures::put(badTest, "only one column\n");

    // A test file that fails to load exits with 2, and an unwritable output or a bad seed exits
    // with 1. The good case comes last, so every earlier case still sees the old file.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        bool replaced;
    } cases[] = {
        {"a bad test keeps the old file", {QStringLiteral("--worksheet"), pdf, badTest}, 2, false},
        {"no folder to write into",
         {QStringLiteral("--worksheet"), scratch.filePath(QStringLiteral("none/out.pdf"))},
         1,
         false},
        {"a shuffle that is no number",
         {QStringLiteral("--worksheet"), pdf, QStringLiteral("--shuffle"), QStringLiteral("-3")},
         1,
         false},
        {"a good test replaces it", {QStringLiteral("--worksheet"), pdf}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished run = ziven(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
        if (c.status != 0) {
            EXPECT_FALSE(run.errors.isEmpty());
        }
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Only the successful run may leave PDF content behind.
        EXPECT_EQ(file.readAll().startsWith("%PDF-"), c.replaced);
        // No temporary is left beside it.
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files).size(), 2);
    }
}

// A page to look at, kept in the build folder.
TEST(WorksheetPdf, RendersThePupilsFirstPage) {
    if (popplerMissing()) GTEST_SKIP() << "poppler-utils is not installed";
    const QString folder = QStringLiteral(ZIVEN_WORKSHEET_IMAGE_DIR);
    // The image stays after the test for a person to look at.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/builtin.pdf");
    ASSERT_EQ(ziven({QStringLiteral("--worksheet"), pdf}).status, 0);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), pdf,
                  folder + QStringLiteral("/builtin-page-1")});
    ASSERT_TRUE(render.waitForFinished(60000));
    // With -singlefile, pdftoppm adds .png to the given prefix.
    const QImage page(folder + QStringLiteral("/builtin-page-1.png"));
    ASSERT_FALSE(page.isNull());
    // 210 / 25.4 × 80 gives about 661.4 pixels.
    EXPECT_NEAR(page.width(), 661, 1); // 210 mm at 80 dots an inch
}

} // namespace
