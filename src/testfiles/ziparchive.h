#pragma once

#include "testfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct ZipLibrary;
struct zip;
struct zip_file;

// The zip archive of a workbook, read from memory. Everything inflated from
// it counts against one budget, so a small archive cannot make the program
// inflate more than a test could hold. Its entries are read one at a time.
class ZipArchive {
public:
    using Entry = std::unique_ptr<zip_file, int (*)(zip_file*)>;

    // The archive in `bytes`, which must outlive it; a problem when the zip
    // library is missing or the bytes are no zip archive.
    static Outcome<ZipArchive, Problem> open(const QByteArray& bytes);

    bool has(const QString& name) const;

    // Entry `name` open for reading, or nullptr when the archive lacks it; a
    // problem when it is encrypted or broken, or claims more than the budget.
    Outcome<Entry, Problem> openEntry(const QString& name);

    // The next piece of `entry`, empty at its end; a problem when it cannot
    // be inflated or spends the budget.
    Outcome<QByteArray, Problem> read(zip_file* entry, const QString& name);

    // Counts one piece of XML read from the archive; a problem once there are
    // more than a test could need.
    [[nodiscard]] std::optional<Problem> countXmlToken();

private:
    ZipArchive(const ZipLibrary* lib, zip* archive);

    const ZipLibrary* lib_;
    std::unique_ptr<zip, void (*)(zip*)> zip_;
    qint64 inflated_ = 0;
    qint64 inflatedEntry_ = 0; // of the entry opened last
    qint64 compressed_ = 0;    // the size the entry opened last is packed to
    qint64 xmlTokens_ = 0;
};
