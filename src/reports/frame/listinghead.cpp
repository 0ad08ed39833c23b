/*
 * Builds a listing head holding only the company's tax number and today's date as text.
 */
#include "reports/frame/listinghead.h"

#include "platform/tableengine/datetime.h"

TListingHead CompanyListingHead(const QString &taxNumber)
{
    TListingHead head;
    head.TaxNumber = taxNumber;
    head.Date = DateTimeUtil::DateToStr(DateTimeUtil::Today());
    return head;
}
