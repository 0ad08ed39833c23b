/*
 * Edits one journal column record. The form fields are collected into a NapRules::TInput,
 * CheckField and Store validate it against the year's own columns and VAT list, and
 * NapRules::Store writes it to the table given by SetTable. A VAT-rate grid under the fields, with
 * its own popup and add panel, supplies the rate and key of a VAT column through move keys,
 * typing, double click or drag. OpenTables must succeed before the dialog is shown. It starts a
 * one-second timer that refreshes both tables and the VAT state.
 */
#include "masterdata/chart/frmnfoto.h"

#include "masterdata/vatrates/afarules.h"
#include "masterdata/chart/columnrecord.h"
#include "masterdata/chart/columndrag.h"
#include "masterdata/family/editfields.h"
#include "masterdata/vatrates/frmafakulcs.h"
#include "masterdata/family/lastrow.h"
#include "masterdata/family/mastergrid.h"
#include "masterdata/family/rowdrag.h"

#include "database/context/param.h"
#include "database/books/zkdb.h"
#include "platform/tableengine/formatfloat.h"
#include "controls/keyboard.h"
#include "controls/tchedit.h"
#include "controls/tmdbgrid.h"
#include "controls/tnumedit.h"
#include "controls/typedfields.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

// Points at the last dialog constructed. As a QPointer it reads null once that dialog is
// destroyed.
QPointer<TfrmNFoTo> frmNFoTo;

namespace {

constexpr int HelpContext = 324;
constexpr int VatRatesRight = 323;
constexpr int RefreshMs = 1000;
// Percent that ShowRecord puts into a new column's form.
constexpr double NewVatPercent = 17.65;
constexpr int NameLength = 30;
constexpr int NameWidth = 20;

QCheckBox *NewCheckBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TfrmNFoTo::TfrmNFoTo(TZKDB &db, QWidget *parent)
    : TMasterEditDialog(QStringLiteral("frmNFoTo"), QStringLiteral("Könyvelési oszlop paraméterezése"), HelpContext,
                        parent),
      m_db(db),
      chedOszlop(NewCodeEdit(QStringLiteral("chedOszlop"), 4, this)),
      edMegnevHu(NewTextEdit(this, QStringLiteral("edMegnevHu"), NameLength, NameWidth)),
      edMegnevId(NewTextEdit(this, QStringLiteral("edMegnevId"), NameLength, NameWidth)),
      chbTartozik(NewCheckBox(QStringLiteral("chbTartozik"), QStringLiteral("Tartozik oszlop"), this)),
      chbKovetel(NewCheckBox(QStringLiteral("chbKovetel"), QStringLiteral("Követel oszlop"), this)),
      chbKonyvelheto(NewCheckBox(QStringLiteral("chbKonyvelheto"), QStringLiteral("Könyvelhető oszlop"), this)),
      chbAfaTartalma(NewCheckBox(QStringLiteral("chbAfaTartalma"), QStringLiteral("Lehet-e ÁFA tartalma"), this)),
      chedAfaFooszlop(NewCodeEdit(QStringLiteral("chedAfaFooszlop"), 4, this)),
      chbAFAOszlope(NewCheckBox(QStringLiteral("chbAFAOszlope"), QStringLiteral("ÁFA oszlop"), this)),
      nedAfaSzaz(new TNumEdit(this)),
      MDBGrid2(new TMDBGrid(this)),
      panelSzoveg(new QLabel(QStringLiteral("Bővitéshez kattintson ide..."), this)),
      m_vatPopup(new QMenu(this)),
      m_timer(new QTimer(this)),
      m_typed(new TTypedFields(this))
{
    nedAfaSzaz->setObjectName(QStringLiteral("nedAfaSzaz"));
    nedAfaSzaz->SetMask(QStringLiteral("#0.00"));
    nedAfaSzaz->setMaxLength(6);
    // The percent edit is at most ten zero-digit advances of its font wide.
    nedAfaSzaz->setMaximumWidth(nedAfaSzaz->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    AddInput(QStringLiteral("Oszlop kódja:"), chedOszlop);
    AddInput(QStringLiteral("Megnevezés (magyar): "), edMegnevHu);
    AddInput(QStringLiteral("Megnevezése (idegen): "), edMegnevId);
    AddInput(QString(), chbTartozik);
    AddInput(QString(), chbKovetel);
    AddInput(QString(), chbKonyvelheto);
    AddInput(QString(), chbAfaTartalma);
    AddInput(QStringLiteral("ÁFA főoszlop"), chedAfaFooszlop);
    AddInput(QString(), chbAFAOszlope);
    AddInput(QStringLiteral("ÁFA %:"), nedAfaSzaz);
    BuildVatList();

    // The watcher checks only these three tags. FieldOf returns null for every other tag, and
    // CheckField passes null fields.
    m_checks = new TFieldCheckWatcher({CodeTag, VatMainTag, VatPercentTag},
                                      {.Check = [this](int tag) { return CheckField(tag); },
                                       .Field = [this](int tag) { return FieldOf(tag); },
                                       .Settled = [this](QWidget *entered) { Settled(entered); }},
                                      this);
    m_checks->Watch(chbTartozik, DebitTag);
    m_checks->Watch(chbKovetel, CreditTag);
    m_checks->Watch(chedOszlop, CodeTag);
    m_checks->Watch(edMegnevHu, NameTag);
    m_checks->Watch(edMegnevId, NameTag);
    m_checks->Watch(chbKonyvelheto, BookableTag);
    m_checks->Watch(chbAfaTartalma, VatContentTag);
    m_checks->Watch(chedAfaFooszlop, VatMainTag);
    m_checks->Watch(chbAFAOszlope, VatColumnTag);
    m_checks->Watch(nedAfaSzaz, VatPercentTag);
    m_checks->Watch(bbtnTarol, StoreTag);
    // m_typed tracks whether the VAT main column edit still holds its stored value.
    // CheckVatMainColumn and ShowRecord depend on that state.
    m_typed->Watch(chedAfaFooszlop);

    // Both side boxes go through SideClicked, which leaves exactly one of them checked after each
    // click.
    connect(chbTartozik, &QCheckBox::clicked, this, [this] { SideClicked(chbTartozik); });
    connect(chbKovetel, &QCheckBox::clicked, this, [this] { SideClicked(chbKovetel); });
    connect(chbAfaTartalma, &QCheckBox::clicked, this, &TfrmNFoTo::VatContentClicked);
    connect(chbAFAOszlope, &QCheckBox::clicked, this, &TfrmNFoTo::VatColumnClicked);
    // Typing moves the VAT list to the nearest rate, a click places it on the current key, and
    // PercentKey takes the move keys.
    nedAfaSzaz->OnChange = [this] { PercentTyped(); };
    nedAfaSzaz->OnClick = [this] { PositionVatList(); };
    nedAfaSzaz->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) { PercentKey(key); };

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(RefreshMs);
    connect(m_timer, &QTimer::timeout, this, &TfrmNFoTo::RefreshTick);
    frmNFoTo = this;
}

TfrmNFoTo::~TfrmNFoTo()
{
    m_timer->stop();
    // The grid and the source are detached before the two tables are closed, so neither still
    // points at a table.
    MDBGrid2->SetDataSet(nullptr);
    m_vatSource.SetDataSet(nullptr);
    m_db.CloseAfaTable(m_vatList);
    m_db.CloseNapTable(m_ownColumns);
}

void TfrmNFoTo::BuildVatList()
{
    MDBGrid2->setObjectName(QStringLiteral("MDBGrid2"));
    MDBGrid2->SetColumns({MaskedColumn(QStringLiteral("Afaszazalek"), QStringLiteral("Áfa százalék"),
                                       QStringLiteral("#0.00")),
                          {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    MDBGrid2->horizontalHeader()->setStretchLastSection(true);
    MDBGrid2->setMinimumHeight(MDBGrid2->verticalHeader()->defaultSectionSize() * 5);
    MDBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    panelSzoveg->setObjectName(QStringLiteral("panelSzoveg"));
    panelSzoveg->setFrameShape(QFrame::StyledPanel);
    panelSzoveg->setAlignment(Qt::AlignCenter);
    panelSzoveg->installEventFilter(this);
    m_vatPopup->setObjectName(QStringLiteral("PopupMenu1"));
    m_vatDelete = m_vatPopup->addAction(QStringLiteral("Törlés"), this, &TfrmNFoTo::VatDeleteClicked);
    m_vatModify = m_vatPopup->addAction(QStringLiteral("Módosítás"), this, [this] { VatEditClicked(0); });
    m_vatNew = m_vatPopup->addAction(QStringLiteral("Bővítés"), this, [this] { VatEditClicked(1); });
    connect(MDBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        UpdateVatPopup();
        m_vatPopup->popup(MDBGrid2->viewport()->mapToGlobal(position));
    });
    connect(MDBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        UpdateVatPopup();
        if (m_vatModify->isEnabled())
            VatEditClicked(0);
    });
    // A drag from the VAT grid carries the current rate's percent formatted with the mask #0.00.
    new TRowDrag(
        MDBGrid2, [this] { return HasVatRates(); },
        [this] { return FormatFloat(QStringLiteral("#0.00"), m_vatRate.Afaszazalek); });
    // Each move of the VAT list rereads m_vatRate; PercentKey and DropRate take their key from it.
    m_vatSource.OnDataChange = [this] { VatRateChanged(); };

    auto *box = new QWidget(this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(MDBGrid2);
    boxLayout->addWidget(panelSzoveg);
    // The cast assumes the base dialog's layout is a QVBoxLayout; index 1 puts the VAT box second
    // in it.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, box);
}

bool TfrmNFoTo::OpenTables()
{
    // The columns are opened only if the VAT list opened. On either failure the dialog rejects
    // itself, and the destructor still closes both tables.
    const bool opened = m_db.OpenAfaTable(m_vatList, Param->Ev) && m_db.OpenNapTable(m_ownColumns, Param->Ev);
    if (!opened) {
        qCWarning(lcMasterData) << "column dialog: VAT list or columns not opened, year" << Param->Ev;
        reject();
        return false;
    }
    MDBGrid2->SetDataSet(&m_vatList);
    // The rate is read once here; from then on the timer keeps both tables and the VAT state
    // current.
    VatRateChanged();
    m_timer->start();
    return true;
}

bool TfrmNFoTo::HasVatRates() const
{
    return m_vatList.Active() && m_vatList.GetBookmark().Valid;
}

NapRules::TInput TfrmNFoTo::Input() const
{
    // Only Credit is stored for the side. The VAT main column counts only with VAT content
    // checked, and percent and key only for a VAT column; otherwise they are empty or 0.
    const bool vatColumn = chbAFAOszlope->isChecked();
    return {chedOszlop->text(),
            edMegnevHu->text(),
            edMegnevId->text(),
            chbKovetel->isChecked(),
            chbKonyvelheto->isChecked(),
            chbAfaTartalma->isChecked(),
            chbAfaTartalma->isChecked() ? chedAfaFooszlop->text() : QString(),
            vatColumn,
            vatColumn ? nedAfaSzaz->Value() : 0,
            vatColumn ? m_vatKey : 0};
}

void TfrmNFoTo::SetInput(const NapRules::TInput &input)
{
    chedOszlop->setText(input.Code);
    edMegnevHu->setText(input.NameHu);
    edMegnevId->setText(input.NameForeign);
    // Debit is always set to the opposite of Credit, so the form starts with exactly one side
    // checked.
    chbTartozik->setChecked(!input.Credit);
    chbKovetel->setChecked(input.Credit);
    chbKonyvelheto->setChecked(input.Bookable);
    chbAfaTartalma->setChecked(input.VatContent);
    chedAfaFooszlop->setText(input.VatMainColumn);
    chbAFAOszlope->setChecked(input.VatColumn);
    nedAfaSzaz->SetValue(input.VatPercent);
    // The key lives only in m_vatKey. ShowVatState then brings the boxes in line with what the VAT
    // list allows.
    m_vatKey = input.VatKey;
    ShowVatState();
}

void TfrmNFoTo::ShowRecord()
{
    // Only New is tested. Any other tag shows the current row for editing.
    const bool isNew = Tag() == int(TEditMode::New);
    m_record = {};
    // m_record is reset and then read from any current row, whatever the mode.
    if (Table() && Table()->Active() && Table()->GetBookmark().Valid)
        m_db.ReadNapRow(*Table(), m_record);
    if (isNew) {
        m_startCode.clear();
        // A new column starts with code "0", the debit side, no flags, a VAT main column of "0",
        // NewVatPercent and key 0.
        SetInput({QStringLiteral("0"), {}, {}, false, false, false, QStringLiteral("0"), false, NewVatPercent, 0});
    } else {
        // m_startCode keeps the stored code for CheckCodeField; it stays empty for a new column.
        m_startCode = m_record.N04;
        SetInput(NapRules::InputOf(m_record));
    }
    // A column with Hasznalt equal to 1 keeps its code, bookable flag and sides fixed; a new
    // column never counts as used.
    const bool used = !isNew && m_record.Hasznalt == 1;
    for (QWidget *fixed : {static_cast<QWidget *>(chedOszlop), static_cast<QWidget *>(chbKonyvelheto),
                           static_cast<QWidget *>(chbTartozik), static_cast<QWidget *>(chbKovetel)})
        fixed->setEnabled(!used);
    if (isNew)
        m_typed->TypeAll();
    else
        m_typed->HoldStored();
}

// Without VAT rates no column can be a VAT column.
void TfrmNFoTo::ShowVatState()
{
    const bool rates = HasVatRates();
    // setChecked emits no clicked signal, so VatColumnClicked is called by hand to clear the key
    // and the percent.
    if (!rates && chbAFAOszlope->isChecked()) {
        chbAFAOszlope->setChecked(false);
        VatColumnClicked();
    }
    chbAFAOszlope->setEnabled(rates);
    // The percent's label is found through the form layout of the edit's parent; with any other
    // layout it is left alone.
    if (auto *form = qobject_cast<QFormLayout *>(nedAfaSzaz->parentWidget()->layout()))
        if (QWidget *label = form->labelForField(nedAfaSzaz))
            label->setEnabled(rates);
    // The VAT main column edit follows the VAT content box, and the percent edit follows the VAT
    // column box.
    chedAfaFooszlop->setEnabled(chbAfaTartalma->isChecked());
    nedAfaSzaz->setEnabled(chbAFAOszlope->isChecked());
}

void TfrmNFoTo::SideClicked(QCheckBox *clicked)
{
    // Checking Credit unchecks Debit, and unchecking Credit checks Debit again, so no side is ever
    // left blank.
    QCheckBox *other = clicked == chbTartozik ? chbKovetel : chbTartozik;
    other->setChecked(!clicked->isChecked());
}

void TfrmNFoTo::VatContentClicked()
{
    // The cleared main column does not come back if VAT content is checked again.
    if (!chbAfaTartalma->isChecked())
        chedAfaFooszlop->clear();
    ShowVatState();
}

void TfrmNFoTo::VatColumnClicked()
{
    if (!chbAFAOszlope->isChecked()) {
        // Turning the VAT column off drops the key and sets the percent to 0; turning it on keeps
        // what was there.
        m_vatKey = 0;
        nedAfaSzaz->SetValue(0);
    }
    nedAfaSzaz->setEnabled(chbAFAOszlope->isChecked());
}

void TfrmNFoTo::VatRateChanged()
{
    // An empty VAT list leaves a default rate record in m_vatRate.
    m_vatRate = {};
    if (HasVatRates())
        m_db.ReadAfa(m_vatList, m_vatRate);
}

void TfrmNFoTo::PercentTyped()
{
    // Changes made while the edit has no focus leave the list where it is. Typing never changes
    // m_vatKey.
    if (!nedAfaSzaz->hasFocus() || !HasVatRates())
        return;
    m_db.FindNearestAfa(m_vatList, nedAfaSzaz->Value());
    // As in the column list, a percent above every rate leaves the list on its last row.
    StayOnLastRow(m_vatList);
}

// Down, Up, Page Up and Page Down move the VAT list; its rate's key is taken, the typed
// percent stays.
void TfrmNFoTo::PercentKey(int &key)
{
    if (!IsTableMoveKey(key) || !HasVatRates())
        return;
    try {
        NavigateTableByKey(m_vatList, key);
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "VAT list move failed:" << error.what();
    }
    // The key comes from the row in m_vatRate, even when the move threw. Zeroing key keeps the
    // edit from handling it.
    m_vatKey = m_vatRate.AFAKEY;
    key = 0;
}

void TfrmNFoTo::PositionVatList()
{
    // FindAfa receives both the held key and the typed percent to place the list.
    if (HasVatRates())
        m_db.FindAfa(m_vatList, m_vatKey, nedAfaSzaz->Value());
}

bool TfrmNFoTo::DropRate(QObject *source)
{
    // Only a TMDBGrid other than the percent edit is accepted. Percent and key come from the
    // current VAT row, not from the dragged text.
    if (!HasVatRates() || !ColumnDrag::AcceptsRate({qobject_cast<TMDBGrid *>(source) != nullptr, source == nedAfaSzaz}))
        return false;
    nedAfaSzaz->SetValue(m_vatRate.Afaszazalek);
    m_vatKey = m_vatRate.AFAKEY;
    nedAfaSzaz->setFocus();
    return true;
}

TFieldResult TfrmNFoTo::CheckField(int tag)
{
    QWidget *field = FieldOf(tag);
    // Unknown tags, disabled fields and a hidden dialog pass, so nothing is checked that the user
    // cannot edit.
    if (!field || !field->isEnabled() || !isVisible())
        return TFieldResult::Passed;
    // A tag that maps to no edit mode is checked as New.
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (tag == CodeTag) {
        const NapRules::TCodeCheck check =
            NapRules::CheckCodeField(m_db, m_ownColumns, mode.value_or(TEditMode::New), m_startCode, chedOszlop->text());
        // When the code names a main column, its values are merged into the form, and the VAT main
        // column is marked as typed.
        if (check.MainColumn) {
            NapRules::TInput input = Input();
            NapRules::InheritFromMainColumn(input, *check.MainColumn);
            SetInput(input);
            m_typed->Typed(chedAfaFooszlop);
        }
        return check.Passed ? TFieldResult::Passed : TFieldResult::Failed;
    }
    if (tag == VatMainTag) {
        switch (CheckVatMainColumn()) {
        case NapRules::TVatMainCheck::Passed:
            return TFieldResult::Passed;
        case NapRules::TVatMainCheck::Warned:
            return TFieldResult::Warned;
        case NapRules::TVatMainCheck::Failed:
            return TFieldResult::Failed;
        }
    }
    // Every other tag reaching this point is the percent. A passing check replaces m_vatKey with
    // the key it returns.
    const std::optional<int> key = NapRules::CheckVatPercent(m_db, m_vatList, m_vatKey, nedAfaSzaz->Value());
    if (!key)
        return TFieldResult::Failed;
    m_vatKey = *key;
    return TFieldResult::Passed;
}

// The side of a VAT main column the column was stored with is not warned of again.
NapRules::TVatMainCheck TfrmNFoTo::CheckVatMainColumn()
{
    // The last argument is true once the main column no longer holds its stored value.
    return NapRules::CheckVatMainColumn(m_db, m_ownColumns, chedAfaFooszlop->text(), chbKovetel->isChecked(),
                                        chedOszlop->text(), !m_typed->HoldsStored(chedAfaFooszlop));
}

QWidget *TfrmNFoTo::FieldOf(int tag) const
{
    switch (tag) {
    case CodeTag:
        return chedOszlop;
    case VatMainTag:
        return chedAfaFooszlop;
    case VatPercentTag:
        return nedAfaSzaz;
    default:
        return nullptr;
    }
}

void TfrmNFoTo::Settled(QWidget *entered)
{
    // Entering the percent edit with a key on a VAT column puts the list on that rate.
    if (entered == nedAfaSzaz && m_vatKey != 0 && chbAFAOszlope->isChecked())
        PositionVatList();
}

bool TfrmNFoTo::Store()
{
    const std::optional<TEditMode> mode = EditModeOf(Tag());
    if (!mode || !Table())
        return false;
    // The code is trimmed only for this check; Input hands NapRules::Store the untrimmed text.
    if (!CheckColumnCode(chedOszlop->text().trimmed())) {
        chedOszlop->setFocus();
        return false;
    }
    // A Warned VAT main column does not stop storing; only Failed does, and it moves focus to that
    // edit.
    if (chbAfaTartalma->isChecked() && CheckVatMainColumn() == NapRules::TVatMainCheck::Failed) {
        chedAfaFooszlop->setFocus();
        return false;
    }
    if (chbAFAOszlope->isChecked()) {
        // The percent is checked again at store time. Its key is the one Input passes to
        // NapRules::Store.
        const std::optional<int> key = NapRules::CheckVatPercent(m_db, m_vatList, m_vatKey, nedAfaSzaz->Value());
        if (!key) {
            nedAfaSzaz->setFocus();
            return false;
        }
        m_vatKey = *key;
    }
    return NapRules::Store(m_db, *Table(), *mode, m_record, Input());
}

void TfrmNFoTo::UpdateVatPopup()
{
    // VAT items need right VatRatesRight and an open year. A rate with Hasznalt equal to 1 cannot
    // be deleted.
    const bool right = Param->Rights[VatRatesRight] && Param->Ev != 0;
    const bool rows = HasVatRates();
    m_vatDelete->setEnabled(right && rows && m_vatRate.Hasznalt != 1);
    m_vatModify->setEnabled(right && rows);
    m_vatNew->setEnabled(right);
}

void TfrmNFoTo::VatEditClicked(int tag)
{
    const std::optional<TEditMode> mode = EditModeOf(tag);
    if (!mode)
        return;
    if (*mode == TEditMode::Modify && !HasVatRates()) {
        ShowMessage(MasterMessages::NothingToModify);
        return;
    }
    // The VAT source stays off while TfrmAfaKulcs moves the list. RefreshTick then rereads the
    // rate once.
    m_vatSource.Enabled = false;
    {
        TfrmAfaKulcs dialog(m_db, this);
        dialog.SetTable(&m_vatList);
        dialog.SetTag(tag);
        dialog.exec();
    }
    m_vatSource.Enabled = true;
    RefreshTick();
}

void TfrmNFoTo::VatDeleteClicked()
{
    if (!HasVatRates())
        return;
    VatRateChanged();
    TRecordRules<TAfaAdat> rules = AfaRules::Rules(m_db);
    // The VAT rules are used with the column dialog's own used message.
    rules.UsedMessage = NapRules::UsedNoDelete;
    if (rules.Used(m_vatRate)) {
        ShowMessage(rules.UsedMessage);
        return;
    }
    if (!MessageService().AskDestructive(MasterMessages::ConfirmDelete))
        return;
    m_vatSource.Enabled = false;
    DeleteRow(m_vatList, rules, m_vatRate);
    m_vatSource.Enabled = true;
    RefreshTick();
}

void TfrmNFoTo::RefreshTick()
{
    // A refresh failure is only logged; the tick still redraws the grid, rereads the rate and
    // updates the VAT state.
    m_vatSource.Enabled = false;
    try {
        if (Table() && Table()->Active())
            Table()->Refresh();
        if (m_vatList.Active())
            m_vatList.Refresh();
    } catch (const std::exception &error) {
        qCWarning(lcMasterData) << "column dialog refresh failed:" << error.what();
    }
    m_vatSource.Enabled = true;
    MDBGrid2->Refresh();
    VatRateChanged();
    // ShowVatState unchecks the VAT column when the list has become empty.
    ShowVatState();
}

bool TfrmNFoTo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panelSzoveg && event->type() == QEvent::MouseButtonRelease) {
        UpdateVatPopup();
        if (m_vatNew->isEnabled())
            VatEditClicked(1);
        return true;
    }
    if (watched == nedAfaSzaz) {
        switch (event->type()) {
        // A double click on the percent edit changes the current rate, like a double click in the
        // grid.
        case QEvent::MouseButtonDblClick:
            UpdateVatPopup();
            if (m_vatModify->isEnabled())
                VatEditClicked(0);
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            // This is the same test as DropRate, so the drag cursor matches what a drop would do.
            const bool accepted = HasVatRates()
                                  && ColumnDrag::AcceptsRate({qobject_cast<TMDBGrid *>(drag->source()) != nullptr,
                                                              drag->source() == nedAfaSzaz});
            accepted ? drag->acceptProposedAction() : drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // A refused drop is consumed too, so the edit never inserts the dragged text itself.
            if (DropRate(drop->source()))
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}
