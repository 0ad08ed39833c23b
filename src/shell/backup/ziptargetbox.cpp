/*
 * Builds the choice between one ZIP file and a directory: two radio buttons, each above its own
 * field and browse button, in a two-column grid. The file radio button decides the mode.
 * ModeChanged enables only that mode's field and button, and Text, SetText and FocusField each
 * pick their field by Mode, so the other mode's field keeps its text. File browsing goes through
 * the window's callback, and directory browsing goes through ChooseDirectory.
 */
#include "ziptargetbox.h"

#include "dirdialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TZipTargetBox::TZipTargetBox(const TCaptions &captions, std::function<QString(const QString &)> browseFile,
                             QWidget *parent)
    : QWidget(parent),
      m_browseFile(std::move(browseFile)),
      rbFajl(new QRadioButton(captions.FileMode, this)),
      rbKonyvtar(new QRadioButton(captions.DirectoryMode, this)),
      edFajl(new QLineEdit(this)),
      btnTalloz(new QPushButton(QStringLiteral("Tallóz"), this)),
      edKonyvtar(new QLineEdit(this)),
      btnKonyvtar(new QPushButton(QStringLiteral("Tallóz"), this))
{
    rbFajl->setObjectName(QStringLiteral("rbFajl"));
    rbKonyvtar->setObjectName(QStringLiteral("rbKonyvtar"));
    edFajl->setObjectName(QStringLiteral("edFajl"));
    edKonyvtar->setObjectName(QStringLiteral("edKonyvtar"));
    btnTalloz->setObjectName(QStringLiteral("btnTalloz"));
    btnKonyvtar->setObjectName(QStringLiteral("btnKonyvtar"));
    btnKonyvtar->setToolTip(QStringLiteral("Könyvtár kiválasztása"));
    // Without auto-default, a focused browse button does not become the button that Enter presses
    // in the dialog.
    for (QPushButton *button : {btnTalloz, btnKonyvtar})
        button->setAutoDefault(false);
    rbFajl->setChecked(true);
    // Only the file button is connected: both radio buttons share this parent, so they are
    // auto-exclusive, and every change of mode toggles this one as well.
    connect(rbFajl, &QRadioButton::toggled, this, &TZipTargetBox::ModeChanged);
    connect(btnTalloz, &QPushButton::clicked, this, &TZipTargetBox::BrowseFile);
    connect(btnKonyvtar, &QPushButton::clicked, this, &TZipTargetBox::BrowseDirectory);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rbFajl, 0, 0, 1, 2);
    layout->addWidget(edFajl, 1, 0);
    layout->addWidget(btnTalloz, 1, 1);
    layout->addWidget(rbKonyvtar, 2, 0, 1, 2);
    layout->addWidget(edKonyvtar, 3, 0);
    layout->addWidget(btnKonyvtar, 3, 1);
    layout->setColumnStretch(0, 1);
    // Called once by hand because setChecked ran before the connection was made, so no toggled
    // signal has set the fields' enabled state yet.
    ModeChanged();
}

TBackupMode TZipTargetBox::Mode() const
{
    return rbFajl->isChecked() ? TBackupMode::OneFile : TBackupMode::Directory;
}

QString TZipTargetBox::Text() const
{
    return Mode() == TBackupMode::OneFile ? edFajl->text() : edKonyvtar->text();
}

void TZipTargetBox::SetText(const QString &text)
{
    (Mode() == TBackupMode::OneFile ? edFajl : edKonyvtar)->setText(text);
}

void TZipTargetBox::FocusField()
{
    (Mode() == TBackupMode::OneFile ? edFajl : edKonyvtar)->setFocus();
}

void TZipTargetBox::ModeChanged()
{
    const bool oneFile = rbFajl->isChecked();
    edFajl->setEnabled(oneFile);
    btnTalloz->setEnabled(oneFile);
    edKonyvtar->setEnabled(!oneFile);
    btnKonyvtar->setEnabled(!oneFile);
}

void TZipTargetBox::BrowseFile()
{
    // The callback starts from the field's text; an empty answer counts as a cancel and leaves the
    // field as it was.
    const QString chosen = m_browseFile(edFajl->text());
    if (!chosen.isEmpty())
        edFajl->setText(chosen);
}

void TZipTargetBox::BrowseDirectory()
{
    // The trimmed text is the starting folder; the field is overwritten only when ChooseDirectory
    // returns true, with what it left in dir.
    QString dir = edKonyvtar->text().trimmed();
    if (ChooseDirectory(dir, this))
        edKonyvtar->setText(dir);
}
