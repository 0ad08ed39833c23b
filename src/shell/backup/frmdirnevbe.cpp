/*
 * Asks for the name of a new directory and checks it before the dialog may close.
 * CheckDirectoryName, which the directory chooser also uses, returns the text of the first rule
 * the name breaks, or an empty string when the name is acceptable. Confirm closes the dialog only
 * on an empty result; otherwise it shows the warning and keeps the dialog open with the field
 * focused.
 */
#include "frmdirnevbe.h"

#include "database/context/messageservice.h"
#include "platform/zip/zipnames.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 542;

} // namespace

QString CheckDirectoryName(const QString &parentDir, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A könyvtár nevét kötelező megadni!");
    // A lone '.' is refused on top of the plain-base-name rule, since it would name the parent
    // directory itself.
    if (!ZipNames::IsPlainBaseName(name) || name == QStringLiteral("."))
        return QStringLiteral("A könyvtár neve nem tartalmazhat „/”, „\\” vagy „:” jelet, „..” részt "
                              "és vezérlőkaraktert!");
    // An existing directory of that name is refused before any attempt to create it.
    if (QFileInfo(QDir(parentDir).filePath(name)).isDir())
        return QStringLiteral("Már létező könyvtár!");
    return {};
}

TfrmDirnevbe::TfrmDirnevbe(const QString &parentDir, QWidget *parent)
    : QDialog(parent),
      m_parentDir(parentDir),
      edNev(new QLineEdit(this)),
      bbtnOk(new QPushButton(QStringLiteral("Rendben"), this)),
      bbtnMegsem(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("frmDirnevbe"));
    setWindowTitle(QStringLiteral("Könyvtár nevének bekérése"));
    setProperty("helpContext", HelpContext);
    edNev->setObjectName(QStringLiteral("edNev"));
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setDefault(true);
    bbtnMegsem->setObjectName(QStringLiteral("bbtnMegsem"));
    // Enter triggers Rendben rather than Mégsem, because only the OK button is the default.
    bbtnMegsem->setAutoDefault(false);
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmDirnevbe::Confirm);
    connect(bbtnMegsem, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOk);
    buttons->addWidget(bbtnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Létrehozandó könyvtár neve:"), this));
    layout->addWidget(edNev);
    layout->addLayout(buttons);
    resize(320, sizeHint().height());
}

QString TfrmDirnevbe::Name() const
{
    // The name is trimmed here, so the check and the caller both see it without surrounding
    // spaces.
    return edNev->text().trimmed();
}

void TfrmDirnevbe::Confirm()
{
    const QString refusal = CheckDirectoryName(m_parentDir, Name());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    MessageService().ShowText(refusal, TMessageIcon::Warning);
    // After a refusal the dialog stays open and the field gets the focus back for correction.
    edNev->setFocus();
}

bool AskDirectoryName(const QString &parentDir, QString &name, QWidget *parent)
{
    TfrmDirnevbe dialog(parentDir, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // name is written only when the dialog was confirmed with an accepted name.
    name = dialog.Name();
    return true;
}
