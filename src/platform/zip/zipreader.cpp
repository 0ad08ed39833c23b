/*
 * Opens a ZIP archive read-only through libzip, reads its entry list once into memory, and
 * extracts chosen entries one at a time into new files. Open discards any earlier archive and then
 * fills the list through ReadEntries. Extract checks the index and the target name, creates the
 * file exclusively, streams the entry into it with CopyEntry, syncs and closes it, and unlinks it
 * on any failure. Fail keeps the last error text for ErrorString and logs it.
 */
#include "zipreader.h"

#include "platform/log/logcategories.h"
#include "zipnames.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

// Buffer size for each zip_fread; OnProgress fires once per read of up to this many bytes.
constexpr size_t CopyBlock = 256 * 1024;
// The MS-DOS directory bit of the external attributes, set by every archiver.
constexpr zip_uint32_t DosDirectory = 0x10;

// write may accept fewer bytes than given, so the loop goes on until all are written. EINTR
// retries; any other error or a zero-byte write returns false and leaves errno for SystemError.
bool WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Reads errno, so call it before anything else that may change errno.
QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TZipReader::~TZipReader()
{
    Close();
}

bool TZipReader::Open(const QString &path)
{
    // Lets a reader be reopened without keeping the earlier archive or its entries.
    Close();
    int error = 0;
    // ZIP_CHECKCONS makes libzip reject an archive whose central directory and local headers
    // disagree.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        m_error = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        qCWarning(lcPlatform) << "zip archive not opened:" << path << m_error;
        return false;
    }
    return ReadEntries();
}

void TZipReader::Close()
{
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
    m_entries.clear();
}

bool TZipReader::ReadEntries()
{
    // If any entry cannot be read, the entries read so far stay in the list and the archive stays
    // open.
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_stat_index(m_archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0
            || zip_file_get_external_attributes(m_archive, zip_uint64_t(i), 0, &system, &attributes) != 0)
            return Fail(QStringLiteral("cannot read the entry list"));
        TEntry entry;
        // With ZIP_FL_ENC_GUESS libzip returns the name as UTF-8. Invalid bytes decode to
        // replacement characters, which IsPlainBaseName rejects if this name is later passed as a
        // target.
        entry.Name = QString::fromUtf8(stat.name);
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        // Unix archivers store st_mode in the high 16 bits. For example, 0xA1FF0000 gives mode
        // 0120777, a link. Any other host system gives mode 0, so neither mode test holds.
        const mode_t mode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
        entry.IsLink = S_ISLNK(mode);
        entry.IsDirectory = S_ISDIR(mode) || (attributes & DosDirectory) || entry.Name.endsWith(QLatin1Char('/'));
        m_entries.append(entry);
    }
    return true;
}

bool TZipReader::Extract(int index, const QString &dir, const QString &name)
{
    if (!m_archive || index < 0 || index >= m_entries.size())
        return Fail(QStringLiteral("no such entry"));
    if (!ZipNames::IsPlainBaseName(name))
        return Fail(QStringLiteral("not a plain name: ") + name);
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
    // O_EXCL refuses any existing file and O_NOFOLLOW a final symbolic link, so nothing already in
    // dir is overwritten; the umask narrows 0644.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(QStringLiteral("cannot create %1: %2").arg(name, SystemError()));
    const bool copied = CopyEntry(index, fd);
    const bool synced = copied && ::fsync(fd) == 0;
    if (copied && !synced)
        Fail(QStringLiteral("cannot sync %1: %2").arg(name, SystemError()));
    const bool closed = ::close(fd) == 0;
    if (synced && !closed)
        Fail(QStringLiteral("cannot close %1: %2").arg(name, SystemError()));
    // Any failure after the file was created removes it, including a copy that stopped partway.
    if (synced && closed)
        return true;
    ::unlink(path.constData());
    return false;
}

bool TZipReader::CopyEntry(int index, int fd)
{
    // libzip decompresses the entry and checks its CRC; a mismatch shows up as a negative read.
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return Fail(QStringLiteral("cannot open entry ") + m_entries[index].Name);
    std::vector<char> buffer(CopyBlock);
    quint64 total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t read = zip_fread(file, buffer.data(), buffer.size());
        if (read < 0) {
            ok = Fail(QStringLiteral("cannot read entry %1: %2")
                          .arg(m_entries[index].Name, QString::fromUtf8(zip_file_strerror(file))));
            break;
        }
        if (read == 0)
            break;
        if (!WriteAll(fd, buffer.data(), size_t(read))) {
            ok = Fail(QStringLiteral("cannot write %1: %2").arg(m_entries[index].Name, SystemError()));
            break;
        }
        total += quint64(read);
        if (OnProgress)
            OnProgress(total);
    }
    zip_fclose(file);
    return ok;
}

bool TZipReader::Fail(const QString &what)
{
    m_error = what;
    qCWarning(lcPlatform) << "zip archive:" << what;
    return false;
}
