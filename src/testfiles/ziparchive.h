#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct ZipLibrary;
struct zip;
struct zip_file;

// The zip archive of a workbook, read from memory. Everything inflated from
// it counts against one budget, so a small archive cannot make the program
// inflate more than a test could hold. Its entries are read one at a time.
class ZipArchive {
public:
    using Entry = std::unique_ptr<zip_file, int (*)(zip_file*)>;

    // Refuses when the zip library is missing; isOpen() tells whether the
    // bytes, which must outlive the archive, are a zip archive.
    explicit ZipArchive(const QByteArray& bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    bool has(const QString& name) const;

    // An entry opened for reading; empty when the archive lacks it.
    Entry open(const QString& name);

    // Reads the next piece of an entry; an empty result at its end.
    QByteArray read(zip_file* file, const QString& name);

    // Counts one piece of XML read from the archive.
    void countXmlToken();

    [[noreturn]] static void tooLarge();
    [[noreturn]] static void encrypted();

private:
    const ZipLibrary* lib_;
    zip* zip_ = nullptr;
    qint64 inflated_ = 0;
    qint64 inflatedEntry_ = 0;
    qint64 compressed_ = 0;
    qint64 xmlTokens_ = 0;
};
