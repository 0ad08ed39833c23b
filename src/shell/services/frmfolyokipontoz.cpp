/*
 * Shows a fixed-size modal dialog that explains the flagging of settled open items and runs it
 * once on request. The constructor builds the explanatory panel and the two buttons; "Kipontoz"
 * leads to bbtnOkClick, which hands the flagging of the given database to the batch service and
 * then accepts the dialog, while "Mégsem" only rejects it. The database reference is held for the
 * dialog's lifetime and is used only in that click.
 */
#include "frmfolyokipontoz.h"

#include "batchservice.h"

#include "database/books/zkdb.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 372;
constexpr int RunHelpContext = 171;
constexpr int TextWidth = 420;

// Bold and word-wrapped at a fixed width, so the long sentence breaks into lines instead of
// widening the dialog.
QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setFixedWidth(TextWidth);
    return label;
}

} // namespace

TfrmFolyokipontoz::TfrmFolyokipontoz(TZKDB &db, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      bbtnOk(new QPushButton(QStringLiteral("Kipontoz"), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmFolyokipontoz"));
    setWindowTitle(QStringLiteral("Rendezetté vált számlák kipontozása"));
    setProperty("helpContext", HelpContext);
    // The run button is the default and the cancel button is not auto-default, so Enter starts the
    // flagging rather than closing the dialog.
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setProperty("helpContext", RunHelpContext);
    bbtnOk->setDefault(true);
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    bbtnMegse->setAutoDefault(false);
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmFolyokipontoz::bbtnOkClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *text = new QVBoxLayout(panel);
    text->addWidget(BoldLabel(
        QStringLiteral("Ez a menüpont a folyószámlás tételek közül a rendezetté váltakat megjelöli. "
                       "A kiegyenlítésnél csak azokat a tételeket kínálja fel a hivatkozási szám "
                       "mezőnél, amik nem kapták meg a kiegyenlített jelölést. "),
        panel));
    text->addWidget(BoldLabel(QStringLiteral("Ezért ennek a funkciónak a gyakori végrehajtása javasolt."),
                              panel));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The fixed-size constraint makes the window take the size the wrapped labels and buttons ask
    // for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Disabled while it runs, so a second click cannot start it again.
void TfrmFolyokipontoz::bbtnOkClick()
{
    setEnabled(false);
    // The flagging is passed as a callable, and the value it returns is not checked here.
    RunBatchService([this] { return m_db.FlagSettledItems(); });
    // Re-enabled before accept() so the dialog does not stay greyed out while it closes.
    setEnabled(true);
    accept();
}
