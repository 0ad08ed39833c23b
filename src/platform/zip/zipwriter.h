#pragma once

#include <QString>
#include <functional>

struct zip;

// Writes a new ZIP archive of whole files. The archive is built in a temporary file beside the
// target and put in its place only by a successful Close, so an existing file of that name
// stays as it was until then and a failure leaves no partial archive. Files are read and
// compressed piece by piece while Close runs; no file is held in memory.
class TZipWriter
{
public:
    // The deflate level of every entry (zlib's default).
    static constexpr int DeflateLevel = 6;

    TZipWriter() = default;
    // Discards an archive that was not closed.
    ~TZipWriter();
    TZipWriter(const TZipWriter &) = delete;
    TZipWriter &operator=(const TZipWriter &) = delete;

    // Starts an empty archive at path; whatever the file holds now is never added to.
    bool Create(const QString &path);
    // Adds the file at filePath as entryName (a plain base name), deflated, as a regular file.
    bool AddFile(const QString &filePath, const QString &entryName);
    // Writes the archive; true only when it is complete in its place.
    bool Close();
    // Gives the archive up; the target file is left as it was.
    void Discard();

    // Called during Close with the share done, 0 to 1.
    std::function<void(double)> OnProgress;
    // Why the last operation failed.
    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString &what);

    zip *m_archive = nullptr;
    QString m_path;
    QString m_error;
};
