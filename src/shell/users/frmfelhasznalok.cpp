/*
 * Builds the users-and-rights window and keeps its widgets in step with TUserMaintenance. Two
 * states drive the window: browsing, where the grid selects a user, and editing, where only the
 * user panel is live. ShowSelectedRow, ApplyControls and UpdateDefaultButton recompute the fields,
 * enabled states and default button from m_editing, the current page and the rules that m_logic
 * returns. Store, password and rights buttons hand the typed values to m_logic, which does the
 * checking. OpenTables has to succeed before the grid shows any rows, because until then
 * SelectedUser returns an empty user.
 */
#include "frmfelhasznalok.h"

#include "jelszodlg.h"
#include "controls/tcolor.h"
#include "controls/tmdbgrid.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "output/windows/yearcombo.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int HelpContext = 301;
constexpr quint16 ReadOnlyMessage = 94;
constexpr int NameLength = 10;
constexpr int FullNameLength = 50;
constexpr int UsersPage = 0;
constexpr int RightsPage = 1;
// A new user's colours: aqua behind black.
constexpr int NewBackgroundColor = 0xFFFF00;
constexpr int NewFontColor = 0x000000;
// The rights of a tab are set in columns of at most so many boxes.
constexpr int BoxesPerColumn = 8;
// Grid column widths in characters.
constexpr int NumberColumnChars = 6;
constexpr int NameColumnChars = 15;

// Each button gets an object name, so it can be found by name.
QPushButton *Button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TfrmFelhasznalok::TfrmFelhasznalok(TZKDB &db, QWidget *parent)
    : TParamDialog(parent),
      m_logic(db, Param->UserNo),
      m_listak(db.DataDir),
      PageControl1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmFelhasznalok"));
    setWindowTitle(QStringLiteral("Felhasználók és jogok"));
    setProperty("helpContext", HelpContext);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(CreateUsersPage(), QStringLiteral("Felhasználók"));
    PageControl1->addTab(CreateRightsPage(), QStringLiteral("Jogok"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmFelhasznalok::PageChanged);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This runs after both pages exist, because evcombo is created in CreateUserPanel.
    FillYearCombo(*evcombo, m_listak.YearList());
    // This comes last because ShowSelectedRow touches widgets on both pages, Label3 and
    // BtnJogTarol among them. Before OpenTables it shows an empty user.
    LeaveEditMode();
}

TfrmFelhasznalok::~TfrmFelhasznalok()
{
    // Members such as m_logic are destroyed before the base class deletes the child grid, so the
    // grid is unbound first and never points at a destroyed table.
    DBGrid1->SetDataSet(nullptr);
}

QWidget *TfrmFelhasznalok::CreateUsersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TB1"));
    DBGrid1 = new TMDBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // With Tab navigation off, Tab moves the focus out of the grid instead of from cell to cell.
    DBGrid1->setTabKeyNavigation(false);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmFelhasznalok::ShowSelectedRow);
    BtnUj = Button(QStringLiteral("Új"), QStringLiteral("BtnUj"), page);
    BtnModi = Button(QStringLiteral("Módosít"), QStringLiteral("BtnModi"), page);
    btnJelszo = Button(QStringLiteral("Jelszó"), QStringLiteral("btnJelszo"), page);
    BitBtn1 = Button(QStringLiteral("Be&zár"), QStringLiteral("BitBtn1"), page);
    connect(BtnUj, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnUjClick);
    connect(BtnModi, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnModiClick);
    connect(btnJelszo, &QPushButton::clicked, this, &TfrmFelhasznalok::btnJelszoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {BtnUj, BtnModi, btnJelszo})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(BitBtn1);
    auto *top = new QHBoxLayout;
    top->addWidget(DBGrid1);
    // Stretch 1 gives the panel any spare width, and the grid keeps the fixed width that
    // FitGridColumns sets.
    top->addWidget(CreateUserPanel(), 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(commands);
    return page;
}

QFrame *TfrmFelhasznalok::CreateUserPanel()
{
    // This is created without a parent so that CreateColorPanel can parent its buttons on it. The
    // layout adds it to the page later.
    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    EdNev = new QLineEdit(Panel1);
    EdNev->setObjectName(QStringLiteral("EdNev"));
    EdNev->setMaxLength(NameLength);
    EdTnev = new QLineEdit(Panel1);
    EdTnev->setObjectName(QStringLiteral("EdTnev"));
    EdTnev->setMaxLength(FullNameLength);
    EdTnev->setMinimumWidth(EdTnev->fontMetrics().averageCharWidth() * 36);
    evcombo = new QComboBox(Panel1);
    evcombo->setObjectName(QStringLiteral("evcombo"));
    PABC = CreateColorPanel(QStringLiteral("PABC"));
    PAFC = CreateColorPanel(QStringLiteral("PAFC"));
    // The captured member is passed by reference, so a colour that is picked lands directly in the
    // value EditedUser stores.
    connect(PABC, &QPushButton::clicked, this, [this] { PickColor(PABC, m_backgroundColor); });
    connect(PAFC, &QPushButton::clicked, this, [this] { PickColor(PAFC, m_fontColor); });
    CBEll = new QCheckBox(QStringLiteral("Ellenőrző érték bekérése"), Panel1);
    CBEll->setObjectName(QStringLiteral("CBEll"));
    CBEll->setToolTip(QStringLiteral("Könyvelés előtt ellenőrző számot kérjen a program"));
    auto *documentBox =
        new QGroupBox(QStringLiteral("Könyveléskor tárolás után bizonylat nyomtatása:"), Panel1);
    Cb1 = new QCheckBox(QStringLiteral("Tárolás után bizonylat nyomtatása:"), documentBox);
    Cb1->setObjectName(QStringLiteral("Cb1"));
    (new QVBoxLayout(documentBox))->addWidget(Cb1);
    BtnUsTarol = Button(QStringLiteral("Tárol"), QStringLiteral("BtnUsTarol"), Panel1);
    BtnUsSe = Button(QStringLiteral("Mégsem"), QStringLiteral("BtnUsSe"), Panel1);
    connect(BtnUsTarol, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnUsTarolClick);
    connect(BtnUsSe, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnUsSeClick);
    // While editing, the rights-page heading follows the typed name. Outside an edit it shows the
    // stored name.
    connect(EdNev, &QLineEdit::textChanged, this, [this](const QString &name) {
        if (m_editing)
            Label3->setText(name);
    });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Név:"), EdNev);
    fields->addRow(QStringLiteral("Teljes név:"), EdTnev);
    fields->addRow(QStringLiteral("Könyvelt év:"), evcombo);
    fields->addRow(QStringLiteral("Rögzítéskor az aktív mező háttérszíne:"), PABC);
    fields->addRow(QStringLiteral("Rögzítéskor az aktív mező fontszíne:"), PAFC);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnUsTarol);
    buttons->addWidget(BtnUsSe);
    auto *layout = new QVBoxLayout(Panel1);
    layout->addLayout(fields);
    layout->addWidget(CBEll);
    layout->addWidget(documentBox);
    layout->addStretch();
    layout->addLayout(buttons);
    return Panel1;
}

// A plain button serves as a colour swatch. ShowColor paints it and a click opens the picker.
QPushButton *TfrmFelhasznalok::CreateColorPanel(const QString &name)
{
    auto *panel = new QPushButton(Panel1);
    panel->setObjectName(name);
    panel->setFixedWidth(panel->fontMetrics().averageCharWidth() * 12);
    return panel;
}

QWidget *TfrmFelhasznalok::CreateRightsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TB2"));
    Label3 = new QLabel(page);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Boxes of the same tab are consecutive in RightBoxes. A new tab page starts whenever a box's
    // Tab differs from the one before it.
    QStringView tab;
    QWidget *tabPage = nullptr;
    QGridLayout *boxes = nullptr;
    int index = 0;
    for (const UserWindowRules::TRightBox &right : UserWindowRules::RightBoxes) {
        if (right.Tab != tab) {
            tab = right.Tab;
            tabPage = new QWidget;
            boxes = new QGridLayout(tabPage);
            boxes->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            PageControl2->addTab(tabPage, tab.toString());
            index = 0;
        }
        auto *box = new QCheckBox(right.Caption.toString(), tabPage);
        box->setObjectName(right.Name.toString());
        // The right number is kept in the "tag" property, and ShowRights and BtnJogTarolClick read
        // it back.
        box->setProperty("tag", right.Right);
        // Boxes fill each column of eight top to bottom. The 11th box, index 10, goes to row 10 %
        // 8 = 2 in column 10 / 8 = 1.
        boxes->addWidget(box, index % BoxesPerColumn, index / BoxesPerColumn);
        m_rightBoxes.append(box);
        ++index;
    }
    BtnJogTarol = Button(QStringLiteral("Tárol"), QStringLiteral("BtnJogTarol"), page);
    BtnJogMegsem = Button(QStringLiteral("Mégsem"), QStringLiteral("BtnJogMegsem"), page);
    connect(BtnJogTarol, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnJogTarolClick);
    connect(BtnJogMegsem, &QPushButton::clicked, this, &TfrmFelhasznalok::BtnJogMegsemClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnJogTarol);
    buttons->addWidget(BtnJogMegsem);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label3);
    layout->addWidget(PageControl2, 1);
    layout->addLayout(buttons);
    return page;
}

bool TfrmFelhasznalok::OpenTables()
{
    // A second call returns false because m_logic refuses tables that are already open.
    if (!m_logic.OpenTables())
        return false;
    DBGrid1->SetColumns({{QStringLiteral("Pass_Sorszam"), QStringLiteral("Sorszám")},
                         {QStringLiteral("Pass_Nev"), QStringLiteral("Felhasználó")}});
    DBGrid1->SetDataSet(&m_logic.UserTable());
    // This runs after the columns are set, because the widths are measured from the header
    // captions.
    FitGridColumns();
    ShowSelectedRow();
    return true;
}

// Wide enough for the column's characters and for its heading.
void TfrmFelhasznalok::FitGridColumns()
{
    const int charWidth = DBGrid1->fontMetrics().averageCharWidth();
    const QFontMetrics heading(DBGrid1->horizontalHeader()->font());
    const int chars[] = {NumberColumnChars, NameColumnChars};
    // Both frame edges and the vertical scroll bar are counted, so the two columns fit without a
    // horizontal scroll bar.
    int total = DBGrid1->frameWidth() * 2 + DBGrid1->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < 2; ++column) {
        const QString caption = DBGrid1->model()->headerData(column, Qt::Horizontal).toString();
        // With an average character width of 7 and a heading 50 pixels wide, the number column
        // gets max(7 × 7, 50 + 21) = 71.
        const int width = std::max(charWidth * (chars[column] + 1),
                                   heading.horizontalAdvance(caption) + 3 * charWidth);
        DBGrid1->setColumnWidth(column, width);
        total += width;
    }
    DBGrid1->setFixedWidth(total);
}

bool TfrmFelhasznalok::event(QEvent *event)
{
    // Only the first activation counts, so the read-only notice is not repeated each time the
    // window regains focus.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Outside the activation itself: the read-only notice is a modal box.
        QTimer::singleShot(0, this, &TfrmFelhasznalok::Activate);
    }
    return TParamDialog::event(event);
}

void TfrmFelhasznalok::Activate()
{
    // The row is shown again because the rules may have changed since construction, for example
    // after OpenTables.
    ShowSelectedRow();
    if (ReadOnly())
        MessageService().ShowMessage(ReadOnlyMessage);
}

void TfrmFelhasznalok::ShowSelectedRow()
{
    // While editing, the typed fields are left alone. LeaveEditMode clears m_editing before it
    // calls this.
    if (m_editing)
        return;
    ShowUser(m_logic.SelectedUser());
    ApplyControls();
    ShowRights();
}

// The logged-in user's year is the one he works in now, whatever his row says.
void TfrmFelhasznalok::ShowUser(const TUserAdat &user)
{
    EdNev->setText(user.Pass_Nev);
    EdTnev->setText(user.Pass_TNev);
    const int year = user.Pass_Sorszam == m_logic.LoggedInUser() ? Param->Ev : user.Ev;
    // If the year is not in the list, findText returns -1 and the combo shows no year.
    evcombo->setCurrentIndex(evcombo->findText(QString::number(year)));
    m_backgroundColor = user.ABC;
    m_fontColor = user.AFC;
    ShowColor(PABC, m_backgroundColor);
    ShowColor(PAFC, m_fontColor);
    // Only the value 1 checks the box. Only bit 0 of Bizonylat sets the print box.
    CBEll->setChecked(user.Elenorzo_ertek == 1);
    Cb1->setChecked(user.Bizonylat & 1);
    Label3->setText(user.Pass_Nev);
}

void TfrmFelhasznalok::ShowColor(QPushButton *panel, int color)
{
    // The colour is stored as a TColor integer and converted to a QColor name for the style sheet.
    panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                             .arg(ColorFromTColor(color).name()));
}

void TfrmFelhasznalok::PickColor(QPushButton *panel, int &color)
{
    const QColor chosen = QColorDialog::getColor(ColorFromTColor(color), this);
    // A cancelled picker returns an invalid colour, and the stored value stays unchanged.
    if (!chosen.isValid())
        return;
    color = TColorFromColor(chosen);
    ShowColor(panel, color);
}

void TfrmFelhasznalok::ApplyControls()
{
    // The read-only state is passed on before Controls() is asked, because the rules take it into
    // account.
    m_logic.SetReadOnly(ReadOnly());
    const UserWindowRules::TControls controls = m_logic.Controls();
    BtnUj->setEnabled(!m_editing && controls.New);
    BtnModi->setEnabled(!m_editing && controls.Modify);
    btnJelszo->setEnabled(!m_editing && controls.Password);
    // While editing, only the panel takes input. The grid and the browse commands are disabled
    // until the edit ends.
    DBGrid1->setEnabled(!m_editing);
    Panel1->setEnabled(m_editing);
    // Storing rights and ticking boxes depend only on the rules, not on the edit state.
    BtnJogTarol->setEnabled(controls.StoreRights);
    for (QCheckBox *box : m_rightBoxes)
        box->setEnabled(controls.RightBoxes);
    // This runs last because the rights default button depends on the enabled state just set.
    UpdateDefaultButton();
}

void TfrmFelhasznalok::ShowRights()
{
    for (QCheckBox *box : m_rightBoxes)
        box->setChecked(m_logic.RightGranted(box->property("tag").toInt()));
}

void TfrmFelhasznalok::PageChanged(int page)
{
    if (page == RightsPage) {
        ShowRights();
        // During an edit the heading already follows the typed name, so it is not overwritten with
        // the stored one.
        if (!m_editing)
            Label3->setText(m_logic.SelectedUser().Pass_Nev);
        // Each visit to the page starts on the first rights tab.
        PageControl2->setCurrentIndex(0);
    }
    UpdateDefaultButton();
}

// Enter stores on the rights page and in an edit, and closes the window otherwise.
void TfrmFelhasznalok::UpdateDefaultButton()
{
    const bool rights = PageControl1->currentIndex() == RightsPage;
    BtnJogTarol->setDefault(rights && BtnJogTarol->isEnabled());
    BtnUsTarol->setDefault(!rights && m_editing);
    BitBtn1->setDefault(!rights && !m_editing);
}

void TfrmFelhasznalok::BtnUjClick()
{
    // Edit mode is entered before the fields are cleared, so clearing EdNev also clears the
    // heading through the textChanged handler.
    EnterEditMode(true);
    EdNev->clear();
    EdTnev->clear();
    // The first listed year is chosen, or no selection when the list is empty.
    evcombo->setCurrentIndex(evcombo->count() > 0 ? 0 : -1);
    m_backgroundColor = NewBackgroundColor;
    m_fontColor = NewFontColor;
    ShowColor(PABC, m_backgroundColor);
    ShowColor(PAFC, m_fontColor);
    CBEll->setChecked(true);
    Cb1->setChecked(true);
}

void TfrmFelhasznalok::BtnModiClick()
{
    // The selected user's shown values stay in the fields as the starting point of the change.
    EnterEditMode(false);
}

void TfrmFelhasznalok::EnterEditMode(bool isNew)
{
    // m_isNew tells BtnUsTarolClick whether to add a row or change the selected one.
    m_isNew = isNew;
    m_editing = true;
    ApplyControls();
    EdNev->setFocus();
}

void TfrmFelhasznalok::LeaveEditMode()
{
    // The flag is cleared first because ShowSelectedRow returns early while editing. Reloading the
    // row drops a cancelled edit and shows what a successful store wrote.
    m_editing = false;
    ShowSelectedRow();
}

TUserAdat TfrmFelhasznalok::EditedUser() const
{
    TUserAdat user;
    user.Pass_Nev = EdNev->text();
    user.Pass_TNev = EdTnev->text();
    user.Bizonylat = Cb1->isChecked() ? 1 : 0;
    // The year is read back from the combo's text through TListak.
    user.Ev = TListak::SelectedYear(evcombo->currentText());
    user.ABC = m_backgroundColor;
    user.AFC = m_fontColor;
    user.Elenorzo_ertek = CBEll->isChecked() ? 1 : 0;
    return user;
}

// A refused store keeps the edit, so nothing typed is lost. A new user gets his password at
// once; without one nobody can log in as him.
void TfrmFelhasznalok::BtnUsTarolClick()
{
    if (!m_logic.StoreUser(EditedUser(), m_isNew)) {
        EdNev->setFocus();
        return;
    }
    // The flag is read before leaving the edit, so the password prompt follows only a new user's
    // store.
    const bool isNew = m_isNew;
    LeaveEditMode();
    if (isNew)
        btnJelszoClick();
}

void TfrmFelhasznalok::BtnUsSeClick()
{
    LeaveEditMode();
}

void TfrmFelhasznalok::btnJelszoClick()
{
    QString password;
    // A cancelled dialog or two different entries store nothing. A stored password goes to the
    // selected row.
    if (AskNewPassword(password, this))
        m_logic.StorePassword(password);
}

// The owner's rights are not stored: he holds them all.
void TfrmFelhasznalok::BtnJogTarolClick()
{
    if (m_logic.SelectedUser().Pass_Sorszam != UserWindowRules::OwnerUserNo) {
        // The set holds the right number of every checked box. StoreRights grants those and
        // revokes every other right.
        QSet<int> granted;
        for (const QCheckBox *box : m_rightBoxes) {
            if (box->isChecked())
                granted.insert(box->property("tag").toInt());
        }
        m_logic.StoreRights(granted);
    }
    // Either way the window goes back to the users page, also when the store was refused.
    PageControl1->setCurrentIndex(UsersPage);
}

void TfrmFelhasznalok::BtnJogMegsemClick()
{
    PageControl1->setCurrentIndex(UsersPage);
}

void TfrmFelhasznalok::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is handled here. When the rights page is open it is left first, even
    // during an edit, and the edit then stays open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (PageControl1->currentIndex() == RightsPage) {
            BtnJogMegsemClick();
            return;
        }
        if (m_editing) {
            BtnUsSeClick();
            return;
        }
    }
    // All other keys, and Escape while browsing, go to the base dialog.
    TParamDialog::keyPressEvent(event);
}
