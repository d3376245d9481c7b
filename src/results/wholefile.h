#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

// Writing a file so that it is whole or not there at all, in a folder that
// others write into too: a temporary file of our own beside it, every step
// of the write checked, then a rename into place. A disk that fills up, a
// share that drops a write or a failed sync is seen and reported, never
// renamed into place as a cut file.

// Why a file was not written whole: the step that failed and the system's
// error number.
struct WriteFailure {
    enum class Stage { Open, Create, Write, Sync, Close, Rename };
    Stage stage = Stage::Write;
    int error = 0;

    // The step and its cause in words for the pupil or the teacher.
    QString words() const;
};

// A write done whole, or why it was not.
using Written = Outcome<void, WriteFailure>;

// The system calls a whole write is made of, as POSIX has them (-1 and
// errno on failure). The program uses systemFileCalls(); a test puts in one
// that fails the way a full disk or a broken share does. Called from more
// than one thread at once.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int openAt(int folder, const char* name, int flags, mode_t mode) const;
    virtual ssize_t write(int file, const void* data, size_t size) const;
    virtual int sync(int file) const;
    virtual int close(int file) const;
    virtual int renameAt(int folder, const char* from, const char* to) const;
};

const FileCalls& systemFileCalls();

// A folder held open: what is written through it stays in that folder even
// when its path is renamed or swapped for a link meanwhile.
class OpenFolder {
public:
    explicit OpenFolder(const QString& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Why it could not be opened, when it could not.
    const std::optional<WriteFailure>& failure() const { return m_failure; }

    // Makes the names renamed into the folder last through a power cut.
    Written sync(const FileCalls& calls) const;

private:
    int m_fd = -1;
    bool m_canSync = false; // a folder that may be written but not listed is held without it
    std::optional<WriteFailure> m_failure;
};

// A file written whole under a temporary name in its folder and put in place
// by commit(); the temporary is removed unless it was committed. Keeps the
// folder's descriptor: the OpenFolder must outlive it.
class StagedFile {
public:
    StagedFile(const OpenFolder& folder, QString name, const FileCalls& calls = systemFileCalls());
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes `bytes` into a new temporary file, synced and closed, its size
    // checked. Once only.
    Written write(const QByteArray& bytes);
    // Renames the written temporary over the name, whatever stands there.
    Written commit();

private:
    void discard();

    int m_folder;
    QString m_name;
    const FileCalls& m_calls;
    QByteArray m_temporary; // empty when there is none on disk
};

// Writes `bytes` as `name` in the folder, whole or not at all.
Written writeWhole(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                   const FileCalls& calls = systemFileCalls());

// What stands at a name in a folder, seen without following a link and
// without opening it.
enum class EntryKind { Missing, File, Link, Folder, Pipe, Device, Socket, Unknown };
EntryKind entryKind(const OpenFolder& folder, const QString& name);

// The first `size` bytes of the regular file `name` (fewer when it is
// shorter), opened without following a link and without blocking; nothing
// when it is not a regular file or cannot be read.
std::optional<QByteArray> fileStart(const OpenFolder& folder, const QString& name, qsizetype size);
