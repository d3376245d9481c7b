// The command line: what each set of arguments asks for, and the program
// itself answering --check, --export, --help and --version with no display.
#include "appcore/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineParsing, EachFormOfTheCommand) {
    struct Case {
        QStringList arguments;
        Action action;
        QString file;
        QString question;
    };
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
        {{QStringLiteral("--export"), QStringLiteral("-")},
         Action::Export,
         QStringLiteral("-"),
         {}},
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
        {{QStringLiteral("--question"), QStringLiteral("1")}, Action::Refuse, {}, {}},
    };
    for (const Case& c : cases) {
        const CommandLine line =
            parseCommandLine(QStringList{QStringLiteral("ziven")} + c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(line.action, c.action) << line.message.toStdString();
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.question, c.question);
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
    EXPECT_EQ(line.pupils, (QStringList{QStringLiteral("Ана"), QStringLiteral("Иван Петров")}));
    const QStringList refused[] = {
        {QStringLiteral("--pupil"), QStringLiteral("Ана"), QStringLiteral("t.ziven")},
        {QStringLiteral("--report"), QStringLiteral("a"), QStringLiteral("--pupil"), QString()},
        {QStringLiteral("--results"), QStringLiteral("клас"), QStringLiteral("--check"),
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

struct Finished {
    int status;
    QString out;
    QString err;
};

// The program as a teacher or a technician runs it, with no display at all.
Finished run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZIVEN_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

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
    EXPECT_FALSE(r.out.contains(QStringLiteral("<executable_name>")));

    r = run({QStringLiteral("--export"), exported});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_EQ(contents(exported),
              contents(examples.filePath(QStringLiteral("latin-sayings.ziven"))));

    r = run({QStringLiteral("--check"), exported});
    EXPECT_EQ(r.status, exitstatus::ok);
    EXPECT_EQ(r.out, QStringLiteral("latin.ziven: Ziven (TOML), „http://www.ziven-tests.example "
                                    "Ziven  по BEL - латински пословици“: 25 вляво, 25 вдясно, "
                                    "25 верни комбинации, 0 картини\n"));

    // Pictures are decoded too; SVG needs fonts, still with no display.
    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("shapes.ziven"))});
    EXPECT_EQ(r.status, exitstatus::ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("6 картини\n"))) << r.out.toStdString();
    EXPECT_EQ(r.err, QString());

    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("quiz.xml")),
             QStringLiteral("--question"), QStringLiteral("9")});
    EXPECT_EQ(r.status, exitstatus::badTest);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("quiz.xml: Във файла няма въпрос")));

    // Written whole or not at all: a folder that is not there gets nothing.
    r = run({QStringLiteral("--export"), folder.filePath(QStringLiteral("no/such/t.ziven"))});
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_FALSE(r.err.isEmpty());

    r = run({QStringLiteral("--check")});
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--help")));

    // The class report of a folder, made on a server with no screen.
    const QString results = folder.filePath(QStringLiteral("клас"));
    r = run({QStringLiteral("--report"), results});
    EXPECT_EQ(r.status, exitstatus::usage);
    EXPECT_TRUE(r.err.contains(results)) << r.err.toStdString();
    ASSERT_TRUE(QDir().mkpath(results));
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
    Finished r =
        run({QStringLiteral("--check"), examples.filePath(QStringLiteral("vocabulary.ods")),
             QStringLiteral("--columns"), QStringLiteral("B,A")});
    EXPECT_EQ(r.status, exitstatus::ok) << r.out.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("vocabulary.ods: работна книга .ods, „vocabulary“: 16 вляво, "
                             "16 вдясно, 16 верни комбинации, 0 картини (лист "
                             "„vocabulary“; колони B (вляво), A (вдясно); заглавен ред 1)\n"));
    r = run({QStringLiteral("--check"), examples.filePath(QStringLiteral("vocabulary.xlsx")),
             QStringLiteral("--sheet"), QStringLiteral("Лист5")});
    EXPECT_EQ(r.status, exitstatus::badTest);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("vocabulary.xlsx: В работната книга няма лист")))
        << r.out.toStdString();
}

} // namespace
