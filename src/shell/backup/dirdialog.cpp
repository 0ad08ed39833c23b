/*
 * Implements the directory chooser: a tree over a file-system model that lists only directories,
 * with buttons to accept, cancel or make a new subdirectory. Select is the one place that makes a
 * directory current, visible and expanded, and both the constructor and CreateDirectory go through
 * it. SelectedDir reads the tree's current index back through the model and adds a trailing '/',
 * so a name can be appended to it directly. ChooseDirectory runs the dialog modally and writes the
 * chosen path only when it is accepted.
 */
#include "dirdialog.h"

#include "controls/dialogbuttons.h"
#include "frmdirnevbe.h"

#include "database/context/messageservice.h"
#include "platform/log/logcategories.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 543;

// The field's directory, or its nearest parent that exists.
QString ExistingDir(const QString &dir)
{
    // An empty field starts the search at the user's home directory.
    QFileInfo info(dir.isEmpty() ? QDir::homePath() : dir);
    // Climbs one parent at a time until an existing directory is found. The root test and the
    // path-equals-parent test stop the climb where there is no further parent. Example:
    // '/home/u/missing/deeper' becomes '/home/u/missing', then '/home/u', which is kept if it
    // exists.
    while (!info.isDir() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info.setFile(info.absolutePath());
    // If no existing directory was reached, the tree opens at the file-system root.
    return info.isDir() ? info.absoluteFilePath() : QDir::rootPath();
}

} // namespace

Tdirdialog::Tdirdialog(const QString &startDir, QWidget *parent)
    : QDialog(parent),
      m_model(new QFileSystemModel(this)),
      m_tree(new QTreeView(this)),
      bbtnKivalaszt(CreateButton(this, QStringLiteral("bbtnKivalaszt"), QStringLiteral("Kiválaszt"))),
      bbtnMegsem(CreateButton(this, QStringLiteral("bbtnMegsem"), QStringLiteral("Mégsem"))),
      bbtnUjKonyvtar(CreateButton(this, QStringLiteral("bbtnUjKonyvtar"), QStringLiteral("Új könyvtár")))
{
    setObjectName(QStringLiteral("dirdialog"));
    setWindowTitle(QStringLiteral("Útvonal kiválasztása"));
    setProperty("helpContext", HelpContext);
    // Only directories are listed, and '.' and '..' are left out so they cannot be selected.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads from the file-system root, so any start directory can be reached in the
    // tree.
    m_model->setRootPath(QDir::rootPath());
    m_tree->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_tree->setModel(m_model);
    // Only the name column is kept; the model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    bbtnKivalaszt->setDefault(true);
    connect(bbtnKivalaszt, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbtnUjKonyvtar, &QPushButton::clicked, this, &Tdirdialog::NewDirectory);
    connect(m_tree, &QTreeView::doubleClicked, this, &QDialog::accept);
    // The model reads directories in the background: the selection is shown again once the
    // path down to it has been read.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] { m_tree->scrollTo(m_tree->currentIndex()); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bbtnUjKonyvtar);
    buttons->addStretch();
    buttons->addWidget(bbtnKivalaszt);
    buttons->addWidget(bbtnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(420, 380);
    Select(ExistingDir(startDir));
}

QString Tdirdialog::SelectedDir() const
{
    const QString path = m_model->filePath(m_tree->currentIndex());
    // A path that already ends in '/', such as the root, is left alone; '/home/u' becomes
    // '/home/u/'.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void Tdirdialog::Select(const QString &dir)
{
    const QModelIndex index = m_model->index(dir);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // Expanding makes the model read the selected directory's subfolders so they appear at once.
    m_tree->expand(index);
}

void Tdirdialog::NewDirectory()
{
    QString name;
    // The name dialog checks the name against the selected directory, and CreateDirectory checks
    // it again before making it.
    if (AskDirectoryName(SelectedDir(), name, this))
        CreateDirectory(name);
}

bool Tdirdialog::CreateDirectory(const QString &name)
{
    const QString parent = SelectedDir();
    const QString refusal = CheckDirectoryName(parent, name);
    // A refused name and a failed mkdir share one warning path. The refusal's own text is shown
    // when there is one; otherwise a general message with the full path is shown.
    if (!refusal.isEmpty() || !QDir(parent).mkdir(name)) {
        qCWarning(lcShell) << "directory not created:" << parent << name;
        MessageService().ShowText(refusal.isEmpty() ? QStringLiteral("A könyvtárat nem sikerült létrehozni: ")
                                                          + parent + name
                                                    : refusal,
                                  TMessageIcon::Warning);
        return false;
    }
    // parent ends in '/', so parent + name is the new directory's path.
    Select(parent + name);
    return true;
}

bool ChooseDirectory(QString &dir, QWidget *parent)
{
    Tdirdialog dialog(dir, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // dir changes only on acceptance; after a cancel the caller's value is left as it was.
    dir = dialog.SelectedDir();
    return true;
}
