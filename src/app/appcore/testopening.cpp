#include "appcore/testopening.h"

#include "core/twips.h"
#include "pictures/picturewindowmodel.h"
#include "testfiles/pictures.h"
#include "testfiles/readtestfile.h"
#include "testfiles/textbytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// A picture bigger than this many pixels either way is no classroom picture
// and would only cost memory.
constexpr int maxPictureSide = 8000;
constexpr int pictureAllocationLimitMiB = 256;
// The most pixels the distinct pictures of one test may take decoded, at
// four bytes a pixel: 256 MiB, a budget a classroom computer can spare
// beside the program and that holds one picture of the largest size.
constexpr qint64 maxTestPicturePixels = 64LL * 1024 * 1024;

// A problem with the file as a whole, before anything in it is read.
ReadResult refusedFile(const QString& what, const QString& fix) {
    return QList<Problem>{Problem{{}, what, fix}};
}

// Kernel file systems whose files say they are regular but are views of the
// system (/proc/self/pagemap reads for gigabytes, /proc/self/environ holds
// secrets): no picture of a test lives there.
bool isSystemFileSystem(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) return true;
    switch (info.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Looks up the files a test names in the test's own folder. Only regular
// files are read, and never more than the caller takes: a name may lead
// (through a link) to a device, a pipe or a file of /proc, whose size tells
// nothing of what reading it gives.
class FolderLookup : public FileLookup {
public:
    explicit FolderLookup(QDir folder) : m_folder(std::move(folder)) {}
    NamedFile read(const QString& relativePath, qsizetype maxBytes) const override {
        if (relativePath.contains(QChar(0))) return {};
        const QByteArray path = QFile::encodeName(m_folder.filePath(relativePath));
        // Looked at before it is opened: opening a device can act on it.
        struct stat info {};
        if (::stat(path.constData(), &info) != 0)
            return {errno == ENOENT || errno == ENOTDIR ? NamedFile::Status::Missing
                                                        : NamedFile::Status::Unreadable,
                    {}};
        if (!S_ISREG(info.st_mode)) return {NamedFile::Status::NotAFile, {}};
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return {NamedFile::Status::Unreadable, {}};
        const auto closer = qScopeGuard([fd] { ::close(fd); });
        // The name may have been replaced since it was looked at.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || isSystemFileSystem(fd))
            return {NamedFile::Status::NotAFile, {}};
        QByteArray bytes;
        bytes.reserve(std::min<qsizetype>(info.st_size, maxBytes) + 1);
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return {NamedFile::Status::Unreadable, {}};
            if (got == 0) break;
            bytes.append(chunk, got);
            if (bytes.size() > maxBytes) return {NamedFile::Status::TooLarge, {}};
        }
        return {NamedFile::Status::Read, std::move(bytes)};
    }

private:
    QDir m_folder;
};

} // namespace

QSize fittedWithin(QSize size, QSize bounds) {
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    return size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QSize largestShown(QSize screen) {
    return QSize(std::max(1, screen.width() - toPixels(PictureWindowFrameWidth)),
                 std::max(1, screen.height() - toPixels(PictureWindowFrameHeight)));
}

ReadResult readTestAt(const QString& path, const QString& question, const ListChoice& list) {
    const QFileInfo info(path);
    if (!info.exists())
        return refusedFile(QStringLiteral("Файлът не съществува."),
                           QStringLiteral("Проверете името и папката на файла."));
    if (!info.isFile())
        return refusedFile(QStringLiteral("Това не е файл, а папка или устройство."),
                           QStringLiteral("Посочете файла с теста."));
    if (info.size() > maxTestFileBytes)
        return refusedFile(QStringLiteral("Файлът е %1 MiB, а тестът може да е най-много 64 MiB.")
                               .arg(info.size() / (1024 * 1024)),
                           QStringLiteral("Проверете дали това е файлът с теста; разделете "
                                          "големия тест на няколко по-малки."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refusedFile(
            QStringLiteral("Файлът не може да се прочете: %1.").arg(file.errorString()),
            QStringLiteral("Проверете правата за четене на файла."));
    const QByteArray bytes = file.read(maxTestFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refusedFile(
            QStringLiteral("Файлът не може да се прочете докрай: %1.").arg(file.errorString()),
            QStringLiteral("Копирайте го отново и опитайте пак."));

    const FolderLookup lookup(info.absoluteDir());
    return readTestFile(bytes, ReadOptions{info.fileName(), question, list}, lookup);
}

bool hasPictures(const TestFile& test) {
    return std::any_of(test.pairs.cbegin(), test.pairs.cend(),
                       [](const TestPair& pair) { return pair.picture.has_value(); });
}

namespace {

// One picture file however many pairs name it, as its header describes it.
struct DistinctPicture {
    const PictureFile* file = nullptr; // as the first pair that names it has it
    QList<qsizetype> pairs;
    QByteArray format;
    QSize size;    // as the file says
    QSize decoded; // as it is decoded: no larger than it is shown where the format allows
    qint64 pixels() const { return qint64(decoded.width()) * decoded.height(); }
};

// The format the picture's first bytes say; the reader gets no other say,
// so no other decoder sees a test's file.
QByteArray formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG")) return QByteArrayLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF")) return QByteArrayLiteral("jpeg");
    return QByteArrayLiteral("svg");
}

QString mebibytes(qint64 pixels) {
    constexpr qint64 mib = 1024 * 1024;
    return QString::number((pixels * 4 + mib - 1) / mib);
}

// Tells which pictures make the test's pictures too large together.
Problem overBudget(QList<DistinctPicture> pictures, qint64 total) {
    std::stable_sort(
        pictures.begin(), pictures.end(),
        [](const DistinctPicture& a, const DistinctPicture& b) { return a.pixels() > b.pixels(); });
    QStringList largest;
    for (qsizetype k = 0; k < std::min<qsizetype>(pictures.size(), 3); ++k) {
        const DistinctPicture& picture = pictures[k];
        largest += QStringLiteral("„%1“ (%2 × %3 точки, %4 MiB)")
                       .arg(picture.file->name)
                       .arg(picture.decoded.width())
                       .arg(picture.decoded.height())
                       .arg(mebibytes(picture.pixels()));
    }
    return Problem{
        pictures.first().file->place,
        QStringLiteral("Картините на теста (%1 различни) заемат заедно %2 MiB в паметта, а "
                       "могат най-много %3 MiB (с %4 MiB повече). Най-големите: %5.")
            .arg(QString::number(pictures.size()), mebibytes(total),
                 mebibytes(maxTestPicturePixels), mebibytes(total - maxTestPicturePixels),
                 largest.join(QStringLiteral(", "))),
        QStringLiteral("Намалете най-големите картини в програма за снимки (например до 1600 × "
                       "1200 точки) или ползвайте по-малко различни картини.")};
}

} // namespace

DecodedPictures decodePictures(const TestFile& test, QSize screen) {
    QList<QImage> images(test.pairs.size());
    QList<Problem> problems;
    // Pairs that name one file (or embed the same bytes) share its picture.
    // The bytes of a file named twice are shared, so most are told apart by
    // where their bytes are, and only the rest by what they are.
    QList<DistinctPicture> pictures;
    QHash<const char*, qsizetype> byAddress;
    QHash<QByteArray, qsizetype> byBytes;
    for (qsizetype k = 0; k < test.pairs.size(); ++k) {
        const std::optional<PictureFile>& picture = test.pairs[k].picture;
        if (!picture) continue;
        auto found = byAddress.constFind(picture->bytes.constData());
        if (found == byAddress.cend()) {
            auto same = byBytes.constFind(picture->bytes);
            if (same == byBytes.cend()) {
                same = byBytes.insert(picture->bytes, pictures.size());
                pictures.append(DistinctPicture{&*picture, {}, {}, {}, {}});
            }
            found = byAddress.insert(picture->bytes.constData(), *same);
        }
        pictures[*found].pairs.append(k);
    }

    // Sizes from the headers first: a test too large is refused before
    // anything is decoded.
    const QSize shown = largestShown(screen);
    const auto cannotRead = [&problems](const DistinctPicture& picture, const QString& why) {
        problems.append(Problem{picture.file->place,
                                QStringLiteral("Картинката „%1“ не може да се прочете (%2).")
                                    .arg(picture.file->name, why),
                                QStringLiteral("Запишете я като PNG, JPEG или SVG.")});
    };
    qint64 total = 0;
    for (DistinctPicture& picture : pictures) {
        if (auto problem = svgProblem(*picture.file)) {
            problems.append(*problem);
            continue;
        }
        picture.format = formatOf(picture.file->bytes);
        QBuffer buffer;
        buffer.setData(picture.file->bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, picture.format);
        reader.setAutoDetectImageFormat(false);
        picture.size = reader.size();
        if (!picture.size.isValid()) {
            cannotRead(picture, reader.errorString());
            continue;
        }
        if (picture.size.width() > maxPictureSide || picture.size.height() > maxPictureSide) {
            problems.append(Problem{
                picture.file->place,
                QStringLiteral("Картинката „%1“ е %2 × %3 точки, а може да е най-много %4 × %4.")
                    .arg(picture.file->name)
                    .arg(picture.size.width())
                    .arg(picture.size.height())
                    .arg(maxPictureSide),
                QStringLiteral("Намалете картината в програма за снимки и я запишете отново.")});
            continue;
        }
        // JPEG and SVG decode straight to a smaller size; PNG only whole.
        const bool decodesSmaller = picture.format != "png";
        picture.decoded = decodesSmaller ? fittedWithin(picture.size, shown) : picture.size;
        total += picture.pixels();
    }
    if (problems.isEmpty() && total > maxTestPicturePixels)
        problems.append(overBudget(pictures, total));
    if (!problems.isEmpty()) return problems;

    for (const DistinctPicture& picture : pictures) {
        QBuffer buffer;
        buffer.setData(picture.file->bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, picture.format);
        reader.setAutoDetectImageFormat(false);
        reader.setAllocationLimit(pictureAllocationLimitMiB);
        if (picture.decoded != picture.size) reader.setScaledSize(picture.decoded);
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            cannotRead(picture, reader.errorString());
            continue;
        }
        // A whole PNG is kept only as large as it is shown.
        const QSize kept = fittedWithin(image.size(), shown);
        if (kept != image.size())
            image = image.scaled(kept, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        for (const qsizetype k : picture.pairs)
            images[k] = image;
    }
    if (!problems.isEmpty()) return problems;
    return images;
}

QString testResultsFolder(const TestFile& test, const QString& path) {
    if (test.resultsFolder.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(test.resultsFolder));
}

QString summary(const TestFile& test, const QString& path, const QStringList& notes) {
    const qsizetype left = test.pairs.size() + test.unpairedLeft.size();
    const qsizetype right = test.pairs.size() + test.unpairedRight.size();
    const qsizetype pictures = std::count_if(test.pairs.cbegin(), test.pairs.cend(),
                                             [](const TestPair& pair) { return pair.picture; });
    const QString title = test.title.isEmpty() ? QFileInfo(path).completeBaseName() : test.title;
    QString line =
        QStringLiteral("%1: %2, „%3“: %4 вляво, %5 вдясно, %6 верни комбинации, %7 картини")
            .arg(QFileInfo(path).fileName(), test.format, title)
            .arg(left)
            .arg(right)
            .arg(std::min(left, right))
            .arg(pictures);
    if (!notes.isEmpty()) line += QStringLiteral(" (%1)").arg(notes.join(QStringLiteral("; ")));
    return line;
}
