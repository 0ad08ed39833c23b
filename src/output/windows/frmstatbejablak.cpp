/*
 * A window for usage statistics lists: the user picks the kind of list (by period or per journal),
 * a year and a date range, users and the items to count, then runs the list into a preview.
 * OpenTables must run first to open the user table and fill the year combo and dates;
 * CreateUserCheckBoxes then reads that table to add one checkbox per user. RunList hands the
 * selection to TStat, which fills temporary tables that a report is built on, and TTempTables
 * drops those tables when the run ends. Closing the window closes the user table and clears the
 * global frmStatBejAblak pointer.
 */
#include "frmstatbejablak.h"

#include "output/lists/listak.h"
#include "output/statistics/stat.h"
#include "output/windows/frmstatrepo.h"
#include "output/windows/frmstatrepo2.h"
#include "output/windows/qrprew.h"
#include "output/windows/waitcursor.h"
#include "output/windows/yearcombo.h"

#include "database/company/dorvindb.h"
#include "database/context/messageservice.h"
#include "database/records/useradat.h"
#include "platform/log/logcategories.h"
#include "controls/formfocus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

// The open window, if any; the QPointer becomes null when the widget is deleted, and closeEvent
// clears it as well.
QPointer<TfrmStatBejAblak> frmStatBejAblak;

namespace {

constexpr int HelpContext = 157;
// Pixel width and row height of each user checkbox inside the scroll area.
constexpr int UserBoxWidth = 150;
constexpr int UserBoxPitch = 15;
// Four digits of the year, then month and day of one or two digits.
constexpr QStringView DateMask = u"9999.09.09;_";

QString DateText(const QDate &date)
{
    // Writes the same shape the date mask accepts, so the defaults fit the date fields.
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

bool IsBlank(const QString &text)
{
    // A date field counts as empty when it holds no digit at all, only separators or blanks.
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The temporary tables of one run are deleted however the run ends.
class TTempTables
{
public:
    TTempTables() = default;
    ~TTempTables()
    {
        // A destructor must not throw, so a failed drop is only logged.
        try {
            TStat::DropTempTables(First, Second);
        } catch (const std::exception &error) {
            qCWarning(lcOutput) << "DropTempTables:" << error.what();
        }
    }
    TTempTables(const TTempTables &) = delete;
    TTempTables &operator=(const TTempTables &) = delete;

    // Handed to the TStat create call of the run; which tables they hold depends on the kind of
    // list.
    TTable First;
    TTable Second;
};

} // namespace

TfrmStatBejAblak::TfrmStatBejAblak(TDorvinDB &db, TStat &stat, QWidget *parent)
    : QWidget(parent), m_db(db), m_stat(stat), m_preview(ShowPreview)
{
    setObjectName(QStringLiteral("frmStatBejAblak"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Adatrögzítési statisztika "));
    setProperty("helpContext", HelpContext);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateSelection());
    layout->addWidget(CreateOptions());
    layout->addWidget(CreateButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TfrmStatBejAblak::CreateSelection()
{
    auto *box = new QWidget(this);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *kinds = new QGroupBox(box);
    auto *kindLayout = new QVBoxLayout(kinds);
    rbIdoszaki = new QRadioButton(QStringLiteral("Időszaki kimutatás"), kinds);
    rbNaplonkent = new QRadioButton(QStringLiteral("Rögzítési kimutatás naplónként"), kinds);
    rbIdoszaki->setChecked(true);
    kindLayout->addWidget(rbIdoszaki);
    kindLayout->addWidget(rbNaplonkent);
    auto *fields = new QFormLayout;
    cbEv = new QComboBox(box);
    cbEv->setObjectName(QStringLiteral("cbEv"));
    fields->addRow(QStringLiteral("Év"), cbEv);
    medDatumTol = CreateDateEdit(QStringLiteral("medDatumTol"));
    medDatumIg = CreateDateEdit(QStringLiteral("medDatumIg"));
    fields->addRow(QStringLiteral("Dátumtól:"), medDatumTol);
    fields->addRow(QStringLiteral("Dátumig:"), medDatumIg);
    auto *left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addLayout(fields);
    left->addStretch();
    layout->addLayout(left);
    sbFelhasznalok = new QScrollArea(box);
    sbFelhasznalok->setObjectName(QStringLiteral("sbFelhasznalok"));
    // A fixed size, so users beyond the visible rows are reached by scrolling.
    sbFelhasznalok->setFixedSize(UserBoxWidth + 30, 160);
    // An empty content widget; CreateUserCheckBoxes fills it and sets its size.
    sbFelhasznalok->setWidget(new QWidget);
    layout->addWidget(sbFelhasznalok);
    return box;
}

QLineEdit *TfrmStatBejAblak::CreateDateEdit(const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setInputMask(DateMask.toString());
    // The window watches the date edits so that a bad date can be refused when the focus leaves.
    edit->installEventFilter(this);
    return edit;
}

QWidget *TfrmStatBejAblak::CreateOptions()
{
    auto *group = new QGroupBox(QStringLiteral(" A megadott időszakban "), this);
    auto *layout = new QVBoxLayout(group);
    const QStringList captions{QStringLiteral("Mennyi időt töltött a programban"),
                               QStringLiteral("Mennyi időt töltött a könyvelésben"),
                               QStringLiteral("A könyvelésbe hányszor lépett be"),
                               QStringLiteral("A könyvelésből hányszor lépett ki"),
                               QStringLiteral("Összesen hány adatot tárolt le"),
                               QStringLiteral("Részletes")};
    for (int i = 0; i < TStatParameterek::OptionCount; ++i) {
        OptionBoxes[i] = new QCheckBox(captions[i], group);
        layout->addWidget(OptionBoxes[i]);
        // Detailed is a 1-based option number, so its box sits at index Detailed - 1; only the
        // boxes before it change whether it can be ticked.
        if (i < TStatParameterek::Detailed - 1)
            connect(OptionBoxes[i], &QCheckBox::clicked, this, &TfrmStatBejAblak::UpdateDetailed);
    }
    // Starts disabled because no visit option is ticked yet.
    OptionBoxes[TStatParameterek::Detailed - 1]->setEnabled(false);
    return group;
}

QWidget *TfrmStatBejAblak::CreateButtons()
{
    auto *box = new QWidget(this);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    bbtnLista = new QPushButton(QStringLiteral("Lista"), box);
    bbtnKilep = new QPushButton(QStringLiteral("Kilép"), box);
    layout->addStretch();
    layout->addWidget(bbtnLista);
    layout->addWidget(bbtnKilep);
    connect(bbtnLista, &QPushButton::clicked, this, &TfrmStatBejAblak::RunList);
    connect(bbtnKilep, &QPushButton::clicked, this, &TfrmStatBejAblak::CloseWindow);
    return box;
}

// The detailed list shows visits, so it goes with the options about them.
void TfrmStatBejAblak::UpdateDetailed()
{
    bool visitOption = false;
    // Looks at the boxes before the stored-items box, whose 1-based number is StoredItems.
    for (int i = 0; i < TStatParameterek::StoredItems - 1; ++i)
        visitOption = visitOption || OptionBoxes[i]->isChecked();
    QCheckBox *detailed = OptionBoxes[TStatParameterek::Detailed - 1];
    detailed->setEnabled(visitOption);
    // The detailed box is unticked here only when the stored-items box is also ticked; otherwise
    // it keeps its tick while disabled.
    if (!visitOption && OptionBoxes[TStatParameterek::StoredItems - 1]->isChecked())
        detailed->setChecked(false);
}

bool TfrmStatBejAblak::OpenTables()
{
    // Fails without a list object or when the user table cannot be opened; the date fields are
    // then left as they were.
    if (!m_stat.Listak || !m_db.OpenUserTable(m_userTable))
        return false;
    const bool years = FillYearCombo(*cbEv, m_stat.Listak->YearList());
    // The dates are filled even when FillYearCombo reports failure; that result is what OpenTables
    // returns.
    const auto [from, to] = DefaultDates(TListak::SelectedYear(cbEv->currentText()), QDate::currentDate());
    medDatumTol->setText(from);
    medDatumIg->setText(to);
    return years;
}

QPair<QString, QString> TfrmStatBejAblak::DefaultDates(int year, const QDate &today)
{
    // A year of 0 or less gives two empty strings, leaving the date fields blank.
    if (year <= 0)
        return {};
    if (year == today.year())
        return {DateText(today), DateText(today)};
    // Another year runs from today's month and day in that year to its last day; when that day
    // does not exist, as 29 February outside a leap year, it starts on 1 January.
    QDate from(year, today.month(), today.day());
    if (!from.isValid())
        from = QDate(year, 1, 1);
    return {DateText(from), DateText(QDate(year, 12, 31))};
}

void TfrmStatBejAblak::CreateUserCheckBoxes()
{
    QWidget *content = sbFelhasznalok->widget();
    int row = 0;
    // row counts the records, so each box sits UserBoxPitch pixels below the one before and the
    // content height covers every row.
    for (m_userTable.First(); !m_userTable.Eof(); m_userTable.Next(), ++row) {
        TUserAdat user;
        m_db.ReadUser(m_userTable, user);
        auto *box = new QCheckBox(user.Pass_TNev, content);
        box->setGeometry(1, 1 + UserBoxPitch * row, UserBoxWidth, UserBoxPitch);
        // The tag holds the user's sequence number, which TickedUsers reads back.
        box->setProperty("tag", user.Pass_Sorszam);
        UserBoxes.append(box);
    }
    content->resize(UserBoxWidth + 2, 2 + UserBoxPitch * row);
}

bool TfrmStatBejAblak::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // A refused date keeps the focus, and the click that left it does nothing.
    if (edit && TFormFocus::IsLeave(*event) && DateRefused(*edit)) {
        MessageService().ShowMessage(54);
        edit->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmStatBejAblak::keyPressEvent(QKeyEvent *event)
{
    QPushButton *button = nullptr;
    // Enter on the keypad carries KeypadModifier, so both modifier states are accepted.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button = bbtnLista;
        else if (event->key() == Qt::Key_Escape)
            button = bbtnKilep;
    }
    // A disabled button ignores its key, which then goes to the base handler.
    if (button && button->isEnabled())
        button->click();
    else
        QWidget::keyPressEvent(event);
}

bool TfrmStatBejAblak::DateRefused(QLineEdit &edit) const
{
    TDateTime date = 0;
    // A blank field is accepted; only a date that does not parse is refused.
    return !IsBlank(edit.text()) && !DateTimeUtil::TryStrToDate(edit.text(), date);
}

// Inside the MDI area the frame goes with the window.
void TfrmStatBejAblak::CloseWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void TfrmStatBejAblak::closeEvent(QCloseEvent *event)
{
    // The user table is closed on every close, whichever way the window was closed.
    m_db.CloseUserTable(m_userTable);
    if (frmStatBejAblak == this)
        frmStatBejAblak = nullptr;
    QWidget::closeEvent(event);
}

void TfrmStatBejAblak::RunList()
{
    TWaitCursor wait;
    // The window stays disabled during the run, so no second run can start; a std::exception is
    // logged and the window is enabled again.
    setEnabled(false);
    try {
        if (rbIdoszaki->isChecked())
            RunPeriodReport();
        else
            RunJournalReport();
    } catch (const std::exception &error) {
        qCWarning(lcOutput) << "usage statistics list failed:" << error.what();
    }
    setEnabled(true);
}

void TfrmStatBejAblak::RunPeriodReport()
{
    TStatParameterek params;
    const bool complete = params.ReadSelection(cbEv->currentText(), medDatumTol->text(), TickedUsers(),
                                               TickedOptions(), medDatumIg->text());
    TTable statTable;
    // Message 127 covers an incomplete selection and a missing statistics table for the year; the
    // window closes only in the second case.
    if (!complete || !m_db.OpenStatisztikaTable(statTable, params.Year.toInt())) {
        MessageService().ShowMessage(127);
        if (complete)
            CloseWindow();
        return;
    }
    ListVisits(params, statTable);
    // Reached only when ListVisits returns normally; an exception leaves the table open and goes
    // on to RunList.
    m_db.CloseStatisztikaTable(statTable);
}

void TfrmStatBejAblak::ListVisits(const TStatParameterek &params, TTable &statTable)
{
    // Declared before the report, so the temporary tables are dropped only after the report built
    // on them is destroyed.
    TTempTables temp;
    TTable &users = temp.First;
    TTable &visits = temp.Second;
    if (!m_stat.CreateSessionTempTables(users, visits))
        return;
    const int result = m_stat.SelectSessionData(users, visits, params, statTable, m_userTable);
    // 0 shows the report and 1 shows message 196; any other result shows nothing.
    if (result == 0) {
        TfrmStatRepo report(m_db, users, visits, params);
        report.Prepare();
        m_preview(report.qrStat.QRPrinter());
    } else if (result == 1) {
        MessageService().ShowMessage(196);
    }
}

void TfrmStatBejAblak::RunJournalReport()
{
    TTempTables temp;
    if (!m_stat.CreateJournalCountTempTables(temp.First, temp.Second))
        return;
    // The year is the one in the combo box, converted by TListak::SelectedYear.
    const int result = m_stat.CountPostedItems(temp.First, temp.Second, TListak::SelectedYear(cbEv->currentText()));
    if (result == 0) {
        TfrmStatRepo2 report(temp.Second, cbEv->currentText());
        report.Prepare();
        m_preview(report.qrstat2.QRPrinter());
    } else if (result == 1) {
        MessageService().ShowMessage(196);
    }
}

QList<int> TfrmStatBejAblak::TickedUsers() const
{
    QList<int> users;
    // Sequence numbers of the ticked users, in the order of the user table.
    for (const QCheckBox *box : UserBoxes) {
        if (box->isChecked())
            users << box->property("tag").toInt();
    }
    return users;
}

std::array<bool, TStatParameterek::OptionCount> TfrmStatBejAblak::TickedOptions() const
{
    std::array<bool, TStatParameterek::OptionCount> options{};
    for (int i = 0; i < TStatParameterek::OptionCount; ++i)
        options[i] = OptionBoxes[i]->isChecked();
    return options;
}
