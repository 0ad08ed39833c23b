/*
 * Edits one user-defined table through a TSheetEditor: a language choice, command buttons, a grid
 * bound to the editor's row table, and two lists with the current row's details and font.
 * OpenTablazat replaces the editor and rebinds the grid and the data source. Each command changes
 * the table through the editor, refreshes the grid and calls dsTablazatSorokDataChange, which sets
 * the buttons' enabled state and refills the lists. Row, title and name edits share one
 * TfrmBekeres set up anew for each command. "&Lista" packs the open table and the global context
 * into a TSheetSource for a modal TfrmSelect.
 */
#include "frmsheetmain.h"

#include "frmbekeres.h"
#include "frmselect.h"
#include "sheetrows.h"

#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/usertables/sortip.h"
#include "database/context/tceg.h"
#include "platform/tableengine/field.h"
#include "controls/tmdbgrid.h"
#include "shell/windowcommands.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// QPointer becomes null by itself when the window is deleted; closeEvent clears it earlier.
QPointer<TfrmSheetMain> frmSheetMain;

namespace {

constexpr int HelpContext = 156;
constexpr int MinKindColumnWidth = 138;

} // namespace

// Wide enough for the longest kind name of the language, so that no name is cut.
int TfrmSheetMain::KindColumnWidth(bool foreign) const
{
    const QFontMetrics metrics(dbgTablazat->font());
    // Each kind name adds 12 pixels of padding. For example, a widest name of 150 pixels gives
    // 162, while names under 126 pixels leave the 138 minimum.
    int width = MinKindColumnWidth;
    for (const TSorTip &kind : SorTipok)
        width = std::max(width, metrics.horizontalAdvance((foreign ? kind.IdegenNev : kind.Nev).toString()) + 12);
    return width;
}

TfrmSheetMain::TfrmSheetMain(QWidget *parent)
    : QWidget(parent),
      dbgTablazat(new TMDBGrid(this)),
      lbReszletek(new QListWidget(this)),
      lbFont(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmSheetMain"));
    setWindowTitle(QStringLiteral("Táblázatok"));
    setProperty("helpContext", HelpContext);
    // Closing deletes the window, so closeEvent must clear the global pointers before that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *language = new QGroupBox(QStringLiteral("A táblázat &nyelve"), this);
    language->setObjectName(QStringLiteral("rgNyelv"));
    auto *languageLayout = new QVBoxLayout(language);
    const char16_t *languages[] = {u"Magyar nyelvű", u"Idegen nyelvű"};
    for (int i = 0; i < 2; ++i) {
        m_languages[size_t(i)] = new QRadioButton(QString::fromUtf16(languages[i]), language);
        languageLayout->addWidget(m_languages[size_t(i)]);
        // Each button passes its own index, so 0 selects Hungarian and 1 the foreign language.
        connect(m_languages[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetLanguage(i); });
    }
    m_languages[0]->setChecked(true);

    m_modify = AddButton(QStringLiteral("btnModosit"), QStringLiteral("&Módosít"), &TfrmSheetMain::aModositExecute);
    m_insert = AddButton(QStringLiteral("btnBeszur"), QStringLiteral("&Beszúr"), &TfrmSheetMain::aBeszurExecute);
    m_append = AddButton(QStringLiteral("btnHozzaad"), QStringLiteral("&Hozzáad"), &TfrmSheetMain::aHozzaadExecute);
    m_delete = AddButton(QStringLiteral("btnTorol"), QStringLiteral("&Törlöl"), &TfrmSheetMain::aTorolExecute);
    m_titles = AddButton(QStringLiteral("btnFejlModosit"), QStringLiteral("&Fejléc módosítás"),
                         &TfrmSheetMain::aFejlModositExecute);
    m_rename = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("Táblázat név módosítás"), &TfrmSheetMain::BitBtn1Click);
    auto *close = new QPushButton(QStringLiteral("&Bezár"), this);
    close->setObjectName(QStringLiteral("btnBezar"));
    connect(close, &QPushButton::clicked, this, [this] { CloseChildWindow(*this); });
    m_list = AddButton(QStringLiteral("btnLista"), QStringLiteral("&Lista"), &TfrmSheetMain::aElonezetExecute);

    auto *buttons = new QGridLayout;
    buttons->addWidget(m_modify, 0, 0);
    buttons->addWidget(m_insert, 0, 1);
    buttons->addWidget(m_append, 0, 2);
    buttons->addWidget(m_delete, 0, 3);
    buttons->addWidget(m_titles, 1, 0, 1, 2);
    buttons->addWidget(m_rename, 1, 2, 1, 2);
    auto *closeButtons = new QVBoxLayout;
    closeButtons->addWidget(close);
    closeButtons->addWidget(m_list);
    auto *top = new QHBoxLayout;
    top->addWidget(language);
    top->addLayout(buttons);
    top->addStretch();
    top->addLayout(closeButtons);

    dbgTablazat->setObjectName(QStringLiteral("dbgTablazat"));
    dbgTablazat->horizontalHeader()->setStretchLastSection(true);
    // A double click on the grid modifies the row, as Enter does.
    connect(dbgTablazat, &QAbstractItemView::doubleClicked, this, [this] { aModositExecute(); });
    lbReszletek->setObjectName(QStringLiteral("lbReszletek"));
    lbFont->setObjectName(QStringLiteral("lbFont"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbReszletek, 7);
    bottom->addWidget(lbFont, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgTablazat, 3);
    layout->addLayout(bottom, 1);
    resize(720, 520);

    // The dialog's parent is this window, so the window owns it; frmBekeres only points to it.
    dsTablazatSorok.OnDataChange = [this] { dsTablazatSorokDataChange(); };
    m_dialog = new TfrmBekeres(m_kif, this);
    frmBekeres = m_dialog;
    // Runs after every button exists because it enables them. With no editor yet, only Bezár stays
    // enabled.
    dsTablazatSorokDataChange();
}

TfrmSheetMain::~TfrmSheetMain()
{
    // Unbinds the grid and the data source from the editor's row table before the members are
    // destroyed. The grid is a child widget and outlives the editor, so it would otherwise keep a
    // pointer to a freed table.
    dbgTablazat->SetDataSet(nullptr);
    dsTablazatSorok.SetDataSet(nullptr);
}

QPushButton *TfrmSheetMain::AddButton(const QString &name, const QString &caption, void (TfrmSheetMain::*command)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

void TfrmSheetMain::SetDataDir(const QString &dir)
{
    m_dataDir = dir;
}

bool TfrmSheetMain::OpenTablazat(int tableNumber, int year)
{
    // Unbinds before make_unique replaces the editor, because the old editor's row table is freed
    // by that assignment.
    dbgTablazat->SetDataSet(nullptr);
    dsTablazatSorok.SetDataSet(nullptr);
    m_editor = std::make_unique<TSheetEditor>(m_dataDir);
    // The settings file is created only once, on the first open, and is kept across tables.
    if (!m_iniFile)
        m_iniFile = std::make_unique<TIniFile>(ConfigDir() + QStringLiteral("velkar32.ini"));
    if (!m_editor->Open(tableNumber, year)) {
        // After a failed open the window holds no editor, and the refresh disables every table
        // command.
        m_editor.reset();
        dsTablazatSorokDataChange();
        return false;
    }
    setWindowTitle(m_editor->TableName());
    // The grid is bound before its columns are set, and the data source last, so the final refresh
    // sees the complete setup.
    dbgTablazat->SetDataSet(&m_editor->RowTable());
    SetGridColumns();
    dsTablazatSorok.SetDataSet(&m_editor->RowTable());
    dsTablazatSorokDataChange();
    return true;
}

int TfrmSheetMain::GetTableNumber() const
{
    return m_editor ? m_editor->TableNumber() : 0;
}

int TfrmSheetMain::GetYear() const
{
    return m_editor ? m_editor->Year() : 0;
}

const TOszlop &TfrmSheetMain::GetOszlop() const
{
    // With no table open, a static empty TOszlop is returned, so the reference stays valid.
    static const TOszlop none;
    return m_editor ? m_editor->Oszlop() : none;
}

int TfrmSheetMain::Language() const
{
    return m_languages[1]->isChecked() ? 1 : 0;
}

void TfrmSheetMain::SetLanguage(int language)
{
    // Any value other than 1 selects Hungarian; the grid and the details are rebuilt in the new
    // language.
    m_languages[size_t(language == 1 ? 1 : 0)]->setChecked(true);
    SetGridColumns();
    dsTablazatSorokDataChange();
}

void TfrmSheetMain::SetGridColumns()
{
    if (!m_editor)
        return;
    const bool foreign = Language() == 1;
    const TOszlop &titles = m_editor->Oszlop();
    // The columns are the kind name, the row number text, and the name field K2 or K25 by
    // language. The titles come from the table, so new titles need this rebuilt.
    dbgTablazat->SetColumns({
        {QStringLiteral("K1"), QStringLiteral("Oszlop típusa"),
         [foreign](const TField &field) { return SheetRows::KindName(field.AsString(), foreign); }},
        {QStringLiteral("K00"), titles.SRSZMEGN, [](const TField &field) { return SheetRows::RowNumberText(field.AsInteger()); }},
        {foreign ? QStringLiteral("K25") : QStringLiteral("K2"), titles.MEGNMEGN},
    });
    dbgTablazat->setColumnWidth(0, KindColumnWidth(foreign));
}

void TfrmSheetMain::dsTablazatSorokDataChange()
{
    const bool hasRows = m_editor && m_editor->HasRows();
    for (QPushButton *button : {m_modify, m_insert, m_delete})
        button->setEnabled(hasRows);
    for (QPushButton *button : {m_append, m_titles, m_rename})
        button->setEnabled(m_editor != nullptr);
    // "&Lista" needs an open table, a database object and an output, as aElonezetExecute checks
    // again.
    m_list->setEnabled(m_editor && ZKDB && m_sheetOutput);
    lbReszletek->clear();
    lbFont->clear();
    TTablazat2SorAdat row;
    // The lists were already cleared, so no rows or an unreadable current row leaves them empty.
    if (!hasRows || !m_editor->ReadCurrentRow(row))
        return;
    lbReszletek->addItems(SheetRows::DetailLines(row, m_editor->Oszlop(), Language() == 1));
    lbFont->addItems(SheetRows::FontLines(row));
}

TRowFont TfrmSheetMain::DefaultFont() const
{
    return TRowFont{};
}

TfrmBekeres &TfrmSheetMain::Dialog()
{
    return *m_dialog;
}

void TfrmSheetMain::aModositExecute()
{
    TTablazat2SorAdat row;
    if (!m_editor || !m_editor->HasRows() || !m_editor->ReadCurrentRow(row))
        return;
    // The row's stored values are loaded into the dialog, with the default font passed in as the
    // fallback.
    const TRowInput input = RowInput::ForRow(row, DefaultFont());
    Dialog().SetupFields(m_editor->Oszlop(), input.TableFont);
    Dialog().SetInput(input);
    if (Dialog().exec() != QDialog::Accepted)
        return;
    RowInput::SaveToSorAdat(Dialog().Input(), row);
    m_editor->UpdateCurrentRow(row);
    dbgTablazat->Refresh();
    dsTablazatSorokDataChange();
}

void TfrmSheetMain::aBeszurExecute()
{
    // Insert places the new row before the current one, so it needs a row; append only needs an
    // open table.
    if (m_editor && m_editor->HasRows())
        AddRow(true);
}

void TfrmSheetMain::aHozzaadExecute()
{
    if (m_editor)
        AddRow(false);
}

void TfrmSheetMain::AddRow(bool before)
{
    Dialog().SetupFields(m_editor->Oszlop(), DefaultFont());
    if (Dialog().exec() != QDialog::Accepted)
        return;
    TTablazat2SorAdat row;
    RowInput::SaveToSorAdat(Dialog().Input(), row);
    m_editor->AddRow(row, before);
    dbgTablazat->Refresh();
    dsTablazatSorokDataChange();
}

void TfrmSheetMain::aTorolExecute()
{
    if (!m_editor || !m_editor->HasRows())
        return;
    m_editor->DeleteCurrentRow();
    dbgTablazat->Refresh();
    dsTablazatSorokDataChange();
}

void TfrmSheetMain::aFejlModositExecute()
{
    if (!m_editor)
        return;
    Dialog().SetupTitles(m_editor->Oszlop());
    // Titles are written only on acceptance, and the grid columns are rebuilt only when the write
    // succeeds. ShowRowKinds then runs on every outcome.
    if (Dialog().exec() == QDialog::Accepted && m_editor->WriteColumnTitles(Dialog().Titles())) {
        SetGridColumns();
        dsTablazatSorokDataChange();
    }
    Dialog().ShowRowKinds();
}

void TfrmSheetMain::BitBtn1Click()
{
    if (!m_editor)
        return;
    Dialog().SetupTableName(m_editor->TableName());
    if (Dialog().exec() == QDialog::Accepted && m_editor->RenameTable(Dialog().TableName()))
        setWindowTitle(m_editor->TableName());
    Dialog().ShowRowKinds();
}

void TfrmSheetMain::SetSheetOutput(TSheetWriter output)
{
    m_sheetOutput = std::move(output);
    dsTablazatSorokDataChange();
}

void TfrmSheetMain::aElonezetExecute()
{
    // Repeats the enable rule of "&Lista", because the method is public and can be called
    // directly.
    if (!m_editor || !ZKDB || !m_sheetOutput)
        return;
    TSheetSource source;
    source.TableNumber = m_editor->TableNumber();
    source.Year = m_editor->Year();
    source.DataDir = m_dataDir;
    source.Language = Language();
    // Missing global context gives empty strings; the PDF folder falls back to the program folder,
    // the HTML folder does not.
    source.Company = AktCeg ? AktCeg->DisplayName : QString();
    source.TaxNumber = Param ? Param->Cegadat.Ceg_Adoszam : QString();
    source.HtmlDir = Kini ? Kini->HTML : QString();
    source.PdfDir = Kini ? Kini->Pdf : ProgDir();
    // The formula context receives the database object before the runner gets it.
    m_kif.ZKDB = ZKDB;
    TfrmSelect dialog(m_kif, *ZKDB, *m_iniFile, source, this);
    dialog.SetOutput(m_sheetOutput);
    dialog.exec();
}

void TfrmSheetMain::closeEvent(QCloseEvent *event)
{
    // Each global is cleared only if it still points to this window or its dialog, so a newer
    // registration is left alone.
    if (frmSheetMain.data() == this)
        frmSheetMain = nullptr;
    if (frmBekeres.data() == m_dialog)
        frmBekeres = nullptr;
    QWidget::closeEvent(event);
}

void TfrmSheetMain::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aModositExecute();
        return;
    case Qt::Key_Escape:
        CloseChildWindow(*this);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
