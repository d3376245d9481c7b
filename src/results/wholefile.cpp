/*
 * Writes a file whole or not at all beside other people's files in a shared folder, and turns each
 * failure into words. OpenFolder holds the folder's descriptor. StagedFile creates a hidden
 * temporary under a freshly drawn name with O_EXCL, writes it through the FileCalls in a loop,
 * syncs it, checks its size and closes it, and commit() then renames it over the final name.
 * writeWhole runs these steps in order (write, commit, folder sync) and stops at the first
 * failure, which carries the step and the errno read right where it failed. entryKind and
 * fileStart look at what stands in the folder without following links.
 */
#include "results/wholefile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Maps the error numbers that a full disk, a quota, permissions or a dropped share give to short
// causes. Any other number falls back to the C library's own text for it, converted from the local
// encoding.
QString causeWords(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("няма свободно място на диска");
    case EDQUOT:
        return QStringLiteral("квотата на диска е изчерпана");
    case EACCES:
    case EPERM:
        return QStringLiteral("няма право за писане");
    case EROFS:
        return QStringLiteral("дискът е само за четене");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папката не съществува или мрежата не е достъпна");
    case EIO:
        return QStringLiteral("грешка при достъпа до диска или мрежата");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return QStringLiteral("връзката с мрежовата папка е прекъсната");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString stageWords(WriteFailure::Stage stage) {
    switch (stage) {
    case WriteFailure::Stage::Open:
        return QStringLiteral("папката не може да се отвори");
    case WriteFailure::Stage::Create:
        return QStringLiteral("файлът не може да се създаде");
    case WriteFailure::Stage::Write:
        return QStringLiteral("записът не успя");
    case WriteFailure::Stage::Sync:
        return QStringLiteral("записът не беше потвърден от диска");
    case WriteFailure::Stage::Close:
        return QStringLiteral("записът не завърши");
    case WriteFailure::Stage::Rename:
        return QStringLiteral("записаният файл не може да се сложи на мястото си");
    }
    // Reached only for a value outside the six stages, which gives an empty step.
    return {};
}

// The default argument reads errno at each call site, so every caller must call this straight
// after the failing call, before anything else can change errno.
WriteFailure failedAt(WriteFailure::Stage stage, int error = errno) {
    return {stage, error};
}

QByteArray temporaryName(const QByteArray& name) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Ten characters from the 36 letters and digits. sizeof counts the closing null (37), so
    // bounded(36) draws indices 0 to 35 and never the null.
    QByteArray random(10, '\0');
    for (char& c : random)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    // Hidden, and ending in neither of the names the folder's readers take.
    return '.' + name + '.' + random + ".tmp";
}

} // namespace

// Gives the step first and its cause in brackets, both taken from the tables above.
QString WriteFailure::words() const {
    return QStringLiteral("%1 (%2)").arg(stageWords(stage), causeWords(error));
}

// Each FileCalls method passes straight to the POSIX call and keeps its -1 and errno, so a
// subclass can override any single step.
int FileCalls::openAt(int folder, const char* name, int flags, mode_t mode) const {
    return ::openat(folder, name, flags, mode);
}

ssize_t FileCalls::write(int file, const void* data, size_t size) const {
    return ::write(file, data, size);
}

int FileCalls::sync(int file) const {
    return ::fsync(file);
}

int FileCalls::close(int file) const {
    return ::close(file);
}

// Both names are taken in the same folder, so the rename replaces the target in one step within
// one file system.
int FileCalls::renameAt(int folder, const char* from, const char* to) const {
    return ::renameat(folder, from, folder, to);
}

// A function-local static, built once even when it is first called from several threads.
const FileCalls& systemFileCalls() {
    static const FileCalls calls;
    return calls;
}

OpenFolder::OpenFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    m_fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a folder opened read-only can be synced later, so m_canSync follows this first open
    // alone and stays false for the O_PATH fallback.
    m_canSync = m_fd >= 0;
    // A drop box that pupils may write into but not list still takes
    // records; only its names cannot be synced.
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // When the O_PATH retry ran, errno here is that second open's.
    if (m_fd < 0) m_failure = failedAt(WriteFailure::Stage::Open);
}

OpenFolder::~OpenFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

Written OpenFolder::sync(const FileCalls& calls) const {
    // A folder held only through its O_PATH fallback is not synced, and that counts as written.
    if (!m_canSync) return {};
    // Some file systems cannot sync a folder and say so; the files in it
    // are synced already.
    if (calls.sync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return failedAt(WriteFailure::Stage::Sync);
    return {};
}

StagedFile::StagedFile(const OpenFolder& folder, QString name, const FileCalls& calls)
    : m_folder(folder.fd()), m_name(std::move(name)), m_calls(calls) {}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::discard() {
    // Removal is by name relative to the folder descriptor, and its result is not checked. The
    // name is forgotten either way, so a second discard does nothing.
    if (!m_temporary.isEmpty()) ::unlinkat(m_folder, m_temporary.constData(), 0);
    m_temporary.clear();
}

Written StagedFile::write(const QByteArray& bytes) {
    // A folder that failed to open leaves a descriptor of -1, reported as a bad descriptor at the
    // open step.
    if (m_folder < 0) return failedAt(WriteFailure::Stage::Open, EBADF);
    discard(); // what an earlier write left is not put in place
    const QByteArray name = QFile::encodeName(m_name);
    int file = -1;
    // A name that is taken is someone else's: another is drawn, never
    // opened through.
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        const QByteArray temporary = temporaryName(name);
        file = m_calls.openAt(m_folder, temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file >= 0)
            m_temporary = temporary;
        else if (errno != EEXIST)
            return failedAt(WriteFailure::Stage::Create);
    }
    // All 100 draws hit names that were taken.
    if (file < 0) return failedAt(WriteFailure::Stage::Create, EEXIST);

    // Closes the file only while it is still open, then removes the temporary. Each caller passes
    // errno in, read before close and unlink can change it.
    const auto fail = [&](WriteFailure::Stage stage, int error) {
        if (file >= 0) m_calls.close(file);
        discard();
        return failedAt(stage, error);
    };
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = m_calls.write(file, data, static_cast<size_t>(left));
        // An interrupted write is tried again with the same data.
        if (written < 0 && errno == EINTR) continue;
        // Nothing written without an error is a device that takes no more.
        if (written <= 0) return fail(WriteFailure::Stage::Write, written < 0 ? errno : ENOSPC);
        // Short writes are normal, so the loop goes on from where the last one stopped: of 10
        // bytes, if 6 are taken, 4 are left for the next call.
        data += written;
        left -= written;
    }
    if (m_calls.sync(file) != 0) return fail(WriteFailure::Stage::Sync, errno);
    // What the file system holds after the sync, not what the writes said.
    struct stat status {};
    if (::fstat(file, &status) != 0) return fail(WriteFailure::Stage::Sync, errno);
    // A share that accepted the writes but kept fewer bytes shows here as a size that differs,
    // reported as an I/O error.
    if (status.st_size != bytes.size()) return fail(WriteFailure::Stage::Write, EIO);
    const int closing = m_calls.close(file);
    file = -1; // gone even when closing failed
    if (closing != 0) return fail(WriteFailure::Stage::Close, errno);
    return {};
}

Written StagedFile::commit() {
    // Without a successful write there is nothing to rename.
    if (m_temporary.isEmpty()) return failedAt(WriteFailure::Stage::Rename, ENOENT);
    if (m_calls.renameAt(m_folder, m_temporary.constData(),
                         QFile::encodeName(m_name).constData()) != 0) {
        // errno is read into the failure before discard, whose unlink could change it.
        const WriteFailure failure = failedAt(WriteFailure::Stage::Rename);
        discard();
        return failure;
    }
    // Cleared so that the destructor does not unlink the temporary name, which no longer belongs
    // to this file.
    m_temporary.clear();
    return {};
}

Written writeWhole(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                   const FileCalls& calls) {
    // A folder that could not be opened gives the failure saved when it was opened.
    if (!folder.isOpen()) return *folder.failure();
    StagedFile file(folder, name, calls);
    if (Written written = file.write(bytes); !written) return written;
    if (Written committed = file.commit(); !committed) return committed;
    // The folder is synced only after the rename, so that the new name itself is what lasts.
    return folder.sync(calls);
}

EntryKind entryKind(const OpenFolder& folder, const QString& name) {
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW reports a link as Link rather than as what it points to. A missing name
    // gives Missing, and any other failure gives Unknown.
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) !=
        0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unknown;
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return EntryKind::File;
    case S_IFLNK:
        return EntryKind::Link;
    case S_IFDIR:
        return EntryKind::Folder;
    case S_IFIFO:
        return EntryKind::Pipe;
    case S_IFCHR:
    case S_IFBLK:
        return EntryKind::Device;
    case S_IFSOCK:
        return EntryKind::Socket;
    default:
        return EntryKind::Unknown;
    }
}

std::optional<QByteArray> fileStart(const OpenFolder& folder, const QString& name, qsizetype size) {
    // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps the open of a pipe from waiting
    // for a writer. A link that fails to open gives nothing back, and a pipe is turned away by the
    // check below.
    const int file = ::openat(folder.fd(), QFile::encodeName(name).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    std::optional<QByteArray> start;
    struct stat status {};
    // What was opened is looked at, not the name: it may have been swapped
    // since it was last seen.
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        QByteArray bytes(size, '\0');
        qsizetype got = 0;
        ssize_t n = 1;
        // n starts at 1 to enter the loop, and EINTR resets it to 1 to read again. A read of 0
        // ends at the end of the file, and any other negative ends with no result. For a size of
        // 4096 and a file of 100 bytes, one read gets 100, the next gets 0, and the bytes are cut
        // to 100.
        while (got < size && n > 0) {
            n = ::read(file, bytes.data() + got, static_cast<size_t>(size - got));
            if (n < 0 && errno == EINTR)
                n = 1;
            else if (n > 0)
                got += n;
        }
        if (n >= 0) {
            bytes.truncate(got);
            start = std::move(bytes);
        }
    }
    ::close(file);
    return start;
}
