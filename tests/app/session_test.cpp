// Taking tests from files: every example opens and is played through the
// real widgets to its result, the exported built-in test runs exactly as the
// built-in one, and a bad file starts nothing and says why.
#include "fixtures/files.h"
#include "fixtures/uidriver.h"

#include "app/problemsbox.h"
#include "app/testsession.h"
#include "appcore/testcontent.h"
#include "pictures/picturewindowmodel.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/textbytes.h"
#include "testrun/testrun.h"
#include "ui/qtpicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Folder of example files given by the build. The first test also requires every file in it to be
// played.
const QString examples = QStringLiteral(ZIVEN_EXAMPLES_DIR);

// Opens through TestSession::open and shows the window, since real widgets are clicked afterwards
// and must be exposed. On failure it reports the problems as the user would read them, as a
// non-fatal failure, and returns null so callers stop at their ASSERT_NE.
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

// Pairs every left phrase with its partner by clicks on the rows and
// "Избрах", then asks for the mark.
void playToTheEnd(TestSession& session) {
    MainWindow& window = session.window();
    const TestRun& model = session.model();
    const auto button = [&window](MainButton which) {
        return child<QAbstractButton>(window, MainWindow::controlName(which));
    };
    // The shorter list bounds the loop. The 100% the caller expects relies on each content listing
    // partners at the same index in both lists.
    const int pairs =
        std::min(model.content().leftPhrases().count(), model.content().rightPhrases().count());
    for (int k = 0; k < pairs; ++k) {
        ui::pair(window, model.content().leftPhrases().item(k),
                 model.content().rightPhrases().item(k));
        // A failed assertion inside ui::pair only returns from that helper, so this check is what
        // ends the game as well.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Every press judges "Оцени" by the lists as they were before it.
    press(button(MainButton::Remove));
    // The Remove press adds one more press after the last pairing, so the Evaluate state seen here
    // reflects every pair. The 100% checked by the caller shows that it takes no pair away.
    ASSERT_TRUE(button(MainButton::Evaluate)->isEnabled());
    press(button(MainButton::Evaluate));
}

TEST(Opening, EveryExampleIsPlayedToItsResult) {
    struct Case {
        const char* file;
        const char* question;
    };
    // quiz.xml appears twice because the second argument picks the question, once by the string
    // "1" and once by name. The other files pass no question.
    const Case cases[] = {{"latin-sayings.ziven", ""}, {"shapes.ziven", ""},
                          {"vocabulary.tsv", ""},      {"quiz.gift", ""},
                          {"quiz.xml", "1"},           {"quiz.xml", "Геометрични фигури"},
                          {"vocabulary.xlsx", ""},     {"vocabulary.ods", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.question);
        auto session =
            open(QDir(examples).filePath(QString::fromUtf8(c.file)), QString::fromUtf8(c.question));
        ASSERT_NE(session, nullptr);
        playToTheEnd(*session);
        // Every example must end fully right, with its verdict box shown.
        EXPECT_EQ(child<QLabel>(session->window(), QStringLiteral("counterLabel"))->text(),
                  QStringLiteral("Верни: 100%"));
        EXPECT_TRUE(child<QWidget>(session->window(), QStringLiteral("verdictBox"))->isVisible());
    }
    // Every file in the folder is among the cases.
    const QStringList files = QDir(examples).entryList(QDir::Files);
    // Each file in the folder must appear among the cases, so a new example fails here until a
    // case is added above.
    for (const QString& file : files) {
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&file](const Case& c) {
            return file == QLatin1String(c.file);
        })) << file.toStdString();
    }
}

TEST(Opening, PicturesOfATestFitThePanelAndTheScreen) {
    auto session = open(QDir(examples).filePath(QStringLiteral("shapes.ziven")));
    ASSERT_NE(session, nullptr);
    TestRun& model = session->model();
    auto* left = child<ItemListView>(session->window(), QStringLiteral("leftList"));
    // Selecting the row of "кръг" puts its picture in the panel, and clicking the panel opens the
    // picture window checked next.
    clickRow(left, static_cast<int>(rows(left).indexOf(QStringLiteral("кръг"))));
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
    // The panel copy must fit within 105 by 89, and width × 3 must be within 4 of height × 4. For
    // example, 104 by 78 gives 312 on both sides.
    EXPECT_LE(shown->pixmap().width(), 105);
    EXPECT_LE(shown->pixmap().height(), 89);
    EXPECT_NEAR(shown->pixmap().width() * 3.0, shown->pixmap().height() * 4.0, 4.0);
}

TEST(Opening, TheExportedBuiltInTestRunsAsTheBuiltInOne) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.ziven"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes the built-in content in the application's own file format, so opening from a file can
    // be compared with the built-in content.
    file.write(writeTestFile(toTestFile(builtinContentData())));
    file.close();

    // Default construction gives the built-in test. Only the exported one goes through open and is
    // shown, and both are driven through their models.
    TestSession builtin;
    auto exported = open(path);
    ASSERT_NE(exported, nullptr);
    TestRun& a = builtin.model();
    TestRun& b = exported->model();
    // Compares everything visible on both models. It runs at start-up and again after both have
    // gone through the same actions.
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
        // Each round records left row 0 against right row 0 or 1 in turn, so answers are both
        // right and wrong. min keeps the index no higher than the right list's last row.
        for (int k = 0; k < 25; ++k) {
            w->leftList.list().click(0);
            w->rightList.list().click(std::min(k % 2, w->rightList.list().count() - 1));
            w->pressButton(MainButton::Record);
        }
        // Takes back the fourth recorded answer before the mark and the explanation.
        w->answerList.list().click(3);
        w->pressButton(MainButton::Remove);
        w->pressButton(MainButton::Evaluate);
        w->pressButton(MainButton::Explain);
    }
    same("after the mark");
    // Without this, two sessions that never reached a mark would also compare equal.
    EXPECT_TRUE(a.counterLabel.caption().startsWith(QStringLiteral("Верни: ")));
}

TEST(Opening, APhraseWithoutAPartnerIsExplainedByItsOwnLines) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("гора.csv"));
    // The quoted third field spans a line break and is silva's explanation. Silva's right field is
    // empty, so it has no partner.
    fixtures::put(path, "pater,баща\nsilva,,\"гора:\nтук няма дясна фраза\"\nfrater,брат\n");
    auto session = open(path);
    ASSERT_NE(session, nullptr);
    TestRun& model = session->model();
    model.leftList.list().click(model.leftList.list().toStringList().indexOf(u"silva"));
    model.rightList.list().click(0);
    model.pressButton(MainButton::Explain);
    // The text starts with CR LF, the empty partner shows as "", and the explanation's own line
    // break also comes out as CR LF.
    EXPECT_EQ(model.instructionsBox.text(),
              QStringLiteral("\r\n\"silva\" е във връзка с \"\"\r\nгора:\r\nтук няма дясна фраза"));
}

TEST(Opening, ABadFileStartsNothingAndSaysWhy) {
    QTemporaryDir folder;
    // Returns the path even if writing failed. The failed EXPECT is reported, and the case still
    // runs.
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The eight-byte PNG signature followed by plain text, so broken.png looks like a PNG but
    // holds no image.
    const QByteArray pngHeader("\x89PNG\r\n\x1a\n", 8);
    write("broken.png", pngHeader + "not a picture at all");
    // A directory named like a test file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.ziven"));
    QFile huge(folder.filePath(QStringLiteral("huge.tsv")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit. QFile::resize fills the new bytes with zeros.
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
        // Every case must fail with at least one problem, and each problem must carry a fix for
        // the user.
        ASSERT_FALSE(opened.has_value());
        const QList<Problem>& problems = opened.error();
        ASSERT_FALSE(problems.isEmpty());
        const QString text = problemsText(problems, QFileInfo(c.path).fileName());
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        for (const Problem& problem : problems)
            EXPECT_FALSE(problem.fix.isEmpty()) << problem.what.toStdString();
    }
    // A failed open must leave no main window behind.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<MainWindow*>(widget), nullptr) << "a test window was made";
}

TEST(Opening, TheMessageListsTwentyProblemsAndCountsTheRest) {
    QList<Problem> problems;
    // 23 problems, one per line of t.tsv, each with its own text and the same fix.
    for (int line = 1; line <= 23; ++line)
        problems.append({{line, 1, {}},
                         QStringLiteral("Грешка %1.").arg(line),
                         QStringLiteral("Поправете я.")});
    const auto box = problemsBox(problems, QStringLiteral("t.tsv"));
    const QStringList lines = box->informativeText().split(u'\n');
    // Twenty problems are listed as "file:line:column: text fix", and one more line counts the
    // other 3. The main text gives the total of 23.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.first(), QStringLiteral("t.tsv:1:1: Грешка 1. Поправете я."));
    EXPECT_EQ(lines[19], QStringLiteral("t.tsv:20:1: Грешка 20. Поправете я."));
    EXPECT_EQ(lines.last(), QStringLiteral("… и още 3 грешки в същия файл."));
    EXPECT_TRUE(box->text().contains(QStringLiteral("23 грешки")));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

} // namespace
