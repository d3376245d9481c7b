// Every input the fuzz targets keep (seeds, finds, and inputs that once
// crashed) goes through the whole reading path in the normal and sanitizer
// builds, so a fix cannot quietly come undone.
#include "fuzz/fuzzcheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file name for each target's inputs, so each goes to the reader it was
// found with even where its content fits another format.
const QHash<QString, QString> nameForTarget = {
    {QStringLiteral("ownformat"), QStringLiteral("corpus.ziven")},
    {QStringLiteral("delimited"), QStringLiteral("corpus.csv")},
    {QStringLiteral("moodlexml"), QStringLiteral("corpus.xml")},
    {QStringLiteral("gift"), QStringLiteral("corpus.gift")},
    {QStringLiteral("workbook"), QStringLiteral("corpus.xlsx")},
};

TEST(FuzzCorpus, EveryInputKeepsTheReadersPromises) {
    const QDir corpus(QStringLiteral(ZIVEN_FUZZ_CORPUS));
    const QStringList targets = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(targets.isEmpty());
    int inputs = 0;
    for (const QString& target : targets) {
        // Other readers' inputs (the results records) are replayed by their own tests.
        if (!nameForTarget.contains(target)) continue;
        QDirIterator it(corpus.filePath(target), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const ReadResult result =
                target == u"textlist"
                    ? fuzz::readTextList(bytes)
                    : readTestFile(bytes, {nameForTarget.value(target), {}}, fuzz::files());
            const char* broken = fuzz::brokenPromise(result);
            EXPECT_EQ(broken, nullptr) << broken;
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
