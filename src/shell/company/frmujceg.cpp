/*
 * Asks for the name used to register a new company or rename the current one. m_tag records the
 * mode. In rename mode, the field and the title start from the register's current name. Confirm
 * passes the text to AddCeg or RenameCeg on the shared register and accepts. Cancel rejects
 * without touching the register.
 */
#include "frmujceg.h"

#include "database/context/cegregister.h"
#include "platform/log/logcategories.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int NameLength = 30;

QString CurrentName(TCegRegister &cegRegister)
{
    // A failed read gives an empty name, so the rename dialog opens blank, titled " - Módosítás".
    try {
        return cegRegister.tblCeg().FieldByName(QStringLiteral("CegNev"))->AsString();
    } catch (const std::exception &error) {
        qCWarning(lcShell) << "CurrentName:" << error.what();
        return QString();
    }
}

} // namespace

TfrmUjCeg::TfrmUjCeg(TCegRegister &cegRegister, bool rename, QWidget *parent)
    : QDialog(parent),
      m_register(cegRegister),
      m_tag(rename ? 1 : 0),
      medCegNev(new QLineEdit(this)),
      bbtnOk(new QPushButton(QStringLiteral("&OK"), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégse"), this))
{
    setObjectName(QStringLiteral("frmUjCeg"));
    medCegNev->setObjectName(QStringLiteral("medCegNev"));
    medCegNev->setMaxLength(NameLength);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setDefault(true);
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    bbtnMegse->setAutoDefault(false);
    if (rename) {
        const QString name = CurrentName(cegRegister);
        setWindowTitle(name + QStringLiteral(" - Módosítás"));
        medCegNev->setText(name);
    } else {
        setWindowTitle(QStringLiteral("Új cég"));
    }
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmUjCeg::Confirm);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    auto *label = new QLabel(QStringLiteral("Cégnév"), this);
    label->setBuddy(medCegNev);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(medCegNev);
    layout->addLayout(buttons);
    // The width is fixed at 340 and the height is the layout's preferred height.
    resize(340, layout->sizeHint().height());
}

void TfrmUjCeg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set at each showing, so typing goes straight into the name.
    medCegNev->setFocus();
}

void TfrmUjCeg::Confirm()
{
    // The text is passed as typed, with no check here, even when it is empty.
    if (m_tag == 0)
        m_register.AddCeg(medCegNev->text());
    else
        m_register.RenameCeg(medCegNev->text());
    // Accepts in both modes; the company dialog refills its list after exec whatever the result.
    accept();
}
