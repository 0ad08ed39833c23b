/*
 * Shows the name of the company just opened in bold, in a dialog without a frame. A single-shot
 * timer started in the constructor accepts it after 4000 ms, and showEvent centres it over its
 * parent.
 */
#include "frmopenceginfo.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ShownMilliseconds = 4000;

} // namespace

TfrmOpenCegInfo::TfrmOpenCegInfo(const QString &companyName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      lCegNev(new QLabel(companyName, this)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmOpenCegInfo"));
    setWindowTitle(QStringLiteral("Megnyitott cég"));
    lCegNev->setObjectName(QStringLiteral("lCegNev"));
    QFont bold = lCegNev->font();
    bold.setBold(true);
    lCegNev->setFont(bold);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(ShownMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    Timer1->start();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(new QLabel(QStringLiteral("A megnyitott cég neve:"), this));
    layout->addWidget(lCegNev);
}

// Centred on the owner; without a border the window manager does not place it.
void TfrmOpenCegInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}
