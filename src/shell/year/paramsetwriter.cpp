/*
 * Implements the checks and the write behind the parameter-set conversion. ChooseFile refuses a
 * blank or unsafe name, builds the path in the program directory and asks before replacing an
 * existing file. Write hands the name, the path and the year to the database and shows the
 * database's error text when it fails.
 */
#include "paramsetwriter.h"

#include "database/context/messageservice.h"
#include "database/context/progdir.h"
#include "database/books/zkdb.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString MissingName = QStringLiteral("Adjon a paraméternek nevet!");
const QString UnsafeName = QStringLiteral(
    "A paraméter neve nem tartalmazhat „/” vagy „\\” jelet, „..” karaktersort és vezérlőkaraktert, "
    "mert az állomány csak a program könyvtárában készülhet!");
const QString ReplaceQuestion = QStringLiteral(" fájl létezik. Felülírjam?");

} // namespace

QString TParamSetWriter::FilePath(const QString &name)
{
    // The name is not trimmed: "abc " gives ProgDir() + "abc .ZVK".
    return ProgDir() + name + QStringLiteral(".ZVK");
}

bool TParamSetWriter::IsSafeName(const QString &name)
{
    // Every character is tested; a single one in the Other_Control category rejects the name.
    const bool control = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    // ".." is refused anywhere in the name, so "a..b" fails as well.
    return !control && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QStringLiteral(".."));
}

QString TParamSetWriter::ChooseFile(const QString &name)
{
    // The blank test uses the trimmed text, but the untrimmed name is what is checked and used
    // from here on.
    if (name.trimmed().isEmpty()) {
        MessageService().ShowText(MissingName);
        return QString();
    }
    if (!IsSafeName(name)) {
        MessageService().ShowText(UnsafeName, TMessageIcon::Warning);
        return QString();
    }
    const QString filePath = FilePath(name);
    // The default answer is No; declining leaves the existing file untouched and returns empty.
    if (QFileInfo::exists(filePath) && !MessageService().AskYesNoText(filePath + ReplaceQuestion, TDefaultAnswer::No))
        return QString();
    return filePath;
}

bool TParamSetWriter::Write(const QString &name, const QString &filePath, int year)
{
    QString error;
    // DBt is passed for the database to hold the master table while writing.
    if (m_db.WriteParamSet(DBt, year, name, filePath, error))
        return true;
    MessageService().ShowText(error, TMessageIcon::Error);
    return false;
}
