#pragma once

#include <QString>

class TQRBand;
class TQRLabel;

// The lines that head every page of both usage statistics reports: the title, the date and
// the page number on the right, the company and the year of the books.
class TStatPageHeader
{
public:
    // Where the company and the year stand after their captions.
    static constexpr double ValueLeft = 35;

    // Adds the lines to header; the date and the page number start at pageNumberLeft. The
    // page number label is returned empty, for the band to fill before each page.
    static TQRLabel *Add(TQRBand &header, const QString &title, const QString &year, double pageNumberLeft);
    // The text of the page number label.
    static QString PageNumberText(int page);
};
