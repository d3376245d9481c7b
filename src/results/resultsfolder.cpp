/*
 * Saves attempt records into a shared results folder and, when that folder cannot be written, into
 * a pending folder on this computer that belongs to that results folder alone. save turns a record
 * into JSON with recordJson, names it with recordFileName and writes it whole through writeWhole,
 * first into the results folder and then into the pending one. deliverPending later lists the
 * pending folder with recordFiles, writes each record into the results folder under the same name
 * and removes it only after that write succeeds. The message functions turn a save's outcome into
 * the Bulgarian text the pupil sees.
 */
#include "results/resultsfolder.h"

#include "core/datetimetext.h"
#include "results/recordjson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <cstring>

#include <dirent.h>

namespace {

// Keeps only ASCII letters, digits and hyphens, up to `longest` of them, and gives "pc" when none
// are left. For example, the host name "Учебен-PC_3" gives "-PC3".
QString asciiPart(const QString& text, int longest) {
    QString part;
    for (const QChar c : text) {
        if (part.size() >= longest) break;
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            c == u'-')
            part += c;
    }
    return part.isEmpty() ? QStringLiteral("pc") : part;
}

// Empty when the path is an existing folder. Otherwise it says whether nothing is there or a file
// is there instead.
QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return QStringLiteral("папката не съществува или мрежата не е достъпна");
    if (!info.isDir()) return QStringLiteral("на това място има файл, а не папка");
    return {};
}

} // namespace

// The random UUID keeps names apart even when two attempts start at the same time on the same
// computer.
QString recordFileName(const AttemptRecord& record) {
    return fileNameTime(record.started) + u'-' + asciiPart(QSysInfo::machineHostName(), 24) + u'-' +
           QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".json");
}

QStringList recordFiles(const QString& folder) {
    // Names alone: nothing is looked at through a link, and whoever opens a
    // file finds out what it is.
    QStringList names;
    DIR* const dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    const auto byName = [](const QString& a, const QString& b) { return a < b; };
    // One more than maxRecordFiles, so the list can still hold a name beyond that number.
    const qsizetype keep = maxRecordFiles + 1;
    while (const dirent* entry = ::readdir(dir)) {
        const char* const name = entry->d_name;
        const std::size_t length = std::strlen(name);
        // Hidden files (a write's probe among them), and what a write in
        // progress leaves ("x.json.Ab12Cd"), are not records.
        if (name[0] == '.' || length < 5 || qstrnicmp(name + length - 5, ".json", 5) != 0) continue;
        names.append(QFile::decodeName(name));
        // Only the first names are kept, so a folder of millions of files
        // costs no more than one of a few.
        if (names.size() == 2 * keep) {
            // Moves the `keep` alphabetically first names to the front so the rest can be dropped.
            // The list never grows past 2 × keep entries, and the names kept are the first ones
            // overall, not the first ones read.
            std::nth_element(names.begin(), names.begin() + keep, names.end(), byName);
            names.resize(keep);
        }
    }
    ::closedir(dir);
    // Sorted here: the folder's own sorting is locale-aware and slow.
    std::sort(names.begin(), names.end(), byName);
    // Trims to `keep` after the final sort, which matters only when no trim happened inside the
    // loop.
    if (names.size() > keep) names.resize(keep);
    return names;
}

QString defaultPendingRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/pending");
}

// The path is made absolute and cleaned so that different spellings of one folder share one
// pending folder. `calls` is kept by address, so it must outlive this object.
ResultsFolder::ResultsFolder(QString folder, QString pendingRoot, const FileCalls& calls)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath())), m_pendingRoot(std::move(pendingRoot)),
      m_calls(&calls) {}

QString ResultsFolder::pendingFolder() const {
    // The first 16 hex digits of the SHA-256 of the cleaned path give each results folder its own
    // pending subfolder.
    const QByteArray key =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return m_pendingRoot + u'/' + QString::fromLatin1(key);
}

Outcome<void, QString> ResultsFolder::probeWrite() const {
    if (QString problem = folderProblem(m_folder); !problem.isEmpty()) return problem;
    // The leading dot keeps recordFiles from listing the probe. QTemporaryFile deletes the file
    // when `probe` goes out of scope.
    QTemporaryFile probe(m_folder + QStringLiteral("/.ziven-probe-XXXXXX"));
    if (!probe.open() || probe.write("ziven\n", 6) != 6 || !probe.flush())
        return QStringLiteral("в папката не може да се пише (%1)").arg(probe.errorString());
    return {};
}

ResultsFolder::Saved ResultsFolder::save(const AttemptRecord& record) const {
    const QByteArray bytes = recordJson(record);
    const QString name = recordFileName(record);
    Saved saved;
    // `reason` keeps the results folder's problem even when the pending write then succeeds,
    // because savedMessage shows it for Where::Pending.
    saved.reason = folderProblem(m_folder);
    if (saved.reason.isEmpty()) {
        const Written written = writeWhole(OpenFolder(m_folder), name, bytes, *m_calls);
        if (written) {
            saved.where = Saved::Where::Folder;
            saved.path = m_folder + u'/' + name;
            return saved;
        }
        saved.reason = written.error().words();
    }
    const QString pending = pendingFolder();
    // When this write also fails, `where` and `path` are left as the Saved default.
    if (QDir().mkpath(pending) && writeWhole(OpenFolder(pending), name, bytes, *m_calls)) {
        saved.where = Saved::Where::Pending;
        saved.path = pending + u'/' + name;
    }
    return saved;
}

ResultsFolder::Delivery ResultsFolder::deliverPending() const {
    Delivery delivery;
    const QString pending = pendingFolder();
    const QStringList names = recordFiles(pending);
    // When the results folder is unreachable, every pending record counts as waiting and none is
    // opened.
    if (names.isEmpty() || !folderProblem(m_folder).isEmpty()) {
        delivery.waiting = static_cast<int>(names.size());
        return delivery;
    }
    const OpenFolder folder(m_folder);
    for (const QString& name : names) {
        QFile file(pending + u'/' + name);
        // Only what this program could have written is passed on.
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxRecordBytes ||
            !writeWhole(folder, name, file.readAll(), *m_calls)) {
            ++delivery.waiting;
            continue;
        }
        file.close();
        // Removed only once it stands whole and synced in the folder; a
        // crash between the two delivers it again under the same name.
        if (QFile::remove(file.fileName()))
            ++delivery.delivered;
        else
            ++delivery.waiting;
    }
    return delivery;
}

QString unwritableMessage(const QString& folder, const QString& reason) {
    return QStringLiteral(
               "Резултатът не може да се запише в папката за резултати „%1“: %2.\n\n"
               "Можете да започнете теста. Резултатът ще се запази на този компютър и ще "
               "бъде предаден в папката при следващо пускане на програмата, когато папката е "
               "достъпна. Кажете на учителя.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString savedMessage(const ResultsFolder::Saved& saved, const QString& folder) {
    switch (saved.where) {
    case ResultsFolder::Saved::Where::Folder:
        return QStringLiteral("Резултатът е записан в „%1“.")
            .arg(QDir::toNativeSeparators(saved.path));
    case ResultsFolder::Saved::Where::Pending:
        return QStringLiteral(
                   "Резултатът не можа да се запише в папката за резултати „%1“: %2.\n\n"
                   "Запазен е на този компютър („%3“) и ще бъде предаден в папката при "
                   "следващо пускане на програмата, когато папката е достъпна. Кажете на "
                   "учителя.")
            .arg(QDir::toNativeSeparators(folder), saved.reason,
                 QDir::toNativeSeparators(saved.path));
    // Where::Nowhere, like any other value, falls through to the message below that says the
    // result was saved nowhere.
    case ResultsFolder::Saved::Where::Nowhere:
        break;
    }
    return QStringLiteral(
               "Резултатът не можа да се запише нито в папката за резултати „%1“ (%2), нито на "
               "този компютър. Не затваряйте програмата и повикайте учителя: резултатът е на "
               "екрана.")
        .arg(QDir::toNativeSeparators(folder), saved.reason);
}
