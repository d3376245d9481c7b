/*
 * Turns a test into a self-contained file of the program's own format and writes it with its
 * pictures beside it. exportable fills in a missing title and missing instructions, anchors a
 * relative results folder, and renames the pictures so that they stay inside the target folder and
 * differing bytes never share a name. writeExport relies on those names: it keys the pictures by
 * name, checks the target and any clashing pictures, and writes nothing until every check has
 * passed.
 */
#include "appcore/testexport.h"

#include "appcore/testcontent.h"
#include "content/testcontent.h"
#include "results/wholefile.h"
#include "testfiles/ownformatwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

// A name that stays inside the folder it is copied to.
QString insideName(const QString& name) {
    // "../img/a.png" becomes "a.png" and "/x/y.png" becomes "y.png", while "img/a.png" is kept
    // with its subfolder. An empty name stays empty, and freeName turns it into "picture".
    const QString clean = QDir::cleanPath(name);
    if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")))
        return QFileInfo(clean).fileName();
    return clean;
}

// `name`, or with a number before its suffix when another picture took it.
QString freeName(const QString& name, const QByteArray& bytes, QHash<QString, QByteArray>& taken) {
    // If "sub/a.png" is already taken by other bytes, the next candidates are "sub/a-2.png" and
    // then "sub/a-3.png". If it is taken by the same bytes, the name is reused, so one picture
    // used by several pairs is copied once.
    QString candidate = name.isEmpty() ? QStringLiteral("picture") : name;
    const QFileInfo info(candidate);
    const QString stem = info.path() == QLatin1String(".")
                             ? info.completeBaseName()
                             : info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int number = 2; taken.contains(candidate) && taken.value(candidate) != bytes; ++number)
        candidate = QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(suffix);
    taken.insert(candidate, bytes);
    return candidate;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty bytes, which count as different contents from any non-empty
    // picture.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

Outcome<void, QString> writeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // mkpath also creates the subfolders a picture name may carry.
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("папката „%1“ не може да се създаде")
            .arg(QDir::toNativeSeparators(target.absolutePath()));
    if (const Written written =
            writeWhole(OpenFolder(target.absolutePath()), target.fileName(), bytes);
        !written)
        return QStringLiteral("„%1“ не може да се запише: %2")
            .arg(QDir::toNativeSeparators(path), written.error().words());
    return {};
}

} // namespace

TestFile exportable(TestFile test, const QString& fallbackTitle, const QString& sourceFolder) {
    if (test.title.isEmpty()) test.title = fallbackTitle;
    if (test.instructions.isEmpty())
        test.instructions = toTestFile(builtinContentData()).instructions;
    // An absolute folder comes through unchanged; a relative one is resolved against the source
    // test's folder, so it still points to the same place after the test moves.
    if (!test.resultsFolder.isEmpty())
        test.resultsFolder =
            QDir::cleanPath(QDir(sourceFolder).absoluteFilePath(test.resultsFolder));
    // The map is shared by all pairs, so names are unique across the whole test.
    QHash<QString, QByteArray> taken;
    for (TestPair& pair : test.pairs) {
        if (pair.picture)
            pair.picture->name =
                freeName(insideName(pair.picture->name), pair.picture->bytes, taken);
    }
    return test;
}

Outcome<void, QString> writeExport(const TestFile& test, const QString& target, bool replace) {
    const QByteArray bytes = writeTestFile(test);
    QHash<QString, QByteArray> pictures;
    for (const TestPair& pair : test.pairs) {
        // Pairs that share a name after exportable also share the same bytes, so each name is
        // entered once.
        if (pair.picture) pictures.insert(pair.picture->name, pair.picture->bytes);
    }
    // Pictures can only be copied beside a named file, so standard output accepts only tests
    // without pictures.
    if (target == QLatin1String("-")) {
        if (!pictures.isEmpty())
            return QStringLiteral("тестът има картини, а те се копират до файла на теста; дайте "
                                  "име на файл вместо „-“");
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        if (std::fflush(stdout) != 0) return QStringLiteral("стандартният изход не приема теста");
        return {};
    }
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return QStringLiteral("няма папка „%1“; създайте я или посочете друга")
            .arg(QDir::toNativeSeparators(folder.path()));
    if (info.isDir())
        return QStringLiteral("„%1“ е папка; посочете име на файл, например %2")
            .arg(QDir::toNativeSeparators(target),
                 QDir(target).filePath(QStringLiteral("test.ziven")));
    // The target is checked before any picture is touched, so a refusal leaves the folder
    // unchanged.
    if (info.exists() && !replace)
        return QStringLiteral("„%1“ вече съществува и е оставен както е; изберете друго име или "
                              "добавете --force, за да го замените")
            .arg(QDir::toNativeSeparators(target));
    // A picture already beside the target with the same bytes is the same
    // picture (exporting into the test's own folder); other bytes are another
    // file, kept unless the teacher says otherwise.
    QStringList toWrite;
    // Pictures already present with identical bytes are skipped; differing ones are refused unless
    // `replace` is set.
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QString path = folder.filePath(it.key());
        if (!QFileInfo::exists(path)) {
            toWrite.append(it.key());
        } else if (contentsOf(path) != it.value()) {
            if (!replace)
                return QStringLiteral("картината „%1“ вече съществува с друго съдържание и е "
                                      "оставена както е; изнесете теста в друга папка или "
                                      "добавете --force, за да я замените")
                    .arg(QDir::toNativeSeparators(path));
            toWrite.append(it.key());
        }
    }
    // QHash order is unspecified, so sorting makes the order of writes, and which failure is
    // reported first, repeatable.
    toWrite.sort();
    for (const QString& name : toWrite) {
        if (auto written = writeFile(folder.filePath(name), pictures.value(name)); !written)
            return written.error();
    }
    // The test file is written last, only after every picture has been written; pictures written
    // before a failure remain.
    return writeFile(info.absoluteFilePath(), bytes);
}
