#pragma once

#include <QString>

// The texts every route heads a listing with.
struct TListingHead
{
    QString Title;       // the listing's own title, under the main title
    QString MainTitle;
    QString Databases;   // the source tables, as "N2024nap.db"
    QString TaxNumber;   // the company's tax number
    QString Date;        // the day of the run, "yyyy.mm.dd"
};

// The program's name in the HTML and text headers of every listing.
inline QString ListingProgramName()
{
    return QStringLiteral("Kelvar Win32");
}

// The company's tax number and today's date; titles and tables are the listing's.
TListingHead CompanyListingHead(const QString &taxNumber);
