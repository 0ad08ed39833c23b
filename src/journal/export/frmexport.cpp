/*
 * Builds the export window and runs the book export from it. The constructor lays out two radio
 * buttons whose group ids are the TScope values. "Export" opens a save dialog and passes the
 * chosen file to ExportTo, which calls BookExport::Export with the checked scope. An empty result
 * accepts the dialog; any other text is shown as a warning and leaves the window open so another
 * file can be tried. The global frmExport points at the dialog only while ShowExportDialog runs
 * it, and a call made while it is set shows nothing.
 */
#include "journal/export/frmexport.h"

#include "journal/export/bookexport.h"

#include "database/context/messageservice.h"
#include "database/context/tceg.h"
#include "output/windows/waitcursor.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TfrmExport> frmExport;

namespace {
constexpr int HelpContext = 375;
}

TfrmExport::TfrmExport(TDorvinDB &db, TZKDB &zkdb, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      m_zkdb(zkdb),
      RadioGroup1(new QButtonGroup(this)),
      ListaBtn(new QPushButton(QStringLiteral("Export"), this)),
      KilepBtn(new QPushButton(QStringLiteral("Kilép"), this))
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Adatok exportálása"));
    setProperty("helpContext", HelpContext);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *items = new QVBoxLayout(box);
    const QString captions[] = {QStringLiteral("Csak a törzsadatok exportálása"),
                                QStringLiteral("Törzsadatok és könyvelés exportálása")};
    // The id of each button is the index of its caption, so id 0 is MasterData and id 1 is
    // MasterDataAndJournal. ExportTo relies on this when it casts checkedId back to TScope.
    for (int item = 0; item < 2; ++item) {
        auto *button = new QRadioButton(captions[item], box);
        RadioGroup1->addButton(button, item);
        items->addWidget(button);
    }
    // The group is exclusive, so once this button is checked one button always stays checked and
    // checkedId never gives -1 in ExportTo.
    RadioGroup1->button(int(BookExport::TScope::MasterDataAndJournal))->setChecked(true);
    ListaBtn->setObjectName(QStringLiteral("ListaBtn"));
    ListaBtn->setDefault(true);
    KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
    KilepBtn->setAutoDefault(false);
    connect(ListaBtn, &QPushButton::clicked, this, &TfrmExport::ListaBtnClick);
    connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ListaBtn);
    buttons->addWidget(KilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmExport::ListaBtnClick()
{
    QFileDialog dialog(this, QStringLiteral("Partner exportálása"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("zkxxml"));
    dialog.setNameFilter(QStringLiteral("Napló export fájl (*.zkxxml)"));
    // This proposes the name from the open company's code, so code 12 proposes
    // "naploexport_ceg12". The default suffix adds ".zkxxml" when the user types a name without a
    // suffix.
    dialog.selectFile(BookExport::ProposedFileName(AktCeg->Cegkod));
    // A cancelled dialog writes nothing. Only the first selected file is used.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportTo(dialog.selectedFiles().constFirst());
}

bool TfrmExport::ExportTo(const QString &fileName)
{
    // The scope is read before the window is disabled, from the button that is checked at the
    // moment of the click.
    const auto scope = BookExport::TScope(RadioGroup1->checkedId());
    QString failure;
    {
        TWaitCursor wait;
        // While Export runs, the disabled window takes no second "Export" or "Kilép" click. It is
        // enabled again on both outcomes.
        setEnabled(false);
        failure = BookExport::Export(m_db, m_zkdb, fileName, scope);
    }
    setEnabled(true);
    if (!failure.isEmpty()) {
        MessageService().ShowText(failure, TMessageIcon::Warning);
        return false;
    }
    accept();
    return true;
}

void TfrmExport::closeEvent(QCloseEvent *event)
{
    // The global is cleared only when it still points at this window, so closing some other
    // instance cannot reset it.
    if (frmExport.data() == this)
        frmExport = nullptr;
    QDialog::closeEvent(event);
}

void ShowExportDialog(QWidget *owner, TDorvinDB &db, TZKDB &zkdb)
{
    // A second call made while the window is open returns without showing anything.
    if (frmExport)
        return;
    // The dialog lives on the stack for the length of exec. frmExport points at it only in that
    // span and is reset before the object is destroyed.
    TfrmExport dialog(db, zkdb, owner);
    frmExport = &dialog;
    dialog.exec();
    frmExport = nullptr;
}
