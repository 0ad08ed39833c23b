#pragma once

#include "platform/tableengine/table.h"

#include <QString>

class TZKDB;

// What the parameter-set window's "Konvertál" does, without the window: checks the typed
// name, asks before an existing set is replaced and writes the year's master tables into the
// set. Every message goes through the message service.
class TParamSetWriter
{
public:
    explicit TParamSetWriter(TZKDB &db) : m_db(db) {}

    // ProgDir + the name as typed, blanks kept + ".ZVK".
    static QString FilePath(const QString &name);
    // False for a name that would reach out of the program directory: one holding "/", "\",
    // ".." or a control character.
    static bool IsSafeName(const QString &name);

    // The file the name gives, or an empty text after the message refusing the name or after
    // anything but Yes to replacing an existing file.
    QString ChooseFile(const QString &name);
    // Writes the set; a failure is shown and gives false.
    bool Write(const QString &name, const QString &filePath, int year);

    TTable DBt;  // the master table in hand while writing

private:
    TZKDB &m_db;
};
