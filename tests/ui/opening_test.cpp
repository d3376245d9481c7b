// Tests from files: every example opens and is played through the real
// widgets to its result, the exported built-in test runs exactly as the
// built-in one, and a bad file starts nothing.
#include "uidriver.h"

#include "app/problemsbox.h"
#include "app/testsession.h"
#include "appcore/testcontent.h"
#include "appcore/testopening.h"
#include "pictures/picturewindowmodel.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/textbytes.h"
#include "testrun/testrun.h"
#include "ui/qtpicture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Folder of example tests, fixed at build time through the ZIVEN_EXAMPLES_DIR macro. Every regular
// file in it must appear among the cases of EveryExampleIsPlayedToItsResult, or that test fails.
const QString examples = QStringLiteral(ZIVEN_EXAMPLES_DIR);

// Opens the test through TestSession::open, then shows its window and waits until it is exposed,
// so that later clicks reach real widgets. On failure it records a non-fatal gtest failure with
// the problems text and returns null, so each caller must ASSERT_NE against nullptr before using
// the result. `question` is passed straight through; the cases pass an empty string or, for
// quiz.xml, a number or a name.
std::unique_ptr<TestSession> open(const QString& path, const QString& question = {}) {
    auto opened = TestSession::open(path, question);
    if (!opened) {
        ADD_FAILURE() << problemsText(opened.error(), path).toStdString();
        return nullptr;
    }
    std::unique_ptr<TestSession> session = std::move(*opened);
    session->window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&session->window()));
    return session;
}

// Index of `text` among the view's shown rows, or -1 when it is absent (QList::indexOf).
// playToTheEnd asserts against that -1; the cast narrows qsizetype to int.
int rowOf(const ItemListView* view, const QString& text) {
    return static_cast<int>(rows(view).indexOf(text));
}

// Pairs every left phrase with its partner by clicks on the rows and
// "Избрах", then asks for the mark.
void playToTheEnd(TestSession& session) {
    MainWindow& window = session.window();
    const TestRun& model = session.model();
    auto* left = child<ItemListView>(window, QStringLiteral("leftList"));
    auto* right = child<ItemListView>(window, QStringLiteral("rightList"));
    const auto button = [&window](MainButton which) {
        return child<QAbstractButton>(window, MainWindow::controlName(which));
    };
    // The smaller of the two counts keeps item(k) in range on both sides. Left phrase k and right
    // phrase k are taken as partners.
    const int pairs =
        std::min(model.content().leftPhrases().count(), model.content().rightPhrases().count());
    for (int k = 0; k < pairs; ++k) {
        // Rows are found by their text rather than by k, so the play does not depend on the order
        // in which the view shows them.
        const int l = rowOf(left, model.content().leftPhrases().item(k));
        const int r = rowOf(right, model.content().rightPhrases().item(k));
        ASSERT_GE(l, 0);
        ASSERT_GE(r, 0);
        clickRow(left, l);
        clickRow(right, r);
        press(button(MainButton::Record));
    }
    // Every press judges "Оцени" by the lists as they were before it.
    press(button(MainButton::Remove));
    // An ASSERT here returns only from playToTheEnd. The caller's checks on the counter and the
    // verdict still run afterwards and fail as well.
    ASSERT_TRUE(button(MainButton::Evaluate)->isEnabled());
    press(button(MainButton::Evaluate));
}

// Each case is a file plus a question text. Whatever the format, playing every right pair must
// bring the counter to "Верни: 100%" and show the verdict box.
TEST(Opening, EveryExampleIsPlayedToItsResult) {
    struct Case {
        const char* file;
        const char* question;
    };
    const Case cases[] = {{"latin-sayings.ziven", ""}, {"shapes.ziven", ""},
                          {"vocabulary.tsv", ""},      {"quiz.gift", ""},
                          {"quiz.xml", "1"},           {"quiz.xml", "Геометрични фигури"},
                          {"vocabulary.xlsx", ""},     {"vocabulary.ods", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.question);
        auto session =
            open(QDir(examples).filePath(QString::fromUtf8(c.file)), QString::fromUtf8(c.question));
        // Inside the loop, this ends the whole test at the first file that fails to open; the
        // remaining cases are not tried.
        ASSERT_NE(session, nullptr);
        playToTheEnd(*session);
        EXPECT_EQ(child<QLabel>(session->window(), QStringLiteral("counterLabel"))->text(),
                  QStringLiteral("Верни: 100%"));
        EXPECT_TRUE(child<QWidget>(session->window(), QStringLiteral("verdictBox"))->isVisible());
    }
    // Every file in the folder is among the cases.
    const QStringList files = QDir(examples).entryList(QDir::Files);
    // QDir::Files leaves out subfolders. The names are compared as Latin-1, so an example name
    // outside Latin-1 could never match. quiz.xml appears twice among the cases, and one match is
    // enough.
    for (const QString& file : files) {
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&file](const Case& c) {
            return file == QLatin1String(c.file);
        })) << file.toStdString();
    }
}

TEST(Opening, PicturesOfATestFitThePanelAndTheScreen) {
    // Selecting "кръг" and clicking the picture panel is what opens the picture window checked
    // below. If the window was not opened, window() is null and the test stops.
    auto session = open(QDir(examples).filePath(QStringLiteral("shapes.ziven")));
    ASSERT_NE(session, nullptr);
    TestRun& model = session->model();
    auto* left = child<ItemListView>(session->window(), QStringLiteral("leftList"));
    clickRow(left, rowOf(left, QStringLiteral("кръг")));
    auto* panel = child<QWidget>(session->window(), QStringLiteral("pictureBox"));
    QTest::mouseClick(panel, Qt::LeftButton);
    const PictureWindowModel* pictures = model.pictures().window();
    ASSERT_NE(pictures, nullptr);
    ASSERT_TRUE(pictures->isVisible());
    // The 320 x 240 drawing keeps its size and proportions in the window...
    EXPECT_EQ(pictures->displayBox.rect(), (Rect{0, 0, 320 * 15, 240 * 15}));
    // ...and is made smaller for the panel, still 4 : 3.
    const auto* shown = dynamic_cast<const QtPicture*>(model.pictureBox.picture().get());
    ASSERT_NE(shown, nullptr);
    // 105 × 89 is the picture panel's size, the same as pictureBox in scale_test's layout.
    EXPECT_LE(shown->pixmap().width(), 105);
    EXPECT_LE(shown->pixmap().height(), 89);
    // Checks 4 : 3 within rounding. For example, a width of 105 needs a height of 78.75; a height
    // of 79 gives 315 against 316, a difference of 1.
    EXPECT_NEAR(shown->pixmap().width() * 3.0, shown->pixmap().height() * 4.0, 4.0);
}

TEST(Opening, TheExportedBuiltInTestRunsAsTheBuiltInOne) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.ziven"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeTestFile(toTestFile(builtinContentData())));
    // Closing before open() flushes the written bytes, so TestSession reads the complete file.
    file.close();

    // Default-constructed, it is the reference that the exported file is compared against.
    TestSession builtin;
    auto exported = open(path);
    ASSERT_NE(exported, nullptr);
    TestRun& a = builtin.model();
    TestRun& b = exported->model();
    // Compares caption, width, instruction and verdict texts, the counter, the correct
    // combinations, every shown list's rows and rectangle, and every number list. `when` labels
    // the phase in which a mismatch was seen.
    const auto same = [&a, &b](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(a.caption(), b.caption());
        EXPECT_EQ(a.outerWidth(), b.outerWidth());
        EXPECT_EQ(a.instructionsBox.text(), b.instructionsBox.text());
        EXPECT_EQ(a.counterLabel.caption(), b.counterLabel.caption());
        EXPECT_EQ(a.verdictBox.text(), b.verdictBox.text());
        EXPECT_EQ(a.correctCombinations.toStringList(), b.correctCombinations.toStringList());
        for (ShownList which : everyShownList) {
            SCOPED_TRACE(static_cast<int>(which));
            EXPECT_EQ(a.list(which).list().toStringList(), b.list(which).list().toStringList());
            EXPECT_EQ(a.list(which).rect(), b.list(which).rect());
        }
        for (NumberList which : everyNumberList)
            EXPECT_EQ(a.numbers(which).toStringList(), b.numbers(which).toStringList())
                << static_cast<int>(which);
    };
    same("at start-up");
    // The same answers, right and wrong, one taken back, then the mark and
    // an explanation.
    for (TestRun* w : {&a, &b}) {
        // Twenty-five rounds pair left row 0 with right row 0 or 1, alternating by k % 2. The min
        // clamps to the last row, so a right list with a single row gets min(1, 0) = 0 instead of
        // an index past its end.
        for (int k = 0; k < 25; ++k) {
            w->leftList.list().click(0);
            w->rightList.list().click(std::min(k % 2, w->rightList.list().count() - 1));
            w->pressButton(MainButton::Record);
        }
        w->answerList.list().click(3);
        w->pressButton(MainButton::Remove);
        w->pressButton(MainButton::Evaluate);
        w->pressButton(MainButton::Explain);
    }
    same("after the mark");
    // Only the prefix is checked, which shows that a mark was given; the mark's equality between
    // the two runs is covered by same().
    EXPECT_TRUE(a.counterLabel.caption().startsWith(QStringLiteral("Верни: ")));
}

TEST(Opening, ABadFileStartsNothingAndSaysWhy) {
    QTemporaryDir folder;
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // pngHeader followed by plain text gives broken.png a PNG header over content that is no
    // picture. The broken.ziven case expects it to be reported as unreadable.
    const QByteArray pngHeader("\x89PNG\r\n\x1a\n", 8);
    write("broken.png", pngHeader + "not a picture at all");
    QDir(folder.path()).mkdir(QStringLiteral("folder.ziven"));
    QFile huge(folder.filePath(QStringLiteral("huge.tsv")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing to one byte past maxTestFileBytes makes the file too large without writing its
    // content. The expected text quotes the limit in MiB.
    ASSERT_TRUE(huge.resize(maxTestFileBytes + 1));
    huge.close();

    struct Case {
        QString path;
        QString says;
    };
    const Case cases[] = {
        {folder.filePath(QStringLiteral("nowhere.ziven")), QStringLiteral("не съществува")},
        {folder.filePath(QStringLiteral("folder.ziven")), QStringLiteral("папка")},
        {huge.fileName(), QStringLiteral("64 MiB")},
        {write("empty.txt", ""), QStringLiteral("формат")},
        {write("nopairs.ziven", "ziven_format = 1\n"),
         QStringLiteral("Левият списък няма нито една фраза")},
        {write("dup.tsv", "nota bene\tа\nde facto\tб\nnota bene\tв\n"),
         QStringLiteral("dup.tsv:3:1: Фразата „nota bene“ е записана два пъти")},
        {write("both.ziven", "ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\n"
                             "[unpaired]\nleft = [\"c\"]\nright = [\"d\"]\n"),
         QStringLiteral("и вляво (1), и вдясно (1)")},
        {write("long.tsv", QByteArray(1001, 'x') + "\tb\n"), QStringLiteral("1001 знака")},
        {write("latin1.tsv", "caf\xe9\tb\n"), QStringLiteral("latin1.tsv:1:4: Файлът не е текст")},
        {write("missing.ziven", "ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\n"
                                "picture = \"nowhere.png\"\n"),
         QStringLiteral("missing.ziven:5:11: Картинката „nowhere.png“ не е намерена")},
        {write("broken.ziven", "ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\n"
                               "picture = \"broken.png\"\n"),
         QStringLiteral("broken.ziven:5:11: Картинката „broken.png“ не може да се прочете")},
        {write("choice.xml", "<?xml version=\"1.0\"?>\n<quiz><question type=\"multichoice\">"
                             "<name><text>q</text></name></question></quiz>\n"),
         QStringLiteral("няма въпрос за съчетаване")},
        {write("choice.gift", "::q:: Какво? {=да ~не}\n"),
         QStringLiteral("няма въпрос за съчетаване")},
        {write("bomb.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\">"
                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<quiz>&b;</quiz>\n"),
         QStringLiteral("bomb.xml:2:1: Файлът съдържа определение на типа на документа")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto opened = TestSession::open(c.path, {});
        ASSERT_FALSE(opened.has_value());
        const QList<Problem>& problems = opened.error();
        ASSERT_FALSE(problems.isEmpty());
        // Given the bare file name, problemsText prefixes each line with that name rather than the
        // temporary folder's path, which is what lets the dup.tsv:3:1 style texts match.
        const QString text = problemsText(problems, QFileInfo(c.path).fileName());
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        for (const Problem& problem : problems)
            EXPECT_FALSE(problem.fix.isEmpty()) << problem.what.toStdString();
    }
    // A failed open must leave no MainWindow behind among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<MainWindow*>(widget), nullptr) << "a test window was made";
}

// A test of one pair whose picture is `picture`, written as `name` in
// `folder`; the picture's name stands at line 5, column 11.
QString testNaming(const QTemporaryDir& folder, const QString& name, const QString& picture) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\npicture = \"" +
               picture.toUtf8() + "\"\n");
    return file.fileName();
}

// Encodes the image into memory through a QBuffer in the given format. If the save fails, a
// non-fatal failure is recorded and whatever bytes were written are returned.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Each special picture is named by its own one-pair test. Opening must fail with exactly one
// problem, placed at 5:11, saying why.
TEST(Opening, APictureIsARegularSelfContainedFileOfTheTestsFolder) {
    QTemporaryDir outside;
    const QString outsidePng = outside.filePath(QStringLiteral("outside.png"));
    QImage small(50, 40, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(outsidePng));

    QTemporaryDir test;
    const QDir folder(test.path());
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto link = [&folder](const char* target, const char* name) {
        EXPECT_TRUE(
            QFile::link(QString::fromUtf8(target), folder.filePath(QString::fromUtf8(name))));
    };
    // A named pipe, created with mode 0600, stands as a picture that is no regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.png"))), 0600), 0);
    folder.mkdir(QStringLiteral("folder.png"));
    link("/dev/zero", "zero.png");
    // Links to device and /proc entries must be refused as non-picture files. A link to an
    // ordinary file outside the folder, made further down, must be accepted.
    link("/proc/self/pagemap", "pagemap.png");
    link("/proc/self/environ", "environ.png");
    QFile huge(folder.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("\x89PNG\r\n\x1A\n");
    // One byte over the 16 MiB that the expected message quotes, with only the header actually
    // written.
    ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' width='60' height='40'>";
    write("absolute.svg",
          svg + "<image xlink:href='" + outsidePng.toUtf8() + "' width='50' height='40'/></svg>");
    write("up.svg", svg + "<image href='../outside.png' width='50' height='40'/></svg>");
    write("file.svg", svg + "<image href=' file://" + outsidePng.toUtf8() + "'/></svg>");
    write("entity.svg", "<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY e SYSTEM "
                        "'/etc/hostname'>]>\n" +
                            svg + "<text>&e;</text></svg>");
    write("style.svg",
          "<?xml-stylesheet type='text/css' href='/tmp/style.css'?>\n" + svg + "</svg>");
    write("broken.svg", svg + "<g></svg>");

    const struct {
        QString picture;
        QString says;
    } cases[] = {
        {QStringLiteral("pipe.png"), QStringLiteral("„pipe.png“ не е файл с картинка")},
        {QStringLiteral("folder.png"), QStringLiteral("„folder.png“ не е файл с картинка")},
        {QStringLiteral("zero.png"), QStringLiteral("„zero.png“ не е файл с картинка")},
        {QStringLiteral("pagemap.png"), QStringLiteral("„pagemap.png“ не е файл с картинка")},
        {QStringLiteral("environ.png"), QStringLiteral("„environ.png“ не е файл с картинка")},
        {QStringLiteral("huge.png"), QStringLiteral("„huge.png“ е по-голям от 16 MiB")},
        {QStringLiteral("../outside.png"), QStringLiteral("извън папката на теста")},
        {outsidePng, QStringLiteral("извън папката на теста")},
        {QStringLiteral("absolute.svg"),
         QStringLiteral("(SVG) сочи „%1“ извън себе си").arg(outsidePng)},
        {QStringLiteral("up.svg"), QStringLiteral("(SVG) сочи „../outside.png“ извън себе си")},
        {QStringLiteral("file.svg"), QStringLiteral("(SVG) сочи „file://")},
        {QStringLiteral("entity.svg"), QStringLiteral("взима „/etc/hostname“ от друг файл")},
        {QStringLiteral("style.svg"), QStringLiteral("(xml-stylesheet)")},
        {QStringLiteral("broken.svg"), QStringLiteral("(SVG) не е правилен XML: грешка на ред 1")},
    };
    // Numbering the files case1.ziven, case2.ziven and so on gives each case its own name, which
    // every message must begin with, followed by :5:11.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const QString name = QStringLiteral("case%1.ziven").arg(++number);
        const auto opened = TestSession::open(testNaming(test, name, c.picture), {});
        ASSERT_FALSE(opened.has_value());
        const QList<Problem>& problems = opened.error();
        ASSERT_EQ(problems.size(), 1);
        const QString text = problemsText(problems, name);
        EXPECT_TRUE(text.startsWith(name + QStringLiteral(":5:11: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_FALSE(problems[0].fix.isEmpty());
    }

    // A link in the folder may lead anywhere a regular file is; an SVG may
    // use its own parts and data written in it.
    link(outsidePng.toUtf8().constData(), "linked.png");
    // own.svg refers only to its own element #c and to a PNG embedded as base64 in a data: URI;
    // both must be accepted.
    write("own.svg", svg + "<defs><circle id='c' r='5'/></defs><use xlink:href='#c'/>" +
                         "<image width='50' height='40' xlink:href='data:image/png;base64," +
                         encoded(small, "PNG").toBase64() + "'/></svg>");
    for (const char* picture : {"linked.png", "own.svg"}) {
        SCOPED_TRACE(picture);
        const auto opened = TestSession::open(
            testNaming(test, QStringLiteral("good.ziven"), QString::fromUtf8(picture)), {});
        EXPECT_TRUE(opened.has_value()) << problemsText(opened.error(), {}).toStdString();
    }
}

TEST(Opening, PicturesAreDecodedOnceWithinTheTestsBudget) {
    // Builds an in-memory test in which pair k uses the name p<k> on both sides and places its
    // picture at line k+1, column 11.
    const auto pairsWith = [](const QList<QByteArray>& pictures) {
        TestFile test;
        for (qsizetype k = 0; k < pictures.size(); ++k) {
            const QString name = QStringLiteral("p%1").arg(k);
            test.pairs.append({{name, {int(k) + 1, 1, {}}},
                               {name, {}},
                               {},
                               PictureFile{name, pictures[k], {int(k) + 1, 11, {}}}});
        }
        return test;
    };
    const QSize screen(1280, 1024);
    QImage mono(6000, 6000, QImage::Format_Mono);
    mono.fill(0);
    const QByteArray black = encoded(mono, "PNG");
    // Filling with 0 and then 1 gives two different PNGs, so the two count as "2 различни" in the
    // message.
    mono.fill(1);
    const QByteArray white = encoded(mono, "PNG");

    // Two pictures of 6000 x 6000 need 275 MiB decoded; they are refused
    // from their headers, before either is decoded.
    const DecodedPictures refused = decodePictures(pairsWith({black, white}), screen);
    ASSERT_FALSE(refused.has_value());
    ASSERT_EQ(refused.error().size(), 1);
    // The figures match four bytes per pixel: 6000 × 6000 × 4 = 144,000,000 bytes, about 137.3
    // MiB, shown as 138. The pair together is 274.7 MiB, shown as 275, which is 18.7 over 256,
    // shown as 19.
    EXPECT_EQ(
        refused.error()[0].what,
        QStringLiteral("Картините на теста (2 различни) заемат заедно 275 MiB в паметта, "
                       "а могат най-много 256 MiB (с 19 MiB повече). Най-големите: „p0“ (6000 × "
                       "6000 точки, 138 MiB), „p1“ (6000 × 6000 точки, 138 MiB)."));
    EXPECT_EQ(refused.error()[0].place, (SourcePlace{1, 11, {}}));

    // One of them named by thirty pairs is decoded once, kept as large as
    // the screen shows it; a JPEG and an SVG that large are decoded that
    // small straight away, so all four fit the budget.
    QImage grey(6000, 6000, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='7000' "
                           "height='7000'><rect width='7000' height='7000'/></svg>";
    const QList<QByteArray> pictures =
        QList<QByteArray>(30, black) + QList<QByteArray>{encoded(grey, "JPEG"), svg};
    const DecodedPictures decoded = decodePictures(pairsWith(pictures), screen);
    ASSERT_TRUE(decoded.has_value()) << problemsText(decoded.error(), {}).toStdString();
    const QList<QImage>& images = *decoded;
    // The source is square and the screen is 1280 × 1024, so the kept size is square and at most
    // 1024 on a side.
    const QSize shown = images[0].size();
    EXPECT_LE(shown.width(), screen.width());
    EXPECT_LE(shown.height(), screen.height());
    EXPECT_EQ(shown.width(), shown.height());
    // An equal cacheKey means the thirty pairs share one QImage, decoded once, rather than holding
    // thirty copies.
    for (qsizetype k = 1; k < 30; ++k)
        EXPECT_EQ(images[k].cacheKey(), images[0].cacheKey()) << k;
    // The 6000-pixel JPEG and the 7000-pixel SVG come out at the same size as the reduced PNG.
    EXPECT_EQ(images[30].size(), shown);
    EXPECT_EQ(images[31].size(), shown);
}

// Twenty-three problems give 20 listed lines plus one line counting the other 23 − 20 = 3, which
// is 21 lines. The main text gives the total, and the icon is Critical.
TEST(Opening, TheMessageListsTwentyProblemsAndCountsTheRest) {
    QList<Problem> problems;
    for (int line = 1; line <= 23; ++line)
        problems.append({{line, 1, {}},
                         QStringLiteral("Грешка %1.").arg(line),
                         QStringLiteral("Поправете я.")});
    const auto box = problemsBox(problems, QStringLiteral("t.tsv"));
    const QStringList lines = box->informativeText().split(u'\n');
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.first(), QStringLiteral("t.tsv:1:1: Грешка 1. Поправете я."));
    EXPECT_EQ(lines[19], QStringLiteral("t.tsv:20:1: Грешка 20. Поправете я."));
    EXPECT_EQ(lines.last(), QStringLiteral("… и още 3 грешки в същия файл."));
    EXPECT_TRUE(box->text().contains(QStringLiteral("23 грешки")));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

} // namespace
