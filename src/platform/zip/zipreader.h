#pragma once

#include <QString>
#include <QVector>
#include <functional>

struct zip;

// Reads a ZIP archive and extracts single entries. Entries are written only under a name the
// caller gives, checked as a plain base name, into a directory the caller gives, never over
// an existing file; their bytes are streamed and their checksums verified.
class TZipReader
{
public:
    struct TEntry
    {
        QString Name;             // as stored, decoded to text
        bool IsLink = false;      // a symbolic link by its external attributes
        bool IsDirectory = false; // a directory by its name or its external attributes
        quint64 Size = 0;         // uncompressed
    };

    TZipReader() = default;
    ~TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    // False for a file that is missing, no ZIP archive or an inconsistent one.
    bool Open(const QString &path);
    void Close();
    const QVector<TEntry> &Entries() const { return m_entries; }
    // Writes entry `index` as dir + "/" + name (a plain base name; the file must not exist) and
    // syncs it to disk. On any failure the partial file is removed.
    bool Extract(int index, const QString &dir, const QString &name);

    // Called during Extract with the bytes written so far.
    std::function<void(quint64)> OnProgress;
    QString ErrorString() const { return m_error; }

private:
    bool ReadEntries();
    bool CopyEntry(int index, int fd);
    bool Fail(const QString &what);

    zip *m_archive = nullptr;
    QVector<TEntry> m_entries;
    QString m_error;
};
