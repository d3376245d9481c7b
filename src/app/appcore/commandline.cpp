#include "appcore/commandline.h"

#include "testfiles/readtestfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

namespace {

const char* const printingOptions[] = {"--check", "--export", "--report",  "--worksheet",
                                       "--help",  "-h",       "--version", "-v"};

bool isPrintingOption(const char* argument) {
    for (const char* option : printingOptions) {
        const std::size_t length = std::strlen(option);
        if (std::strncmp(argument, option, length) == 0 &&
            (argument[length] == '\0' || argument[length] == '='))
            return true;
    }
    return false;
}

QString helpText(const QCommandLineParser& parser) {
    // Without an application object the parser does not know the name.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("ziven"));
    text += QStringLiteral(
        "\nБез файл програмата дава вградения тест (латински пословици).\n"
        "Файлът може да е тест във формата на програмата (.ziven), Moodle XML,\n"
        "GIFT, работна книга (.xlsx, .ods) или текст с колони, разделени с табулация,\n"
        "запетая или точка и запетая (.tsv, .csv, .txt), в UTF-8, UTF-16 или стара\n"
        "кодова таблица (windows-1251 и др.).\n"
        "\nС --results всеки опит се записва в ПАПКА (и тест във формата на програмата\n"
        "може да я посочи с ключа results); след всеки запис там се обновяват\n"
        "report.html, results.csv и answers.csv. --report ПАПКА ги прави наново.\n"
        "\nИзходен код: 0 успех; 1 грешен команден ред или файлът не може да се запише;\n"
        "2 тестът не може да се прочете или има грешки (всички се изброяват).\n");
    return text;
}

// How to read a text list or a workbook where the file leaves a choice.
struct ListOptions {
    QCommandLineOption sheet{QStringLiteral("sheet"),
                             QStringLiteral("В работна книга (.xlsx, .ods) чете листа с това ИМЕ "
                                            "или номер (от 1). Без него: първия лист с двойки."),
                             QStringLiteral("ИМЕ|N")};
    QCommandLineOption columns{
        QStringLiteral("columns"),
        QStringLiteral("Колоните на лявата и дясната фраза и по желание на обяснението: номера "
                       "от 1 или букви, напр. 2,3 или B,C,D. Без него: първите две попълнени "
                       "колони."),
        QStringLiteral("Л,Д[,О]")};
    QCommandLineOption header{QStringLiteral("header"),
                              QStringLiteral("yes: първият ред назовава колоните; no: и той е "
                                             "двойка. Без него се познава от реда."),
                              QStringLiteral("yes|no")};
    QCommandLineOption separator{QStringLiteral("separator"),
                                 QStringLiteral("Разделителят в текстов списък: tab, comma или "
                                                "semicolon. Без него се познава от файла."),
                                 QStringLiteral("ЗНАК")};
    QCommandLineOption encoding{
        QStringLiteral("encoding"),
        QStringLiteral("Кодирането на текстов файл, напр. UTF-8, windows-1251, windows-1252, "
                       "IBM866. Без него се познава от файла."),
        QStringLiteral("ИМЕ")};

    QList<QCommandLineOption> all() const { return {sheet, columns, header, separator, encoding}; }
    bool anySet(const QCommandLineParser& parser) const {
        for (const QCommandLineOption& option : all()) {
            if (parser.isSet(option)) return true;
        }
        return false;
    }
    ListChoice values(const QCommandLineParser& parser) const {
        return {parser.value(sheet), parser.value(columns), parser.value(header),
                parser.value(separator), parser.value(encoding)};
    }
};

} // namespace

bool printsOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (isPrintingOption(argv[i])) return true;
    }
    return false;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Релационен тест: свържете всяка фраза от левия списък с фразата от "
                       "десния, която ѝ принадлежи."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показва тази помощ и излиза."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показва версията и излиза."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Прочита теста във ФАЙЛ, извежда един ред с обобщение и излиза "
                       "(0), или извежда всички грешки (2)."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Записва вградения тест във формата на програмата във ФАЙЛ и излиза."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption question(
        QStringLiteral("question"),
        QStringLiteral("Във файл с няколко въпроса за свързване избира въпроса по ИМЕ или "
                       "по номер (от 1). Без него се отваря първият."),
        QStringLiteral("ИМЕ|N"));
    const QCommandLineOption openDialog(
        QStringLiteral("open-dialog"),
        QStringLiteral("Показва прозорец за избор на тест във всеки формат, който програмата "
                       "чете, и го отваря."));
    const QCommandLineOption results(
        QStringLiteral("results"),
        QStringLiteral("Пита за името на ученика и записва резултата от всеки опит в ПАПКА "
                       "(например обща папка на класа)."),
        QStringLiteral("ПАПКА"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Прави наново отчета на класа (report.html, results.csv, answers.csv) "
                       "от записите в ПАПКА и излиза."),
        QStringLiteral("ПАПКА"));
    const QCommandLineOption pupil(
        QStringLiteral("pupil"),
        QStringLiteral("С --report записва и страница за ученика ИМЕ (pupil-ИМЕ.html) с "
                       "отговорите му, верните двойки и обясненията, за печат. Може няколко пъти."),
        QStringLiteral("ИМЕ"));
    parser.addOptions(
        {help, version, check, exportTo, question, openDialog, results, report, pupil});
    // The test on paper: a worksheet for the pupil and the key for the teacher.
    const QCommandLineOption worksheet(
        QStringLiteral("worksheet"),
        QStringLiteral("Записва теста (без ФАЙЛ: вградения) като лист за ученика и ключ с "
                       "отговорите за учителя в PDF.pdf (A4) и излиза; не иска екран."),
        QStringLiteral("PDF.pdf"));
    const QCommandLineOption printDialog(
        QStringLiteral("print-dialog"),
        QStringLiteral("Показва прозорец за избор на тест и отпечатва листа и ключа му през "
                       "прозореца за печат (или ги записва като PDF)."));
    const QCommandLineOption shuffle(
        QStringLiteral("shuffle"),
        QStringLiteral("С --worksheet или --print-dialog: буквите на десния списък в реда на "
                       "вариант N (цяло число, напр. номера на чина); ключът следва същия ред."),
        QStringLiteral("N"));
    parser.addOptions({worksheet, printDialog, shuffle});
    const ListOptions listOptions;
    parser.addOptions(listOptions.all());
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ"),
                                 QStringLiteral("Тест, който да се отвори (по желание)."),
                                 QStringLiteral("[ФАЙЛ]"));

    CommandLine line;
    const auto refuse = [&line](const QString& why) {
        line.action = CommandLine::Action::Refuse;
        line.message = why + QStringLiteral("\nВижте „ziven --help“.");
        return line;
    };
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.message = helpText(parser);
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.message = QStringLiteral("ziven %1\n").arg(QCoreApplication::applicationVersion());
        return line;
    }

    const QStringList files = parser.positionalArguments();
    const int modes = (parser.isSet(check) ? 1 : 0) + (parser.isSet(exportTo) ? 1 : 0) +
                      (parser.isSet(report) ? 1 : 0);
    if (modes > 1) return refuse(QStringLiteral("--check, --export и --report не вървят заедно."));
    const bool printing = parser.isSet(worksheet) || parser.isSet(printDialog);
    if (printing && (modes > 0 || (parser.isSet(worksheet) && parser.isSet(printDialog)) ||
                     parser.isSet(results) || parser.isSet(openDialog)))
        return refuse(QStringLiteral("--worksheet и --print-dialog не вървят един с друг, нито с "
                                     "--check, --export, --report, --results и --open-dialog."));
    if (parser.isSet(shuffle)) {
        if (!printing)
            return refuse(QStringLiteral("--shuffle се отнася за --worksheet и --print-dialog."));
        bool number = false;
        line.shuffle = parser.value(shuffle).toULongLong(&number);
        if (!number || !parser.value(shuffle).front().isDigit())
            return refuse(QStringLiteral("--shuffle иска цяло число от 0 нагоре, напр. "
                                         "--shuffle 3, а е дадено „%1“.")
                              .arg(parser.value(shuffle)));
    }
    if (parser.isSet(results)) {
        if (modes > 0)
            return refuse(QStringLiteral("--results се отнася за тест, който ученикът решава."));
        line.results = parser.value(results);
        if (line.results.isEmpty()) return refuse(QStringLiteral("--results иска папка."));
    }
    if (parser.isSet(report)) {
        if (!files.isEmpty() || parser.isSet(question) || parser.isSet(openDialog) ||
            listOptions.anySet(parser))
            return refuse(QStringLiteral("--report иска само папката с резултатите."));
        line.action = CommandLine::Action::Report;
        line.file = parser.value(report);
        if (line.file.isEmpty()) return refuse(QStringLiteral("--report иска папка."));
        line.pupils = parser.values(pupil);
        if (line.pupils.contains(QString()))
            return refuse(QStringLiteral("--pupil иска името на ученика."));
        return line;
    }
    if (parser.isSet(pupil)) return refuse(QStringLiteral("--pupil се отнася за --report."));
    if (parser.isSet(check)) {
        if (!files.isEmpty())
            return refuse(QStringLiteral("Излишен аргумент: %1").arg(files.first()));
        line.action = CommandLine::Action::Check;
        line.file = parser.value(check);
    } else if (parser.isSet(exportTo)) {
        if (!files.isEmpty())
            return refuse(QStringLiteral("Излишен аргумент: %1").arg(files.first()));
        if (parser.isSet(question))
            return refuse(QStringLiteral("--question не се отнася за --export."));
        if (listOptions.anySet(parser))
            return refuse(QStringLiteral("--sheet, --columns, --header, --separator и --encoding "
                                         "се отнасят за тест от файл, не за --export."));
        line.action = CommandLine::Action::Export;
        line.file = parser.value(exportTo);
        return line;
    } else {
        if (files.size() > 1)
            return refuse(QStringLiteral("Програмата отваря един тест наведнъж, а са дадени %1.")
                              .arg(files.size()));
        if (!files.isEmpty()) line.file = files.first();
        if (parser.isSet(worksheet)) {
            line.action = CommandLine::Action::Worksheet;
            line.worksheet = parser.value(worksheet);
            if (line.worksheet.isEmpty())
                return refuse(QStringLiteral("--worksheet иска име на PDF файл."));
        }
        if (parser.isSet(printDialog)) line.action = CommandLine::Action::PrintDialog;
        if (parser.isSet(openDialog)) {
            if (!files.isEmpty())
                return refuse(QStringLiteral("--open-dialog не върви заедно с файл."));
            line.chooseFile = true; // the options below then go with the chosen file
        }
    }
    if (line.file.isEmpty() && line.action == CommandLine::Action::Check)
        return refuse(QStringLiteral("--check иска име на файл."));
    const bool fileComes =
        !line.file.isEmpty() || line.chooseFile || line.action == CommandLine::Action::PrintDialog;
    if (parser.isSet(question)) {
        if (!fileComes) return refuse(QStringLiteral("--question се отнася за тест от файл."));
        line.question = parser.value(question);
    }
    if (listOptions.anySet(parser)) {
        if (!fileComes)
            return refuse(QStringLiteral("--sheet, --columns, --header, --separator и --encoding "
                                         "се отнасят за тест от файл."));
        line.list = listOptions.values(parser);
        if (auto problem = listChoiceProblem(line.list))
            return refuse(problem->what + u' ' + problem->fix);
    }
    return line;
}
