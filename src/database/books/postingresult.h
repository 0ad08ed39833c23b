#pragma once

// What the posting core answers for an entry. The numbers are fixed: the entry window shows
// an unnamed one as an error code, and a peer process prints them. Of several failing checks
// the last in this order wins; NoAnaTable is only looked at once the checks pass.
enum class TPostingResult : int {
    Ok = 0,
    // An engine failure, or a settlement item without a valid due date (an opening entry
    // with a reference number).
    Failure = -1,
    UnknownPartner = 100,
    // Missing from the journal columns, or empty beside a VAT column; an invoice's booking column.
    MissingDebitColumn = 200,
    // As the debit column; an invoice's VAT column.
    MissingCreditColumn = 300,
    MissingVatColumn = 400,
    UnknownWorkNumber = 500,
    // Also an item whose sign is not the amount's.
    WorkItemsOverAmount = 600,
    // The VAT date falls in a neighbour year that has no ANA table.
    NoAnaTable = 700,
};

// Any other value is the non-zero sum of the writers' results, which the posting core hands
// on unchanged. These two are the only places a result crosses to or from a plain number.
constexpr TPostingResult WritersResult(int sum)
{
    return static_cast<TPostingResult>(sum);
}

constexpr int ResultCode(TPostingResult result)
{
    return static_cast<int>(result);
}
