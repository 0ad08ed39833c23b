/*
 * Dialog for adding a connection row: a name and four column lists, each typed or filled by
 * dragging a bookable column from the year's column pick list. OpenNapTable must follow
 * construction: it opens the list for Param->Ev, applies the enabled state and starts the refresh
 * timer. The fields and the store button are enabled only while the list has columns. Store
 * accepts the input when CheckInput finds nothing to refuse, and otherwise puts focus on the
 * refused field.
 */
#include "reports/budget/frmkkapcs.h"

#include "masterdata/chart/columndrag.h"
#include "masterdata/chart/columnpicklist.h"
#include "masterdata/family/editfields.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "reports/frame/columnlistedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmKKapcs> frmKKapcs;

namespace {

using namespace KoltsKapcsRules;

// Only digits and commas may be typed. The validator below holds the text to the same set.
const QString ListCharSet = QStringLiteral("0123456789,");

TChEdit *NewListEdit(QWidget *parent, const QString &name)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->SetCharSet(ListCharSet);
    edit->setMaxLength(ListWidth);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit));
    // Wide enough for about fifty digits.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);
    return edit;
}

// Enabled fields in the window colour, disabled ones in the button face's.
void SetEnabled(QWidget &field, bool enabled)
{
    field.setEnabled(enabled);
    QPalette palette = field.palette();
    // Takes the colour from the application palette, so the field does not keep a colour it set
    // for itself earlier.
    palette.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    field.setPalette(palette);
}

} // namespace

TfrmKKapcs::TfrmKKapcs(TZKDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmKKapcs"), QStringLiteral("Kapcsolatsorok bővítése..."), 0, parent),
      edMegnev(NewTextEdit(this, QStringLiteral("edMegnev"), NameWidth, 30)),
      chedTerhNov(NewListEdit(this, QStringLiteral("chedTerhNov"))),
      chedTerhCsokk(NewListEdit(this, QStringLiteral("chedTerhCsokk"))),
      chedBefNov(NewListEdit(this, QStringLiteral("chedBefNov"))),
      chedBefCsokk(NewListEdit(this, QStringLiteral("chedBefCsokk"))),
      m_columns(new TColumnPickList(
          db, [](const TFokSzamAdat &column) { return ColumnDrag::CanStart(true, column); }, this)),
      m_timer(new QTimer(this))
{
    bbtnTarol->setToolTip(QStringLiteral("Adatok tárolása"));
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));
    AddInput(QStringLiteral("Megnevezés:"), edMegnev);
    AddInput(QStringLiteral("Terhelés oszlopot növelő:"), chedTerhNov);
    AddInput(QStringLiteral("Terhelés oszlopot csökkenő:"), chedTerhCsokk);
    AddInput(QStringLiteral("Befizetés oszlopot növelő:"), chedBefNov);
    AddInput(QStringLiteral("Befizetés oszlopot csökkenő:"), chedBefCsokk);
    // The column pick list goes above all inputs in the dialog's vertical layout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_columns);

    // Only a bookable column comes from the list: a main column is typed.
    const auto fromList = [this](QLineEdit &, QObject *source) {
        return source == m_columns->Grid() && ColumnDrag::CanStart(true, m_columns->Column());
    };
    for (TChEdit *list : {chedTerhNov, chedTerhCsokk, chedBefNov, chedBefCsokk}) {
        // Keys pressed in a list field move the pick list's current column.
        list->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) { m_columns->MoveByKey(key); };
        m_columns->AcceptDrops(list, {.Accepts = fromList, .Apply = [this](QLineEdit &field) {
                                          // Joins the dragged column's N04 code onto the field's
                                          // text within ListWidth. When no joined text comes back,
                                          // the field stays unchanged and the drop counts as
                                          // refused.
                                          const std::optional<QString> joined =
                                              ColumnListEdit::DropOnList(field.text(), m_columns->Column().N04, ListWidth);
                                          if (joined)
                                              field.setText(*joined);
                                          return joined.has_value();
                                      }});
    }
    // Moving to another column re-applies the enabled state of the fields.
    m_columns->OnColumnChanged = [this] { SetEditorsEnabled(); };

    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer only gets its interval here. It runs once OpenNapTable has opened the column list.
    m_timer->setInterval(Kini->RefreshInt);
    connect(m_timer, &QTimer::timeout, this, &TfrmKKapcs::RefreshTick);
    // The global pointer follows this dialog; QPointer clears it when the dialog is destroyed.
    frmKKapcs = this;
}

TfrmKKapcs::~TfrmKKapcs()
{
    // Stops refreshing before the pick list, a child of this dialog, is destroyed.
    m_timer->stop();
}

bool TfrmKKapcs::OpenNapTable()
{
    // When the year's columns cannot be opened, the dialog is rejected and the timer never starts.
    if (!m_columns->Open(Param->Ev)) {
        reject();
        return false;
    }
    SetEditorsEnabled();
    m_timer->start();
    return true;
}

KoltsKapcsRules::TInput TfrmKKapcs::Input() const
{
    // The inputs are given in the order the TInput fields take them: name, then charge up, charge
    // down, payment up, payment down.
    return {edMegnev->text(), chedTerhNov->text(), chedTerhCsokk->text(), chedBefNov->text(), chedBefCsokk->text()};
}

void TfrmKKapcs::SetInput(const KoltsKapcsRules::TInput &input)
{
    edMegnev->setText(input.Name);
    chedTerhNov->setText(input.ChargeUp);
    chedTerhCsokk->setText(input.ChargeDown);
    chedBefNov->setText(input.PaymentUp);
    chedBefCsokk->setText(input.PaymentDown);
}

void TfrmKKapcs::ShowRecord()
{
    SetEditorsEnabled();
}

// Only once the column list exists: before it the fields would count as unusable.
void TfrmKKapcs::SetEditorsEnabled()
{
    // Does nothing until the column table is open, so the early calls from ShowRecord or a column
    // change leave the fields as they were.
    if (!m_columns->Table().Active())
        return;
    const bool columns = m_columns->HasColumns();
    for (QWidget *field : {static_cast<QWidget *>(edMegnev), static_cast<QWidget *>(chedTerhNov),
                           static_cast<QWidget *>(chedTerhCsokk), static_cast<QWidget *>(chedBefNov),
                           static_cast<QWidget *>(chedBefCsokk)})
        SetEnabled(*field, columns);
    // The store button follows the same rule as the fields, so nothing can be stored without
    // columns.
    bbtnTarol->setEnabled(columns);
}

bool TfrmKKapcs::Store()
{
    // Each refusal puts focus on the field it names and keeps the dialog open.
    switch (CheckInput(Input())) {
    case TRefusal::None:
        return true;
    case TRefusal::Name:
        edMegnev->setFocus();
        return false;
    case TRefusal::FirstList:
        chedTerhNov->setFocus();
        return false;
    }
    // Any value the switch does not list is refused as well.
    return false;
}

bool TfrmKKapcs::DropColumn(QLineEdit *field, QObject *source)
{
    return m_columns->Drop(field, source);
}

void TfrmKKapcs::RefreshTick()
{
    m_columns->Refresh();
}

bool TfrmKKapcs::event(QEvent *event)
{
    // Activating the window refreshes the column list at once, if it is open, instead of waiting
    // for the next tick.
    if (event->type() == QEvent::WindowActivate && m_columns->Table().Active())
        RefreshTick();
    return TMasterEditDialog::event(event);
}
