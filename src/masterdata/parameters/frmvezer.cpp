/*
 * Builds and drives the control record window: thirteen group boxes, each with an "Igen" and a
 * "Nem" button. The opening period sits alone on the first row and the months follow four to a
 * row. OpenVezerloTable opens the year's table before the window is shown. The first activation
 * refreshes the table, reads the row into m_db.Vezerlo, checks "Igen" where a flag is 1, and
 * disables the boxes and "Tárol" when read-only. "Tárol" writes a copy of that record with the
 * chosen flags and, on success, reads it back.
 */
#include "masterdata/parameters/frmvezer.h"

#include "masterdata/family/masterrecord.h"

#include "output/windows/waitcursor.h"

#include "database/company/dorvindb.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/vezerlo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 112;
constexpr quint16 ReadOnlyMessage = 92;
constexpr int MonthColumns = 4;
// "Létező tétel vagy foglalt a sor!": the row was not written.
constexpr TMessageRef RowTakenMessage{128, TMessageIcon::None};

// Indexed by period: 0 is the opening and 1..12 are the months. The array size is PeriodCount, so
// every box has a name.
constexpr QStringView PeriodNames[TfrmVezer::PeriodCount] = {
    u"Nyitó",   u"Január",  u"Február",    u"Március",  u"Április",  u"Május",    u"Június",
    u"Július",  u"Augusztus", u"Szeptember", u"Október", u"November", u"December",
};

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TfrmVezer::TfrmVezer(TDorvinDB &db, QWidget *parent)
    : TParamDialog(parent),
      m_db(db),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol    "), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmVezer"));
    setWindowTitle(QStringLiteral("Vezérlő rekord"));
    setProperty("helpContext", HelpContext);
    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmVezer::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    auto *periods = new QGridLayout;
    periods->addWidget(CreatePeriodBox(0), 0, 0);
    // The months fill rows 1..3 below the opening. For example, month 5 goes to row 1 + 4/4 = 2,
    // column 0, and month 12 to row 3, column 3.
    for (int month = 1; month < PeriodCount; ++month)
        periods->addWidget(CreatePeriodBox(month), 1 + (month - 1) / MonthColumns,
                           (month - 1) % MonthColumns);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnTarol);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel(QStringLiteral("Vezérlőrekord"), this), 0, Qt::AlignHCenter);
    layout->addLayout(periods);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmVezer::~TfrmVezer()
{
    m_db.CloseVezerloTable(m_table);
}

// "Nem" is chosen until the stored flag says otherwise.
QGroupBox *TfrmVezer::CreatePeriodBox(int period)
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("gbPeriod%1").arg(period));
    auto *yes = new QRadioButton(QStringLiteral("Igen"), box);
    yes->setObjectName(QStringLiteral("rbIgen%1").arg(period));
    auto *no = new QRadioButton(QStringLiteral("Nem"), box);
    no->setObjectName(QStringLiteral("rbNem%1").arg(period));
    no->setChecked(true);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(BoldLabel(PeriodNames[period].toString(), box));
    layout->addWidget(yes);
    layout->addWidget(no);
    // Only "Igen" is kept. Both buttons share the box, so Qt's auto-exclusive radio buttons make
    // "Nem" the choice whenever "Igen" is unchecked.
    m_boxes[period] = box;
    m_yes[period] = yes;
    return box;
}

bool TfrmVezer::OpenVezerloTable()
{
    TWaitCursor wait;
    // A table that is already active is reused without opening it again.
    return m_table.Active() || m_db.OpenVezerloTable(m_table, Param->Ev);
}

bool TfrmVezer::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Outside the activation itself: the read-only notice is a modal box.
        QTimer::singleShot(0, this, &TfrmVezer::Activate);
    }
    return TParamDialog::event(event);
}

void TfrmVezer::Activate()
{
    // The table is refreshed before the read, so the flags shown match the stored row. They are
    // read into the database's shared Vezerlo record.
    RowAccess::ReadQuietly([this] { m_table.Refresh(); });
    m_db.ReadVezerlo(m_table, *m_db.Vezerlo);
    for (int period = 0; period < PeriodCount; ++period) {
        // Only a stored 1 checks "Igen"; any other value leaves "Nem", the default from
        // CreatePeriodBox.
        if (m_db.Vezerlo->PeriodFlags[period] == 1)
            m_yes[period]->setChecked(true);
    }
    if (ReadOnly())
        MessageService().ShowMessage(ReadOnlyMessage);
    for (QGroupBox *box : m_boxes)
        box->setEnabled(!ReadOnly());
    bbtnTarol->setEnabled(!ReadOnly());
}

// The new flags take effect at once: the row is read back into the period flags of Param. A
// failed write says so and keeps the window open with the flags chosen.
void TfrmVezer::bbtnTarolClick()
{
    // The copy starts from the stored record, so every field except PeriodFlags is written back
    // unchanged.
    TVezerlo flags = *m_db.Vezerlo;
    for (int period = 0; period < PeriodCount; ++period)
        flags.PeriodFlags[period] = m_yes[period]->isChecked() ? 1 : 0;
    const int result = m_db.WriteVezerlo(m_table, flags);
    if (result != 0) {
        qCWarning(lcMasterData) << "control record not stored, result" << result;
        // A negative result shows the fatal error; any positive result shows message 128.
        ShowMessage(result < 0 ? MasterMessages::FatalError : RowTakenMessage);
        return;
    }
    // The written row is read back so m_db.Vezerlo holds exactly what was stored.
    m_db.ReadVezerlo(m_table, *m_db.Vezerlo);
    accept();
}
