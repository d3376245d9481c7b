/*
 * Turns the program's arguments into a CommandLine before any window exists. parseCommandLine
 * builds one option table that serves both Qt's parser and helpText, which writes the Bulgarian
 * help from it. ListOptions groups the five options for reading text lists and workbooks so they
 * can be checked and read together. Once the parser accepts the arguments, help and version win
 * outright. The rest is a chain of checks in which the first conflict or missing value returns a
 * Refuse with a Bulgarian message, and only a combination that passes every check leaves its
 * action and values in the result.
 */
#include "appcore/commandline.h"

#include "testfiles/readtestfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Qt's own help has English headings ("Usage:", "Options:"); the program's is
// written from the same option table, in Bulgarian throughout.
QString helpText(const QString& description, const QList<QCommandLineOption>& options) {
    // Descriptions start in this column, and every wrapped description line is indented to it.
    constexpr qsizetype nameColumn = 26;
    constexpr qsizetype lineWidth = 79;
    // Fills lines word by word up to lineWidth, indenting each new line by indent, with firstUsed
    // saying how much of the first line is already taken. A word goes to a new line only if the
    // line already holds more than the indent, so a word longer than the room on a fresh line is
    // kept whole. For example, with 75 columns used, a five-letter word needs 75 + 1 + 5 = 81 > 79
    // and starts a new line at column 26.
    const auto wrapped = [](const QString& text, qsizetype indent, qsizetype firstUsed) {
        QString result;
        qsizetype used = firstUsed;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            if (used > indent && used + 1 + word.size() > lineWidth) {
                result += u'\n' + QString(indent, u' ');
                used = indent;
            } else if (used > indent) {
                result += u' ';
                ++used;
            }
            result += word;
            used += word.size();
        }
        return result;
    };
    // The usage line, then the description wrapped from column 0, then the options in table order.
    QString text = QStringLiteral("Употреба: ziven [ключове] [ФАЙЛ]\n\n") +
                   wrapped(description, 0, 0) + QStringLiteral("\n\nКлючове:\n");
    for (const QCommandLineOption& option : options) {
        QStringList names;
        // A one-letter name gets one dash and any other name two, so h becomes -h and help becomes
        // --help.
        for (const QString& name : option.names())
            names += (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) head += u' ' + option.valueName();
        // The 2 keeps at least two spaces before the description. A head of 24 characters is
        // padded to 26, but one of 25 would leave only one space, so its description moves to the
        // next line at column 26.
        if (head.size() + 2 > nameColumn)
            head += u'\n' + QString(nameColumn, u' ');
        else
            head = head.leftJustified(nameColumn);
        // The description is wrapped as if column 26 were already used, so its continuation lines
        // line up beneath its first.
        text += head + wrapped(option.description(), nameColumn, nameColumn) + u'\n';
    }
    // The argument, the settings files and the exit statuses are fixed text rather than drawn from
    // the option table.
    text += QStringLiteral(
        "\nАргументи:\n"
        "  ФАЙЛ                    Тест, който да се отвори (по желание).\n"
        "\nБез файл програмата дава вградения тест (латински пословици).\n"
        "Файлът може да е тест във формата на програмата (.ziven), Moodle XML,\n"
        "GIFT, работна книга (.xlsx, .ods) или текст с колони, разделени с табулация,\n"
        "запетая или точка и запетая (.tsv, .csv, .txt), в UTF-8, UTF-16 или стара\n"
        "кодова таблица (windows-1251 и др.).\n"
        "\nС --results всеки опит се записва в ПАПКА (и тест във формата на програмата\n"
        "може да я посочи с ключа results); след всеки запис там се обновяват\n"
        "report.html, results.csv и answers.csv. --report ПАПКА ги прави наново.\n"
        "Папката за резултати и тестът без файл могат да се зададат и в настройките:\n"
        "/etc/xdg/ziven/ziven.conf за всички на компютъра, ~/.config/ziven/ziven.conf\n"
        "за един потребител (редове results = ПАПКА и test = ФАЙЛ). Печели --results,\n"
        "после ключът results на теста, после настройките на потребителя, после\n"
        "тези на компютъра.\n"
        "\nИзходен код: 0 успех; 1 грешен команден ред или настройки, или файлът не\n"
        "може да се запише, или няма графичен работен плот;\n"
        "2 тестът не може да се прочете или има грешки (всички се изброяват).\n");
    return text;
}

// The parser's one other complaint, "Missing value after '--check'.", in
// Bulgarian; it names the option between quotes.
QString missingValue(const QString& errorText) {
    // For the example text, the first and last quotes enclose --check, so the result names
    // --check. With fewer than two quotes, the parser's own text is returned unchanged.
    const qsizetype open = errorText.indexOf(u'\'');
    const qsizetype close = errorText.lastIndexOf(u'\'');
    if (open < 0 || close <= open) return errorText;
    return QStringLiteral("%1 иска стойност.").arg(errorText.mid(open + 1, close - open - 1));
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

    // The five options in the order they are added to the parser and listed in the help.
    QList<QCommandLineOption> all() const { return {sheet, columns, header, separator, encoding}; }
    // True if even one of the five was given; parseCommandLine uses this to refuse them with
    // --report or when no file comes.
    bool anySet(const QCommandLineParser& parser) const {
        for (const QCommandLineOption& option : all()) {
            if (parser.isSet(option)) return true;
        }
        return false;
    }
    // Every value is read even when unset, which leaves that choice an empty string; the braces
    // fill ListChoice in the order sheet, columns, header, separator, encoding.
    ListChoice values(const QCommandLineParser& parser) const {
        return {parser.value(sheet), parser.value(columns), parser.value(header),
                parser.value(separator), parser.value(encoding)};
    }
};

} // namespace

// Each argument, the program's name first, is decoded from the local 8-bit encoding, because no
// application object exists yet to do it.
QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QString description =
        QStringLiteral("Релационен тест: свържете всяка фраза от левия списък с фразата от "
                       "десния, която ѝ принадлежи.");
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показва тази помощ и излиза."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показва версията и излиза."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Прочита теста във ФАЙЛ, извежда един ред с обобщение, бележките за "
                       "прочитането и папката за резултати и излиза (0), или извежда всички "
                       "грешки (2)."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Записва теста от файла, даден след него (без файл: вградения), във "
                       "формата на програмата във ФАЙЛ и излиза; картините му се копират до "
                       "ФАЙЛ."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption force(
        QStringLiteral("force"), QStringLiteral("С --export: заменя файл, който вече съществува."));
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
    // The list options join the table last, so they also come last in the help.
    const ListOptions listOptions;
    const QList<QCommandLineOption> options =
        QList<QCommandLineOption>{help,      version,     check,   exportTo, force,
                                  question,  openDialog,  results, report,   pupil,
                                  worksheet, printDialog, shuffle} +
        listOptions.all();
    // The same list goes to the parser and to helpText, so the help lists exactly the options the
    // parser accepts.
    parser.addOptions(options);
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ"),
                                 QStringLiteral("Тест, който да се отвори (по желание)."),
                                 QStringLiteral("[ФАЙЛ]"));

    CommandLine line;
    // Marks the line refused and returns a copy of it. Values stored before the refusal stay in
    // that copy, but the Refuse action leaves only the message to be printed.
    const auto refuse = [&line](const QString& why) {
        line.action = CommandLine::Action::Refuse;
        line.message = why + QStringLiteral("\nВижте „ziven --help“.");
        return line;
    };
    // A failed parse is either an unknown option or a missing value. An unknown option is named by
    // its first name, with the dash form it would take; a missing value is put into Bulgarian by
    // missingValue.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            return refuse(
                QStringLiteral("Непознат ключ: %1%2")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        return refuse(missingValue(parser.errorText()));
    }
    // Help and version are answered before any conflict check, so --help given beside clashing
    // options still prints the help.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.message = helpText(description, options);
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.message = QStringLiteral("ziven %1\n").arg(QCoreApplication::applicationVersion());
        return line;
    }

    const QStringList files = parser.positionalArguments();
    // --check, --export and --report each do one job and exit, so at most one of them may be
    // given.
    const int modes = (parser.isSet(check) ? 1 : 0) + (parser.isSet(exportTo) ? 1 : 0) +
                      (parser.isSet(report) ? 1 : 0);
    if (modes > 1) return refuse(QStringLiteral("--check, --export и --report не вървят заедно."));
    // Printing shuts out the three exit-at-once modes, --results and --open-dialog, and the two
    // printing options shut out each other.
    const bool printing = parser.isSet(worksheet) || parser.isSet(printDialog);
    if (printing && (modes > 0 || (parser.isSet(worksheet) && parser.isSet(printDialog)) ||
                     parser.isSet(results) || parser.isSet(openDialog)))
        return refuse(QStringLiteral("--worksheet и --print-dialog не вървят един с друг, нито с "
                                     "--check, --export, --report, --results и --open-dialog."));
    if (parser.isSet(shuffle)) {
        if (!printing)
            return refuse(QStringLiteral("--shuffle се отнася за --worksheet и --print-dialog."));
        // An empty value fails the conversion, so front() is never reached on an empty string. The
        // first-character test passes only text that begins with a digit, even where the
        // conversion alone would take a leading sign or space.
        bool number = false;
        line.shuffle = parser.value(shuffle).toULongLong(&number);
        if (!number || !parser.value(shuffle).front().isDigit())
            return refuse(QStringLiteral("--shuffle иска цяло число от 0 нагоре, напр. "
                                         "--shuffle 3, а е дадено „%1“.")
                              .arg(parser.value(shuffle)));
    }
    // --force only changes how --export writes, so on its own it is refused.
    if (parser.isSet(force) && !parser.isSet(exportTo))
        return refuse(QStringLiteral("--force се отнася само за --export."));
    // --results goes with a test a pupil takes, so --report and --export refuse it; an empty
    // value, as in --results "", is refused too.
    if (parser.isSet(results)) {
        if (parser.isSet(report) || parser.isSet(exportTo))
            return refuse(QStringLiteral("--results се отнася за тест, който ученикът решава."));
        line.results = parser.value(results);
        if (line.results.isEmpty()) return refuse(QStringLiteral("--results иска папка."));
    }
    if (parser.isSet(report)) {
        // --report returns early with only the folder and the pupil names, so the later checks on
        // files, --question and list options never see it; any of those given with it is refused
        // here.
        if (!files.isEmpty() || parser.isSet(question) || parser.isSet(openDialog) ||
            listOptions.anySet(parser))
            return refuse(QStringLiteral("--report иска само папката с резултатите."));
        line.action = CommandLine::Action::Report;
        line.file = parser.value(report);
        if (line.file.isEmpty()) return refuse(QStringLiteral("--report иска папка."));
        line.pupils = parser.values(pupil);
        // An empty --pupil value is refused; repeated names are kept as given.
        if (line.pupils.contains(QString()))
            return refuse(QStringLiteral("--pupil иска името на ученика."));
        return line;
    }
    // Past the report branch, --pupil has nothing to go with.
    if (parser.isSet(pupil)) return refuse(QStringLiteral("--pupil се отнася за --report."));
    // Only one positional file may be given, whatever the action; two files give a refusal that
    // counts them.
    if (files.size() > 1)
        return refuse(QStringLiteral("Програмата отваря един тест наведнъж, а са дадени %1.")
                          .arg(files.size()));
    // --check takes its file as the option's value, so a positional file alongside it is one too
    // many.
    if (parser.isSet(check)) {
        if (!files.isEmpty())
            return refuse(QStringLiteral("Излишен аргумент: %1").arg(files.first()));
        line.action = CommandLine::Action::Check;
        line.file = parser.value(check);
    } else if (parser.isSet(exportTo)) {
        if (parser.isSet(openDialog))
            return refuse(QStringLiteral("--open-dialog не върви заедно с --export."));
        line.action = CommandLine::Action::Export;
        line.target = parser.value(exportTo);
        if (line.target.isEmpty()) return refuse(QStringLiteral("--export иска име на файл."));
        line.replace = parser.isSet(force);
        if (!files.isEmpty()) line.file = files.first();
    } else {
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
    // --check "" passes the parse with an empty value and is refused here.
    if (line.file.isEmpty() && line.action == CommandLine::Action::Check)
        return refuse(QStringLiteral("--check иска име на файл."));
    // A file comes if one was named, or if the open dialog or the print dialog will ask for one.
    // Without any of these the test is the built-in one, and --question and the list options are
    // refused.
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
        // listChoiceProblem judges the five values, and its what and fix are joined into the
        // refusal message.
        if (auto problem = listChoiceProblem(line.list))
            return refuse(problem->what + u' ' + problem->fix);
    }
    return line;
}
