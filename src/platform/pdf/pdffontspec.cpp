/*
 * Reads a font name such as "Arial [Bold] {1250}" into family, style and code page, and finds the
 * Liberation TrueType file that stands in for it. Parse accepts only a known style and code page
 * 1250. FontFile builds the file name from family and style and returns the first directory that
 * holds it.
 */
#include "pdffontspec.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace {

// Debian's fonts-liberation2, then the older fonts-liberation with the same file names.
constexpr std::array<QLatin1StringView, 2> FontDirectories = {
    QLatin1StringView("/usr/share/fonts/truetype/liberation2/"),
    QLatin1StringView("/usr/share/fonts/truetype/liberation/"),
};

// Case is ignored here, and every other family, "Arial" included, gets Sans.
QString LiberationFamily(const QString &family)
{
    if (family.compare(QLatin1StringView("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LiberationSerif");
    if (family.compare(QLatin1StringView("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LiberationMono");
    return QStringLiteral("LiberationSans");
}

bool IsKnownStyle(const QString &style)
{
    // The empty style lets a name without brackets through, but the match is case-sensitive, so
    // "bold" is refused.
    static const QStringList styles = {QString(), QStringLiteral("Italic"), QStringLiteral("Bold"),
                                       QStringLiteral("BoldItalic")};
    return styles.contains(style);
}

} // namespace

std::optional<TPdfFontSpec> TPdfFontSpec::Parse(const QString &name)
{
    // For example, "Arial [Bold] {1250}" captures "Arial", "Bold" and "1250"; other text around
    // the brackets or braces stays in the family, so "Arial Bold" is a family with no style.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(.*?)\s*(?:\[\s*(\w*)\s*\])?\s*(?:\{\s*(\d+)\s*\})?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch() || match.captured(1).isEmpty())
        return std::nullopt;
    TPdfFontSpec spec;
    spec.Family = match.captured(1);
    spec.Style = match.captured(2);
    if (match.hasCaptured(3))
        spec.CodePage = match.captured(3).toInt();
    if (!IsKnownStyle(spec.Style) || spec.CodePage != 1250)
        return std::nullopt;
    return spec;
}

QString TPdfFontSpec::FontFile() const
{
    const QString file = LiberationFamily(Family) + QLatin1Char('-')
                         + (Style.isEmpty() ? QStringLiteral("Regular") : Style)
                         + QStringLiteral(".ttf");
    for (const QLatin1StringView dir : FontDirectories) {
        const QString path = dir + file;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}
