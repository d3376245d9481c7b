/*
 * Reads one file of the results folder into memory under a size cap, refusing anything that is not
 * a regular file reached directly. readFolderFile opens the file without following links and
 * without blocking. It then checks the type with fstat on the open descriptor and reads until end
 * of file or one byte past the cap. Every failure comes back as an UnreadFile with a Bulgarian
 * reason and, for most, advice on what to do, built by the helpers in the anonymous namespace.
 */
#include "results/folderfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor however the read ends.
class Descriptor {
public:
    // Owns the descriptor; a negative one from a failed open is never closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A refusal with size 0; `fix` stays empty when there is no advice to give.
UnreadFile unread(const QString& what, const QString& fix = {}) {
    return {0, {what, fix}};
}

// Picks the reason from the file type that fstat reported; any type not matched gets the generic
// message.
UnreadFile notAFile(mode_t mode) {
    const QString removeIt = QStringLiteral("Махнете го от папката.");
    if (S_ISDIR(mode))
        return unread(QStringLiteral("това е папка, а не запис на резултат."),
                      QStringLiteral("Преместете я извън папката за резултати или махнете "
                                     "„.json“ от името ѝ."));
    if (S_ISFIFO(mode))
        return unread(QStringLiteral("това е именуван канал (FIFO), а не запис на резултат; "
                                     "програмата не чете от него."),
                      removeIt);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return unread(QStringLiteral("това е устройство, а не запис на резултат; програмата не "
                                     "чете от него."),
                      removeIt);
    if (S_ISSOCK(mode))
        return unread(QStringLiteral("това е сокет, а не запис на резултат."), removeIt);
    return unread(QStringLiteral("това не е обикновен файл, а не запис на резултат."), removeIt);
}

// Maps errno from open or fstat to a reason. ELOOP is what O_NOFOLLOW gives for a symbolic link,
// and any other error carries the system's own text.
UnreadFile openProblem(int error) {
    switch (error) {
    case ELOOP:
        return unread(QStringLiteral("това е връзка (symbolic link) към друго място, а не запис "
                                     "на резултат; програмата не чете през връзки."),
                      QStringLiteral("Махнете връзката от папката и сложете там самия запис."));
    case ENXIO:
        return unread(QStringLiteral("това е сокет или устройство, а не запис на резултат."),
                      QStringLiteral("Махнете го от папката."));
    case EACCES:
    case EPERM:
        return unread(QStringLiteral("файлът не може да се отвори (няма право за четене)."),
                      QStringLiteral("Дайте право за четене на всички или махнете файла от "
                                     "папката."));
    default:
        return unread(
            QStringLiteral("файлът не може да се отвори (%1).").arg(qt_error_string(error)));
    }
}

} // namespace

Outcome<QByteArray, UnreadFile> readFolderFile(const QString& path, qint64 most) {
    // Without following a link, and without waiting for a writer to come to
    // a pipe: a pupil's window waits on this read.
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) return openProblem(errno);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) return openProblem(errno);
    // The check is made on the descriptor already open, so the type cannot change between the
    // check and the read.
    if (!S_ISREG(status.st_mode)) return notAFile(status.st_mode);
    // The size the file system gives only sizes the first buffer: the file
    // may grow while it is read, and a share may say anything.
    QByteArray bytes(std::clamp<qint64>(status.st_size, 0, most) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        // A full buffer doubles, up to most + 1 bytes. Once most + 1 bytes are held, reading
        // stops, since that alone proves the file too large.
        if (filled == bytes.size()) {
            if (filled > most) break;
            bytes.resize(std::min<qint64>(2 * filled, most + 1));
        }
        const ssize_t count =
            ::read(file.fd(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count < 0) {
            // A read cut short by a signal is retried; any other error ends the read.
            if (errno == EINTR) continue;
            return unread(
                QStringLiteral("файлът не може да се прочете (%1).").arg(qt_error_string(errno)));
        }
        if (count == 0) break;
        filled += count;
    }
    // most >> 20 turns the byte cap into whole mebibytes for the message; this refusal carries the
    // cap where the others carry 0.
    if (filled > most)
        return UnreadFile{
            most,
            {QStringLiteral("файлът е по-голям от %1 MB и не е запис на резултат.").arg(most >> 20),
             {}}};
    bytes.resize(filled);
    return bytes;
}
