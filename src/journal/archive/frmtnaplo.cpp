/*
 * Runs the deletion log window. CopyPeriod checks both dates and copies the period's rows into the
 * work table naplodb. WriteList reads them back and writes the PDF. ListaBtnClick and ListTo both
 * call the two steps in that order, and done drops the work table on every close. Engine and
 * writing errors are logged and shown as message 4 followed by the reason.
 */
#include "journal/archive/frmtnaplo.h"

#include "database/context/kini.h"
#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "platform/log/logcategories.h"
#include "output/lists/listak.h"
#include "output/windows/pdfview.h"
#include "output/windows/waitcursor.h"
#include "controls/tdateedit.h"
#include "output/windows/frmpdfall.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

// Points to the dialog only while ShowDeletionLog runs it, and it serves as the guard against
// opening a second one.
QPointer<TfrmTnaplo> frmTnaplo;

namespace {

// The page of the maintenance window, which opens the log.
constexpr int HelpContext = 371;
// "Végzetes hiba!"
constexpr quint16 FatalErrorMessage = 4;
// "Dátum hiány!"
constexpr quint16 MissingDateMessage = 70;

TDateEdit *DateEdit(QWidget *parent, const QString &name, TDateTime date)
{
    auto *edit = new TDateEdit(parent);
    edit->setObjectName(name);
    edit->SetDate(date);
    return edit;
}

// Each failure goes both to the journal log category and to the user: the text of message 4, then
// the reason on a new line.
void ShowFailure(const char *what, const QString &reason)
{
    qCWarning(lcJournal) << "deletion log," << what << "failed:" << reason;
    MessageService().ShowText(GetMessageText(FatalErrorMessage) + QLatin1Char('\n') + reason, TMessageIcon::Error);
}

void ShowFailure(const char *what, const std::exception &error)
{
    ShowFailure(what, QString::fromUtf8(error.what()));
}

} // namespace

// Both date edits start from the same YearPeriod of Param->Ev: 1 January and 31 December of the
// open year.
TfrmTnaplo::TfrmTnaplo(TListak &listak, QWidget *parent)
    : QDialog(parent),
      KezdDatMaskEdit(DateEdit(this, QStringLiteral("KezdDatMaskEdit"), DeletionLog::YearPeriod(Param->Ev).Start)),
      VegDatMaskEdit(DateEdit(this, QStringLiteral("VegDatMaskEdit"), DeletionLog::YearPeriod(Param->Ev).End)),
      ListaBtn(new QPushButton(QStringLiteral("Lista"), this)),
      KilepBtn(new QPushButton(QStringLiteral("Kilép"), this))
{
    setObjectName(QStringLiteral("frmTnaplo"));
    setWindowTitle(QStringLiteral("Törlési napló"));
    setProperty("helpContext", HelpContext);
    m_companyDir = listak.DataDir;
    // The work table lives in Kini->Tmp under a fresh name from listak. NewTempTableName can
    // throw, and that error goes to the caller.
    naplodb.SetDatabaseName(Kini->Tmp);
    naplodb.SetTableName(listak.NewTempTableName());
    ListaBtn->setObjectName(QStringLiteral("ListaBtn"));
    KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
    ListaBtn->setDefault(true);
    connect(ListaBtn, &QPushButton::clicked, this, &TfrmTnaplo::ListaBtnClick);
    connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *period = new QGroupBox(QStringLiteral("A törlés dátuma szerinti időintervallum"), this);
    auto *dates = new QGridLayout(period);
    auto *startLabel = new QLabel(QStringLiteral("Kezdő dátum"), period);
    auto *endLabel = new QLabel(QStringLiteral("Befejező dátum"), period);
    startLabel->setBuddy(KezdDatMaskEdit);
    endLabel->setBuddy(VegDatMaskEdit);
    dates->addWidget(startLabel, 0, 0);
    dates->addWidget(KezdDatMaskEdit, 0, 1);
    dates->addWidget(endLabel, 1, 0);
    dates->addWidget(VegDatMaskEdit, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ListaBtn);
    buttons->addWidget(KilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(buttons);
}

void TfrmTnaplo::ListaBtnClick()
{
    // The rows are copied before the options dialog, so a blank date or a query error stops before
    // anything is asked.
    if (!CopyPeriod())
        return;
    THtmlPar options;
    // The default output is delbiz.pdf in the PDF directory with Orientation 0, and
    // TfrmpdfAll::Ask may change both.
    options.FileName = Kini->Pdf + QStringLiteral("delbiz.pdf");
    options.Orientation = 0;
    if (!TfrmpdfAll::Ask(options))
        return;
    // The PDF opens only when it was written and the options ask for it to be shown.
    if (WriteList(options) && options.Megjelenit)
        ShowPdfFile(options.FileName);
}

bool TfrmTnaplo::ListTo(const THtmlPar &options)
{
    // The && stops at the first failure, so a failed copy never writes a list from an older copy.
    return CopyPeriod() && WriteList(options);
}

bool TfrmTnaplo::WriteList(const THtmlPar &options)
{
    const TWaitCursor wait;
    try {
        // A false result from WriteReport means the file was not saved. Exceptions from
        // ReadEntries or WriteReport land in the catch below.
        if (DeletionLog::WriteReport(DeletionLog::ReadEntries(naplodb), options, PeriodText()))
            return true;
        ShowFailure("report", QStringLiteral("A(z) %1 fájl nem írható.").arg(options.FileName));
        return false;
    } catch (const std::exception &error) {
        ShowFailure("report", error);
        return false;
    }
}

// The rows of the period into the work table; a blank date asks for it.
bool TfrmTnaplo::CopyPeriod()
{
    for (TDateEdit *edit : {KezdDatMaskEdit, VegDatMaskEdit}) {
        // A date of zero or less counts as blank. The start date is checked first, and the first
        // blank edit gets the focus.
        if (edit->Date() <= 0) {
            MessageService().ShowMessage(MissingDateMessage);
            edit->setFocus();
            return false;
        }
    }
    const TWaitCursor wait;
    try {
        // The row count is not used. The copy recreates naplodb on each call, so each list
        // reflects only the latest period.
        DeletionLog::CopyDeletedEntries(m_companyDir, {KezdDatMaskEdit->Date(), VegDatMaskEdit->Date()}, naplodb);
        return true;
    } catch (const std::exception &error) {
        ShowFailure("query", error);
        return false;
    }
}

QString TfrmTnaplo::PeriodText() const
{
    // Uses the edits' display text, so the list shows the period the way the window shows it.
    return KezdDatMaskEdit->text() + QStringLiteral(" - ") + VegDatMaskEdit->text();
}

void TfrmTnaplo::done(int result)
{
    // accept, reject and Escape all pass through done, so the work table is dropped before the
    // dialog finishes on any way out.
    DropLogCopy();
    QDialog::done(result);
}

void TfrmTnaplo::DropLogCopy()
{
    try {
        // A failed drop is only logged, so closing the window never fails.
        TListak::DropTempTable(naplodb);
    } catch (const std::exception &error) {
        qCWarning(lcJournal) << "deletion log work table not deleted:" << naplodb.TableName() << error.what();
    }
}

void ShowDeletionLog(QWidget *owner, TListak &listak)
{
    // A second call while the window is open returns without showing anything.
    if (frmTnaplo)
        return;
    try {
        TfrmTnaplo dialog(listak, owner);
        // The dialog lives on the stack, and the pointer is cleared as soon as exec returns.
        frmTnaplo = &dialog;
        dialog.exec();
        frmTnaplo = nullptr;
    } catch (const std::exception &error) {
        // The work directory takes no work table name.
        ShowFailure("opening", error);
    }
}
