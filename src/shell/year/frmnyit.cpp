/*
 * Runs the accounting opening window on top of TYearEndDialog. It opens the previous year's NAP
 * and ZAS and the open year's NAP, lists the previous year's chart columns and shows the
 * carried-over balance rows. The first show recomputes and writes every balance from the previous
 * year's turnovers. The buttons post or undo the opening entries and report the outcome through
 * ShowResult. A balance row added or changed in the grid gets its amount from BalanceOf, which
 * applies the opening rule to the previous year's chart.
 */
#include "frmnyit.h"

#include "yearendrules.h"
#include "yearendwidgets.h"

#include "database/context/messageservice.h"
#include "database/books/yearendcomputation.h"
#include "database/books/yearendrun.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Message number shown when a run reports a failure.
constexpr quint16 FatalError = 4;

} // namespace

TfrmNyit::TfrmNyit(TZKDB &db, int year, QWidget *parent)
    : TYearEndDialog(db, year, parent)
{
    setObjectName(QStringLiteral("frmNyit"));
    setWindowTitle(QStringLiteral("Számviteli nyitás"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *open = new QPushButton(QStringLiteral("Nyitás"), this);
    open->setObjectName(QStringLiteral("btnNyitas"));
    auto *undo = new QPushButton(QStringLiteral("Nyitás törlése"), this);
    undo->setObjectName(QStringLiteral("btnNyitasTorles"));
    auto *exit = new QPushButton(QStringLiteral("Kilép"), this);
    exit->setObjectName(QStringLiteral("btnKilep"));
    exit->setToolTip(QStringLiteral("Kilépés a számviteli zárásból"));
    connect(open, &QPushButton::clicked, this, &TfrmNyit::OpenClicked);
    connect(undo, &QPushButton::clicked, this, &TfrmNyit::UndoOpenClicked);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    DisableWhileEditing(open);
    DisableWhileEditing(undo);

    auto *left = new QVBoxLayout;
    left->addWidget(BuildBalanceGroup(), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(undo);
    buttons->addStretch();
    buttons->addWidget(exit);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(ColumnList());
    ColumnList()->setFixedWidth(200);
    // Only the balance row's debit and credit fields move the column list to the nearest code
    // while typing.
    FollowTyping(YearEndRules::FirstBalanceTag);
    FollowTyping(YearEndRules::FirstBalanceTag + 1);
    resize(638, 300);
}

TfrmNyit::~TfrmNyit()
{
    // ZAS belongs to the base class and is closed by its destructor, which runs after this one;
    // the two NAP tables are this class's own.
    m_db.CloseNapTable(m_nap);
    m_db.CloseNapTable(m_prevNap);
}

bool TfrmNyit::OpenTables()
{
    // The ZAS opened is the previous year's, because that is where the opening balances are kept.
    // Any failed open returns false before anything is read or shown.
    const int previous = m_year - 1;
    if (!m_db.OpenNapTable(m_prevNap, previous) || !m_db.OpenNapTable(m_nap, m_year)
        || !m_db.OpenZasTable(m_zas, previous)) {
        qCWarning(lcShell) << "opening tables of" << m_year << "cannot be opened";
        return false;
    }
    // The balance codes are checked against this chart of the previous year, and the column list
    // shows the same chart.
    m_listChart = ReadChart(m_prevNap);
    ShowColumns(m_listChart);
    ShowBalances();
    return true;
}

bool TfrmNyit::IsPreviousYearClosed() const
{
    // True when any column of the previous year has turnover in the first closing period, that is,
    // when closing entries were posted there.
    return m_listChart.AnyTurnover(YearEndComputation::FirstClosingPeriod);
}

void TfrmNyit::RecomputeBalances()
{
    // Set before writing, so a failed recomputation is not repeated at every later show.
    m_recomputed = true;
    // A non-zero result shows the fatal-error message, but the chart is still reread and the list
    // shown, so the window reflects whatever was written.
    if (YearEndRun::WriteOpeningBalances(m_db, m_zas, m_prevNap) != 0)
        MessageService().ShowMessage(FatalError);
    m_listChart = ReadChart(m_prevNap);
    ShowBalances();
}

void TfrmNyit::showEvent(QShowEvent *event)
{
    TYearEndDialog::showEvent(event);
    // Only the first show recomputes; hiding and showing the window again keeps the rows edited by
    // hand.
    if (!m_recomputed)
        RecomputeBalances();
}

double TfrmNyit::BalanceOf(const QString &debit, const QString &credit)
{
    // The chart is reread on each call, so a stored row reflects the previous year's turnovers as
    // they are at that moment.
    return YearEndComputation::OpeningBalance(debit, credit, ReadChart(m_prevNap));
}

void TfrmNyit::OpenClicked()
{
    QString missing;
    // The posting call fills missing, and it is passed on as the message argument. Results 0, 1
    // and 2 each pick their own message; any other result shows the fatal-error one.
    const int result = m_db.PostOpeningEntries(m_zas, m_nap, missing, m_year);
    ShowResult(result, {{0, 176}, {1, 174}, {2, 175}}, {missing});
}

void TfrmNyit::UndoOpenClicked()
{
    // Result 0 or 1 picks its message; anything else falls back to the fatal-error message.
    ShowResult(m_db.UndoOpeningEntries(m_nap, m_year), {{0, 177}, {1, 178}});
}
