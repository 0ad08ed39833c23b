/*
 * Shows the company table in a small upper grid and the contact table in the inherited lower grid,
 * with a search on contact names. ModifyCompany and EditRow each take a snapshot of the current
 * row and fill a dialog from it. The dialog's OnStore then calls CegadatRules::Store with the
 * snapshot and the typed input. The company grid is refreshed on the timer, on window activation,
 * and before and after each modification. CloseTables spreads the company data to both database
 * objects before it closes the tables.
 */
#include "masterdata/company/frmcegadatgrid.h"

#include "masterdata/company/cegadatrules.h"
#include "masterdata/company/frmcegadat.h"
#include "masterdata/company/frmdolgozo.h"

#include "database/company/dorvindb.h"
#include "database/context/kozoswintools.h"
#include "database/books/zkdb.h"
#include "output/windows/waitcursor.h"
#include "controls/tmdbgrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmCegAdatGrid> frmCegAdatGrid;

namespace {
constexpr int HelpContext = 128;
}

TfrmCegAdatGrid::TfrmCegAdatGrid(TDorvinDB &db, TZKDB &zkdb, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmCegAdatGrid"), QStringLiteral("Cégadat - kapcsolattartók"), HelpContext, parent),
      m_db(db),
      m_zkdb(zkdb),
      dbgridCegAdat(new TMDBGrid(this)),
      BitBtn1(new QPushButton(QStringLiteral("&Módosít"), this))
{
    SetGlobal(frmCegAdatGrid);
    auto record = std::make_unique<TGridRecord<TDolgozoAdat>>(CegadatRules::ContactRules(db));
    // The raw pointer is taken before SetRecord takes ownership, so that EditRow and Record can
    // reach the typed record.
    m_record = record.get();
    SetRecord(std::move(record));

    dbgridCegAdat->setObjectName(QStringLiteral("dbgridCegAdat"));
    dbgridCegAdat->horizontalHeader()->setStretchLastSection(true);
    // Capped at four text lines so that the contact grid below keeps the rest of the height.
    dbgridCegAdat->setMaximumHeight(dbgridCegAdat->fontMetrics().lineSpacing() * 4);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Cégadat módosítása"));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCegAdatGrid::ModifyCompany);
    connect(dbgridCegAdat, &QAbstractItemView::doubleClicked, this, &TfrmCegAdatGrid::ModifyCompany);
    auto *company = new QHBoxLayout;
    company->addWidget(dbgridCegAdat, 1);
    company->addWidget(BitBtn1, 0, Qt::AlignTop);
    TopLayout()->addLayout(company);

    Grid()->setObjectName(QStringLiteral("dbgridDolgozo"));
    AddSearch(QStringLiteral("Dolgozó keresése"), 13,
              [&db](TTable &table, const QString &text) { db.FindNearestDolgozo(table, text); },
              [this] { return Record().NEV; });
    connect(Timer(), &QTimer::timeout, this, &TfrmCegAdatGrid::RefreshCompany);
}

bool TfrmCegAdatGrid::OpenCegadatTable()
{
    TWaitCursor wait;
    // A second call on an open table just succeeds, without setting the columns again.
    if (m_companyTable.Active())
        return true;
    if (!m_db.OpenCegadatTable(m_companyTable)) {
        qCWarning(lcMasterData) << "nceg not opened";
        // A company table that won't open closes the whole window.
        close();
        return false;
    }
    dbgridCegAdat->SetColumns({{QStringLiteral("Ceg_Nev"), QStringLiteral("Név")}});
    dbgridCegAdat->SetDataSet(&m_companyTable);
    return true;
}

bool TfrmCegAdatGrid::OpenDolgozoTable()
{
    return OpenGridTable([this](TTable &table) { return m_db.OpenDolgozoTable(table); },
                         {{QStringLiteral("NEV"), QStringLiteral("Név")}});
}

void TfrmCegAdatGrid::RefreshCompany()
{
    try {
        // A refresh failure is only logged, and the grid is still redrawn from whatever the table
        // holds.
        if (m_companyTable.Active())
            m_companyTable.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "company data not refreshed:" << error.what();
    }
    dbgridCegAdat->Refresh();
}

// The snapshot is the row as the dialog shows it; the store reads the row again against it.
void TfrmCegAdatGrid::ModifyCompany()
{
    KozosWinTools->SetActivityText(QStringLiteral("Módosítás"));
    // Refreshing first makes the row read below the current one, and the bookmark test catches a
    // table that has become empty.
    RefreshCompany();
    if (!m_companyTable.Active() || !m_companyTable.GetBookmark().Valid) {
        ShowMessage(MasterMessages::NothingToModify);
        KozosWinTools->SetActivityText(QString());
        return;
    }
    // Cleared first so that a field ReadCegadat leaves unset cannot keep a value from an earlier
    // modification.
    m_company = {};
    m_db.ReadCegadat(m_companyTable, m_company);
    const TCegadat snapshot = m_company;
    TfrmCegAdat dialog(this);
    dialog.SetTag(int(TEditMode::Modify));
    dialog.SetTable(&m_companyTable);
    dialog.SetInput(CegadatRules::InputOf(snapshot));
    // The snapshot is captured by value. The dialog is captured by reference, which holds because
    // exec blocks until the dialog closes.
    dialog.OnStore = [this, &dialog, snapshot] {
        return CegadatRules::Store(m_db, m_companyTable, snapshot, dialog.Input());
    };
    dialog.exec();
    RefreshCompany();
    KozosWinTools->SetActivityText(QString());
}

// The snapshot and its key are taken now: a refresh while the dialog is open changes neither.
void TfrmCegAdatGrid::EditRow(TEditMode mode)
{
    RunEdit([this, mode] {
        // With no row, the snapshot is whatever the record last held; a New edit ignores it and
        // starts from an empty input.
        if (HasRows())
            m_record->Read(Table());
        const TDolgozoAdat snapshot = m_record->Record();
        TfrmDolgozo dialog(this);
        dialog.SetTag(int(mode));
        dialog.SetTable(&Table());
        dialog.SetInput(mode == TEditMode::New ? CegadatRules::TContactInput{} : CegadatRules::InputOf(snapshot));
        dialog.OnStore = [this, &dialog, mode, snapshot] {
            return CegadatRules::Store(m_db, Table(), mode, snapshot, dialog.Input());
        };
        dialog.exec();
    });
}

bool TfrmCegAdatGrid::event(QEvent *event)
{
    // Activation refreshes the company grid so that changes stored while another window was active
    // show up.
    if (event->type() == QEvent::WindowActivate)
        RefreshCompany();
    return TMasterGrid::event(event);
}

void TfrmCegAdatGrid::CloseTables()
{
    // The grid is detached first so that it stops reading from the table before the table is
    // closed.
    dbgridCegAdat->SetDataSet(nullptr);
    // Spreading needs the open company table, so it runs before CloseCegadatTable.
    if (m_companyTable.Active())
        CegadatRules::SpreadCompanyData(m_db, m_zkdb, m_companyTable);
    m_db.CloseCegadatTable(m_companyTable);
    m_db.CloseDolgozoTable(Table());
}
