#pragma once

#include <QString>
#include <QStringList>

// The manifest "cegzip.sav" of a company backup: which company it came from, when, and the
// files it lists. Kozos and Compressed are the texts "no"/"yes", never the INI class's 1/0.
struct TBackupManifest
{
    bool Kozos = false;   // a shared-directory backup, which this program never writes
    QString Ceg;          // the company's name in the register
    int CegNo = 0;        // the company's code in the register
    QStringList Files;    // the saved tables, without directory

    // Writes a fresh file (an older one is replaced, not merged) with the date of now and the
    // date of the program's executable. False when it cannot be written.
    bool Write(const QString &path) const;
    // Reads path; missing keys read as their defaults (Kozos "no", CegNo 0, no files).
    static TBackupManifest Read(const QString &path);
};
