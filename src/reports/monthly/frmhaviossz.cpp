/*
 * Edits one definition row of the monthly summary: five input fields, a legend, and a pick list of
 * the year's journal columns that can be typed into, stepped with keys or dragged onto the main
 * column and the two column lists. The row type decides which fields are enabled (ApplyType). A
 * TFieldCheckWatcher looks up the main column in the pick list's table when that field is left,
 * and again on store. OpenNapTable must run before the dialog is shown: it opens the columns,
 * applies the type and starts the refresh timer, which the destructor stops. Window activation
 * also refreshes the list and reapplies the type.
 */
#include "reports/monthly/frmhaviossz.h"

#include "masterdata/chart/columnpicklist.h"
#include "masterdata/family/editfields.h"

#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "platform/log/logcategories.h"
#include "reports/frame/columnlistedit.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmHaviOssz> frmHaviOssz;

namespace {

using namespace HaviOsszRules;

// Every control the checks follow has a Tag; only the main column is checked.
constexpr int NoField1 = -1;
constexpr int NoField2 = -2;

// Input is limited twice, by TChEdit's char set and by a validator for "[chars]*". Escaping keeps
// characters such as ',' literal inside the class. The minimum width counts widths of '0', so
// widthLetters 3 gives room for three digits.
TChEdit *NewCharEdit(QWidget *parent, const QString &name, const QString &charSet, int maxLength, int widthLetters)
{
    auto *edit = new TChEdit(parent);
    edit->setObjectName(name);
    edit->SetCharSet(charSet);
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1Char('[') + QRegularExpression::escape(charSet) + QStringLiteral("]*")), edit));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * widthLetters);
    return edit;
}

// An unused field is emptied before it is disabled, so Input() never carries text in a field its
// type leaves out. The Button colour of the application palette makes the field look greyed.
void SetUsed(QLineEdit &field, bool used)
{
    if (!used)
        field.clear();
    field.setEnabled(used);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(used ? QPalette::Base : QPalette::Button));
    field.setPalette(palette);
}

QLabel *Legend(QWidget *parent)
{
    auto *legend = new QLabel(QStringLiteral("U: üres sor;  A: aláhúzás;  S: számolt sor;  E: egyenleg sor;\n"
                                             "Szövegsor:  B: balra igazítva;  K: középre igazítva;  J: jobra igazítva"),
                              parent);
    legend->setObjectName(QStringLiteral("lblJelmagyarazat"));
    return legend;
}

} // namespace

// The type field takes a single letter of either case, and its handler turns it to upper case. The
// two lists accept digits and commas up to ListWidth.
TfrmHaviOssz::TfrmHaviOssz(TZKDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmHaviOssz"), QStringLiteral("Havi összesítő bővítése..."), 0, parent),
      chedSorTip(NewCharEdit(this, QStringLiteral("chedSorTip"), QStringLiteral("UASEBKJuasebkj"), 1, 3)),
      edMegnev(NewTextEdit(this, QStringLiteral("edMegnev"), NameWidth, 30)),
      chedFoOszl(NewCharEdit(this, QStringLiteral("chedFoOszl"), QStringLiteral("0123456789,"), MainColumnWidth, 3)),
      chedNovSorok(NewCharEdit(this, QStringLiteral("chedNovSorok"), QStringLiteral("0123456789,"), ListWidth, 50)),
      chedCsokkSorok(NewCharEdit(this, QStringLiteral("chedCsokkSorok"), QStringLiteral("0123456789,"), ListWidth, 50)),
      m_db(db),
      m_columns(new TColumnPickList(db, [](const TFokSzamAdat &) { return true; }, this)),
      m_timer(new QTimer(this))
{
    bbtnTarol->setToolTip(QStringLiteral("Adatok tárolása"));
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));
    AddInput(QStringLiteral("Sor típusa:"), chedSorTip);
    AddInput(QStringLiteral("Megnevezés:"), edMegnev);
    AddInput(QStringLiteral("Főoszlop:"), chedFoOszl);
    AddInput(QStringLiteral("Növelő oszlopok:"), chedNovSorok);
    AddInput(QStringLiteral("Csökkentő oszlopok:"), chedCsokkSorok);
    // This relies on the base dialog's layout being a QVBoxLayout. The legend goes in at index 1
    // and the column list at index 2.
    auto *main = static_cast<QVBoxLayout *>(layout());
    main->insertWidget(1, Legend(this));
    main->insertWidget(2, m_columns);

    // textEdited fires only on user edits, so the upper-casing setText does not call this handler
    // again.
    connect(chedSorTip, &QLineEdit::textEdited, this, [this](const QString &text) {
        chedSorTip->setText(text.toUpper());
        ApplyType();
    });
    // Typing in the main column moves the list to the nearest code, and arrow keys move the list's
    // current row.
    connect(chedFoOszl, &QLineEdit::textEdited, m_columns, &TColumnPickList::FindNearest);
    chedFoOszl->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) { m_columns->MoveByKey(key); };
    // A drop is taken only when its source is the pick list's grid.
    const auto fromList = [this](QLineEdit &, QObject *source) { return source == m_columns->Grid(); };
    // A drop puts the current column's N04 through DropOnMainColumn. With no value the drop is
    // refused and the field keeps its text.
    m_columns->AcceptDrops(chedFoOszl, {.Accepts = fromList, .Apply = [this](QLineEdit &field) {
                                            const std::optional<QString> code =
                                                DropOnMainColumn(m_columns->Column().N04);
                                            if (code)
                                                field.setText(*code);
                                            return code.has_value();
                                        }});
    for (TChEdit *list : {chedNovSorok, chedCsokkSorok}) {
        // A drop onto either list joins the current column's N04 to the list's text within
        // ListWidth. With no value the drop is refused.
        m_columns->AcceptDrops(list, {.Accepts = fromList, .Apply = [this](QLineEdit &field) {
                                          const std::optional<QString> joined =
                                              ColumnListEdit::DropOnList(field.text(), m_columns->Column().N04, ListWidth);
                                          if (joined)
                                              field.setText(*joined);
                                          return joined.has_value();
                                      }});
    }

    // Only the main column has a field to return to; every other tag yields nullptr.
    m_checks = new TFieldCheckWatcher({MainColumnField, NoField1, NoField2},
                                      {.Check = [this](int tag) { return CheckField(tag); },
                                       .Field = [this](int tag) { return tag == MainColumnField ? chedFoOszl : nullptr; },
                                       .Settled = [this](QWidget *entered) { Settled(entered); }},
                                      this);
    // Both lists share ListField, and the store button is watched under StoreTag.
    m_checks->Watch(chedSorTip, TypeField);
    m_checks->Watch(edMegnev, NameField);
    m_checks->Watch(chedFoOszl, MainColumnField);
    m_checks->Watch(chedNovSorok, ListField);
    m_checks->Watch(chedCsokkSorok, ListField);
    m_checks->Watch(bbtnTarol, StoreTag);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The interval is read from Kini->RefreshInt, but the timer only starts in OpenNapTable.
    m_timer->setInterval(Kini->RefreshInt);
    connect(m_timer, &QTimer::timeout, this, &TfrmHaviOssz::RefreshTick);
    frmHaviOssz = this;
}

TfrmHaviOssz::~TfrmHaviOssz()
{
    m_timer->stop();
}

bool TfrmHaviOssz::OpenNapTable()
{
    // The columns of the open year (Param->Ev) are opened. On failure the dialog is rejected
    // before it is ever shown.
    if (!m_columns->Open(Param->Ev)) {
        reject();
        return false;
    }
    ApplyType();
    m_timer->start();
    return true;
}

TInput TfrmHaviOssz::Input() const
{
    // The order Type, Name, MainColumn, Increasing, Decreasing follows the members of TInput.
    return {chedSorTip->text(), edMegnev->text(), chedFoOszl->text(), chedNovSorok->text(), chedCsokkSorok->text()};
}

void TfrmHaviOssz::SetInput(const TInput &input)
{
    chedSorTip->setText(input.Type);
    edMegnev->setText(input.Name);
    chedFoOszl->setText(input.MainColumn);
    chedNovSorok->setText(input.Increasing);
    chedCsokkSorok->setText(input.Decreasing);
    // setText emits no textEdited, so the type is applied here explicitly.
    ApplyType();
}

void TfrmHaviOssz::ShowRecord()
{
    ApplyType();
}

// Only once the column list exists: before it every field would count as unused.
void TfrmHaviOssz::ApplyType()
{
    if (!m_columns->Table().Active())
        return;
    // FieldsUsed decides from the trimmed type and from whether the list holds any columns.
    const TFieldsUsed used = FieldsUsed(chedSorTip->text().trimmed(), m_columns->HasColumns());
    SetUsed(*edMegnev, used.Name);
    SetUsed(*chedFoOszl, used.MainColumn);
    SetUsed(*chedNovSorok, used.Lists);
    SetUsed(*chedCsokkSorok, used.Lists);
}

TFieldResult TfrmHaviOssz::CheckField(int tag)
{
    // The check is skipped when the field is not the main column, when the type leaves the main
    // column unused, or when the dialog is hidden.
    if (tag != MainColumnField || !chedFoOszl->isEnabled() || !isVisible())
        return TFieldResult::Passed;
    // The check looks the code up in the list; the list and its grid stay where they were.
    TTable &list = m_columns->Table();
    const TBookmark shown = list.GetBookmark();
    const TDisabledControls quiet(list);
    const bool passed = CheckMainColumn(m_db, list, chedFoOszl->text());
    try {
        // The table is moved back only if the bookmark was valid and the lookup left another row
        // current. A failure here is logged and the check's result still stands.
        if (shown.Valid && list.GetBookmark().RowId != shown.RowId)
            list.GotoBookmark(shown);
    } catch (const std::exception &error) {
        qCWarning(lcReports) << "column list not back on its row:" << error.what();
    }
    return passed ? TFieldResult::Passed : TFieldResult::Failed;
}

void TfrmHaviOssz::Settled(QWidget *entered)
{
    // When focus settles on the main column, the list jumps to the nearest code.
    if (entered == chedFoOszl)
        m_columns->FindNearest(chedFoOszl->text());
}

bool TfrmHaviOssz::Store()
{
    // When the whole input fails, focus goes to the type field and nothing is accepted.
    if (!CheckInput(Input())) {
        chedSorTip->setFocus();
        return false;
    }
    // A main column whose check failed is checked again: it may be unknown still.
    return m_checks->RecheckFailed();
}

bool TfrmHaviOssz::DropColumn(QLineEdit *field, QObject *source)
{
    return m_columns->Drop(field, source);
}

void TfrmHaviOssz::RefreshTick()
{
    m_columns->Refresh();
}

bool TfrmHaviOssz::event(QEvent *event)
{
    // The refresh and the reapply run only once the column table is active.
    if (event->type() == QEvent::WindowActivate && m_columns->Table().Active()) {
        RefreshTick();
        ApplyType();
    }
    return TMasterEditDialog::event(event);
}
