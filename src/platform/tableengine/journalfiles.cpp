#include "journalfiles.h"

#include "platform/log/logcategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace JournalFiles {

namespace {

// The tail of a rollback journal that names its super-journal: the name, its length and
// checksum as 4-byte big-endian numbers, then these eight bytes.
constexpr unsigned char TailMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 TailSize = 4 + 4 + sizeof(TailMagic);

const QString JournalSuffix = QStringLiteral("-journal");

// SQLite names a super-journal after the main database file: "-mj", six hex digits, "9" and
// two hex digits.
bool IsSuperJournalName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+-mj[0-9A-Fa-f]{9}$"));
    return pattern.match(name).hasMatch();
}

QSet<QString> NamedSuperJournals(const QDir &dir)
{
    QSet<QString> named;
    for (const QString &journal : dir.entryList({QLatin1Char('*') + JournalSuffix}, QDir::Files | QDir::Hidden)) {
        const QString super = SuperJournalOf(dir.filePath(journal));
        if (!super.isEmpty())
            named.insert(super);
    }
    return named;
}

} // namespace

QString SuperJournalOf(const QString &journalPath)
{
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly) || journal.size() < TailSize)
        return {};
    const qint64 tailStart = journal.size() - TailSize;
    if (!journal.seek(tailStart))
        return {};
    const QByteArray tail = journal.read(TailSize);
    if (tail.size() != TailSize || !tail.endsWith(QByteArray::fromRawData(reinterpret_cast<const char *>(TailMagic),
                                                                            sizeof(TailMagic))))
        return {};
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    if (length == 0 || length > quint32(tailStart) || !journal.seek(tailStart - length))
        return {};
    QByteArray name = journal.read(length);
    if (name.size() != qsizetype(length))
        return {};
    const qsizetype end = name.indexOf('\0');
    if (end >= 0)
        name.truncate(end);
    // The name is the super-journal's full path; only its file name is compared, so that a
    // moved folder keeps what its journals still need.
    return QFileInfo(QFile::decodeName(name)).fileName();
}

int RemoveOrphanedSuperJournals(const QString &dir)
{
    const QDir folder(dir);
    const QSet<QString> named = NamedSuperJournals(folder);
    int removed = 0;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!IsSuperJournalName(name) || named.contains(name))
            continue;
        if (QFile::remove(folder.filePath(name)))
            ++removed;
        else
            qCWarning(lcPlatform) << "orphaned super-journal not removed:" << folder.filePath(name);
    }
    return removed;
}

} // namespace JournalFiles
