/*
 * Builds the window that writes the open year's master tables into a parameter-set file: one name
 * field, a convert button and a close button. On "Konvertál" the typed name goes to the writer's
 * ChooseFile, which either refuses it or settles the file path. Only then does Write run, under a
 * wait cursor with the convert button disabled, for the year open at that moment.
 */
#include "frmdb2par.h"

#include "output/windows/waitcursor.h"

#include "database/context/param.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stored as the dialog's helpContext property.
constexpr int HelpContext = 175;

} // namespace

Tfrmdb2par::Tfrmdb2par(TZKDB &db, QWidget *parent)
    : QDialog(parent),
      m_writer(db),
      EDparnev(new QLineEdit(QStringLiteral("Kelvar win32 paraméterek"), this)),
      BitBtn1(new QPushButton(QStringLiteral("Konvertál"), this)),
      BitBtn2(new QPushButton(QStringLiteral("Be&zár"), this))
{
    setObjectName(QStringLiteral("frmdb2par"));
    setWindowTitle(QStringLiteral("Napló paraméterek konvertálása  évnyitáshoz"));
    setProperty("helpContext", HelpContext);
    EDparnev->setObjectName(QStringLiteral("EDparnev"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter converts, Escape closes as "Be&zár" does.
    BitBtn1->setDefault(true);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmdb2par::Convert);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *label = new QLabel(QStringLiteral("Paraméter megnevezése"), this);
    label->setBuddy(EDparnev);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(EDparnev);
    layout->addLayout(buttons);
    // The width is fixed at 420; the height comes from the layout, so the label, the field and the
    // button row fit without slack.
    resize(420, layout->sizeHint().height());
}

void Tfrmdb2par::Convert()
{
    const QString name = EDparnev->text();
    // An empty path means the name was refused or replacing an existing file was declined.
    // ChooseFile has already shown why, so nothing more happens here.
    const QString filePath = m_writer.ChooseFile(name);
    if (filePath.isEmpty())
        return;
    TWaitCursor wait;
    BitBtn1->setEnabled(false);
    // Param->Ev is read at click time, so the year written is the one open when the button is
    // pressed, not when the window was built.
    m_writer.Write(name, filePath, Param->Ev);
    BitBtn1->setEnabled(true);
}
