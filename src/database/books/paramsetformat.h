#pragma once

#include <QString>
#include <vector>

// The layout of a parameter-set file: text in code page 1250, lines ending in CR LF, each line
// beginning with a tag field of ten characters; a record line holds one value per column, each
// followed by "|".
namespace ParamSetFormat {

constexpr int TagWidth = 10;
constexpr int CodeLength = 3;
inline const QString NameTag = QStringLiteral("^name");
inline const QString TableTag = QStringLiteral("^tablename");
inline const QString FieldsTag = QStringLiteral("^fields");
inline const QString Separator = QStringLiteral("|");
inline const QString LineEnd = QStringLiteral("\r\n");

struct Block
{
    QString Code;
    QString Comment;
};

// The master tables of a year in the order of the file.
std::vector<Block> Blocks();
// A set's file comes from outside the company: only the master tables a set can carry are
// filled from it, never the postings, whatever code a line names.
bool IsSetCode(const QString &code);
QString TrimRight(const QString &text);

} // namespace ParamSetFormat
