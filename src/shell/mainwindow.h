#pragma once

#include "controls/clipboardcommand.h"
#include "controls/editautoselect.h"
#include "controls/formletters.h"
#include "companysession.h"
#include "database/context/mainwindowview.h"
#include "shell/frame/helpkey.h"
#include "output/statistics/stat.h"
#include "shell/services/servicechord.h"

#include <QElapsedTimer>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
class TDorvinDB;
class TListak;
class TMdiClient;
class TMenuDispatch;
class TNListak;
class TZKDB;

// The program's main window: the MDI frame with the main menu, the tool bar, the progress bar
// and the status bar. The database layer drives its bars, menu and tool buttons through
// KozosWinTools; the window sets itself there while it lives.
class TfrmMain : public QMainWindow, public IMainWindowView
{
    Q_OBJECT

public:
    // Loads the settings and takes geometry and tool bar from them; menus and tool bar start
    // as with no company open. Needs the program context.
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Copy, cut or paste in the focused line edit or text editor; nothing elsewhere.
    void ClipboardCommand(TClipboardKind kind);

    // The bookkeeping database of the open company; empty while none is open.
    std::unique_ptr<TZKDB> ZKDB;
    // The open company's master-data database and list services; empty while none is open.
    std::unique_ptr<TDorvinDB> DorvinDB;
    std::unique_ptr<TListak> Listak;
    std::unique_ptr<TNListak> NListak;
    // The usage statistics: the company open starts its program visit (StartSession), the
    // company close stores it.
    TStat Stat;

    // The service chord's command once its user has confirmed it: rewrites the record check
    // characters of the open year.
    std::function<void()> OnRestampCheckCharacters;
    // What the first activation ends with: the company command.
    std::function<void()> OnFirstActivation;

    // A menu item or menu by its component name; nullptr when there is none.
    QAction *MenuItem(const QString &name) const;
    QMenu *Menu(const QString &name) const;
    QToolButton *ToolButton(const QString &name) const;
    QString StatusText(int panel) const;
    QWidget *ToolBarPanel() const { return m_toolBar; }
    QProgressBar *ProgressBar() const { return m_progressBar; }
    TMdiClient *MdiClient() const { return m_mdiClient; }
    TMenuDispatch &Dispatch() const { return *m_dispatch; }

    void StartProgress(int minimum, int maximum) override;
    void StepProgress(int delta) override;
    void HideProgress() override;
    void SetStatusText(int panel, const QString &text) override;
    void ShowWaitCursor(bool waiting) override;
    bool IsMenuItemVisible(const QString &name) const override;
    void SetMenuItemEnabled(const QString &name, bool enabled) override;
    void SetMenuItemVisible(const QString &name, bool visible) override;
    void SetToolButtonEnabled(const QString &name, bool enabled) override;
    void SetTablesMenuItems(const QList<QPair<int, QString>> &items) override;
    bool SetTablesMenuItemCaption(int tag, const QString &caption) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // No pop-up that could hide the tool bar behind the "Ikonsor" item's back.
    QMenu *createPopupMenu() override { return nullptr; }

private:
    void CreateClientArea();
    void CreateToolBar();
    QToolButton *AddToolButton(QStringView name, QStringView icon, QStringView hint);
    void CreateStatusBar();
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateParameterMenu();
    void CreateMasterDataMenu();
    void CreateOperationsMenu();
    void CreateListsMenu();
    void CreateToolsMenu();
    void CreateHelpMenu();
    // A menu of the menu bar, or a submenu of `parent` when given.
    QMenu *AddMenu(QStringView name, QStringView caption, QMenu *parent = nullptr);
    // Items by (component name, caption, shortcut); the name "-" adds a separator.
    struct TItem
    {
        QStringView name;
        QStringView caption;
        QKeySequence shortcut = {};
    };
    void AddItems(QMenu *menu, std::initializer_list<TItem> items);
    void Register(QAction *action, QStringView name);
    void ConnectCommands();
    void ConnectClipboard(const QString &menuItem, const QString &toolButton, TClipboardKind kind);

    void ApplySettings();
    void SaveSettings();
    QRect NormalPlacement() const;
    void LetWindowsPaint();
    void ShowAsClosedCompany();
    void FirstActivation();
    bool ServiceChordAllowed() const;
    void RunServiceCommand();

    TMdiClient *m_mdiClient = nullptr;
    QWidget *m_toolBar = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QElapsedTimer m_paintClock;
    QList<QLabel *> m_statusPanels;
    QMenu *m_tablesMenu = nullptr;
    QHash<QString, QAction *> m_menuItems;
    QHash<QString, QToolButton *> m_toolButtons;
    TServiceChord m_serviceChord;
    THelpKey m_helpKey;
    TFormLetters m_formLetters;
    TEditAutoSelect m_editAutoSelect;
    std::unique_ptr<TMenuDispatch> m_dispatch;
    bool m_firstActivation = true;
    TCompanySession m_company{*this};
};

// The main window while it is open; cleared when it closes.
extern QPointer<TfrmMain> frmMain;
