/*
 * Builds a new ZIP archive with libzip. Create opens the target with truncation and registers a
 * progress callback. AddFile queues each file as a source with its name, deflate level and Unix
 * attributes. Close then lets libzip read, compress and write everything. Discard abandons a
 * pending archive; Close calls it after a failed write, and the destructor calls it for an archive
 * that was never closed.
 */
#include "zipwriter.h"

#include "platform/log/logcategories.h"
#include "zipnames.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

namespace {

// A regular file readable by everyone, in the Unix bits of the external attributes.
constexpr zip_uint32_t RegularFileAttributes = zip_uint32_t(S_IFREG | 0644) << 16;

// Passes libzip's C callback on to OnProgress; state is the writer registered in Create, so the
// writer must stay at its address until Close or Discard.
void ReportProgress(zip *, double share, void *state)
{
    auto *writer = static_cast<TZipWriter *>(state);
    if (writer->OnProgress)
        writer->OnProgress(share);
}

} // namespace

TZipWriter::~TZipWriter()
{
    Discard();
}

bool TZipWriter::Create(const QString &path)
{
    Discard();
    m_path = path;
    int error = 0;
    // ZIP_TRUNCATE ignores whatever the file holds, so the archive starts with no entries.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!m_archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        m_error = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        qCWarning(lcPlatform) << "zip archive not created:" << path << m_error;
        return false;
    }
    // libzip calls back roughly each time the share done grows by 0.01.
    zip_register_progress_callback_with_state(m_archive, 0.01, ReportProgress, nullptr, this);
    return true;
}

bool TZipWriter::AddFile(const QString &filePath, const QString &entryName)
{
    if (!m_archive)
        return Fail(QStringLiteral("no archive"));
    if (!ZipNames::IsPlainBaseName(entryName))
        return Fail(QStringLiteral("not a plain name: ") + entryName);
    // Start 0 and length -1 take the whole file.
    zip_source_t *source = zip_source_file(m_archive, QFile::encodeName(filePath).constData(), 0, -1);
    if (!source)
        return Fail(QStringLiteral("cannot read ") + filePath);
    const zip_int64_t index = zip_file_add(m_archive, entryName.toUtf8().constData(), source,
                                           ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // When zip_file_add fails, the source is still the caller's to free; once it succeeds, the
        // archive owns it.
        zip_source_free(source);
        return Fail(QStringLiteral("cannot add ") + entryName);
    }
    const auto entry = zip_uint64_t(index);
    // Setting the host system to Unix makes readers take RegularFileAttributes as st_mode 0100644.
    if (zip_set_file_compression(m_archive, entry, ZIP_CM_DEFLATE, DeflateLevel) != 0
        || zip_file_set_external_attributes(m_archive, entry, 0, ZIP_OPSYS_UNIX, RegularFileAttributes) != 0)
        return Fail(QStringLiteral("cannot set up ") + entryName);
    return true;
}

bool TZipWriter::Close()
{
    if (!m_archive)
        return Fail(QStringLiteral("no archive"));
    // A failed zip_close leaves the handle open, so it must still be discarded.
    if (zip_close(m_archive) != 0) {
        Fail(QStringLiteral("cannot write ") + m_path);
        Discard();
        return false;
    }
    // A successful zip_close frees the handle; clearing it keeps Discard and the destructor from
    // freeing it again.
    m_archive = nullptr;
    return true;
}

void TZipWriter::Discard()
{
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
}

bool TZipWriter::Fail(const QString &what)
{
    m_error = what;
    // While an archive is open, libzip's own message for the last error is appended.
    if (m_archive)
        m_error += QStringLiteral(": ") + QString::fromUtf8(zip_strerror(m_archive));
    qCWarning(lcPlatform) << "zip archive:" << m_error;
    return false;
}
