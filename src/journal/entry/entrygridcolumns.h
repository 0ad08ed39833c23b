#pragma once

#include "platform/tablemodel/tablemodel.h"

#include <QList>

// The row grid's columns of the entry window's pages, with their captions and widths in
// pixels, and the calculated columns of the open items.
struct TEntryGridColumn
{
    TGridColumn Column;
    int Width = 0;
    // The widest value the column must show whole (column codes, dates); empty when the width
    // alone holds.
    QString Widest;
};

namespace EntryGridColumns {

// A user's A table or SAV.
QList<TEntryGridColumn> CashBank();
// A user's F table.
QList<TEntryGridColumn> Invoices();
// nfolyo in maintenance.
QList<TEntryGridColumn> OpenItems();

// The open item's kind as the reference grids show it (jel): F03, but "K" for the settlement
// items ("Z") of posted cash/bank entries.
TGridColumn KindColumn();
// The performance date as text (F09s); empty when it is not set.
TGridColumn PerformanceDateColumn();

// The open-items sheet of the reference number: kind, document number, performance date, gross.
QList<TGridColumn> ReferenceColumns();

QList<TGridColumn> Columns(const QList<TEntryGridColumn> &columns);

} // namespace EntryGridColumns
