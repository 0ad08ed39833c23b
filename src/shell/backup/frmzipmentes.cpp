/*
 * Implements the save window: a target box for one ZIP file or a directory, plus Rendben and
 * Bezár. Start runs TCompanyBackup's static name check for the chosen mode and writes the possibly
 * changed name back into the field. It then runs the backup under a wait cursor, and the window
 * closes only after a successful save.
 */
#include "frmzipmentes.h"

#include "controls/dialogbuttons.h"
#include "ziptargetbox.h"

#include "output/windows/waitcursor.h"

#include <QFileDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 556;

QString AskArchiveName(QWidget *parent, const QString &current)
{
    QFileDialog dialog(parent, QStringLiteral("Kimeneti állomány"), current, QStringLiteral("Zip files (*.Zip *.zip *.ZIP)"));
    // A save dialog: the file need not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // 'zip' is appended when the typed name has no suffix.
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    // The dialog itself asks no overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancel yields an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

TfrmZipMentes::TfrmZipMentes(const TBackupCompany &company, QWidget *parent)
    : QDialog(parent),
      m_company(company),
      bbtnRendben(new QPushButton(QStringLiteral("Rendben"), this)),
      bbtnBezar(CreateButton(this, QStringLiteral("bbtnBezar"), QStringLiteral("Bezár")))
{
    setObjectName(QStringLiteral("frmZipMentes"));
    setWindowTitle(QStringLiteral("Adatok mentése"));
    setProperty("helpContext", HelpContext);
    m_target = new TZipTargetBox({QStringLiteral("Mentés fájlba"), QStringLiteral("Mentés könyvtárba")},
                                 [this](const QString &current) { return AskArchiveName(this, current); }, this);
    // The browse button inside the target box is looked up by its object name to give it a
    // save-specific tooltip.
    m_target->findChild<QPushButton *>(QStringLiteral("btnTalloz"))->setToolTip(QStringLiteral("Létrehozandó fájl megadása"));
    bbtnRendben->setObjectName(QStringLiteral("bbtnRendben"));
    bbtnRendben->setDefault(true);
    connect(bbtnRendben, &QPushButton::clicked, this, &TfrmZipMentes::Start);
    connect(bbtnBezar, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_target);
    layout->addLayout(CreateButtonRow({bbtnRendben, bbtnBezar}));
    resize(440, sizeHint().height());
}

void TfrmZipMentes::Start()
{
    QString target = m_target->Text();
    const TBackupMode mode = m_target->Mode();
    const bool accepted = mode == TBackupMode::OneFile ? TCompanyBackup::AcceptFileTarget(target)
                                                       : TCompanyBackup::AcceptDirectoryTarget(target);
    if (!accepted) {
        m_target->FocusField();
        return;
    }
    m_target->SetText(target);
    bool saved = false;
    {
        // TWaitCursor is scoped to this block, so the normal cursor returns before the window
        // closes or stays open after a failure.
        TWaitCursor wait;
        saved = TCompanyBackup(m_company).Run(mode, target);
    }
    if (saved)
        accept();
}
