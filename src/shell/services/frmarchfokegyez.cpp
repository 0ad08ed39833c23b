/*
 * Builds a fixed-size confirmation dialog that warns in three bold lines. OK runs the open year's
 * column-turnover rebuild through RunBatchService and then closes the dialog. Mégsem rejects it
 * without running anything.
 */
#include "frmarchfokegyez.h"

#include "batchservice.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 373;

} // namespace

TfrmArchFokEgyez::TfrmArchFokEgyez(TZKDB &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_db(db),
      bbtnOk(new QPushButton(QStringLiteral("OK"), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmArchFokEgyez"));
    setWindowTitle(QStringLiteral("Archív és főkönyvi törzs egyesztetése"));
    setProperty("helpContext", HelpContext);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setDefault(true);
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    // Only OK is the default button, so Enter runs the rebuild; turning off auto-default keeps the
    // cancel button from becoming the default when it gets the focus.
    bbtnMegse->setAutoDefault(false);
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmArchFokEgyez::bbtnOkClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    for (const QString &line :
         {QStringLiteral("Vigyázzon! Ezt a menüpontot csak akkor indítsa el, ha az archív állomány és "),
          QStringLiteral("a főkönyvi törzs között nemegyezőséget észlel. (Ennek oka részletesen a "),
          QStringLiteral("leírásban megtalálható) Folytatja?")}) {
        auto *label = new QLabel(line, this);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        layout->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnMegse);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, in line with the fixed-size window
    // flag.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmArchFokEgyez::bbtnOkClick()
{
    // The batch result is not checked here: RunBatchService has already reported any failure, and
    // the dialog closes as accepted either way.
    RunBatchService([this] { return m_db.ReconcileTurnover(Param->Ev); });
    accept();
}
