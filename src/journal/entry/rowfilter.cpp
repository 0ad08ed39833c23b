/*
 * Builds the row grid's filter text, taking the first rule that applies: posted only, then kind
 * with drawer, then month by tag.
 */
#include "journal/entry/rowfilter.h"

QString RowFilterText(TEntryTag tag, const QString &kind, bool postedOnly, int drawer)
{
    if (postedOnly)
        return QStringLiteral("TAROLVA = 1");
    const QString drawerPart = QStringLiteral("FIOKKOD= ") + QString::number(drawer);
    if (!kind.isEmpty()) {
        // Archive rows keep the kind in F03, the others in S02; for example, kind "V" with drawer
        // 2 gives S02 = 'V' and FIOKKOD= 2.
        const QString kindField = tag == TEntryTag::Archive ? QStringLiteral("F03") : QStringLiteral("S02");
        return kindField + QStringLiteral(" = '") + kind + QStringLiteral("' and ") + drawerPart;
    }
    switch (tag) {
    case TEntryTag::Entry: return drawerPart + QStringLiteral(" and (A02 <> '0' and A02 <> '00')");
    case TEntryTag::Opening: return drawerPart + QStringLiteral(" and (A02 = '0' or A02 = '00')");
    case TEntryTag::Archive: break;
    }
    return drawerPart;
}
