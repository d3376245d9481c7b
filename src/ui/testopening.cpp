/*
 * Opens a test file and turns it into what a run needs. readTestAt checks the path and size, reads
 * the bytes and parses them. The parser's lookup reads the files a test names from the test's own
 * folder. decodePictures decodes each pair's picture under size and memory limits and collects
 * problems. toRunnable builds the content, fits a layout when needed and scales each picture for
 * the window and for the panel. summary writes one line describing the test.
 */
#include "ui/testopening.h"

#include "pictures/picturepanel.h"
#include "testfiles/readtestfile.h"
#include "ui/qtpicture.h"
#include "ui/testcontent.h"
#include "ui/testlayout.h"
#include "ui/units.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>

namespace {

// A picture bigger than this many pixels either way is no classroom picture
// and would only cost memory.
constexpr int maxPictureSide = 8000;
// Given to QImageReader::setAllocationLimit, which counts in megabytes; an image needing more
// fails to read.
constexpr int pictureAllocationLimitMiB = 256;

Problem fileProblem(const QString& what, const QString& fix) {
    // A problem with the file itself has no place inside the test, so the place is left empty.
    return Problem{{}, what, fix};
}

// Looks up the files a test names in the test's own folder.
class FolderLookup : public FileLookup {
public:
    explicit FolderLookup(QDir folder) : m_folder(std::move(folder)) {}
    std::optional<QByteArray> read(const QString& relativePath) const override {
        QFile file(m_folder.filePath(relativePath));
        const QFileInfo info(file);
        // A missing file, a folder or anything over the test size limit reads as absent, and is
        // never opened.
        if (!info.isFile() || info.size() > maxTestFileBytes) return std::nullopt;
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }

private:
    QDir m_folder;
};

QSize fitted(QSize size, QSize bounds) {
    // A size that already fits is kept; a larger one shrinks keeping its aspect ratio, never below
    // 1×1. For example, 4000×1000 into 1000×800 gives 1000×250.
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    return size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

PictureRef scaledPicture(const QImage& image, QSize size) {
    const QImage scaled = size == image.size()
                              ? image
                              : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QtPicture::fromPixmap(QPixmap::fromImage(scaled));
}

} // namespace

Opening readTestAt(const QString& path, const QString& question, const ListChoice& list) {
    Opening opening;
    const QFileInfo info(path);
    // Each check below ends the opening with one problem and no test.
    if (!info.exists()) {
        opening.problems.append(fileProblem(QStringLiteral("Файлът не съществува."),
                                            QStringLiteral("Проверете името и папката на файла.")));
        return opening;
    }
    if (!info.isFile()) {
        opening.problems.append(
            fileProblem(QStringLiteral("Това не е файл, а папка или устройство."),
                        QStringLiteral("Посочете файла с теста.")));
        return opening;
    }
    if (info.size() > maxTestFileBytes) {
        opening.problems.append(fileProblem(
            QStringLiteral("Файлът е %1 MiB, а тестът може да е най-много 64 MiB.")
                .arg(info.size() / (1024 * 1024)),
            QStringLiteral("Проверете дали това е файлът с теста; разделете големия тест на "
                           "няколко по-малки.")));
        return opening;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opening.problems.append(
            fileProblem(QStringLiteral("Файлът не може да се прочете: %1.").arg(file.errorString()),
                        QStringLiteral("Проверете правата за четене на файла.")));
        return opening;
    }
    // At most one byte past the limit is read, so memory stays bounded even if the file grew after
    // the size check.
    const QByteArray bytes = file.read(maxTestFileBytes + 1);
    // An error partway through the read is reported instead of parsing partial bytes.
    if (file.error() != QFileDevice::NoError) {
        opening.problems.append(fileProblem(
            QStringLiteral("Файлът не може да се прочете докрай: %1.").arg(file.errorString()),
            QStringLiteral("Копирайте го отново и опитайте пак.")));
        return opening;
    }

    const FolderLookup lookup(info.absoluteDir());
    ReadResult result = readTestFile(bytes, ReadOptions{info.fileName(), question, list}, lookup);
    opening.test = std::move(result.test);
    opening.problems = std::move(result.problems);
    opening.notes = std::move(result.notes);
    return opening;
}

bool hasPictures(const TestFile& test) {
    return std::any_of(test.pairs.cbegin(), test.pairs.cend(),
                       [](const TestPair& pair) { return pair.picture.has_value(); });
}

DecodedPictures decodePictures(const TestFile& test) {
    DecodedPictures decoded;
    // One slot per pair keeps each image at its pair's index; a pair without a usable picture
    // keeps a null image.
    decoded.images.resize(test.pairs.size());
    for (qsizetype k = 0; k < test.pairs.size(); ++k) {
        const std::optional<PictureFile>& picture = test.pairs[k].picture;
        if (!picture) continue;
        QByteArray bytes = picture->bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(pictureAllocationLimitMiB);
        // The header's size is checked before decoding, so an oversized picture is refused
        // undecoded; an invalid size goes on to read().
        const QSize size = reader.size();
        QImage image;
        if (size.isValid() && (size.width() > maxPictureSide || size.height() > maxPictureSide)) {
            decoded.problems.append(Problem{
                picture->place,
                QStringLiteral("Картинката „%1“ е %2 × %3 точки, а може да е най-много %4 × %4.")
                    .arg(picture->name)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(maxPictureSide),
                QStringLiteral("Намалете картината в програма за снимки и я запишете отново.")});
            continue;
        }
        // A failed decode, including one over the allocation limit, becomes a problem with the
        // reader's error text.
        if (!reader.read(&image) || image.isNull()) {
            decoded.problems.append(
                Problem{picture->place,
                        QStringLiteral("Картинката „%1“ не може да се прочете (%2).")
                            .arg(picture->name, reader.errorString()),
                        QStringLiteral("Запишете я като PNG, JPEG или SVG.")});
            continue;
        }
        decoded.images[k] = image;
    }
    return decoded;
}

RunnableTest toRunnable(const TestFile& test, const QList<QImage>& pictures, const QString& path,
                        QSize screen) {
    RunnableTest runnable;
    runnable.content = toContentData(test, QFileInfo(path).completeBaseName());
    // A layout with fewer than six entries keeps only its first and gets the five fitted numbers
    // after it; an empty one ends up with just the five.
    if (runnable.content.layout.size() < 6) {
        QStringList& layout = runnable.content.layout;
        layout = layout.mid(0, 1);
        for (const int number : fittedLayout(runnable.content.left, runnable.content.right,
                                             screen.width() * TwipsPerPixel))
            layout.append(QString::number(number));
    }

    PictureContentData& data = runnable.pictures;
    data = builtinPictureData();
    // Picture data has room for at least 30 questions, and for more when the test has more pairs.
    const qsizetype questions = std::max<qsizetype>(test.pairs.size(), 30);
    data.resize(questions);
    const QSize panel(toPixels(PanelWidth), toPixels(PanelHeight));
    // An enlarged picture may fill the screen less the picture window's frame, never less than 1×1
    // pixels.
    const QSize window(std::max(1, screen.width() - toPixels(PictureWindowFrameWidth)),
                       std::max(1, screen.height() - toPixels(PictureWindowFrameHeight)));
    for (qsizetype k = 0; k < pictures.size(); ++k) {
        const QImage& image = pictures[k];
        if (image.isNull()) continue;
        // Questions count from 1, so picture k belongs to question k+1.
        const qsizetype question = k + 1;
        const QSize enlarged = fitted(image.size(), window);
        data.flags[question] = QStringLiteral("1");
        data.pictures[question] = scaledPicture(image, enlarged);
        data.panelPictures[question] = scaledPicture(image, fitted(image.size(), panel));
        data.widths[question] = enlarged.width() * TwipsPerPixel;
        data.heights[question] = enlarged.height() * TwipsPerPixel;
    }
    return runnable;
}

QString summary(const TestFile& test, const QString& path, const QStringList& notes) {
    // Paired phrases count on both sides. For example, 10 pairs, 2 unpaired left and none right
    // give 12 left, 10 right and 10 combinations.
    const qsizetype left = test.pairs.size() + test.unpairedLeft.size();
    const qsizetype right = test.pairs.size() + test.unpairedRight.size();
    const qsizetype pictures = std::count_if(test.pairs.cbegin(), test.pairs.cend(),
                                             [](const TestPair& pair) { return pair.picture; });
    // A test with no title is named after its file's base name.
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
