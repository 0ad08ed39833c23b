#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// What a listing's compute step answers.
namespace ListingResult {
inline constexpr int Data = 0;      // the result tables hold rows to list
inline constexpr int Nothing = 3;   // the result table is empty
inline constexpr int Failed = -1;   // an exception during the computation
} // namespace ListingResult

// The steps of one run of "Lista": the listing's three builders and the chosen output route,
// and the tables of the books Create and Compute read (see TableLayouts::RunTables; each
// listing's data names its own): a run torn by another user's commit is repeated with these
// tables taken together, and a table read but not named costs one more repeat.
struct TListingSteps
{
    std::function<bool()> Create;
    std::function<int()> Compute;
    std::function<void()> Route;
    std::function<void()> Drop;
    QStringList Tables = {};
};

// Creates and computes a listing's tables from one state of the books of booksDir (the
// company's folder): when another user's commit came between two of the files it read, the
// tables are dropped and made again from a state that holds still. The answer is Compute's,
// or Failed after an exception.
int ComputeListing(const QString &booksDir, const TListingSteps &steps);

// One run of a listing window's "Lista": the window is disabled with the hourglass, the
// temporary tables are created (a failure shows in the computation) and computed as
// ComputeListing does, and the route runs on data; nothing to list gives message 192, a failed
// computation message 4.
//
// Whatever happens - a failed step, an exception from any step, the route included - the
// temporary tables are dropped, the progress bar is hidden, the activity text cleared and the
// window enabled again. An exception inside the route (a file that cannot be written) shows
// its text in a warning box; no exception leaves the run.
void RunListing(QWidget &window, const QString &booksDir, const TListingSteps &steps);
