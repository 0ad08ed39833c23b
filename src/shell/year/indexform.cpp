/*
 * Rebuilds table indexes and provides the dialog that chooses what to rebuild. RunIndexing first
 * clears what killed processes left behind. It then rebuilds the company tables and each listed
 * year in turn through one table object, reporting each failure and going on. The dialog turns its
 * three check boxes into those arguments: all tables means the company tables plus every year the
 * database lists as indexed; otherwise the two partial choices apply, with Param->Ev as the open
 * year.
 */
#include "indexform.h"

#include "shell/backup/companyaccess.h"
#include "shell/backup/restorestaging.h"

#include "output/windows/waitcursor.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 374;
constexpr int WarningWidth = 340;

void ReportFailure(int result, const QString &failedTable)
{
    // A zero result stays silent; a non-zero one shows the file that the rebuild named in
    // failedTable.
    if (result != 0)
        MessageService().ShowText(QStringLiteral("Indexelési hiba: ") + failedTable);
}

// Only while nobody else is logged in can nothing be committing in the company; otherwise
// just the data root is tidied.
void RemoveLeftovers(const QString &companyDir)
{
    TCompanyLocks locks;
    if (locks.TakeAll(companyDir))
        locks.RemoveLeftovers();
    else
        TRestoreStaging::RemoveAbandoned(companyDir);
}

} // namespace

void RunIndexing(TZKDB &db, TTable &table, bool companyTables, const QList<int> &years)
{
    // Leftovers are cleared before any rebuild whatever was chosen, even when no tables are
    // selected.
    RemoveLeftovers(db.DataDir);
    QString failedTable;
    // false with year 0 selects the company tables; true with a year selects that year's tables.
    if (companyTables)
        ReportFailure(db.RebuildIndexes(table, false, failedTable, 0), failedTable);
    // An empty list rebuilds no year; each year is still tried after an earlier one has failed.
    for (int year : years)
        ReportFailure(db.RebuildIndexes(table, true, failedTable, year), failedTable);
}

Tindexform::Tindexform(TZKDB &db, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      CheckBox1(new QCheckBox(QStringLiteral("Minden állomány indexelése"), this)),
      CheckBox2(new QCheckBox(QStringLiteral("Csak a nem évhez kötöttek indexelése"), this)),
      CheckBox3(new QCheckBox(QStringLiteral("Az aktuális év állományainak indexelése"), this)),
      index(new QPushButton(QStringLiteral("Indexel"), this)),
      megsem(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("indexform"));
    setWindowTitle(QStringLiteral("Indexelés"));
    setProperty("helpContext", HelpContext);
    // The single table used for every rebuild is set to open exclusively, as RunIndexing expects.
    Table1.SetExclusive(true);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox1->setChecked(true);
    // Called directly because the toggled signal is connected only below, after setChecked has
    // already fired. With all tables as the default, the partial choices start disabled.
    EnableParts(true);
    index->setObjectName(QStringLiteral("index"));
    index->setToolTip(QStringLiteral("Indexelés"));
    index->setDefault(true);
    megsem->setObjectName(QStringLiteral("megsem"));
    megsem->setToolTip(QStringLiteral("Kilépés indexelés nelkül"));
    megsem->setAutoDefault(false);
    connect(CheckBox1, &QCheckBox::toggled, this, &Tindexform::EnableParts);
    connect(index, &QPushButton::clicked, this, &Tindexform::Index);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);

    auto *warning = new QLabel(
        QStringLiteral("Csak akkor futtassa, ha indexhibát észlel. Mielőtt elindítja, győződjön "
                       "meg róla, hogy más nem használja a program állományait."),
        this);
    warning->setWordWrap(true);
    warning->setFixedWidth(WarningWidth);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(index);
    buttons->addWidget(megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(CheckBox3);
    layout->addLayout(buttons);
    // The window takes exactly the room of the wrapped warning, the three boxes and the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The two partial choices count only without "Minden állomány indexelése".
void Tindexform::EnableParts(bool allTables)
{
    CheckBox2->setEnabled(!allTables);
    CheckBox3->setEnabled(!allTables);
}

void Tindexform::Index()
{
    // Disabled so that a second click cannot start another run.
    index->setEnabled(false);
    {
        TWaitCursor wait;
        // With all tables checked, the two partial boxes are ignored even if they are ticked.
        if (CheckBox1->isChecked())
            RunIndexing(m_db, Table1, true, m_db.IndexedYears());
        else
            RunIndexing(m_db, Table1, CheckBox2->isChecked(),
                        CheckBox3->isChecked() ? QList<int>{Param->Ev} : QList<int>{});
    }
    // The dialog closes after one run whatever the outcome; any failures have already been shown.
    accept();
}
