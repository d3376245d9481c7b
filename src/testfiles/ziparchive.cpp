#include "ziparchive.h"

#include "runtimelibraries.h"
#include "textbytes.h"
#include "workbookproblems.h"

namespace {

constexpr qint64 readChunk = 512 * 1024; // larger pieces parse faster

// The XML of a real sheet deflates to a fifth or a twentieth of its
// size; a bomb to a thousandth. Parsing is what costs (a few MiB of tiny
// elements a second), so a bomb is stopped after a few MiB, whatever size
// its header claims.
constexpr qint64 maxRatio = 50;
constexpr qint64 bombGrace = 4 * 1024 * 1024;
// What a test can hold takes well under two million pieces of XML (three
// cells a pair, a few pieces a cell, the shared strings); a bomb of tiny
// elements is stopped there whatever it deflated to.
constexpr qint64 maxXmlTokens = 2'000'000;

Problem tooLarge() {
    return {{},
            QStringLiteral("Разархивирана, работната книга става по-голяма от 64 MiB или "
                           "расте неестествено много; тест не може да е толкова голям."),
            QStringLiteral("Проверете дали е избран правилният файл; ако листът е "
                           "наистина толкова голям, разделете теста на няколко.")};
}

} // namespace

Outcome<ZipArchive, Problem> ZipArchive::open(const QByteArray& bytes) {
    const ZipLibrary* lib = zipLibrary();
    if (lib == nullptr) {
        return Problem{{},
                       QStringLiteral("Програмата не може да отвори работни книги: липсва "
                                      "библиотеката за zip архиви (пакет %1).")
                           .arg(zipLibraryPackage),
                       QStringLiteral("Инсталирайте пакета %1 или запишете листа като текст, "
                                      "разделен с табулации, и отворете него.")
                           .arg(zipLibraryPackage)};
    }
    zip_t* archive = nullptr;
    zip_error_t error;
    lib->error_init(&error);
    zip_source_t* source = lib->source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source != nullptr) {
        archive = lib->open_from_source(source, ZIP_RDONLY, &error);
        if (archive == nullptr) lib->source_free(source);
    }
    lib->error_fini(&error);
    if (archive == nullptr) return brokenWorkbook(QStringLiteral("архивът ѝ не може да се отвори"));
    return ZipArchive(lib, archive);
}

ZipArchive::ZipArchive(const ZipLibrary* lib, zip* archive)
    : lib_(lib), zip_(archive, lib->discard) {}

bool ZipArchive::has(const QString& name) const {
    return lib_->name_locate(zip_.get(), name.toUtf8().constData(), 0) >= 0;
}

Outcome<ZipArchive::Entry, Problem> ZipArchive::openEntry(const QString& name) {
    const QByteArray path = name.toUtf8();
    zip_stat_t stat;
    lib_->stat_init(&stat);
    if (lib_->stat(zip_.get(), path.constData(), 0, &stat) == 0) {
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxTestFileBytes))
            return tooLarge();
        compressed_ = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
        inflatedEntry_ = 0;
    }
    zip_file_t* file = lib_->fopen(zip_.get(), path.constData(), 0);
    if (file == nullptr) {
        const int code = lib_->error_code_zip(lib_->get_error(zip_.get()));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return encryptedWorkbook();
        if (code != ZIP_ER_NOENT)
            return brokenWorkbook(QStringLiteral("частта %1 не може да се отвори").arg(name));
    }
    return Entry(file, lib_->fclose);
}

// An entry that inflates far past what XML of a sheet does is a bomb,
// whatever size its header claims.
Outcome<QByteArray, Problem> ZipArchive::read(zip_file* entry, const QString& name) {
    QByteArray chunk(readChunk, Qt::Uninitialized);
    const zip_int64_t n = lib_->fread(entry, chunk.data(), static_cast<zip_uint64_t>(chunk.size()));
    if (n < 0)
        return brokenWorkbook(QStringLiteral("частта %1 не може да се разархивира").arg(name));
    inflated_ += n;
    inflatedEntry_ += n;
    if (inflated_ > maxTestFileBytes ||
        (inflatedEntry_ > bombGrace && inflatedEntry_ > maxRatio * compressed_))
        return tooLarge();
    chunk.truncate(n);
    return chunk;
}

std::optional<Problem> ZipArchive::countXmlToken() {
    if (++xmlTokens_ > maxXmlTokens) return tooLarge();
    return std::nullopt;
}
