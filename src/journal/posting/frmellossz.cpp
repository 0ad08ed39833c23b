/*
 * The control-total dialog shown before posting. SetTotal puts the rows' total in a read-only
 * field and the user types the voucher total. bbtnEllClick compares the two with
 * ControlTotalsMatch, shows message 120 and sets the button's "tag" property to 1 on a mismatch,
 * and accepts the dialog in both cases. Confirmed combines the accepted result with that tag, so
 * both a mismatch and an Escape come out false.
 */
#include "journal/posting/frmellossz.h"

#include "journal/posting/entryposting.h"

#include "database/context/messageservice.h"
#include "controls/tnumedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmEllOssz> frmEllOssz;

namespace {

constexpr quint16 TotalsDifferMessage = 120;
constexpr int EntryWindowHelp = 341;

TNumEdit *AmountEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(name);
    edit->SetMask(QStringLiteral(",#0.00"));
    edit->setMinimumWidth(160);
    return edit;
}

} // namespace

TfrmEllOssz::TfrmEllOssz(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      nedOssz(AmountEdit(this, QStringLiteral("nedOssz"))),
      nedEllOssz(AmountEdit(this, QStringLiteral("nedEllOssz"))),
      bbtnEll(new QPushButton(QStringLiteral("&Ellenőrzés"), this))
{
    setObjectName(QStringLiteral("frmEllOssz"));
    setWindowTitle(QStringLiteral("Ellenőrzés"));
    setProperty("helpContext", EntryWindowHelp);
    // The total cannot be changed or focused, so the typed total is the only field the user
    // reaches.
    nedOssz->setReadOnly(true);
    nedOssz->setFocusPolicy(Qt::NoFocus);
    bbtnEll->setObjectName(QStringLiteral("bbtnEll"));
    bbtnEll->setDefault(true);
    // Tag 0 means no mismatch has been seen yet. Confirmed treats only the value 1 as a refusal.
    bbtnEll->setProperty("tag", 0);
    connect(bbtnEll, &QPushButton::clicked, this, &TfrmEllOssz::bbtnEllClick);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Bruttó összesen:"), nedOssz);
    fields->addRow(QStringLiteral("Kérem az ellenőrző összeget:"), nedEllOssz);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnEll);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    nedEllOssz->setFocus();
}

void TfrmEllOssz::SetTotal(double total)
{
    nedOssz->SetValue(total);
}

bool TfrmEllOssz::Confirmed() const
{
    // Both conditions are needed: an accepted dialog can still carry a mismatch, and a rejected
    // one never compared anything.
    return result() == QDialog::Accepted && bbtnEll->property("tag").toInt() != 1;
}

void TfrmEllOssz::bbtnEllClick()
{
    // For example, total 1250.00 and typed 1250.50 differ, so the message is shown and the tag
    // becomes 1.
    if (!ControlTotalsMatch(nedOssz->Value(), nedEllOssz->Value())) {
        MessageService().ShowMessage(TotalsDifferMessage);
        bbtnEll->setProperty("tag", 1);
    }
    // The dialog closes after every comparison; the caller learns the outcome only through
    // Confirmed.
    accept();
}
