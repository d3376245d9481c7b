// The command line: what each set of arguments asks for, and the program
// itself answering --check, --export, --help and --version with no display.
#include "appcore/commandline.h"
#include "fixtures/files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Each case gives the arguments after the program name, together with the action, file and
// question that parseCommandLine must yield; file and question stay empty where none is given.
TEST(CommandLineParsing, EachFormOfTheCommand) {
    struct Case {
        QStringList arguments;
        Action action;
        QString file;
        QString question;
    };
    // The refused cases set the rules: at most one source file, --check and --export not together,
    // a value after each, and --question only with a source file. Exporting to "-" leaves file
    // empty.
    const Case cases[] = {
        {{}, Action::TakeTest, {}, {}},
        {{QStringLiteral("t.ziven")}, Action::TakeTest, QStringLiteral("t.ziven"), {}},
        {{QStringLiteral("--question"), QStringLiteral("2"), QStringLiteral("q.xml")},
         Action::TakeTest,
         QStringLiteral("q.xml"),
         QStringLiteral("2")},
        {{QStringLiteral("--check"), QStringLiteral("q.gift"),
          QStringLiteral("--question=Столици")},
         Action::Check,
         QStringLiteral("q.gift"),
         QStringLiteral("Столици")},
        {{QStringLiteral("--export"), QStringLiteral("-")}, Action::Export, {}, {}},
        {{QStringLiteral("--export"), QStringLiteral("out.ziven"), QStringLiteral("q.xml"),
          QStringLiteral("--question"), QStringLiteral("2")},
         Action::Export,
         QStringLiteral("q.xml"),
         QStringLiteral("2")},
        {{QStringLiteral("--help")}, Action::Help, {}, {}},
        {{QStringLiteral("-v")}, Action::Version, {}, {}},
        // Refused, each with a message.
        {{QStringLiteral("--bogus")}, Action::Refuse, {}, {}},
        {{QStringLiteral("a.tsv"), QStringLiteral("b.tsv")}, Action::Refuse, {}, {}},
        {{QStringLiteral("--check")}, Action::Refuse, {}, {}},
        {{QStringLiteral("--check"), QStringLiteral("a"), QStringLiteral("b")},
         Action::Refuse,
         {},
         {}},
        {{QStringLiteral("--check"), QStringLiteral("a"), QStringLiteral("--export"),
          QStringLiteral("b")},
         Action::Refuse,
         {},
         {}},
        {{QStringLiteral("--export"), QStringLiteral("a"), QStringLiteral("--question"),
          QStringLiteral("1")},
         Action::Refuse,
         {},
         {}},
        {{QStringLiteral("--force"), QStringLiteral("t.ziven")}, Action::Refuse, {}, {}},
        {{QStringLiteral("--export")}, Action::Refuse, {}, {}},
        {{QStringLiteral("--question"), QStringLiteral("1")}, Action::Refuse, {}, {}},
    };
    for (const Case& c : cases) {
        // The program name is put first, as the real command line has it, so the cases list only
        // what follows it.
        const CommandLine line =
            parseCommandLine(QStringList{QStringLiteral("ziven")} + c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The parser's message is shown on a mismatch, so an unexpected refusal explains itself.
        EXPECT_EQ(line.action, c.action) << line.message.toStdString();
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.question, c.question);
        // Only refused cases must carry a message.
        if (c.action == Action::Refuse) {
            EXPECT_FALSE(line.message.isEmpty());
        }
    }
}

TEST(CommandLineParsing, ResultsGoWithATestAndTheReportStandsAlone) {
    CommandLine line = parseCommandLine({QStringLiteral("ziven"), QStringLiteral("--results"),
                                         QStringLiteral("клас"), QStringLiteral("t.ziven")});
    EXPECT_EQ(line.action, Action::TakeTest);
    EXPECT_EQ(line.results, QStringLiteral("клас"));
    EXPECT_EQ(line.file, QStringLiteral("t.ziven"));
    line = parseCommandLine(
        {QStringLiteral("ziven"), QStringLiteral("--report"), QStringLiteral("клас")});
    EXPECT_EQ(line.action, Action::Report);
    EXPECT_EQ(line.file, QStringLiteral("клас"));
    line = parseCommandLine({QStringLiteral("ziven"), QStringLiteral("--report"),
                             QStringLiteral("клас"), QStringLiteral("--pupil"),
                             QStringLiteral("Ана"), QStringLiteral("--pupil=Иван Петров")});
    // --pupil in its separate and its "=" form both add to one list, in the order given.
    EXPECT_EQ(line.pupils, (QStringList{QStringLiteral("Ана"), QStringLiteral("Иван Петров")}));
    // --check tells where the results of a test would go.
    line = parseCommandLine({QStringLiteral("ziven"), QStringLiteral("--results"),
                             QStringLiteral("клас"), QStringLiteral("--check"),
                             QStringLiteral("t.ziven")});
    EXPECT_EQ(line.action, Action::Check);
    EXPECT_EQ(line.results, QStringLiteral("клас"));
    // Refused: --pupil without --report, an empty --pupil or --results value, --results with
    // --export or --report, and --report with a test file or --export.
    const QStringList refused[] = {
        {QStringLiteral("--pupil"), QStringLiteral("Ана"), QStringLiteral("t.ziven")},
        {QStringLiteral("--report"), QStringLiteral("a"), QStringLiteral("--pupil"), QString()},
        {QStringLiteral("--results"), QStringLiteral("клас"), QStringLiteral("--export"),
         QStringLiteral("t.ziven")},
        {QStringLiteral("--results"), QStringLiteral("a"), QStringLiteral("--report"),
         QStringLiteral("b")},
        {QStringLiteral("--report"), QStringLiteral("a"), QStringLiteral("t.ziven")},
        {QStringLiteral("--report"), QStringLiteral("a"), QStringLiteral("--export"),
         QStringLiteral("b")},
        {QStringLiteral("--results"), QString()},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        line = parseCommandLine(QStringList{QStringLiteral("ziven")} + arguments);
        EXPECT_EQ(line.action, Action::Refuse);
        EXPECT_FALSE(line.message.isEmpty());
    }
}

// The exit code and the UTF-8 decoded standard output and error of one run.
struct Finished {
    int status;
    QString out;
    QString err;
};

// Settings folders of a computer and of its user, empty until a test writes
// into them, so that this machine's own settings play no part.
struct ScratchSettings {
    QTemporaryDir system;
    QTemporaryDir user;
};
// One pair of empty folders shared by runs that write no settings, made on first use.
const ScratchSettings& noSettings() {
    static const ScratchSettings empty;
    return empty;
}

// The program as a teacher or a technician runs it, with no display at all.
Finished run(const QStringList& arguments, const ScratchSettings& settings = noSettings()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, Qt has no display and no forced platform, as on a machine without a
    // screen.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // Points the settings lookup at the scratch folders: the computer's through XDG_CONFIG_DIRS,
    // the user's through XDG_CONFIG_HOME.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings.system.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.user.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZIVEN_BINARY), arguments);
    // waitForFinished gives up after 30 seconds; the test then fails, and whatever output there is
    // still gets read.
    EXPECT_TRUE(process.waitForFinished(30000));
    // A run ended by a signal has no meaningful exit code, so it is reported separately.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The last line of --check when none of the sources names a results folder; the checks below
// expect it verbatim at the end of the output.
const QString noResults = QStringLiteral(
    "Резултати: не се пазят (няма папка за резултати: нито --results, нито ключ results в теста "
    "или в настройките).\n");

// Runs the built program end to end, each time in a fresh process with no display.
TEST(CommandLineProgram, ChecksExportsAndAnswersWithoutADisplay) {
    const QDir examples(QStringLiteral(ZIVEN_EXAMPLES_DIR));
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("latin.ziven"));

    Finished r = run({QStringLiteral("--version")});
    EXPECT_EQ(r.status, exitstatus::ok);
    EXPECT_EQ(r.out, QStringLiteral("ziven 1.0.0\n"));

    r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.status, exitstatus::ok);
    for (const char* option :
         {"--check", "--export", "--question", "--results", "--report", "--help", "--version"})
        EXPECT_TRUE(r.out.contains(QLatin1String(option))) << option;
    // The help must not show Qt's placeholder for the program name.
    EXPECT_FALSE(r.out.contains(QStringLiteral("<executable_name>")));

    // With no source file, --export writes a test identical byte for byte to the shipped
    // latin-sayings example.
    r = run({QStringLiteral("--export"), exported});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_EQ(contents(exported),
              contents(examples.filePath(QStringLiteral("latin-sayings.ziven"))));

    r = run({QStringLiteral("--check"), exported});
    EXPECT_EQ(r.status, exitstatus::ok);
    // One line of summary: the file name, its format, the title in quotes, the counts of left,
    // right, correct combinations and pictures, then the results line.
    EXPECT_EQ(r.out, QStringLiteral("latin.ziven: Ziven (TOML), „http://www.ziven-tests.example "
                                    "Ziven  по BEL - латински пословици“: 25 вляво, 25 вдясно, "
                                    "25 верни комбинации, 0 картини\n") +
                         noResults);

    // Pictures are decoded too; SVG needs fonts, still with no display.
    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("shapes.ziven"))});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("6 картини\n") + noResults)) << r.out.toStdString();
    EXPECT_EQ(r.err, QString());

    // A question number that the quiz lacks is a bad test, not a wrong command line.
    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("quiz.xml")),
             QStringLiteral("--question"), QStringLiteral("9")});
    EXPECT_EQ(r.status, exitstatus::badTest);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("quiz.xml: Във файла няма въпрос")));

    // Written whole or not at all: a folder that is not there gets nothing.
    r = run({QStringLiteral("--export"), folder.filePath(QStringLiteral("no/such/t.ziven"))});
    // The missing folder gives a usage status with the reason on stderr.
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_FALSE(r.err.isEmpty());

    r = run({QStringLiteral("--check")});
    // --check without a value is a usage error, and the message points to --help.
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--help")));

    // The class report of a folder, made on a server with no screen.
    const QString results = folder.filePath(QStringLiteral("клас"));
    // A report folder that does not exist is a usage error, and the message names it.
    r = run({QStringLiteral("--report"), results});
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_TRUE(r.err.contains(results)) << r.err.toStdString();
    ASSERT_TRUE(QDir().mkpath(results));
    // A results file holding only "{" cannot be parsed. The report still succeeds, counts it as
    // unread, and names it on the page it writes.
    QFile broken(results + QStringLiteral("/a.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{");
    broken.close();
    r = run({QStringLiteral("--report"), results});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_EQ(r.out, results + QStringLiteral("/report.html: 0 записа, 0 теста, 1 непрочетен\n"));
    EXPECT_TRUE(contents(results + QStringLiteral("/report.html")).contains("a.json"));
}

TEST(CommandLineParsing, ListOptionsGoWithAFile) {
    const auto parse = [](const char* arguments) {
        return parseCommandLine(QStringList{QStringLiteral("ziven")} +
                                QString::fromUtf8(arguments).split(u' '));
    };
    const CommandLine line = parse("--check b.xlsx --sheet Думи --columns B,C,E --header no "
                                   "--separator tab --encoding IBM866");
    EXPECT_EQ(line.action, Action::Check);
    EXPECT_EQ(line.list.sheet, QStringLiteral("Думи"));
    EXPECT_EQ(line.list.columns, QStringLiteral("B,C,E"));
    EXPECT_EQ(line.list.header, QStringLiteral("no"));
    EXPECT_EQ(line.list.separator, QStringLiteral("tab"));
    EXPECT_EQ(line.list.encoding, QStringLiteral("IBM866"));
    EXPECT_EQ(parse("--encoding windows-1251 l.csv").list.encoding, QStringLiteral("windows-1251"));
    // --open-dialog takes no file, yet list options still go with it.
    EXPECT_TRUE(parse("--open-dialog").chooseFile);
    EXPECT_EQ(parse("--open-dialog --sheet 2").list.sheet, QStringLiteral("2"));
    // A value that cannot be right whatever the file holds is a wrong command
    // line, told before any file is read.
    for (const char* refused :
         {"--sheet 2", "--export e.ziven --columns 1,2", "--open-dialog t.ziven",
          "--columns B l.csv", "--columns 2,2 l.csv", "--columns 0,1 l.csv", "--header maybe l.csv",
          "--separator pipe l.csv", "--encoding klingon-1 l.csv", "--report r --columns 1,2"}) {
        SCOPED_TRACE(refused);
        const CommandLine bad = parse(refused);
        EXPECT_EQ(bad.action, Action::Refuse);
        EXPECT_FALSE(bad.message.isEmpty());
    }
}

TEST(CommandLineProgram, CheckNamesHowItReadAWorkbook) {
    const QDir examples(QStringLiteral(ZIVEN_EXAMPLES_DIR));
    // B,A takes the left phrases from column B and the right ones from A, as the notes in the
    // output confirm.
    Finished r =
        run({QStringLiteral("--check"), examples.filePath(QStringLiteral("vocabulary.ods")),
             QStringLiteral("--columns"), QStringLiteral("B,A")});
    EXPECT_EQ(r.status, exitstatus::ok) << r.out.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("vocabulary.ods: работна книга .ods, „vocabulary“: 16 вляво, "
                                    "16 вдясно, 16 верни комбинации, 0 картини\n"
                                    "  бележка: лист „vocabulary“\n"
                                    "  бележка: колони B (вляво), A (вдясно)\n"
                                    "  бележка: заглавен ред 1\n") +
                         noResults);
    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("vocabulary.xlsx")),
             QStringLiteral("--sheet"), QStringLiteral("Лист5")});
    // A sheet that the workbook lacks makes the test bad, not the command line.
    EXPECT_EQ(r.status, exitstatus::badTest);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("vocabulary.xlsx: В работната книга няма лист")))
        << r.out.toStdString();
}

// What may be amiss though the test can be taken: a phrase left without a
// partner, a first row that may be headings. The check still passes.
TEST(CommandLineProgram, CheckNamesWhatATeacherShouldLookAt) {
    const QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("думи.csv"));
    // The second row has an empty right cell, so the note points at the file's second line and
    // names "pater".
    fixtures::put(list, "ignis;огън\npater;\nmater;майка\naqua;вода\n");
    const Finished r = run({QStringLiteral("--check"), list});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("  бележка: думи.csv:2")) &&
                r.out.contains(QStringLiteral("„pater“ остава без двойка")))
        << r.out.toStdString();
}

// Writes `text` as ziven/ziven.conf in a settings folder.
void writeSettings(const QTemporaryDir& folder, const QString& text) {
    // The program looks for ziven/ziven.conf inside each settings folder, so the subfolder is made
    // first.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("ziven")));
    fixtures::put(folder.filePath(QStringLiteral("ziven/ziven.conf")), text.toUtf8());
}

// A computer room: the computer's settings, the user's own over them, a
// test's own folder over both and --results over all; --check names the
// folder, where it came from and whether it can be written.
TEST(CommandLineProgram, CheckNamesTheResultsFolderAndItsSource) {
    QTemporaryDir dir;
    const QString room = dir.filePath(QStringLiteral("стая"));
    const QString mine = dir.filePath(QStringLiteral("мои"));
    const QString given = dir.filePath(QStringLiteral("дадена"));
    for (const QString& folder : {room, mine, given})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QString plain = dir.filePath(QStringLiteral("t.ziven"));
    const QString own = dir.filePath(QStringLiteral("own.ziven"));
    // The results line goes before the first [[pair]], so that it stays a top-level key of the
    // TOML.
    const auto writeTest = [](const QString& path, const QString& results) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("ziven_format = 1\n%1[[pair]]\nleft = \"a\"\nright = \"б\"\n")
                       .arg(results)
                       .toUtf8());
    };
    writeTest(plain, {});
    // A relative results folder in a test is taken from the test's own folder, as the expected
    // path in its case shows.
    writeTest(own, QStringLiteral("results = \"липсваща\"\n"));

    // Each case sets up the two settings files and the arguments, and names the results line that
    // --check must end with: the folder, its source, and whether it exists or can be written.
    const struct {
        const char* name;
        QString system, user; // the settings files' text; empty: none
        QStringList arguments;
        QString expected; // what follows "Резултати: " on the last line
    } cases[] = {
        {"the computer's",
         QStringLiteral("results = %1\n").arg(room),
         {},
         {plain},
         QStringLiteral("„%1“ (от настройките на компютъра").arg(room)},
        {"the user's wins",
         QStringLiteral("results = %1\n").arg(room),
         QStringLiteral("results = %1\n").arg(mine),
         {plain},
         QStringLiteral("„%1“ (от настройките на потребителя").arg(mine)},
        {"the test's own wins, and is missing",
         QStringLiteral("results = %1\n").arg(room),
         {},
         {own},
         QStringLiteral("„%1“ (от ключа results на теста); папката не съществува")
             .arg(dir.filePath(QStringLiteral("липсваща")))},
        {"the command line wins",
         QStringLiteral("results = %1\n").arg(room),
         QStringLiteral("results = %1\n").arg(mine),
         {own, QStringLiteral("--results"), given},
         QStringLiteral("„%1“ (от --results); в папката може да се пише.").arg(given)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings folders for each case, so no file carries over from the one before.
        const ScratchSettings settings;
        if (!c.system.isEmpty()) writeSettings(settings.system, c.system);
        if (!c.user.isEmpty()) writeSettings(settings.user, c.user);
        const Finished r = run(QStringList{QStringLiteral("--check")} + c.arguments, settings);
        EXPECT_EQ(r.status, exitstatus::ok) << r.out.toStdString() << r.err.toStdString();
        // Only the last line is compared, since the lines above it describe the test.
        const QString last = r.out.trimmed().split(u'\n').last();
        EXPECT_TRUE(last.startsWith(QStringLiteral("Резултати: ") + c.expected))
            << last.toStdString();
    }
}

// Each bad settings file must give a usage status, with a message naming the file and what is
// wrong in it.
TEST(CommandLineProgram, ABadSettingsFileIsNamedWithWhatIsWrong) {
    QTemporaryDir dir;
    const QString test = dir.filePath(QStringLiteral("t.ziven"));
    fixtures::put(test, "ziven_format = 1\n[[pair]]\nleft = \"a\"\nright = \"b\"\n");
    const struct {
        QString text;
        QString told;
    } cases[] = {
        {QStringLiteral("results = %1\n").arg(test), QStringLiteral("не е папка")},
        {QStringLiteral("results = class/results\n"), QStringLiteral("не е пълен път")},
        {QStringLiteral("result = /srv\n"), QStringLiteral("непознат ключ „result“")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ScratchSettings settings;
        writeSettings(settings.system, c.text);
        const Finished r = run({QStringLiteral("--check"), test}, settings);
        EXPECT_EQ(r.status, exitstatus::usage);
        EXPECT_TRUE(r.out.contains(c.told)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(settings.system.filePath(QStringLiteral("ziven/ziven.conf"))));
    }
    // A settings "file" that is a folder.
    const ScratchSettings settings;
    // A folder stands where the user's settings file would be.
    ASSERT_TRUE(QDir(settings.user.path()).mkpath(QStringLiteral("ziven/ziven.conf")));
    const Finished r = run({QStringLiteral("--check"), test}, settings);
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_TRUE(r.out.contains(QStringLiteral("това не е файл"))) << r.out.toStdString();
}

// With no display at all, what needs a window says so, and a wrong command
// line is refused as always: a status, a Bulgarian message, no abort.
TEST(CommandLineProgram, WithoutADisplayNothingAborts) {
    // Each case must end with a usage status, and its message must appear on stderr.
    const struct {
        QStringList arguments;
        QString told;
    } cases[] = {
        {{QStringLiteral("--chek"), QStringLiteral("x.xlsx")},
         QStringLiteral("Непознат ключ: --chek\nВижте „ziven --help“.")},
        {{QStringLiteral("x.xlsx")}, QStringLiteral("няма графичен работен плот")},
        {{QStringLiteral("--open-dialog")}, QStringLiteral("няма графичен работен плот")},
        {{QStringLiteral("--check")}, QStringLiteral("--check иска стойност.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Finished r = run(c.arguments);
        EXPECT_EQ(r.status, exitstatus::usage);
        EXPECT_TRUE(r.err.contains(c.told)) << r.err.toStdString();
    }
    // The help is the program's own, in Bulgarian throughout.
    const Finished help = run({QStringLiteral("--help")});
    // No heading of Qt's stock help may appear.
    for (const char* english : {"Usage:", "Options:", "Arguments:", "Displays"})
        EXPECT_FALSE(help.out.contains(QLatin1String(english))) << english;
    // The help must show its own Bulgarian headings and list --force.
    for (const char* heading : {"Употреба: ziven", "Ключове:", "Аргументи:", "--force"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(heading))) << heading;
}

} // namespace
