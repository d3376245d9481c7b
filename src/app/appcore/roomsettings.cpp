/*
 * Reads the settings files that name a results folder, a default test and a remembered open
 * folder, and decides where results go. settingsFiles lists one path per generic configuration
 * folder, the user's first. readRoomSettings reads them in that order, so a key set in an earlier
 * file wins, and it gathers every file's problems into one list instead of stopping at the first.
 * chooseResults then ranks the command line, the test's own key and these settings, and
 * resultsLine puts the choice into words; rememberOpenFolder writes only to the user's file.
 */
#include "appcore/roomsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString resultsKey = QStringLiteral("results");
const QString testKey = QStringLiteral("test");
const QString openFolderKey = QStringLiteral("open_folder");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A value with a comma is a list to QSettings; in a path it is a comma.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString().trimmed();
}

// Reads one file into `settings` where a file read before (one that wins)
// left a key unset; its problems go to `problems`.
void readFile(const QString& path, Setting::Scope scope, RoomSettings& settings,
              QStringList& problems) {
    const QFileInfo info(path);
    // A file that does not exist is skipped without a problem.
    if (!info.exists()) return;
    const auto problem = [&problems, &path](const QString& what, const QString& fix) {
        problems.append(
            QStringLiteral("Файлът с настройки „%1“: %2 %3").arg(native(path), what, fix));
    };
    // A path that is not a file, cannot be read or cannot be parsed gives one problem, and nothing
    // in it is read.
    if (!info.isFile()) {
        problem(QStringLiteral("това не е файл."),
                QStringLiteral("Махнете го или сложете на негово място файл с редове "
                               "„results = ПАПКА“."));
        return;
    }
    if (!info.isReadable()) {
        problem(
            QStringLiteral("не може да се прочете (няма права за четене)."),
            QStringLiteral("Дайте право за четене на всички: chmod a+r „%1“.").arg(native(path)));
        return;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        problem(file.status() == QSettings::AccessError
                    ? QStringLiteral("не може да се прочете.")
                    : QStringLiteral("не е във вида „ключ = стойност“, ред по ред."),
                QStringLiteral("Запишете го отново като текст с редове „results = ПАПКА“ и "
                               "„test = ФАЙЛ“."));
        return;
    }
    // Unknown keys are reported but do not stop the known keys from being read.
    for (const QString& key : file.allKeys()) {
        if (key != resultsKey && key != testKey && key != openFolderKey)
            problem(QStringLiteral("непознат ключ „%1“.").arg(key),
                    QStringLiteral("Познати са results (папката за резултати) и test (тестът, "
                                   "който се отваря без файл); поправете името или махнете "
                                   "реда."));
    }
    // Gives the cleaned path of a key that is set. An empty or relative value is a problem and
    // counts as unset, so results = class/results is refused, while /srv//class/./results becomes
    // /srv/class/results.
    const auto absolutePath = [&](const QString& key) -> std::optional<QString> {
        if (!file.contains(key)) return std::nullopt;
        const QString value = textOf(file.value(key));
        if (value.isEmpty() || QDir::isRelativePath(value)) {
            problem(QStringLiteral("%1 = „%2“ не е пълен път.").arg(key, value),
                    QStringLiteral("Напишете пътя от корена, например %1 = %2.")
                        .arg(key, key == resultsKey ? QStringLiteral("/srv/class/results")
                                                    : QStringLiteral("/srv/class/test.ziven")));
            return std::nullopt;
        }
        return QDir::cleanPath(value);
    };
    // A results path that exists but is not a folder is a problem, while one that does not exist
    // yet is accepted. A value is taken only if an earlier file left it unset.
    if (const auto results = absolutePath(resultsKey)) {
        const QFileInfo folder(*results);
        if (folder.exists() && !folder.isDir())
            problem(QStringLiteral("results = „%1“ не е папка.").arg(native(*results)),
                    QStringLiteral("Посочете папката, в която се пазят резултатите на класа."));
        else if (!settings.results)
            settings.results = Setting{*results, path, scope};
    }
    if (const auto test = absolutePath(testKey); test && !settings.test)
        settings.test = Setting{*test, path, scope};
    // The remembered open folder is read from the user's file only.
    if (scope == Setting::Scope::User && settings.openFolder.isEmpty())
        settings.openFolder = textOf(file.value(openFolderKey));
}

QString userFile() {
    // Empty if no configuration folder is listed.
    return settingsFiles().value(0);
}

} // namespace

QStringList settingsFiles() {
    QStringList files;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files.append(folder + QStringLiteral("/ziven/ziven.conf"));
    return files;
}

Outcome<RoomSettings, QStringList> readRoomSettings() {
    RoomSettings settings;
    QStringList problems;
    const QStringList files = settingsFiles();
    // Index 0 is the user's file; every later one counts as the computer's.
    for (qsizetype k = 0; k < files.size(); ++k)
        readFile(files[k], k == 0 ? Setting::Scope::User : Setting::Scope::System, settings,
                 problems);
    // A problem in any file makes the whole outcome the problem list, and no settings are used.
    if (!problems.isEmpty()) return problems;
    return settings;
}

Outcome<void, QString> rememberOpenFolder(const QString& folder) {
    const QString path = userFile();
    // The user's configuration folder is created if missing before the file is written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("папката на „%1“ не може да се създаде").arg(native(path));
    QSettings file(path, QSettings::IniFormat);
    file.setValue(openFolderKey, folder);
    // sync writes the file now, so a failed write shows in the status before returning.
    file.sync();
    if (file.status() != QSettings::NoError)
        return QStringLiteral("„%1“ не може да се запише").arg(native(path));
    return {};
}

ResultsChoice chooseResults(const QString& commandLine, const QString& testFile,
                            const RoomSettings& settings) {
    using Source = ResultsChoice::Source;
    // A command-line folder is made absolute against the current folder and cleaned, so
    // results/../r run from /home/t gives /home/t/r.
    if (!commandLine.isEmpty())
        return {Source::CommandLine,
                QDir::cleanPath(QDir::current().absoluteFilePath(commandLine)),
                {}};
    // The test's folder is taken as given, ahead of any settings.
    if (!testFile.isEmpty()) return {Source::TestFile, testFile, {}};
    // The source follows the settings file's scope, and the file's path goes along for resultsLine
    // to show.
    if (const auto& results = settings.results)
        return {results->scope == Setting::Scope::User ? Source::UserSettings
                                                       : Source::SystemSettings,
                results->value, results->file};
    return {};
}

QString resultsLine(const ResultsChoice& choice, const std::optional<QString>& notWritable) {
    using Source = ResultsChoice::Source;
    QString source;
    switch (choice.source) {
    case Source::None:
        return QStringLiteral("Резултати: не се пазят (няма папка за резултати: нито --results, "
                              "нито ключ results в теста или в настройките).");
    case Source::CommandLine:
        source = QStringLiteral("от --results");
        break;
    case Source::TestFile:
        source = QStringLiteral("от ключа results на теста");
        break;
    case Source::UserSettings:
        source =
            QStringLiteral("от настройките на потребителя „%1“").arg(native(choice.settingsFile));
        break;
    case Source::SystemSettings:
        source =
            QStringLiteral("от настройките на компютъра „%1“").arg(native(choice.settingsFile));
        break;
    }
    const QString where = QStringLiteral("Резултати: „%1“ (%2)").arg(native(choice.folder), source);
    // Without a reason for not writing, the folder is reported as writable.
    if (!notWritable) return where + QStringLiteral("; в папката може да се пише.");
    return where + QStringLiteral("; %1.").arg(*notWritable);
}
