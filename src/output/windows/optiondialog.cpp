/*
 * Builds the frame shared by the option dialogs: the subclass's own options in the top layout,
 * then a read-only file field, then the confirm and cancel buttons. Browse asks the replaceable
 * chooser, by default a save dialog, and passes a non-empty answer to the virtual FileChosen.
 * Every text change re-runs UpdateRendben, so confirming is possible only while the field holds a
 * non-blank name.
 */
#include "optiondialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

TOptionDialog::TOptionDialog(const TSaveFileRequest &request, QWidget *parent)
    : QDialog(parent),
      EDFileName(new QLineEdit(this)),
      BtnTalloz(new QPushButton(QStringLiteral("Tallóz"), this)),
      BtnRendben(new QPushButton(QStringLiteral("Rendben"), this)),
      BtnMegsem(new QPushButton(QStringLiteral("Mégsem"), this)),
      m_request(request),
      m_chooser(AskSaveFileName),
      m_options(new QVBoxLayout)
{
    setWindowTitle(QStringLiteral("Beállítások"));
    EDFileName->setObjectName(QStringLiteral("EDFileName"));
    BtnTalloz->setObjectName(QStringLiteral("BtnTalloz"));
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnMegsem->setObjectName(QStringLiteral("BtnMegsem"));
    EDFileName->setReadOnly(true);
    BtnRendben->setDefault(true);
    connect(EDFileName, &QLineEdit::textChanged, this, &TOptionDialog::UpdateRendben);
    connect(BtnTalloz, &QPushButton::clicked, this, &TOptionDialog::Browse);
    // The lambda calls the virtual Confirm, so a subclass that checks its fields first takes over
    // the button.
    connect(BtnRendben, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(EDFileName, 1);
    fileRow->addWidget(BtnTalloz);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_options);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
    // Sets the starting state: with the field still empty, Rendben begins disabled.
    UpdateRendben();
}

bool TOptionDialog::IsFileNameChosen(const QString &fileName)
{
    // A name made only of blanks, such as "   ", counts as not chosen.
    return !fileName.trimmed().isEmpty();
}

QString TOptionDialog::AskSaveFileName(QWidget *parent, const TSaveFileRequest &request)
{
    QFileDialog dialog(parent, request.Title, request.Dir, request.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The save dialog does not ask before overwriting an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when no file came back, which Browse treats like a cancel.
    return dialog.selectedFiles().value(0);
}

QString TOptionDialog::FileName() const
{
    return EDFileName->text();
}

void TOptionDialog::SetFileChooser(TSaveFileChooser chooser)
{
    m_chooser = std::move(chooser);
}

void TOptionDialog::Browse()
{
    const QString chosen = m_chooser(this, m_request);
    // On cancel the field keeps its earlier name.
    if (!chosen.isEmpty())
        FileChosen(chosen);
}

void TOptionDialog::SetFileName(const QString &fileName)
{
    EDFileName->setText(fileName);
}

void TOptionDialog::FileChosen(const QString &fileName)
{
    SetFileName(fileName);
}

void TOptionDialog::Confirm()
{
    accept();
}

void TOptionDialog::UpdateRendben()
{
    BtnRendben->setEnabled(IsFileNameChosen(EDFileName->text()));
}
