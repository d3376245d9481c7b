/*
 * Tests reading .xlsx and .ods workbooks into a test. It covers cell texts as the spreadsheet
 * shows them, number formats and date serials, and the choice of sheet, columns and header row. It
 * also covers refusing broken or oversized archives with a single problem within a processor-time
 * limit. The fixtures (Xlsx, ods, zipArchive) assemble workbooks from XML snippets, and readBook
 * passes them to readTestFile with a file name and a ListChoice. Results are compared as compact
 * strings: pairsOf for phrases, cellsOf for the cell each came from, and problemsOf when a
 * workbook that should read is refused.
 */
#include "expectproblem.h"
#include "fixtures/cputime.h"
#include "fixtures/testfilefakes.h"
#include "fixtures/workbookfixtures.h"
#include "readertesting.h"
#include "testfiles/cellformats.h"
#include "testfiles/readtestfile.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Xlsx;

// The file name's extension picks the reader, so the CSV and TSV cases below go through this same
// helper with other names.
ReadResult readBook(const QByteArray& bytes, ListChoice list = {}, const char* name = "book.xlsx") {
    return readTestFile(bytes, ReadOptions{QString::fromUtf8(name), {}, std::move(list)},
                        fixtures::FakeFiles());
}

// Builds the sheet, columns and header choices from C strings; an argument left out becomes an
// empty string.
ListChoice choice(const char* sheet, const char* columns = "", const char* header = "") {
    ListChoice list;
    list.sheet = QString::fromUtf8(sheet);
    list.columns = QString::fromUtf8(columns);
    list.header = QString::fromUtf8(header);
    return list;
}

// Gives one "left cell=right cell" entry per pair, or "(no test)" when the result holds problems.
QString cellsOf(const ReadResult& result) {
    QStringList cells;
    if (!result) return QStringLiteral("(no test)");
    for (const TestPair& pair : result->test.pairs)
        cells << pair.left.place.cell + u'=' + pair.right.place.cell;
    return cells.join(QStringLiteral(" | "));
}

// Styles: xf 0 plain, xf 1 bold, xf 2 a date, xf 3 a custom date-time, xf 4 percent.
const QString styles =
    QStringLiteral("<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/></numFmts>"
                   "<fonts><font/><font><b/></font></fonts>"
                   "<cellStyleXfs><xf fontId=\"1\"/></cellStyleXfs>"
                   "<cellXfs><xf numFmtId=\"0\" fontId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\"/>"
                   "<xf numFmtId=\"14\" fontId=\"0\"/><xf numFmtId=\"164\" fontId=\"0\"/>"
                   "<xf numFmtId=\"9\" fontId=\"0\"/></cellXfs>");

// Row 2 is bold (xf 1) while the rows below are plain, so row 2 becomes the header and yields no
// pair; the empty first sheet is passed over. The only cellStyleXfs entry is bold, yet xf 0 reads
// as plain in the header tests below, so boldness comes from each cellXfs entry's own font.
TEST(Workbook, XlsxCellsReadAsTheSpreadsheetShowsThem) {
    Xlsx book;
    book.styles = styles;
    book.sharedStrings = QStringLiteral(
        "<si><t>Дума</t></si><si><t>Значение</t></si>"
        "<si><r><t>nota </t></r><r><rPr><b/></rPr><t>bene</t></r><rPh><t>x</t></rPh></si>"
        "<si><t xml:space=\"preserve\">запомни\n добре_x000D_</t></si>");
    book.sheets = {
        {QStringLiteral("Празен"), QString()},
        {QStringLiteral("Думи"),
         QStringLiteral(
             "<row r=\"2\"><c r=\"B2\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"C2\" s=\"1\" "
             "t=\"s\"><v>1</v></c></row>"
             "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>2</v></c><c r=\"C3\" t=\"s\"><v>3</v></c></row>"
             "<row r=\"4\"><c r=\"B4\"><v>3.0</v></c><c r=\"C4\"><v>0.30000000000000004</v></c>"
             "<c r=\"D4\" t=\"inlineStr\"><is><t>ред 1\nред 2</t></is></c></row>"
             "<row r=\"5\"><c r=\"B5\" s=\"2\"><v>45000</v></c><c r=\"C5\" s=\"3\"><v>45000.5</v>"
             "</c></row>"
             "<row r=\"6\"><c r=\"B6\" t=\"str\"><f>A1&amp;\"x\"</f><v>формула</v></c>"
             "<c r=\"C6\" s=\"4\"><v>0.25</v></c></row>"
             "<row r=\"7\"><c r=\"B7\" t=\"b\"><v>1</v></c><c r=\"C7\" t=\"e\"><v>#N/A</v></c>"
             "<c r=\"E7\" s=\"1\"/></row>"
             "<row r=\"1048576\"/>")}};
    // Row 1048576 is the last row a sheet may have, so the empty row there is accepted.
    const ReadResult result = readBook(book.bytes());
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    // Traced row by row: the rich-text runs join to "nota bene" and the phonetic run "x" is
    // dropped. The preserved text keeps its line break and leading space, and _x000D_ ends as a
    // final "\n". 3.0 shows as "3" and 0.30000000000000004 as "0.3". Serial 45000 in the date
    // style is 15.03.2023, and 45000.5 in the custom style adds 12:00, written day.month.year
    // rather than with the format code's slashes. The formula shows its stored value, 0.25 in xf 4
    // shows as 25%, boolean 1 is TRUE, and the error cell keeps #N/A.
    EXPECT_EQ(pairsOf(result),
              QStringLiteral("nota bene=запомни\n добре\n | 3=0.3 | 15.03.2023=15.03.2023 12:00 | "
                             "формула=25% | TRUE=#N/A"));
    // Column D holds the explanation; its two lines become two entries. Only row 4, the second
    // pair, has one.
    EXPECT_EQ(result->test.pairs[1].explanation,
              QStringList({QStringLiteral("ред 1"), QStringLiteral("ред 2")}));
    EXPECT_EQ(result->test.format, QStringLiteral("работна книга .xlsx"));
    // Pairs start at row 3 because row 2 is the header. E7 is styled but empty, so it adds no
    // column, and the notes list only B, C and D.
    EXPECT_EQ(cellsOf(result), QStringLiteral("Думи!B3=Думи!C3 | Думи!B4=Думи!C4 | "
                                              "Думи!B5=Думи!C5 | Думи!B6=Думи!C6 | "
                                              "Думи!B7=Думи!C7"));
    EXPECT_EQ(result->notes, QStringList({QStringLiteral("лист „Думи“"),
                                          QStringLiteral("колони B (вляво), C (вдясно), D "
                                                         "(обяснение)"),
                                          QStringLiteral("заглавен ред 2")}));
}

// Built-in ids are told from the id alone, with an empty code, and 49 with "@" stays plain. For
// the custom id 164 only the code decides.
TEST(CellFormats, AFormatIsToldByItsIdOrByWhatItsCodeShows) {
    const struct {
        int id;
        const char* code;
        NumberKind kind;
    } cases[] = {
        {0, "", NumberKind::Plain},
        {14, "", NumberKind::Date},
        {22, "", NumberKind::DateTime},
        {20, "", NumberKind::Time},
        {47, "", NumberKind::Time},
        {10, "", NumberKind::Percent},
        {49, "@", NumberKind::Plain},
        {164, "yyyy-mm-dd", NumberKind::Date},
        {164, "[$-402]dd.mm.yyyy\\ hh:mm", NumberKind::DateTime},
        {164, "mm:ss.0", NumberKind::Time},
        {164, "0.0%", NumberKind::Percent},
        // Quoted texts, [colours], escaped and padding characters show no date.
        {164, "0\" days\"", NumberKind::Plain},
        {164, "[Red]0.00", NumberKind::Plain},
        {164, "0\\d", NumberKind::Plain},
        {164, "_(* #,##0_);_(* \\(#,##0\\)", NumberKind::Plain},
        // Only the first section tells.
        {164, "0.00;[Red]dd", NumberKind::Plain},
    };
    // A date or time letter counts only outside quotes, brackets and escapes, and only in the
    // first section before ";". So "0\\d" and "0.00;[Red]dd" stay plain, while "mm:ss.0" is a
    // time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(kindOfFormat(c.id, QString::fromUtf8(c.code)), c.kind) << c.id;
    }
}

// Serial 1 is 01.01.1900, and the nonexistent day 60 is skipped, so 59 and 61 fall on consecutive
// days; in the 1904 system, 0 is 01.01.1904. A pure time shows seconds, so 0.5 plus one second
// gives 12:00:01, while a date-time shows only hours and minutes. 45000.9999999 is 0.0000001 of a
// day short of midnight, under 0.01 seconds, so it rounds to the next day.
TEST(CellFormats, ADateSerialShowsTheDayAndTimeItMeans) {
    const struct {
        double serial;
        NumberKind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {1, NumberKind::Date, false, "01.01.1900"},
        // Day 60 is the 29th of February 1900, which never was.
        {59, NumberKind::Date, false, "28.02.1900"},
        {61, NumberKind::Date, false, "01.03.1900"},
        {45000, NumberKind::Date, false, "15.03.2023"},
        {0, NumberKind::Date, true, "01.01.1904"},
        {-1, NumberKind::Date, false, "29.12.1899"},
        {0.5 + 1.0 / 86400, NumberKind::Time, false, "12:00:01"},
        // Within half a second of midnight is midnight of the next day.
        {45000.9999999, NumberKind::DateTime, false, "16.03.2023 00:00"},
        {45000.25, NumberKind::DateTime, false, "15.03.2023 06:00"},
        // No calendar reaches these: the number stands.
        {2958466, NumberKind::Date, false, "2958466"},
        {-693594, NumberKind::Date, false, "-693594"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serialDateText(c.serial, c.kind, c.date1904), QString::fromUtf8(c.text));
    }
    // Numbers keep 15 significant digits: 0.30000000000000004 becomes 0.3, -0.0 loses its sign,
    // and 123456789012345678 becomes 1.23456789012346e+17, its fifteenth digit rounded up from 5
    // to 6.
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(numberText(123456789012345678.0), QStringLiteral("1.23456789012346e+17"));
}

// Row 1 holds header words plus a lone "№" in column A, which has nothing below it and is not
// taken. Rows 2 and 3 fill B, C and D, except that D3 is empty. Both sheets hold the same rows, so
// only the sheet name in the first cell tells which one was read.
TEST(Workbook, ChoosesTheSheetColumnsAndHeader) {
    Xlsx book;
    book.styles = styles;
    // Inline-string cells carry their text in the sheet itself, so no shared strings part is
    // needed.
    const auto cell = [](const char* reference, const char* text) {
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
            .arg(QString::fromUtf8(reference), QString::fromUtf8(text));
    };
    const QString rows = QStringLiteral("<row r=\"1\">") + cell("A1", "№") + cell("B1", "Term") +
                         cell("C1", "Definition") + cell("D1", "x") +
                         QStringLiteral("</row><row r=\"2\">") + cell("B2", "c") + cell("C2", "d") +
                         cell("D2", "y") + QStringLiteral("</row><row r=\"3\">") + cell("B3", "e") +
                         cell("C3", "f") + QStringLiteral("</row>");
    book.sheets = {{QStringLiteral("Първи"), rows}, {QStringLiteral("Втори лист"), rows}};
    const QByteArray bytes = book.bytes();
    const struct {
        const char* name;
        ListChoice list;
        const char* pairs;
        QString firstCell;
    } cases[] = {
        {"defaults: the column with only a header is passed over", choice(""), "c=d | e=f",
         "Първи!B2"},
        {"a sheet by name", choice("Втори лист"), "c=d | e=f", "Втори лист!B2"},
        {"a sheet by number", choice("2"), "c=d | e=f", "Втори лист!B2"},
        {"columns by letters", choice("", "c,d"), "Definition=x | d=y | f+", "Първи!C1"},
        {"columns by numbers, header taken", choice("", "2,4", "yes"), "c=y | e+", "Първи!B2"},
    };
    // Column letters may be lower case, so "c,d" chooses C and D. With no header detected there,
    // "Definition=x" reads as a pair and f, lacking D3, is an unpaired left. Numbers count from 1,
    // so "2,4" means B and D, and header "yes" drops row 1. Sheet "2" is the second sheet by
    // position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readBook(bytes, c.list);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs));
        EXPECT_EQ(result->test.pairs.first().left.place.cell, c.firstCell);
    }
    // A missing sheet is refused, and the fix lists the sheets that exist, in workbook order.
    expectFirstProblem(readBook(bytes, choice("Трети")), QStringLiteral("няма лист „Трети“"), {});
    EXPECT_TRUE(readBook(bytes, choice("Трети"))
                    .error()
                    .first()
                    .fix.contains(QStringLiteral("„Първи“, „Втори лист“")));
    // A single column is refused, and so is a header value that the reader does not accept, such
    // as "maybe".
    expectFirstProblem(readBook(bytes, choice("", "B")),
                       QStringLiteral("--columns „B“ не назовава колони"), {});
    expectFirstProblem(readBook(bytes, choice("", "", "maybe")), QStringLiteral("--header „maybe“"),
                       {});
}

// A left phrase with an empty right cell but an explanation on its row reads as unpaired and keeps
// that explanation. Its remark is still given. Text files place the remark by line and column; the
// workbook places it by cell, with line and column 0.
TEST(Workbook, AnUnpairedLeftPhraseKeepsTheExplanationOnItsRow) {
    const auto cell = [](const char* reference, const char* text) {
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
            .arg(QString::fromUtf8(reference), QString::fromUtf8(text));
    };
    Xlsx book;
    book.sheets = {{QStringLiteral("Лист1"),
                    QStringLiteral("<row r=\"1\">") + cell("A1", "pater") + cell("B1", "баща") +
                        cell("C1", "бащата") + QStringLiteral("</row><row r=\"2\">") +
                        cell("A2", "silva") + cell("C2", "гора: тук няма дясна фраза") +
                        QStringLiteral("</row>")}};
    // In the tab-separated case the quoted third field spans two lines, so the explanation has two
    // entries, joined by "/" in pairsOf.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* fileName;
        const char* pairs;
        SourcePlace remarked;
    } cases[] = {
        {"comma-separated",
         "pater,баща\nsilva,,гора: тук няма дясна фраза\n",
         "list.csv",
         "pater=баща | silva+(гора: тук няма дясна фраза)",
         {2, 1, {}}},
        {"tab-separated, two lines",
         "pater\tбаща\nsilva\t\t\"гора\nлес\"\n",
         "list.tsv",
         "pater=баща | silva+(гора/лес)",
         {2, 1, {}}},
        {"a workbook",
         book.bytes(),
         "book.xlsx",
         "pater=баща | silva+(гора: тук няма дясна фраза)",
         {0, 0, QStringLiteral("Лист1!A2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readBook(c.bytes, {}, c.fileName);
        ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
        EXPECT_EQ(pairsOf(result), QString::fromUtf8(c.pairs));
        // The partner may have been forgotten all the same: the remark stays.
        ASSERT_EQ(result->remarks.size(), 1);
        EXPECT_EQ(result->remarks[0].place, c.remarked);
        EXPECT_TRUE(result->remarks[0].what.contains(QStringLiteral("остава без двойка")));
        EXPECT_TRUE(result->remarks[0].what.contains(QStringLiteral("Обяснението от реда")));
    }
}

// The first row is a header when it is bold over plain rows, or when it holds header words in
// English or Bulgarian; a trailing colon is allowed. Bold on every row proves nothing, and plain
// unknown words leave row 1 as a pair.
TEST(Workbook, HeaderIsToldFromBoldAndFromWords) {
    Xlsx book;
    book.styles = styles;
    // Each arg call fills the lowest-numbered markers left: first the row number into every %1,
    // then the two texts into %2 and %3, and last the style into every %4.
    const auto row = [](int r, const char* a, const char* b, int style) {
        return QStringLiteral("<row r=\"%1\"><c r=\"A%1\" s=\"%4\" t=\"inlineStr\"><is><t>%2</t>"
                              "</is></c><c r=\"B%1\" s=\"%4\" t=\"inlineStr\"><is><t>%3</t></is>"
                              "</c></row>")
            .arg(r)
            .arg(QString::fromUtf8(a), QString::fromUtf8(b))
            .arg(style);
    };
    const struct {
        const char* name;
        QString rows;
        const char* pairs;
    } cases[] = {
        {"bold over plain", row(1, "x", "y", 1) + row(2, "a", "b", 0), "a=b"},
        {"all bold is no header", row(1, "x", "y", 1) + row(2, "a", "b", 1), "x=y | a=b"},
        {"words", row(1, "Term", "Definition", 0) + row(2, "a", "b", 0), "a=b"},
        {"Bulgarian words", row(1, "Въпрос", "Отговор:", 0) + row(2, "a", "b", 0), "a=b"},
        {"other words", row(1, "x", "y", 0) + row(2, "a", "b", 0), "x=y | a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        book.sheets = {{QStringLiteral("Лист1"), c.rows}};
        EXPECT_EQ(pairsOf(readBook(book.bytes())), QString::fromUtf8(c.pairs));
    }
    // An Excel table's header row, plain as it is.
    book.sheets = {{QStringLiteral("Лист1"),
                    QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                   "spreadsheetml/2006/main\"><sheetData>%1</sheetData>"
                                   "</worksheet>")
                        .arg(row(3, "x", "y", 0) + row(4, "a", "b", 0))}};
    // A table part with ref A3:B4 makes row 3 the header even though it is plain and x and y are
    // no header words. The sheet data above is wrapped in a full worksheet element with its
    // namespace.
    book.extra = {
        {QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
         fixtures::xml(QStringLiteral(
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
             "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
             "officeDocument/2006/relationships/table\" Target=\"../tables/table1.xml\"/>"
             "</Relationships>"))},
        {QStringLiteral("xl/tables/table1.xml"),
         fixtures::xml(QStringLiteral("<table xmlns=\"http://schemas.openxmlformats.org/"
                                      "spreadsheetml/2006/main\" id=\"1\" ref=\"A3:B4\"/>"))}};
    const ReadResult result = readBook(book.bytes());
    EXPECT_EQ(pairsOf(result), QStringLiteral("a=b"));
    EXPECT_TRUE(result->notes.contains(QStringLiteral("заглавен ред 3")));
}

// The tracked-change copy "стара" is not a cell and must not appear. The first sheet, a million
// rows of 16384 repeated empty cells, must be passed over without expanding it, within 1000 on the
// stopwatch. On "Думи", row 1 is bold in B and C and becomes the header.
TEST(Workbook, OdsCellsReadAsTheSpreadsheetShowsThem) {
    const QString styles = QStringLiteral(
        "<style:style style:name=\"ce1\" style:family=\"table-cell\"><style:text-properties "
        "fo:font-weight=\"bold\"/></style:style>");
    const QString tables = QStringLiteral(
        "<table:tracked-changes><table:cell-content-change><table:previous>"
        "<table:change-track-table-cell><text:p>стара</text:p></table:change-track-table-cell>"
        "</table:previous></table:cell-content-change></table:tracked-changes>"
        "<table:table table:name=\"Празен\"><table:table-row "
        "table:number-rows-repeated=\"1048576\"><table:table-cell "
        "table:number-columns-repeated=\"16384\"/></table:table-row></table:table>"
        "<table:table table:name=\"Думи\">"
        "<table:table-column table:number-columns-repeated=\"16384\"/>"
        "<table:table-row><table:table-cell/><table:table-cell table:style-name=\"ce1\">"
        "<text:p>Термин</text:p></table:table-cell><table:table-cell table:style-name=\"ce1\">"
        "<text:p>x</text:p></table:table-cell></table:table-row>"
        "<table:table-row><table:table-cell/><table:table-cell><text:p>nota<text:s/><text:span>"
        "bene</text:span></text:p></table:table-cell><table:table-cell><text:p>запомни</text:p>"
        "<text:p>добре<text:s text:c=\"2\"/>!</text:p></table:table-cell></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"1\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"3\"><text:p>3,00</text:p>"
        "</table:table-cell><table:table-cell><text:p>три  пъти</text:p><office:annotation>"
        "<text:p>бележка</text:p></office:annotation></table:table-cell></table:table-row>"
        "</table:table>");
    const fixtures::CpuStopwatch timer;
    const ReadResult result = readBook(fixtures::ods(tables, styles), {}, "book.ods");
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_TRUE(result.has_value()) << problemsOf(result).toStdString();
    EXPECT_EQ(result->test.format, QStringLiteral("работна книга .ods"));
    // A text:s is one space, or two with c="2". Two paragraphs join with "\n". The float cell
    // reads as its shown "3,00", not its value 3. A double space inside text stays, and the
    // annotation "бележка" is not part of the cell.
    EXPECT_EQ(pairsOf(result), QStringLiteral("nota bene=запомни\nдобре  ! | 3,00=три  пъти"));
    // After two rows, 1048000 repeated empty rows take rows 3 to 1048002, which puts the last pair
    // on row 1048003.
    EXPECT_EQ(cellsOf(result), QStringLiteral("Думи!B2=Думи!C2 | Думи!B1048003=Думи!C1048003"));
    EXPECT_EQ(result->notes, QStringList({QStringLiteral("лист „Думи“"),
                                          QStringLiteral("колони B (вляво), C (вдясно)"),
                                          QStringLiteral("заглавен ред 1")}));
}

// A refusal takes well under a second of processor time in an optimised
// build; a sanitizer build is many times slower, and only a runaway fails it.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr qint64 refusalWithin = 30000;
#else
// These limits are in the same units as the 1000 above: 30000 for AddressSanitizer or
// assertion-enabled builds, 5000 otherwise.
constexpr qint64 refusalWithin = 5000;
#endif

// Workbooks that must not start a test: each is refused with a message that
// says what to do, within a second, whatever it claims to hold.
TEST(Workbook, HostileWorkbooksAreRefusedWithAMessage) {
    // Wraps one sheet's row XML in an otherwise complete .xlsx named by the fixture.
    const auto withSheet = [](const QString& sheetData) {
        Xlsx book;
        book.sheets = {{QStringLiteral("Лист1"), sheetData}};
        return book.bytes();
    };
    QByteArray bomb;
    {
        // One row of empty cells over and over: tiny deflated, past 64 MiB inflated.
        QByteArray rows("<row>");
        // Each row is 5 + 1024 × 4 + 6 = 4107 bytes, and 17 × 1024 = 17408 rows make 71,494,656
        // bytes. That is past 64 MiB (67,108,864), yet it deflates to little because every row is
        // the same.
        rows += QByteArray("<c/>").repeated(1024);
        rows += "</row>";
        const QByteArray sheet =
            "<worksheet><sheetData>" + rows.repeated(17 * 1024) + "</sheetData></worksheet>";
        Xlsx book;
        book.sheets = {{QStringLiteral("Лист1"), QString()}};
        book.extra = {{QStringLiteral("xl/worksheets/sheet2.xml"), sheet}};
        QByteArray archive = book.bytes();
        // The archive holds only the parts this reader needs, and its one sheet is the oversized
        // part.
        bomb = fixtures::zipArchive(
            {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
             {QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets>"
              "</workbook>"},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
              "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
             {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
    }
    // The archive itself stays small, so any refusal must come from the inflated size.
    ASSERT_LT(bomb.size(), 1024 * 1024);
    // The same bomb, its headers claiming the sheet inflates to 5,000 bytes.
    QByteArray liar = bomb;
    const QByteArray sheetName("xl/worksheets/sheet1.xml");
    // Rewrites the declared size of the sheet entry in every header with the given signature.
    // nameLength, name and size are offsets from the signature to the two-byte little-endian name
    // length, the name and the four-byte size. Entries with other names are skipped, and the
    // search resumes four bytes on so the same signature is not matched again.
    const auto claim = [&liar, &sheetName](const char* signature, int nameLength, int name,
                                           int size) {
        for (qsizetype at = 0; (at = liar.indexOf(signature, at)) >= 0; at += 4) {
            const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(liar[i]); };
            const int length = byte(at + nameLength) | byte(at + nameLength + 1) << 8;
            if (liar.mid(at + name, length) != sheetName) continue;
            // The size is written low byte first: 0x88 + 0x13 × 256 = 136 + 4864.
            const char small[4] = {char(0x88), char(0x13), 0, 0}; // 5000
            liar.replace(at + size, 4, small, 4);
        }
    };
    // Both header kinds carry the size, so both are changed and they agree with each other.
    claim("PK\x03\x04", 26, 30, 22);
    claim("PK\x01\x02", 28, 46, 24);
    // 8 marker bytes and 504 zeros make a 512-byte header with nothing after it.
    QByteArray oleHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    oleHeader += QByteArray(504, '\0');
    QByteArray encrypted = oleHeader;
    // The stream name is appended at two bytes per character, each followed by a zero; iterating a
    // QByteArray covers the 14 characters without the terminator.
    for (const char c : QByteArray("EncryptionInfo")) {
        encrypted += c;
        encrypted += '\0';
    }
    QByteArray manyCells;
    // 40000 rows of 3 filled cells make 120,000, above the 99301 that the message names.
    for (int i = 1; i <= 40000; ++i)
        manyCells += QStringLiteral("<row r=\"%1\"><c t=\"inlineStr\"><is><t>a</t></is></c><c "
                                    "t=\"inlineStr\"><is><t>b</t></is></c><c t=\"inlineStr\"><is>"
                                    "<t>c</t></is></c></row>")
                         .arg(i)
                         .toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        QString what;
        QString cell;
    } cases[] = {
        {"zip bomb", bomb, QStringLiteral("по-голяма от 64 MiB"), {}},
        {"zip bomb that lies about its size", liar, QStringLiteral("расте неестествено"), {}},
        {"cell past the last column",
         withSheet(QStringLiteral("<row r=\"1\"><c r=\"XFZ1\"><v>1</v></c></row>")),
         QStringLiteral("Клетка XFZ1 е извън листа"), QStringLiteral("Лист1!XFZ1")},
        {"row past the last row", withSheet(QStringLiteral("<row r=\"1048577\"/>")),
         QStringLiteral("извън листа"), QStringLiteral("Лист1!A1048577")},
        {"broken XML",
         withSheet(QStringLiteral("<row><c><v>1</c></row>")),
         QStringLiteral("не е правилен XML"),
         {}},
        {"shared string that is not there",
         withSheet(QStringLiteral("<row><c t=\"s\"><v>7</v></c></row>")),
         QStringLiteral("сочи текст 7, който липсва"),
         {}},
        {"no sheet holds a pair",
         withSheet(QStringLiteral("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>")),
         QStringLiteral("няма лист с двойка"),
         {}},
        {"too many cells",
         withSheet(QString::fromUtf8(manyCells)),
         QStringLiteral("повече от 99301 попълнени клетки"),
         {}},
        {"legacy .xls", oleHeader, QStringLiteral("стария формат .xls"), {}},
        {"encrypted", encrypted, QStringLiteral("защитена с парола"), {}},
        {"an ods saved with a password",
         fixtures::ods({}, {},
                       {{QStringLiteral("META-INF/manifest.xml"),
                         "<manifest:manifest xmlns:manifest=\"m\"><manifest:file-entry><manifest:"
                         "encryption-data/></manifest:file-entry></manifest:manifest>"}}),
         QStringLiteral("защитена с парола"),
         {}},
        {"another archive",
         fixtures::zipArchive({{QStringLiteral("a.txt"), "a,b"}}),
         QStringLiteral("не е работна книга"),
         {}},
        {"a broken archive",
         QByteArray("PK\x03\x04garbage", 11),
         QStringLiteral("архивът ѝ не може да се отвори"),
         {}},
    };
    // Every refusal is timed, must be well formed with a fix, and is placed by cell alone. XFZ1
    // lies past the last column and row 1048577 past the last row, so those two carry a cell;
    // problems with the archive or with a whole part carry none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fixtures::CpuStopwatch timer;
        const ReadResult result = readBook(c.bytes);
        EXPECT_LT(timer.elapsed(), refusalWithin) << c.name;
        EXPECT_TRUE(wellFormed(result));
        expectFirstProblem(result, c.what, {0, 0, c.cell});
    }
}

// Wherever a workbook goes wrong (a part cut short deep inside a cell, a part
// that is not there, a limit passed on either kind of sheet), reading stops
// there and that problem is the one told, also after a sheet that held a pair.
TEST(Workbook, AProblemInAnyPartIsTheOneTold) {
    const QString pair = QStringLiteral("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c "
                                        "t=\"inlineStr\"><is><t>b</t></is></c></row>");
    const auto xlsx = [](const QString& firstSheet, const QString& secondSheet = {}) {
        Xlsx book;
        book.sheets = {{QStringLiteral("Лист1"), firstSheet}};
        if (!secondSheet.isEmpty()) book.sheets += {QStringLiteral("Лист2"), secondSheet};
        return book;
    };
    // An .xlsx of the parts the reader needs, with these relationships.
    const auto bare = [](const char* packageRels, const char* workbookRels,
                         const fixtures::Parts& extra = {}) {
        // Only the parts listed here exist, so each case picks which relationships are broken and
        // whether a sheet part exists at all. Without an extra sheet1.xml, the sheet the workbook
        // lists is missing.
        fixtures::Parts parts = {
            {QStringLiteral("[Content_Types].xml"), "<Types/>"},
            {QStringLiteral("_rels/.rels"), packageRels},
            {QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets>"
             "</workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels}};
        return fixtures::zipArchive(parts + extra);
    };
    const char* const workbookRels = "<Relationships><Relationship Id=\"rId1\" "
                                     "Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                     "</Relationships>";
    // Texts that differ, so the part deflates as a real one does, not as a bomb.
    QByteArray manyStrings("<sst>");
    // This makes 4 × 99301 + 1 = 397,205 texts. The product is taken as qint64 because 397,204 ×
    // 7919 = 3,145,458,476, beyond the 32-bit int range.
    for (int i = 0; i <= 4 * 99301; ++i)
        manyStrings += "<si><t>" + QByteArray::number(qint64(i) * 7919 % 100003) + "</t></si>";
    manyStrings += "</sst>";

    // Each copy has one part cut short inside an open element, while its sheet still holds a
    // readable pair.
    Xlsx brokenWorkbookPart = xlsx(pair);
    brokenWorkbookPart.workbookPr = QStringLiteral("<workbookPr><x>");
    Xlsx brokenStyles = xlsx(pair);
    brokenStyles.styles = QStringLiteral("<fonts><font><b>");
    Xlsx brokenStrings = xlsx(pair);
    brokenStrings.sharedStrings = QStringLiteral("<si><r><t>a</t>");
    Xlsx brokenSheetRels = xlsx(pair);
    brokenSheetRels.extra = {{QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
                              QByteArray("<Relationships><Relationship")}};
    Xlsx brokenTable = xlsx(pair);
    brokenTable.extra = {{QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
                          QByteArray("<Relationships><Relationship Id=\"rId1\" Type=\"x/table\" "
                                     "Target=\"../tables/table1.xml\"/></Relationships>")},
                         {QStringLiteral("xl/tables/table1.xml"), QByteArray("<table")}};

    const QString odsPair =
        QStringLiteral("<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell>"
                       "<table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>");
    const QString odsSheet = QStringLiteral("<table:table table:name=\"a\">") + odsPair +
                             QStringLiteral("</table:table>");
    // Wraps raw row XML in a single .ods sheet named "a".
    const auto odsRows = [](const char* rows) {
        return fixtures::ods(QStringLiteral("<table:table table:name=\"a\">") +
                             QString::fromUtf8(rows) + QStringLiteral("</table:table>"));
    };

    const struct {
        const char* name;
        QByteArray bytes;
        QString what;
        QString cell;
    } cases[] = {
        {"xlsx: the package's relationships cut short",
         bare("<Relationships><Relationship Id=\"rId1\"", workbookRels),
         QStringLiteral("частта _rels/.rels не е правилен XML"),
         {}},
        {"xlsx: the workbook's relationships cut short",
         bare("<Relationships/>", "<Relationships><Relationship"),
         QStringLiteral("частта xl/_rels/workbook.xml.rels не е правилен XML"),
         {}},
        {"xlsx: the workbook part cut short",
         brokenWorkbookPart.bytes(),
         QStringLiteral("частта xl/workbook.xml не е правилен XML"),
         {}},
        {"xlsx: no workbook part",
         fixtures::zipArchive({{QStringLiteral("[Content_Types].xml"), "<Types/>"}}),
         QStringLiteral("липсва xl/workbook.xml"),
         {}},
        {"xlsx: a sheet the archive lacks",
         bare("<Relationships/>", workbookRels),
         QStringLiteral("листът „a“ липсва в архива"),
         {}},
        {"xlsx: styles cut short inside a font",
         brokenStyles.bytes(),
         QStringLiteral("частта xl/styles.xml не е правилен XML"),
         {}},
        {"xlsx: shared texts cut short inside a run",
         brokenStrings.bytes(),
         QStringLiteral("частта xl/sharedStrings.xml не е правилен XML"),
         {}},
        {"xlsx: more shared texts than a test could hold",
         bare("<Relationships/>", workbookRels,
              {{QStringLiteral("xl/sharedStrings.xml"), manyStrings}}),
         QStringLiteral("повече текстове"),
         {}},
        {"xlsx: a sheet's relationships cut short",
         brokenSheetRels.bytes(),
         QStringLiteral("частта xl/worksheets/_rels/sheet1.xml.rels не е правилен XML"),
         {}},
        {"xlsx: a table part cut short",
         brokenTable.bytes(),
         QStringLiteral("частта xl/tables/table1.xml не е правилен XML"),
         {}},
        {"xlsx: a second sheet cut short inside a cell's rich text",
         xlsx(QStringLiteral("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>"),
              QStringLiteral("<row><c t=\"inlineStr\"><is><r><t>a</t></r>"))
             .bytes(),
         QStringLiteral("частта xl/worksheets/sheet2.xml не е правилен XML"),
         {}},
        {"xlsx: a sheet cut short inside a formula",
         xlsx(QStringLiteral("<row><c><f><x>")).bytes(),
         QStringLiteral("частта xl/worksheets/sheet1.xml не е правилен XML"),
         {}},
        {"ods: the manifest cut short",
         fixtures::ods(odsSheet, {},
                       {{QStringLiteral("META-INF/manifest.xml"), "<manifest><file-entry>"}}),
         QStringLiteral("частта META-INF/manifest.xml не е правилен XML"),
         {}},
        {"ods: the styles part cut short inside a style",
         fixtures::ods(odsSheet, {},
                       {{QStringLiteral("styles.xml"),
                         "<document-styles><styles><style name=\"a\"><text-properties>"}}),
         QStringLiteral("частта styles.xml не е правилен XML"),
         {}},
        {"ods: automatic styles cut short",
         fixtures::ods(odsSheet,
                       QStringLiteral("<style:style style:name=\"ce1\"><style:text-properties>")),
         QStringLiteral("частта content.xml не е правилен XML"),
         {}},
        {"ods: a sheet after one with a pair cut short inside a paragraph's span",
         fixtures::ods(odsSheet + QStringLiteral("<table:table table:name=\"b\"><table:table-row>"
                                                 "<table:table-cell><text:p>x<text:span>y"
                                                 "</text:p>")),
         QStringLiteral("частта content.xml не е правилен XML"),
         {}},
        {"ods: more cells than a test could use, in repeated rows",
         odsRows("<table:table-row table:number-rows-repeated=\"40000\"><table:table-cell "
                 "table:number-columns-repeated=\"3\"><text:p>a</text:p></table:table-cell>"
                 "</table:table-row>"),
         QStringLiteral("повече от 99301 попълнени клетки"),
         {}},
        {"ods: a cell repeated past the last column",
         odsRows("<table:table-row><table:table-cell table:number-columns-repeated=\"16385\">"
                 "<text:p>a</text:p></table:table-cell></table:table-row>"),
         QStringLiteral("Клетка A1 е извън листа"), QStringLiteral("a!A1")},
        {"ods: a row repeated past the last row",
         fixtures::ods(QStringLiteral("<table:table table:name=\"a\"><table:table-row "
                                      "table:number-rows-repeated=\"1048575\"><table:table-cell/>"
                                      "</table:table-row>") +
                       odsPair + odsPair + QStringLiteral("</table:table>")),
         QStringLiteral("Клетка A1048577 е извън листа"), QStringLiteral("a!A1048577")},
    };
    // In the ods cases, 40000 repeated rows of three repeated cells count as 120,000 filled cells.
    // A cell repeated 16385 times passes the 16384th column and is placed at its first cell, A1.
    // 1048575 empty rows put the two pairs on rows 1048576 and 1048577, the second past the last
    // row. In every case reading stops at the problem, even after a sheet with a pair, so exactly
    // one problem comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fixtures::CpuStopwatch timer;
        const ReadResult result = readBook(c.bytes);
        EXPECT_LT(timer.elapsed(), refusalWithin);
        EXPECT_TRUE(wellFormed(result));
        expectFirstProblem(result, c.what, {0, 0, c.cell});
        EXPECT_EQ(result.error().size(), 1);
    }
}

TEST(Workbook, OtherEntriesInTheArchiveCostNothing) {
    Xlsx book;
    book.sheets = {
        {QStringLiteral("Лист1"), QStringLiteral("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c "
                                                 "t=\"inlineStr\"><is><t>b</t></is></c></row>")}};
    // Ten thousand entries the reader has no use for must keep the read within the refusal limit,
    // and the one sheet must still read to a=b.
    for (int i = 0; i < 10000; ++i)
        book.extra += {QStringLiteral("customXml/item%1.xml").arg(i), QByteArray("<a/>")};
    const fixtures::CpuStopwatch timer;
    const ReadResult result = readBook(book.bytes());
    EXPECT_LT(timer.elapsed(), refusalWithin);
    EXPECT_EQ(pairsOf(result), QStringLiteral("a=b"));
}

} // namespace
