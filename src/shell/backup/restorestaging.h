#pragma once

#include "platform/tableengine/filelock.h"

#include <QString>

// The hidden folder beside a company folder in which a restore builds the new company, and
// which after the exchange holds the old one until it is removed.
//
// A restore killed half-way leaves it behind, so each is marked as in use: its restore holds
// an exclusive lock on the mark file inside it, and the lock dies with the process. A folder
// whose mark nobody holds belongs to no running restore; RemoveAbandoned, run by every
// backup, restore and re-indexing, removes it. Both sides take the mark the same way, and the
// remover moves a folder out of the staging names before emptying it, so a restore never
// works in a folder that is being removed.
class TRestoreStaging
{
public:
    TRestoreStaging() = default;
    ~TRestoreStaging() { Remove(); }
    TRestoreStaging(const TRestoreStaging &) = delete;
    TRestoreStaging &operator=(const TRestoreStaging &) = delete;

    // A new staging folder beside companyDir (no trailing '/'), marked; false when none can be made.
    bool Make(const QString &companyDir);
    const QString &Path() const { return m_path; }
    // The mark file's name: a restore never carries a file of this name into the new company.
    static const QString MarkName;

    // The exchange swaps what the two names hold: the company folder gets the mark as well
    // beforehand (the same file), so that the old company stays marked once it lies at the
    // staging path. After the exchange, failed or not, Unmark drops the mark from the company.
    bool MarkCompany(const QString &companyDir);
    void Unmark(const QString &companyDir);

    // Removes the folder and lets the mark go.
    void Remove();

    // Removes the staging folders beside companyDir, those of every company of its data root,
    // that no running restore holds.
    static void RemoveAbandoned(const QString &companyDir);

private:
    QString m_path;
    FileLock m_mark;
};
