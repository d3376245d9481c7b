/*
 * Builds a printable worksheet either from the built-in test or from a test file, passing back the
 * first stage that fails as the caller's problem list. For a file, the steps run in order: read
 * the test, decode its pictures, then make the worksheet.
 */
#include "appcore/worksheetopening.h"

#include "appcore/testcontent.h"
#include "appcore/testopening.h"

#include <QFileInfo>

OpenedWorksheet openWorksheet(const QString& path, const QString& question, const ListChoice& list,
                              const WorksheetOptions& options) {
    if (path.isEmpty()) {
        // With no path, the built-in data gives both the test and its title, and no pictures are
        // passed.
        const TestFile builtin = toTestFile(builtinContentData());
        MadeWorksheet sheet = makeWorksheet(builtin, {}, builtin.title, options);
        // makeWorksheet fails with one problem, so it is wrapped in a one-item list to match the
        // other failures.
        if (!sheet) return QList<Problem>{std::move(sheet).error()};
        return std::move(sheet).value();
    }
    ReadResult read = readTestAt(path, question, list);
    if (!read) return std::move(read).error();
    DecodedPictures pictures = decodePictures(read->test, checkScreen);
    if (!pictures) return std::move(pictures).error();
    MadeWorksheet sheet =
        makeWorksheet(read->test, *pictures, QFileInfo(path).completeBaseName(), options);
    if (!sheet) return QList<Problem>{std::move(sheet).error()};
    return std::move(sheet).value();
}
