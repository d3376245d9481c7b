// Every input the results fuzz target keeps goes through the record reader
// and the report in the normal and sanitizer builds.
#include "fuzz/recordcheck.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FuzzCorpus, EveryRecordInputKeepsTheReadersPromises) {
    QDirIterator it(QStringLiteral(ZIVEN_FUZZ_CORPUS "/results"), QDir::Files);
    int inputs = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const char* broken = fuzz::brokenRecordPromise(file.readAll());
        EXPECT_EQ(broken, nullptr) << broken;
        ++inputs;
    }
    EXPECT_GT(inputs, 3);
}

} // namespace
