/*
 * Sets up the partner grid on TMasterGrid. A TRecord adapter gives the grid the current partner,
 * its used state and message, and a delete through PartnerRules::Delete that also gets the EU tax
 * number table. OpenTables opens the partner table on the name index, then the EU table;
 * CloseTables closes them in the reverse order. EditRow runs a TfrmPart on the grid's table.
 * Export writes the partners to a chosen .pxml file through PartnerRules::WriteXmlFile.
 */
#include "masterdata/partners/frmpartgrid.h"

#include "masterdata/partners/frmpart.h"
#include "masterdata/partners/partnerrules.h"

#include "database/company/dorvindb.h"
#include "output/windows/waitcursor.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

QPointer<TfrmPartGrid> frmPartGrid;

namespace {
constexpr int HelpContext = 127;
}

// The grid's partner; its delete takes the EU tax number with it.
class TfrmPartGrid::TRecord final : public IGridRecord
{
public:
    // The EU table is the grid's own m_euTable, held by reference. OpenTables opens it.
    TRecord(TDorvinDB &db, TTable &euTable) : m_db(db), m_euTable(euTable), m_row(PartnerRules::Rules(db)) {}

    const TPartner &Record() const { return m_row.Record(); }
    void Read(TTable &table) override { m_row.Read(table); }
    bool Used() const override { return m_row.Used(); }
    TMessageRef UsedMessage() const override { return m_row.UsedMessage(); }
    // Delete passes both tables and the current partner to PartnerRules::Delete.
    TDeleteResult Delete(TTable &table) override
    {
        return PartnerRules::Delete(m_db, table, m_euTable, m_row.Record());
    }

private:
    TDorvinDB &m_db;
    TTable &m_euTable;
    TGridRecord<TPartner> m_row;
};

TfrmPartGrid::TfrmPartGrid(TDorvinDB &db, QWidget *parent)
    : TMasterGrid(QStringLiteral("frmPartGrid"), QStringLiteral("Partnerek"), HelpContext, parent),
      m_db(db)
{
    SetGlobal(frmPartGrid);
    auto record = std::make_unique<TRecord>(db, m_euTable);
    // The raw pointer is taken before ownership moves to the grid, so Record() can reach the
    // concrete type.
    m_record = record.get();
    SetRecord(std::move(record));
    // The search moves the table to the partner nearest the typed name. The second lambda supplies
    // the current partner's name.
    AddSearch(QStringLiteral("Név keresés:"), 13,
              [&db](TTable &table, const QString &text) { db.FindNearestPartner(table, text); },
              [this] { return Record().Partner_Nev; });
    AddList(PartnerRules::List(), [&db](TTable &table) { return PartnerRules::ListRow(db, table); });
    BitBtnExp = AddMemberButton(QStringLiteral("BitBtnExp"), QStringLiteral(" &Export"));
    connect(BitBtnExp, &QPushButton::clicked, this, &TfrmPartGrid::BitBtnExpClick);
    // The partner grid follows other users on activation only: its timer ticks to no effect.
    disconnect(Timer(), &QTimer::timeout, this, nullptr);
}

const TPartner &TfrmPartGrid::Record() const
{
    return m_record->Record();
}

bool TfrmPartGrid::OpenTables()
{
    const bool opened = OpenGridTable(
        [this](TTable &table) {
            if (!m_db.OpenPartnerTable(table) || !m_db.SetPartnerIndex(table, PartnerRules::NameIndex))
                return false;
            // After opening, the table is set on the name index and stands on its first row.
            table.First();
            return true;
        },
        {{QStringLiteral("Partner_Nev"), QStringLiteral("Partnernév")}});
    if (!opened)
        return false;
    // The EU table is opened only when not already active. If it cannot be opened, the grid closes
    // and reports failure.
    if (m_euTable.Active() || m_db.OpenPartnerEuTable(m_euTable))
        return true;
    qCWarning(lcMasterData) << "partnereu not opened";
    close();
    return false;
}

void TfrmPartGrid::CloseTables()
{
    // The EU table is closed before the partner table.
    m_db.ClosePartnerEuTable(m_euTable);
    m_db.ClosePartnerTable(Table());
}

// A partner already used in the books is changed only after message 141.
void TfrmPartGrid::EditRow(TEditMode mode)
{
    // Only changing a partner already used in the books asks first. A "no" answer leaves without
    // opening the dialog.
    if (mode == TEditMode::Modify && Record().Partner_Hasznalt
        && !MessageService().AskYesNo(PartnerRules::ModifyUsed))
        return;
    RunEdit([this, mode] {
        TfrmPart dialog(m_db, this);
        // The dialog works on the grid's own table. Its tag carries the mode that ShowRecord and
        // Store read.
        dialog.SetTable(&Table());
        dialog.SetTag(int(mode));
        dialog.exec();
    });
}

void TfrmPartGrid::BitBtnExpClick()
{
    QFileDialog dialog(this, QStringLiteral("Partner exportálása"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pxml"));
    dialog.setNameFilter(QStringLiteral("Partner export fájl (*.pxml)"));
    dialog.selectFile(QStringLiteral("partner.pxml"));
    // The export runs only when the dialog is accepted with at least one file selected; the first
    // file is used.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportTo(dialog.selectedFiles().constFirst());
}

bool TfrmPartGrid::ExportTo(const QString &fileName)
{
    QString failure;
    {
        TWaitCursor wait;
        // The grid is disabled while the file is written. The wait cursor ends with the block,
        // before the grid is enabled again and any failure text is shown.
        setEnabled(false);
        failure = PartnerRules::WriteXmlFile(m_db, fileName);
    }
    setEnabled(true);
    if (!failure.isEmpty())
        MessageService().ShowText(failure, TMessageIcon::Warning);
    // An empty failure text means the file was written.
    return failure.isEmpty();
}
