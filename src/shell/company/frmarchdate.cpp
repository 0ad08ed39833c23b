/*
 * Shows the number of days since the last backup and accepts itself 4000 ms after it is built. The
 * single-shot timer starts in the constructor, not when the dialog is shown, so any delay before
 * exec counts against the four seconds.
 */
#include "frmarchdate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ShownMilliseconds = 4000;

} // namespace

TfrmArchDate::TfrmArchDate(int days, QWidget *parent)
    : QDialog(parent),
      lNapokSzama(new QLabel(QString::number(days), this)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmArchDate"));
    setWindowTitle(QStringLiteral("Utolsó archíválástól eltelt napok száma"));
    lNapokSzama->setObjectName(QStringLiteral("lNapokSzama"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(ShownMilliseconds);
    // A timeout accepts the dialog and ends exec; closing it by hand ends it sooner.
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    Timer1->start();

    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Az utolsó mentés óta eltelt napok száma :"), this));
    count->addWidget(lNapokSzama);
    count->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(count);
    layout->addWidget(new QLabel(QStringLiteral("Az adatok biztonságos kezeléséhez a rendszeres "), this));
    layout->addWidget(new QLabel(QStringLiteral("mentés elengedhetetlen. "), this));
}
