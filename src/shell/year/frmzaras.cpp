/*
 * Builds and runs the accounting closing window on top of TYearEndDialog. The left side holds
 * three groups of closing parameters (tax, VAT, financial result), which use tags 1 to 20 shared
 * with YearEndRules, and then the balance group. The right side holds the column list and the
 * close, undo and exit buttons. m_params mirrors the stored ZAR row. Leaving a field copies it
 * into m_params, Recompute decides through YearEndRules::OnLeave what to derive again from the
 * open year's turnovers and write back, and then the panels and the balance grid are refreshed.
 */
#include "frmzaras.h"

#include "controls/tnumedit.h"
#include "yearendrules.h"
#include "yearendwidgets.h"

#include "platform/tableengine/formatfloat.h"
#include "database/context/messageservice.h"
#include "database/books/yearendcomputation.h"
#include "database/books/yearendrun.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace YearEndRules;
using namespace YearEndComputation;

namespace {

constexpr quint16 FatalError = 4;
// Grouped thousands with two decimals; the amount edits and the panels share this mask.
constexpr char AmountMask[] = ",#0.00";

// Text for the read-only amount panels, formatted with the mask above.
QString Amount(double value)
{
    return FormatFloat(QString::fromLatin1(AmountMask), value);
}

} // namespace

TfrmZaras::TfrmZaras(TZKDB &db, int year, QWidget *parent)
    : TYearEndDialog(db, year, parent)
{
    setObjectName(QStringLiteral("frmZaras"));
    setWindowTitle(QStringLiteral("Számviteli zárás"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *params = new QVBoxLayout;
    for (QWidget *group : {BuildTaxGroup(), BuildVatGroup(), BuildResultGroup()}) {
        params->addWidget(group);
        DisableWhileEditing(group);
    }
    params->addWidget(BuildBalanceGroup(), 1);

    auto *close = new QPushButton(QStringLiteral("Zárás"), this);
    close->setObjectName(QStringLiteral("btnZaras"));
    auto *undo = new QPushButton(QStringLiteral("Zárás törlés"), this);
    undo->setObjectName(QStringLiteral("btnZarasTorles"));
    auto *exit = new QPushButton(QStringLiteral("Kilép"), this);
    exit->setObjectName(QStringLiteral("btnKilep"));
    exit->setToolTip(QStringLiteral("Kilépés a számviteli zárásból"));
    connect(close, &QPushButton::clicked, this, &TfrmZaras::CloseClicked);
    connect(undo, &QPushButton::clicked, this, &TfrmZaras::UndoCloseClicked);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *button : {static_cast<QWidget *>(close), static_cast<QWidget *>(undo)})
        DisableWhileEditing(button);

    auto *right = new QVBoxLayout;
    right->addWidget(ColumnList(), 1);
    right->addStretch(0);
    right->addWidget(close);
    right->addWidget(undo);
    right->addWidget(exit);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(params, 1);
    layout->addLayout(right);
    ColumnList()->setFixedWidth(220);
    // Here only field 1 makes the column list jump to the nearest code while typing.
    FollowTyping(1);
    resize(696, 512);
}

TfrmZaras::~TfrmZaras()
{
    // ZAS is closed by TYearEndDialog's destructor, which runs after this one.
    m_db.CloseZarTable(m_zar);
    m_db.CloseNapTable(m_nap);
}

QWidget *TfrmZaras::BuildTaxGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Nyereségadó"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Nyereségadó túlfizetés"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Nyereségadó fizetési kötelezettség"), group), 1, 0);
    for (int row = 0; row < 2; ++row) {
        // Each row takes three consecutive tags: row 0 gets 1 and 2 for the codes and 3 for the
        // amount, row 1 gets 4, 5 and 6.
        const int tag = 1 + row * 3;
        grid->addWidget(AddCodeEdit(tag), row, 1);
        grid->addWidget(AddCodeEdit(tag + 1), row, 2);
        grid->addWidget(AddAmountEdit(tag + 2), row, 3);
    }
    grid->setColumnStretch(0, 1);
    return group;
}

QWidget *TfrmZaras::BuildVatGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Általános forgalmi adó"), this);
    auto *grid = new QGridLayout(group);
    const QStringList lists{QStringLiteral("Fizetendő ÁFA (+)"), QStringLiteral("Előzetesen felszámított ÁFA (-)"),
                            QStringLiteral("Befizetett ÁFA (+)"), QStringLiteral("Visszaigényelt ÁFA (-)")};
    // These names must match the ones ShowAmounts fills from Z05, Z07, Z09 and Z11.
    const QStringList totals{QStringLiteral("pnlZ05"), QStringLiteral("pnlZ07"), QStringLiteral("pnlZ09"),
                             QStringLiteral("pnlZ11")};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(lists[row], group), row, 0);
        // Tags 7 to 10 are the four list fields, each spanning both code columns, with the
        // matching total panel beside it.
        grid->addWidget(AddCodeEdit(7 + row), row, 1, 1, 2);
        grid->addWidget(AddPanel(totals[row]), row, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Pozitív egyenleg esetén"), group), 4, 0);
    // Tags 11 to 14 are the code pairs beside the positive and negative VAT balance panels.
    grid->addWidget(AddCodeEdit(11), 4, 1);
    grid->addWidget(AddCodeEdit(12), 4, 2);
    grid->addWidget(AddPanel(QStringLiteral("pnlAfaPoz")), 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("Negatív egyenleg esetén"), group), 5, 0);
    grid->addWidget(AddCodeEdit(13), 5, 1);
    grid->addWidget(AddCodeEdit(14), 5, 2);
    grid->addWidget(AddPanel(QStringLiteral("pnlAfaNeg")), 5, 3);
    grid->setColumnStretch(0, 1);
    return group;
}

QWidget *TfrmZaras::BuildResultGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Pénzügyi eredmény"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Növeli"), group), 0, 0);
    // Tags 15 and 16 are list fields spanning three columns; 17 to 20 are the code pairs of the
    // positive and negative result.
    grid->addWidget(AddCodeEdit(15), 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Csökkenti"), group), 1, 0);
    grid->addWidget(AddCodeEdit(16), 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Pozitív egyenleg esetén"), group), 2, 0);
    grid->addWidget(AddCodeEdit(17), 2, 1);
    grid->addWidget(AddCodeEdit(18), 2, 2);
    grid->addWidget(AddPanel(QStringLiteral("pnlEredmenyPoz")), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Negatív egyenleg esetén"), group), 3, 0);
    grid->addWidget(AddCodeEdit(19), 3, 1);
    grid->addWidget(AddCodeEdit(20), 3, 2);
    grid->addWidget(AddPanel(QStringLiteral("pnlEredmenyNeg")), 3, 3);
    grid->setColumnStretch(0, 1);
    return group;
}

QLabel *TfrmZaras::AddPanel(const QString &name)
{
    auto *panel = new QLabel(this);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(110);
    // The panel is registered by name so that ShowAmounts and Shown can find it; a second panel
    // under the same name would replace the first in the map.
    m_panels.insert(name, panel);
    return panel;
}

TNumEdit *TfrmZaras::AddAmountEdit(int tag)
{
    auto *edit = new TNumEdit(this);
    edit->setObjectName(QStringLiteral("edtTag%1").arg(tag));
    edit->setProperty("tag", tag);
    edit->SetMask(QString::fromLatin1(AmountMask));
    edit->setMinimumWidth(110);
    // Unlike the code fields, an amount skips FieldLeft's checks and goes straight to being stored
    // and recomputed.
    edit->OnExit = [this, tag] { ParameterLeft(tag); };
    edit->OnKeyDown = [this, tag](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Zeroing key swallows Enter, and focus moves on to the field that NextAfterEnter
            // gives for this tag.
            key = 0;
            Field(NextAfterEnter(tag))->setFocus(Qt::TabFocusReason);
        }
    };
    RegisterField(tag, edit);
    return edit;
}

bool TfrmZaras::OpenTables()
{
    // All three tables are the open year's. Any failure returns false before anything is read or
    // shown.
    if (!m_db.OpenNapTable(m_nap, m_year) || !m_db.OpenZarTable(m_zar, m_year) || !m_db.OpenZasTable(m_zas, m_year)) {
        qCWarning(lcShell) << "closing tables of" << m_year << "cannot be opened";
        return false;
    }
    // The codes are checked against this chart, and the column list shows the same chart.
    m_listChart = ReadChart(m_nap);
    ShowColumns(m_listChart);
    // m_params receives the stored row; every later edit changes this copy first and writes it
    // afterwards.
    m_db.ReadZarRow(m_zar, m_params);
    ShowParams();
    ShowBalances();
    return true;
}

QString TfrmZaras::Shown(const QString &panel) const
{
    // The panel's text as ShowAmounts last set it.
    return m_panels.value(panel)->text();
}

void TfrmZaras::ShowParams()
{
    // Each tag below FirstBalanceTag is either a code or list field or an amount field of
    // m_params, and which one it is decides the widget cast and the setter.
    for (int tag = 1; tag < FirstBalanceTag; ++tag) {
        if (QString *code = CodeField(m_params, tag))
            static_cast<TCodeEdit *>(Field(tag))->setText(code->trimmed());
        else if (double *amount = AmountField(m_params, tag))
            static_cast<TNumEdit *>(Field(tag))->SetValue(*amount);
    }
    ShowAmounts();
}

void TfrmZaras::ShowAmounts()
{
    // The VAT balance is split into PositivePart and NegativePart for its two panels, and Z18 is
    // split the same way for the result panels.
    const double vat = VatBalance(m_params);
    m_panels[QStringLiteral("pnlZ05")]->setText(Amount(m_params.Z05));
    m_panels[QStringLiteral("pnlZ07")]->setText(Amount(m_params.Z07));
    m_panels[QStringLiteral("pnlZ09")]->setText(Amount(m_params.Z09));
    m_panels[QStringLiteral("pnlZ11")]->setText(Amount(m_params.Z11));
    m_panels[QStringLiteral("pnlAfaPoz")]->setText(Amount(PositivePart(vat)));
    m_panels[QStringLiteral("pnlAfaNeg")]->setText(Amount(NegativePart(vat)));
    m_panels[QStringLiteral("pnlEredmenyPoz")]->setText(Amount(PositivePart(m_params.Z18)));
    m_panels[QStringLiteral("pnlEredmenyNeg")]->setText(Amount(NegativePart(m_params.Z18)));
}

double TfrmZaras::BalanceOf(const QString &debit, const QString &credit)
{
    // The chart is reread on each call, and the closing rule also reads m_params, so the amount
    // reflects the parameters held at that moment.
    return ClosingBalance(m_params, debit, credit, ReadChart(m_nap));
}

void TfrmZaras::ParameterLeft(int tag)
{
    // The value is copied into m_params first, because Recompute reads the parameters from there.
    if (QString *code = CodeField(m_params, tag))
        *code = static_cast<TCodeEdit *>(Field(tag))->text().trimmed();
    else if (double *amount = AmountField(m_params, tag))
        *amount = static_cast<TNumEdit *>(Field(tag))->Value();
    Recompute(tag);
}

void TfrmZaras::Recompute(int tag)
{
    // OnLeave maps the tag to how much must be derived again. For Nothing, the value stays only in
    // m_params until a later write.
    const TRecompute what = OnLeave(tag);
    if (what == TRecompute::Nothing)
        return;
    // One chart read serves every step below, so all derived amounts come from the same turnovers.
    const TChartTurnovers chart = ReadChart(m_nap);
    if (what == TRecompute::ListTotal)
        *ListTotalField(m_params, tag) = chart.SumList(*CodeField(m_params, tag), LastMonth, 0);
    if (what == TRecompute::Everything || what == TRecompute::Result)
        ComputeFinancialResult(m_params, chart);
    // The parameters are written whenever something was recomputed. The balances are written only
    // for Everything or Balances, and only after that first write succeeded.
    bool written = WriteParams();
    if (written && (what == TRecompute::Everything || what == TRecompute::Balances))
        written = YearEndRun::WriteClosingBalances(m_db, m_zas, m_params, chart) == 0;
    // One fatal-error message covers either write failing; the panels and the grid are refreshed
    // regardless.
    if (!written)
        MessageService().ShowMessage(FatalError);
    ShowAmounts();
    ShowBalances();
}

bool TfrmZaras::WriteParams()
{
    // A zero result from WriteZarRow is success; anything else is logged with the year and gives
    // false.
    if (m_db.WriteZarRow(m_zar, m_params) == 0)
        return true;
    qCWarning(lcShell) << "closing parameters of" << m_year << "not written";
    return false;
}

void TfrmZaras::CloseClicked()
{
    // CloseYear gets all three tables and the parameters. Closed and AlreadyClosed pick their
    // messages, and anything else picks the fatal-error one. The parameters and the balances are
    // shown again afterwards, since the run may have changed them.
    const int result = YearEndRun::CloseYear(m_db, {m_zar, m_zas, m_nap}, m_year, m_params);
    ShowResult(result, {{YearEndRun::Closed, 170}, {YearEndRun::AlreadyClosed, 168}});
    ShowParams();
    ShowBalances();
}

void TfrmZaras::UndoCloseClicked()
{
    // Result 0 or 1 picks its message; anything else falls back to the fatal-error message.
    ShowResult(m_db.UndoClosingEntries(m_nap, m_year), {{0, 171}, {1, 169}});
}
