// Reading and checking a test file, from bytes to a checked test, in the own
// format and as a tab-separated list. Sizes are left × right phrases; the
// longer side's extra phrases are unpaired. Then the workbooks and the legacy
// encoded list of the largest test's 10,922 pairs, and a sheet that declares
// every row a sheet has and holds 765.
#include "fixtures/testfilefakes.h"
#include "fixtures/workbookfixtures.h"
#include "testfiles/ownformatwriter.h"
#include "testfiles/readtestfile.h"

#include <QStringEncoder>

#include <benchmark/benchmark.h>

namespace {

// Texts are scrambled as in a real test, so that no order helps the checks.
QString leftText(int k) {
    // The factor and the modulus scatter the numbers so neighbouring k give unrelated texts: k = 1
    // gives "sententia 7919", k = 13 gives 102947 − 100003 = "sententia 2944". The largest k used,
    // 32,767, gives 259,481,873, within int.
    return QStringLiteral("sententia %1").arg((k * 7919) % 100003);
}
QString rightText(int k) {
    // The largest right k used is 10,922, and 10,922 × 104,729 = 1,143,850,138 still fits in int
    // before the remainder.
    return QStringLiteral("значение %1").arg((k * 104729) % 100019);
}

// Pairs the first min(leftCount, rightCount) numbers and leaves the rest of the longer side
// unpaired, numbering on without a gap: 32,767 × 10,922 gives 10,922 pairs and 21,845 unpaired
// left phrases.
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

// After a header line, one line per pair; an unpaired left phrase leaves the second column empty
// and an unpaired right phrase the first, so every line keeps exactly one tab.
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

// The same bytes are read on every iteration, so only reading and checking are timed. A failed
// read marks the run skipped instead of timing an error path; the counter gives the input's size.
void read(benchmark::State& state, const QByteArray& bytes, const QString& fileName) {
    const fixtures::FakeFiles files;
    for (auto _ : state) {
        ReadResult result = readTestFile(bytes, {fileName, {}}, files);
        if (!result) state.SkipWithError("the generated test did not read");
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

constexpr int workbookRows = 10922;

// An .xlsx as spreadsheets write it: texts in the shared strings, the sheet
// declaring `declared` rows.
QByteArray xlsxOf(int rows, int declared) {
    fixtures::Xlsx book;
    QString data;
    // Row k points at shared strings 2(k − 1) and 2(k − 1) + 1, the two just appended for it: row
    // 1 uses 0 and 1, row 3 uses 4 and 5.
    for (int k = 1; k <= rows; ++k) {
        book.sharedStrings +=
            QStringLiteral("<si><t>%1</t></si><si><t>%2</t></si>").arg(leftText(k), rightText(k));
        data += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>%2</v></c><c r=\"B%1\" "
                               "t=\"s\"><v>%3</v></c></row>")
                    .arg(k)
                    .arg(2 * (k - 1))
                    .arg(2 * (k - 1) + 1);
    }
    // The dimension and a last empty row both name row `declared`, so at 765 × 1,048,576 the sheet
    // claims every row a sheet can have while only 765 hold text.
    book.sheets = {{QStringLiteral("Лист1"),
                    QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                   "spreadsheetml/2006/main\"><dimension ref=\"A1:B%1\"/>"
                                   "<sheetData>%2<row r=\"%1\"/></sheetData></worksheet>")
                        .arg(declared)
                        .arg(data)}};
    return book.bytes();
}

QByteArray odsOf(int rows, int declared) {
    QString table = QStringLiteral("<table:table table:name=\"Лист1\"><table:table-column "
                                   "table:number-columns-repeated=\"16384\"/>");
    for (int k = 1; k <= rows; ++k) {
        table +=
            QStringLiteral("<table:table-row><table:table-cell office:value-type=\"string\">"
                           "<text:p>%1</text:p></table:table-cell><table:table-cell "
                           "office:value-type=\"string\"><text:p>%2</text:p></table:table-cell>"
                           "<table:table-cell table:number-columns-repeated=\"16382\"/>"
                           "</table:table-row>")
                .arg(leftText(k), rightText(k));
    }
    // Filled rows span 16,384 columns (two cells plus 16,382 repeated); the closing row repeats an
    // empty full-width row declared − rows times, 1,048,576 − 765 = 1,047,811 in the larger case.
    table += QStringLiteral("<table:table-row table:number-rows-repeated=\"%1\"><table:table-cell "
                            "table:number-columns-repeated=\"16384\"/></table:table-row>"
                            "</table:table>")
                 .arg(declared - rows);
    return fixtures::ods(table);
}

void BM_ReadXlsx(benchmark::State& state) {
    read(state, xlsxOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
         QStringLiteral("test.xlsx"));
}

void BM_ReadOds(benchmark::State& state) {
    read(state, odsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
         QStringLiteral("test.ods"));
}

// Each line is "дума" and a left text, a semicolon, the right text and CRLF, encoded as
// Windows-1251 and named as .csv.
void BM_ReadWindows1251List(benchmark::State& state) {
    QString text;
    for (int k = 1; k <= workbookRows; ++k)
        text += QStringLiteral("дума %1;%2\r\n").arg(leftText(k), rightText(k));
    QStringEncoder encoder("windows-1251");
    read(state, encoder.encode(text), QStringLiteral("test.csv"));
}

// Here the second number is the rows the workbook declares: equal to the filled rows in the first
// case, 765 of them filled in the second.
void workbookSizes(benchmark::internal::Benchmark* b) {
    b->Args({workbookRows, workbookRows})->Args({765, 1048576})->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({25, 25})->Args({1000, 1000})->Args({32767, 10922})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadOwnFormat)->Apply(sizes);
BENCHMARK(BM_ReadTabSeparated)->Apply(sizes);
BENCHMARK(BM_ReadXlsx)->Apply(workbookSizes);
BENCHMARK(BM_ReadOds)->Apply(workbookSizes);
BENCHMARK(BM_ReadWindows1251List)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
