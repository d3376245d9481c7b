// The class report as a teacher sees it: opened by a real browser, with no
// network, the charts and every pupil there, and a screenshot of the page in
// the build folder.
#include "fixtures/records.h"
#include "report/reportfolder.h"
#include "results/resultsfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// finished is false when the browser outlived the wait; out holds whatever it wrote to standard
// output.
struct Ran {
    bool finished = false;
    QString out;
};

// Runs the browser headless, with no sandbox, no GPU and its own profile folder, and waits up to
// 120000 ms. Output is read before a timed-out process is killed, so on timeout it may be partial.
Ran runBrowser(const QString& browser, const QString& profile, const QStringList& arguments) {
    QProcess process;
    process.start(browser, QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                       QStringLiteral("--disable-gpu"),
                                       QStringLiteral("--user-data-dir=") + profile} +
                               arguments);
    Ran ran;
    ran.finished = process.waitForFinished(120000);
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    if (!ran.finished) process.kill();
    return ran;
}

TEST(ReportInABrowser, ChartsAndEveryPupilAreOnThePage) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    // The test is skipped, not failed, when no chromium is found on the search path.
    if (browser.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/deps installs it)";

    QTemporaryDir dir;
    // The folder name holds Cyrillic letters and a space, so the report and its file URL must
    // carry such paths.
    const QString folder = dir.filePath(QStringLiteral("клас 5б"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsFolder results(folder, dir.filePath(QStringLiteral("local")));
    const QStringList pupils = {QStringLiteral("Иван Петров"), QStringLiteral("Мария Георгиева"),
                                QStringLiteral("Петър <Стоянов>"), QStringLiteral("Елена Димова")};
    // Each pupil has 25 combinations and 5, 11, 17 or 23 right (5 + 6i). The fourth record is
    // saved unfinished, and the third name holds angle brackets.
    for (qsizetype i = 0; i < pupils.size(); ++i) {
        const AttemptRecord record =
            fixtures::makeRecord(pupils[i], 25, static_cast<int>(5 + 6 * i));
        results.save(i != 3 ? record : fixtures::leftUnfinished(record));
    }
    // A second test under a different title and hash; the page is then expected to hold two charts
    // of each kind.
    AttemptRecord other = fixtures::makeRecord(QStringLiteral("Иван Петров"), 6, 5);
    other.testTitle = QStringLiteral("Столици");
    other.testHash = QStringLiteral("aa55");
    results.save(other);
    // A cut-off JSON file must appear in the report by name (checked below) rather than stop the
    // report from being written.
    QFile broken(folder + QStringLiteral("/счупен.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\"");
    broken.close();
    ASSERT_TRUE(writeReport(folder).has_value());

    const QString page = QUrl::fromLocalFile(folder + QStringLiteral("/report.html")).toString();
    const Ran dom = runBrowser(browser, dir.filePath(QStringLiteral("profile")),
                               {QStringLiteral("--dump-dom"), page});
    ASSERT_TRUE(dom.finished);
    EXPECT_EQ(dom.out.count(QStringLiteral("<svg class=\"distribution\"")), 2);
    EXPECT_EQ(dom.out.count(QStringLiteral("<svg class=\"pairs\"")), 2);
    EXPECT_EQ(dom.out.count(QStringLiteral("<rect class=\"band\"")), 20);
    for (const QString& pupil : pupils)
        EXPECT_TRUE(dom.out.contains(u'>' + pupil.toHtmlEscaped() + u'<')) << pupil.toStdString();
    EXPECT_TRUE(dom.out.contains(QStringLiteral("незавършен")));
    EXPECT_TRUE(dom.out.contains(QStringLiteral("счупен.json")));
    // The bracketed name may appear only HTML-escaped, never raw.
    EXPECT_FALSE(dom.out.contains(QStringLiteral("<Стоянов>")));

    const QString shots = QStringLiteral(ZIVEN_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    const QString shot = shots + QStringLiteral("/class-report.png");
    // The old screenshot is removed first, so a file left from an earlier run cannot pass the
    // checks.
    QFile::remove(shot);
    const Ran screenshot = runBrowser(browser, dir.filePath(QStringLiteral("profile")),
                                      {QStringLiteral("--screenshot=") + shot,
                                       QStringLiteral("--window-size=1200,2400"),
                                       QStringLiteral("--hide-scrollbars"), page});
    ASSERT_TRUE(screenshot.finished);
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << shot.toStdString();
    EXPECT_EQ(image.size(), QSize(1200, 2400));
    EXPECT_GT(QFileInfo(shot).size(), 20000);
    // The bars of the charts are drawn in their green.
    int green = 0;
    // Every second pixel in each direction is sampled, a quarter of the image, counting exact
    // matches of the chart green.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            green += image.pixel(x, y) == qRgb(0x2e, 0x7d, 0x32) ? 1 : 0;
    EXPECT_GT(green, 500);
}

} // namespace
