/*
 * Implements the restore window: a source box for one ZIP file or a directory, Rendben and Bezár
 * buttons, and an error list hidden until a line arrives. Start checks the source name through
 * TCompanyRestore's static checks and writes the possibly changed name back into the field. It
 * then runs the restore under a wait cursor and feeds the restore's error lines into the list.
 * When the company's owner was not checked beforehand, the restore gets a callback that asks the
 * backup's owner to log in.
 */
#include "frmzipbetoltes.h"

#include "companyrestore.h"
#include "controls/dialogbuttons.h"
#include "ownerlogin.h"
#include "ziptargetbox.h"

#include "output/windows/waitcursor.h"

#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 557;

QString AskArchiveName(QWidget *parent, const QString &current)
{
    // An open-file dialog, so only an existing file can be chosen; current is the starting path.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Mentés visszatöltése"), current,
                                        QStringLiteral("Zip files (*.Zip *.zip *.ZIP)"));
}

} // namespace

TfrmZipBetoltes::TfrmZipBetoltes(const TBackupCompany &company, bool ownerKnown, QWidget *parent)
    : QDialog(parent),
      m_company(company),
      m_ownerKnown(ownerKnown),
      memHibak(new QPlainTextEdit(this)),
      bbtnRendben(new QPushButton(QStringLiteral("Rendben"), this)),
      bbtnBezar(CreateButton(this, QStringLiteral("bbtnBezar"), QStringLiteral("Bezár")))
{
    setObjectName(QStringLiteral("frmZipBetoltes"));
    setWindowTitle(QStringLiteral("Mentés visszatöltése"));
    setProperty("helpContext", HelpContext);
    m_target = new TZipTargetBox({QStringLiteral("Betöltés fájlból"), QStringLiteral("Betöltés könyvtárból")},
                                 [this](const QString &current) { return AskArchiveName(this, current); }, this);
    memHibak->setObjectName(QStringLiteral("memHibak"));
    memHibak->setReadOnly(true);
    bbtnRendben->setObjectName(QStringLiteral("bbtnRendben"));
    bbtnRendben->setDefault(true);
    connect(bbtnRendben, &QPushButton::clicked, this, &TfrmZipBetoltes::Start);
    connect(bbtnBezar, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_target);
    layout->addLayout(CreateButtonRow({bbtnRendben, bbtnBezar}));
    layout->addWidget(memHibak, 1);
    // The zero height is raised at once by ShowErrorList(false) to the short height or the
    // layout's minimum.
    resize(440, 0);
    ShowErrorList(false);
}

// The window is short until the first error line, then tall enough for the list.
void TfrmZipBetoltes::ShowErrorList(bool shown)
{
    memHibak->setVisible(shown);
    // The height is never below what the layout needs. For example, with a layout minimum of 120
    // the short height of 90 becomes 120.
    const int height = qMax(shown ? TallHeight : ShortHeight, layout()->minimumSize().height());
    setMinimumHeight(height);
    // While short, the minimum and maximum are equal so the window cannot be stretched; while
    // tall, only the minimum is set, so the window can grow.
    setMaximumHeight(shown ? QWIDGETSIZE_MAX : height);
    resize(width(), height);
}

void TfrmZipBetoltes::AddErrorLine(const QString &line)
{
    // The first line of a run shows the list and makes the window tall.
    if (!memHibak->isVisible())
        ShowErrorList(true);
    memHibak->appendPlainText(line);
}

void TfrmZipBetoltes::Start()
{
    memHibak->clear();
    // Each run starts with an empty, hidden list, so lines from an earlier attempt do not remain.
    ShowErrorList(false);
    QString source = m_target->Text();
    const TBackupMode mode = m_target->Mode();
    // The check may rewrite source; on refusal it shows its own warning and answers false.
    const bool accepted = mode == TBackupMode::OneFile ? TCompanyRestore::AcceptFileSource(source)
                                                       : TCompanyRestore::AcceptDirectorySource(source);
    if (!accepted) {
        m_target->FocusField();
        return;
    }
    // The field gets the name as the check left it, so the user sees what is being loaded.
    m_target->SetText(source);
    TCompanyRestore restore(m_company);
    restore.OnErrorLine = [this](const QString &line) { AddErrorLine(line); };
    if (!m_ownerKnown) {
        restore.AskArchiveOwner = [this] {
            // The login dialog needs the normal cursor.
            QApplication::restoreOverrideCursor();
            // The wait cursor is set again after the login, because the TWaitCursor around
            // Betoltes is still in effect.
            auto login = AskOwnerLogin(QStringLiteral("a mentés tulajdonosa"), this);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return login;
        };
    }
    bool restored = false;
    {
        // TWaitCursor is scoped to this block, so the normal cursor is back before accept closes
        // the window.
        TWaitCursor wait;
        restored = restore.Betoltes(mode, source);
    }
    // On failure the window stays open with its messages and error list.
    if (restored)
        accept();
}
