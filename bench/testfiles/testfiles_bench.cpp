// Reading and checking a test file, from bytes to a checked test, in the own
// format and as a tab-separated list. Sizes are left × right phrases; the
// longer side's extra phrases are unpaired.
#include "fixtures/testfilefakes.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/readtestfile.h"

#include <benchmark/benchmark.h>

namespace {

// Texts are scrambled as in a real test, so that no order helps the checks.
QString leftText(int k) {
    return QStringLiteral("sententia %1").arg((k * 7919) % 100003);
}
QString rightText(int k) {
    return QStringLiteral("значение %1").arg((k * 104729) % 100019);
}

TestFile testOf(int leftCount, int rightCount) {
    TestFile test;
    test.title = QStringLiteral("Голям тест");
    test.instructions = QStringLiteral("Свържете двойките.\n");
    const int pairs = std::min(leftCount, rightCount);
    for (int k = 1; k <= pairs; ++k) {
        test.pairs += TestPair{{leftText(k), {}}, {rightText(k), {}}, {}, std::nullopt};
    }
    for (int k = pairs + 1; k <= leftCount; ++k)
        test.unpairedLeft += Phrase{leftText(k), {}};
    for (int k = pairs + 1; k <= rightCount; ++k)
        test.unpairedRight += Phrase{rightText(k), {}};
    return test;
}

QByteArray tabSeparated(const TestFile& test) {
    QString text = QStringLiteral("Въпрос\tОтговор\n");
    for (const TestPair& pair : test.pairs)
        text += pair.left.text + u'\t' + pair.right.text + u'\n';
    for (const Phrase& phrase : test.unpairedLeft)
        text += phrase.text + QStringLiteral("\t\n");
    for (const Phrase& phrase : test.unpairedRight)
        text += u'\t' + phrase.text + u'\n';
    return text.toUtf8();
}

void read(benchmark::State& state, const QByteArray& bytes, const QString& fileName) {
    const fixtures::FakeFiles files;
    for (auto _ : state) {
        ReadResult result = readTestFile(bytes, {fileName, {}}, files);
        if (!result.test) state.SkipWithError("the generated test did not read");
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadOwnFormat(benchmark::State& state) {
    const TestFile test =
        testOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    read(state, writeTestFile(test), QStringLiteral("test.ziven"));
}

void BM_ReadTabSeparated(benchmark::State& state) {
    const TestFile test =
        testOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    read(state, tabSeparated(test), QStringLiteral("test.tsv"));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({25, 25})->Args({1000, 1000})->Args({32767, 10922})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadOwnFormat)->Apply(sizes);
BENCHMARK(BM_ReadTabSeparated)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
