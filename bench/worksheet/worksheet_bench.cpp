/*
 * Times making a worksheet and its PDF for the built-in test and for generated tests of 200 and
 * 1,000 pairs with a photo on every tenth pair. The test and pictures are made before the loop,
 * untimed; each iteration builds the sheet, then the PDF from it. Each benchmark then reports the
 * last PDF's size and the process's peak resident memory.
 */
#include "appcore/testcontent.h"
#include "content/testcontent.h"
#include "worksheet/worksheetpdf.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Pairs of phrases from a word to a line and a half, every tenth with a
// picture of its own (a 640 × 480 photo), as a large classroom test has.
TestFile pairsTest(int pairs) {
    TestFile test;
    test.title = QStringLiteral("Голям тест");
    for (int k = 0; k < pairs; ++k) {
        // k % 13 adds 0 to 12 words, so pair 25 carries twelve extra.
        const QString words = QStringLiteral(" дума").repeated(k % 13);
        test.pairs.append(TestPair{{QStringLiteral("въпрос %1%2").arg(k).arg(words), {}},
                                   {QStringLiteral("отговор %1%2").arg(k).arg(words), {}},
                                   {QStringLiteral("обяснение %1").arg(k)},
                                   {}});
    }
    return test;
}

QList<QImage> pictures(int pairs) {
    QList<QImage> images(pairs);
    // Only every tenth entry gets a photo, 100 of 1,000; the rest stay null images, keeping the
    // list as long as the pairs. The hue k % 360 varies the colour.
    for (int k = 0; k < pairs; k += 10) {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(k % 360, 200, 200));
        images[k] = photo;
    }
    return images;
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    // ru_maxrss is the peak of the whole process, in kilobytes on Linux, so a later benchmark's
    // figure also covers what earlier ones reached.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuiltinWorksheet(benchmark::State& state) {
    const TestFile builtin = toTestFile(builtinContentData());
    for (auto _ : state) {
        const MadeWorksheet sheet = makeWorksheet(builtin, {}, builtin.title);
        const WorksheetPdf pdf = worksheetPdf(*sheet);
        if (!pdf) state.SkipWithError("no PDF");
        state.counters["pdf_KiB"] = pdf ? static_cast<double>(pdf->size()) / 1024.0 : 0;
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_BuiltinWorksheet)->Unit(benchmark::kMillisecond);

void BM_PairsWorksheet(benchmark::State& state) {
    const int pairs = static_cast<int>(state.range(0));
    const TestFile test = pairsTest(pairs);
    const QList<QImage> images = pictures(pairs);
    for (auto _ : state) {
        const MadeWorksheet sheet = makeWorksheet(test, images, {}, {7});
        const WorksheetPdf pdf = worksheetPdf(*sheet);
        if (!pdf) state.SkipWithError("no PDF");
        state.counters["pdf_KiB"] = pdf ? static_cast<double>(pdf->size()) / 1024.0 : 0;
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_PairsWorksheet)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    // Set before QGuiApplication exists, so it runs without a display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
