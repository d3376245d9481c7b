/*
 * Turns a test's content and decoded pictures into what a run needs. Missing list widths are
 * fitted to the screen. Each picture is scaled twice, once to fit the enlarged view and once for
 * the panel. Pictures are placed over the built-in picture data by question number, with sizes
 * recorded in twips. A cache keyed by the image's cacheKey makes pairs that share one image share
 * the same two pixmaps.
 */
#include "app/runnabletest.h"

#include "appcore/testopening.h"
#include "pictures/picturepanel.h"
#include "ui/qtpicture.h"
#include "ui/testlayout.h"
#include "ui/units.h"

#include <QHash>
#include <QPixmap>

#include <algorithm>

namespace {

PictureRef scaledPicture(const QImage& image, QSize size) {
    // An image that already has the target size is used as it is, with no smooth rescale.
    const QImage scaled = size == image.size()
                              ? image
                              : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QtPicture::fromPixmap(QPixmap::fromImage(scaled));
}

} // namespace

RunnableTest toRunnable(TestContentData content, const QList<QImage>& pictures, QSize screen) {
    RunnableTest runnable;
    runnable.content = std::move(content);
    // The fitted widths are in twips, derived from the screen width. value() gives 0 for any entry
    // the list lacks.
    if (!runnable.content.layout) {
        const QList<int> fitted = fittedLayout(runnable.content.left, runnable.content.right,
                                               screen.width() * TwipsPerPixel);
        runnable.content.layout = WindowLayout{fitted.value(0), fitted.value(1), fitted.value(2),
                                               fitted.value(3), fitted.value(4)};
    }

    PictureContentData& data = runnable.pictures;
    // Starts from the built-in pictures. Questions without an image in the file keep whatever the
    // built-in data has there.
    data = builtinPictureData();
    // There are at least 30 questions: 12 pictures give 30, and 40 pictures give 40.
    const qsizetype questions = std::max<qsizetype>(pictures.size(), 30);
    data.resize(questions);
    const QSize panel(toPixels(PanelWidth), toPixels(PanelHeight));
    const QSize window = largestShown(screen);
    // Pairs that share a picture share its two pixmaps.
    struct Shown {
        PictureRef enlarged;
        PictureRef inPanel;
    };
    // Copies of one QImage share a cacheKey, so each distinct image is scaled only once.
    QHash<qint64, Shown> made;
    for (qsizetype k = 0; k < pictures.size(); ++k) {
        const QImage& image = pictures[k];
        if (image.isNull()) continue;
        // Pictures are indexed from 0 and questions are numbered from 1, so pictures[0] belongs to
        // question 1.
        const qsizetype question = k + 1;
        const QSize enlarged = fittedWithin(image.size(), window);
        auto found = made.find(image.cacheKey());
        if (found == made.end()) {
            found = made.insert(image.cacheKey(),
                                {scaledPicture(image, enlarged),
                                 scaledPicture(image, fittedWithin(image.size(), panel))});
        }
        data.flags[question] = QStringLiteral("1");
        data.pictures[question] = found->enlarged;
        data.panelPictures[question] = found->inPanel;
        // Stored sizes are those of the enlarged picture in twips, not the panel size.
        data.widths[question] = enlarged.width() * TwipsPerPixel;
        data.heights[question] = enlarged.height() * TwipsPerPixel;
    }
    return runnable;
}
