#pragma once

#include "shell/paramdialog.h"
#include "usermaintenance.h"

#include "output/lists/listak.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMDBGrid;
class TZKDB;

// The users-and-rights window ("Felhasználók és jogok"): the owner adds users and sets their
// rights, every user changes his own data and password. Shown modally; read-only while other
// windows are open, when only a password can be set. The rules and the stores are
// TUserMaintenance's; the window maps its fields to them.
//
// Page "Felhasználók" browses the grid, or edits the selected or a new user ("Új",
// "Módosít"; "Tárol" or "Mégsem" back to browsing). Page "Jogok" shows and stores the
// selected user's rights.
class TfrmFelhasznalok : public TParamDialog
{
    Q_OBJECT

public:
    // db: the open company's bookkeeping database; the logged-in user is Param's.
    explicit TfrmFelhasznalok(TZKDB &db, QWidget *parent = nullptr);
    ~TfrmFelhasznalok() override;

    // Opens the user and rights tables and binds the grid; false when they cannot be opened
    // (or are open already): the window is then not to be shown.
    bool OpenTables();
    TUserMaintenance &Logic() { return m_logic; }
    bool Editing() const { return m_editing; }

public slots:
    // Shows the selected user and enables what the rules allow for him.
    void ShowSelectedRow();
    void BtnUjClick();
    void BtnModiClick();
    void BtnUsTarolClick();
    void BtnUsSeClick();
    void btnJelszoClick();
    void BtnJogTarolClick();
    void BtnJogMegsemClick();

protected:
    bool event(QEvent *event) override;
    // Escape leaves the rights page or the edit before it closes the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *CreateUsersPage();
    QFrame *CreateUserPanel();
    QWidget *CreateRightsPage();
    QPushButton *CreateColorPanel(const QString &name);
    void FitGridColumns();
    void Activate();
    void ShowUser(const TUserAdat &user);
    void ShowColor(QPushButton *panel, int color);
    void PickColor(QPushButton *panel, int &color);
    void ApplyControls();
    void ShowRights();
    void PageChanged(int page);
    void EnterEditMode(bool isNew);
    void LeaveEditMode();
    void UpdateDefaultButton();
    TUserAdat EditedUser() const;

    TUserMaintenance m_logic;
    TListak m_listak;
    bool m_editing = false;
    bool m_isNew = false;
    bool m_activated = false;
    int m_backgroundColor = 0;
    int m_fontColor = 0;

    QTabWidget *PageControl1;
    TMDBGrid *DBGrid1;
    QFrame *Panel1;
    QLineEdit *EdNev;
    QLineEdit *EdTnev;
    QComboBox *evcombo;
    QPushButton *PABC;
    QPushButton *PAFC;
    QCheckBox *CBEll;
    QCheckBox *Cb1;
    QPushButton *BtnUsTarol;
    QPushButton *BtnUsSe;
    QPushButton *BtnUj;
    QPushButton *BtnModi;
    QPushButton *btnJelszo;
    QPushButton *BitBtn1;
    QLabel *Label3;
    QTabWidget *PageControl2;
    QPushButton *BtnJogTarol;
    QPushButton *BtnJogMegsem;
    QList<QCheckBox *> m_rightBoxes;
};
