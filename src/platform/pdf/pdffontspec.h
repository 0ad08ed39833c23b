#pragma once

#include <QString>
#include <optional>

// A TrueType font named the way the list writer asks for it: the Windows family, an optional
// style in brackets and the code page in braces, as "Arial [Bold] {1250}". The Liberation
// fonts stand in for the Windows families.
struct TPdfFontSpec
{
    QString Family;          // as written, trimmed
    QString Style;           // "", "Italic", "Bold" or "BoldItalic"
    int CodePage = 1250;     // only 1250 is known; a name without braces means 1250 too

    // Empty for a name without a family, with an unknown style or with another code page.
    static std::optional<TPdfFontSpec> Parse(const QString &name);

    // The Liberation file of the family and style: Sans for "Arial" and for families without
    // a stand-in, Serif for "Times New Roman", Mono for "Courier New". Empty when the file is
    // not installed.
    QString FontFile() const;
};
