/*
 * Maps the window's tag and page to the page's invoice kind, its caption and its help page number,
 * and maps a starter's tag to the edit state to enter.
 */
#include "journal/entry/entrymode.h"

QString PageKind(TEntryPage page)
{
    switch (page) {
    case TEntryPage::Customer: return QStringLiteral("V");
    case TEntryPage::Supplier: return QStringLiteral("S");
    case TEntryPage::CashBank: break;
    }
    return QString();
}

QString PageCaption(TEntryTag tag, TEntryPage page)
{
    // Checked in this order: maintenance on the first page, then opening on any page, then the
    // page itself. Maintenance on an invoice page therefore falls through to the page caption.
    if (tag == TEntryTag::Archive && page == TEntryPage::CashBank)
        return QStringLiteral("Archív adatok karbantartása");
    if (tag == TEntryTag::Opening)
        return QStringLiteral("Nyitó értékek könyvelése");
    switch (page) {
    case TEntryPage::Customer: return QStringLiteral("Vevő könyvelés");
    case TEntryPage::Supplier: return QStringLiteral("Szállitó könyvelés");
    case TEntryPage::CashBank: break;
    }
    return QStringLiteral("Könyvelés");
}

int HelpContext(TEntryTag tag, TEntryPage page)
{
    switch (tag) {
    case TEntryTag::Archive: return 371;
    case TEntryTag::Opening: return 343;
    case TEntryTag::Entry: break;
    }
    // Only the Entry tag reaches the page test, and the customer and supplier pages share one help
    // page.
    return page == TEntryPage::CashBank ? 341 : 342;
}

TEntryEditMode EditModeOfStarter(int starterTag)
{
    constexpr int StoreButtonTag = 24;
    if (starterTag == int(TEntryEditMode::Modify))
        return TEntryEditMode::Modify;
    if (starterTag == int(TEntryEditMode::New) || starterTag == StoreButtonTag)
        return TEntryEditMode::New;
    return TEntryEditMode::Browse;
}
