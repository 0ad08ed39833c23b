/*
 * Builds the dialog that asks for one row of a table, for the table's column titles or for the
 * table's name. In row mode a radio group picks the row kind, and ChoicePages maps each kind to a
 * page of the stacked widget and a dialog height. The titles and table-name modes hide that group
 * and show a heading instead. SetupFields, SetupTitles and SetupTableName fill the pages; Input,
 * Titles and TableName read them back. Each page lists its inputs in m_inputs for Enter
 * navigation. Formula fields are checked with the TKif when they lose focus and again when
 * storing, and m_checkingFormula keeps these checks from nesting.
 */
#include "frmbekeres.h"

#include "fontstyle.h"

#include "tables/formula/kif.h"

#include "database/context/messageservice.h"
#include "database/context/textsstorable.h"
#include "controls/formfocus.h"
#include "controls/keyboard.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

// A guarded pointer: it reads as null once the dialog it points to is destroyed.
QPointer<TfrmBekeres> frmBekeres;

namespace {

constexpr int HelpContext = 156;
// Maximum lengths of the line edits on the titles page.
constexpr int TitleWidth = 20;
constexpr int RowNumberTitleWidth = 6;
constexpr int NameTitleWidth = 60;

// The page and the height of each row-kind choice, in the order of the choices.
struct TChoicePage
{
    TfrmBekeres::TPage Page;
    int Height;
};
// Indexed by the kind choice: 0 table, 1 text, 2 line, 3 header and 4 page feed. Choice 5, the row
// not to print, shows the table page like choice 0. Heights are in pixels, and ShowPage raises
// them when the layout needs more.
constexpr TChoicePage ChoicePages[] = {
    {TfrmBekeres::TPage::Table, 462}, {TfrmBekeres::TPage::Text, 358},     {TfrmBekeres::TPage::Line, 170},
    {TfrmBekeres::TPage::Header, 295}, {TfrmBekeres::TPage::PageFeed, 170}, {TfrmBekeres::TPage::Table, 462},
};
// Dialog heights for the two modes that run without the kind group.
constexpr int TitlesHeight = 300;
constexpr int TableNameHeight = 170;

QLabel *Note(const QString &text, QWidget *parent)
{
    // Word wrap lets a long note grow downward instead of widening the dialog.
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmBekeres::TfrmBekeres(TKif &kif, QWidget *parent)
    : QDialog(parent),
      m_kif(kif),
      m_kindBox(new QGroupBox(QStringLiteral("Sor típusa"), this)),
      m_heading(new QLabel(this)),
      m_pages(new QStackedWidget(this)),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol"), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this))
{
    setObjectName(QStringLiteral("frmBekeres"));
    setWindowTitle(QStringLiteral("Adatok bekérése"));
    setProperty("helpContext", HelpContext);
    m_kindBox->setObjectName(QStringLiteral("rgSorTip"));
    // The six choices sit in a grid of three columns, so choice 4 lands in row 1, column 1.
    auto *kinds = new QGridLayout(m_kindBox);
    const char16_t *kindCaptions[] = {u"&Táblázati", u"&Szöveg", u"&Vonal", u"&Fejléc", u"&Lapdobás", u"&Nem nyomtatandó sor"};
    for (int choice = 0; choice < 6; ++choice) {
        m_kinds[size_t(choice)] = new QRadioButton(QString::fromUtf16(kindCaptions[choice]), m_kindBox);
        kinds->addWidget(m_kinds[size_t(choice)], choice / 3, choice % 3);
        // This uses clicked rather than toggled so that only a user's choice switches the page
        // here. SetInput switches the page itself, because setChecked emits no clicked.
        connect(m_kinds[size_t(choice)], &QRadioButton::clicked, this, [this, choice] { rgSorTipClick(choice); });
    }
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    // The heading is shown only by SetupTitles and SetupTableName.
    m_heading->hide();
    // The pages are added in TPage order. ShowPage selects index int(page) and CurrentPage turns
    // the index back into a TPage, so this list and the enum must stay aligned.
    for (QWidget *page : {BuildTablePage(), BuildTextPage(), BuildLinePage(), BuildHeaderPage(), BuildPageFeedPage(),
                          BuildTitlesPage(), BuildTableNamePage()})
        m_pages->addWidget(page);

    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    // Store is the default button. Cancel never takes over as default when it has the focus.
    bbtnTarol->setDefault(true);
    bbtnMegse->setAutoDefault(false);
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmBekeres::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnTarol);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_kindBox);
    layout->addWidget(m_heading);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    setMinimumWidth(560);
}

QLineEdit *TfrmBekeres::AddLineEdit(const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

void TfrmBekeres::AddInput(TPage page, QWidget *input)
{
    // The dialog filters each input's events for Enter navigation and the formula check. The order
    // of the list is the order in which Enter walks the page.
    input->installEventFilter(this);
    m_inputs[size_t(page)].append(input);
}

QWidget *TfrmBekeres::FontRow(TFontSample &sample, TPage page)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The sample text shows the chosen font and its colour, set through SetSample.
    sample.Sample = new QLabel(QStringLiteral("AaBbÁáŐőŰű 123"), row);
    sample.Name = new QLineEdit(row);
    // The name is read only, so the font changes only through the button's font dialog.
    sample.Name->setReadOnly(true);
    auto *button = new QPushButton(QStringLiteral("&Betűtípus..."), row);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, page] { ChooseFont(page); });
    layout->addWidget(sample.Name, 1);
    layout->addWidget(button);
    // The font button is added after the page's other inputs, so it is last in the Enter order and
    // Enter on it moves to the store button.
    AddInput(page, button);
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(row);
    columnLayout->addWidget(sample.Sample);
    return column;
}

QWidget *TfrmBekeres::BuildTablePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("T"));
    auto *form = new QFormLayout(page);
    m_rowNumberLabel = new QLabel(page);
    m_rowNumber = new QSpinBox(page);
    m_rowNumber->setObjectName(QStringLiteral("eSorszam"));
    // The spin box cannot leave TRowInput's row-number range.
    m_rowNumber->setRange(TRowInput::MinRowNumber, TRowInput::MaxRowNumber);
    m_rowNumberLabel->setBuddy(m_rowNumber);
    form->addRow(m_rowNumberLabel, m_rowNumber);
    AddInput(TPage::Table, m_rowNumber);
    m_nameLabel = new QLabel(page);
    m_name = AddLineEdit(QStringLiteral("eMegnevezes"), RowInput::RowNameWidth);
    form->addRow(m_nameLabel, m_name);
    AddInput(TPage::Table, m_name);
    m_foreignNameLabel = new QLabel(page);
    m_foreignName = AddLineEdit(QStringLiteral("eIdegenMegnevezes"), RowInput::RowNameWidth);
    form->addRow(m_foreignNameLabel, m_foreignName);
    AddInput(TPage::Table, m_foreignName);
    const char16_t *names[] = {u"eAKepl", u"eBKepl", u"eCKepl"};
    // The labels get their text in SetupFields, which also hides the columns the table does not
    // use.
    for (int column = 0; column < 3; ++column) {
        m_formulaLabels[size_t(column)] = new QLabel(page);
        m_formulas[size_t(column)] = AddLineEdit(QString::fromUtf16(names[column]), RowInput::FormulaWidth);
        form->addRow(m_formulaLabels[size_t(column)], m_formulas[size_t(column)]);
        AddInput(TPage::Table, m_formulas[size_t(column)]);
    }
    form->addRow(QStringLiteral("Betű:"), FontRow(m_tableFont, TPage::Table));
    return page;
}

QWidget *TfrmBekeres::BuildTextPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("S"));
    auto *form = new QFormLayout(page);
    m_text = AddLineEdit(QStringLiteral("eSzoveg"), RowInput::TextWidth);
    form->addRow(QStringLiteral("Szöveg:"), m_text);
    AddInput(TPage::Text, m_text);
    m_foreignText = AddLineEdit(QStringLiteral("eIdegenSzoveg"), RowInput::TextWidth);
    form->addRow(QStringLiteral("Szöveg, idegen nyelvű:"), m_foreignText);
    AddInput(TPage::Text, m_foreignText);
    auto *alignment = new QGroupBox(QStringLiteral("Igazítás"), page);
    auto *alignmentLayout = new QHBoxLayout(alignment);
    const char16_t *captions[] = {u"Balra", u"Középre", u"Jobbra"};
    for (int i = 0; i < 3; ++i) {
        m_alignments[size_t(i)] = new QRadioButton(QString::fromUtf16(captions[i]), alignment);
        alignmentLayout->addWidget(m_alignments[size_t(i)]);
    }
    form->addRow(alignment);
    // Only the first alignment button is in the Enter order; the group is entered through it.
    AddInput(TPage::Text, m_alignments[0]);
    form->addRow(QStringLiteral("Betű:"), FontRow(m_textFont, TPage::Text));
    return page;
}

QWidget *TfrmBekeres::BuildLinePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("A"));
    auto *layout = new QHBoxLayout(page);
    m_thickness = new QSpinBox(page);
    m_thickness->setObjectName(QStringLiteral("eVastagsag"));
    m_thickness->setRange(TRowInput::MinThickness, TRowInput::MaxThickness);
    auto *label = new QLabel(QStringLiteral("Vonal vastagsága:"), page);
    label->setBuddy(m_thickness);
    layout->addWidget(label);
    layout->addWidget(m_thickness);
    layout->addWidget(new QLabel(QStringLiteral("mm/10"), page));
    layout->addStretch();
    AddInput(TPage::Line, m_thickness);
    return page;
}

QWidget *TfrmBekeres::BuildHeaderPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("F"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Note(QStringLiteral("A fejléc adatok újra kiírásra kerülnek"), page));
    layout->addWidget(FontRow(m_headerFont, TPage::Header));
    layout->addStretch();
    return page;
}

QWidget *TfrmBekeres::BuildPageFeedPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("L"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Note(QStringLiteral("A további adatok a következő oldalra kerülnek !"), page));
    layout->addStretch();
    return page;
}

QWidget *TfrmBekeres::BuildTitlesPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Fejlec"));
    auto *form = new QFormLayout(page);
    m_rowNumberTitle = AddLineEdit(QStringLiteral("eSrszMegn"), RowNumberTitleWidth);
    form->addRow(QStringLiteral("Sorsz megnevezése:"), m_rowNumberTitle);
    AddInput(TPage::Titles, m_rowNumberTitle);
    m_nameTitle = AddLineEdit(QStringLiteral("eMegnMegn"), NameTitleWidth);
    form->addRow(QStringLiteral("Megnevezés sor megnevezése:"), m_nameTitle);
    AddInput(TPage::Titles, m_nameTitle);
    for (int column = 0; column < 3; ++column) {
        m_shown[size_t(column)] = new QCheckBox(QStringLiteral("%1. oszlop látszik. Oszlop megnevezése:").arg(column + 1), page);
        m_columnTitles[size_t(column)] = AddLineEdit(QStringLiteral("eOszlopMegn%1").arg(column + 1), TitleWidth);
        QLineEdit *title = m_columnTitles[size_t(column)];
        // Unchecking a column hides its title edit at once. The text stays, and Titles still reads
        // it.
        connect(m_shown[size_t(column)], &QCheckBox::toggled, title, &QWidget::setVisible);
        form->addRow(m_shown[size_t(column)], title);
        AddInput(TPage::Titles, m_shown[size_t(column)]);
        AddInput(TPage::Titles, title);
    }
    return page;
}

QWidget *TfrmBekeres::BuildTableNamePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Tablanev"));
    auto *form = new QFormLayout(page);
    m_tableName = AddLineEdit(QStringLiteral("eTablaNev"), 30);
    form->addRow(QStringLiteral("Táblázat neve:"), m_tableName);
    AddInput(TPage::TableName, m_tableName);
    return page;
}

void TfrmBekeres::SetupFields(const TOszlop &oszlop, const TRowFont &font)
{
    // The columns are kept for the formula check in CheckBeforeStore.
    m_oszlop = oszlop;
    m_rowNumberLabel->setText(oszlop.SRSZMEGN + QStringLiteral(": "));
    m_nameLabel->setText(oszlop.MEGNMEGN + QLatin1Char(':'));
    m_foreignNameLabel->setText(oszlop.MEGNMEGN + QStringLiteral(", idegen nyelvű:"));
    const std::array<std::pair<bool, QString>, 3> columns = {
        std::pair{oszlop.AKELL, oszlop.AMEGN}, std::pair{oszlop.BKELL, oszlop.BMEGN}, std::pair{oszlop.CKELL, oszlop.CMEGN}};
    for (size_t column = 0; column < 3; ++column) {
        m_formulaLabels[column]->setText(columns[column].second + QStringLiteral(" képlete:"));
        // A column the table does not show has its label and formula field hidden, but its text is
        // still set and read.
        m_formulaLabels[column]->setVisible(columns[column].first);
        m_formulas[column]->setVisible(columns[column].first);
    }
    // Every row setup starts from a cleared row in the given font.
    SetInput(RowInput::Cleared(font));
}

void TfrmBekeres::SetInput(const TRowInput &input)
{
    // Choice and Alignment index the button arrays directly, so they must lie in 0..5 and 0..2.
    m_kinds[size_t(input.Choice)]->setChecked(true);
    m_rowNumber->setValue(input.RowNumber);
    m_name->setText(input.Name);
    m_foreignName->setText(input.ForeignName);
    for (size_t column = 0; column < 3; ++column)
        m_formulas[column]->setText(input.Formulas[column]);
    m_text->setText(input.Text);
    m_foreignText->setText(input.ForeignText);
    m_alignments[size_t(input.Alignment)]->setChecked(true);
    m_thickness->setValue(input.Thickness);
    SetSample(m_tableFont, input.TableFont);
    SetSample(m_textFont, input.TextFont);
    SetSample(m_headerFont, input.HeaderFont);
    // setChecked emits no clicked, so the matching page is shown here explicitly.
    rgSorTipClick(int(input.Choice));
}

TRowInput TfrmBekeres::Input() const
{
    TRowInput input;
    // Radio buttons with one parent are exclusive, so at most one is checked. With none checked,
    // the field keeps TRowInput's default.
    for (size_t choice = 0; choice < m_kinds.size(); ++choice) {
        if (m_kinds[choice]->isChecked())
            input.Choice = TRowChoice(choice);
    }
    input.RowNumber = m_rowNumber->value();
    input.Name = m_name->text();
    input.ForeignName = m_foreignName->text();
    for (size_t column = 0; column < 3; ++column)
        input.Formulas[column] = m_formulas[column]->text();
    input.Text = m_text->text();
    input.ForeignText = m_foreignText->text();
    for (size_t i = 0; i < m_alignments.size(); ++i) {
        if (m_alignments[i]->isChecked())
            input.Alignment = TTextAlignment(i);
    }
    input.Thickness = m_thickness->value();
    input.TableFont = m_tableFont.Font;
    input.TextFont = m_textFont.Font;
    input.HeaderFont = m_headerFont.Font;
    return input;
}

void TfrmBekeres::SetSample(TFontSample &sample, const TRowFont &font)
{
    sample.Font = font;
    sample.Sample->setFont(ToQFont(font));
    QPalette palette = sample.Sample->palette();
    palette.setColor(QPalette::WindowText, StoredColor(font.Color));
    sample.Sample->setPalette(palette);
    sample.Name->setText(font.Name);
}

void TfrmBekeres::rgSorTipClick(int choice)
{
    // The clamp keeps the ChoicePages lookup inside its six entries.
    const TChoicePage &shown = ChoicePages[std::clamp(choice, 0, 5)];
    ShowPage(shown.Page, shown.Height);
}

void TfrmBekeres::ShowPage(TPage page, int height)
{
    // Hidden pages get an Ignored size policy so that the stack's size comes from the current page
    // alone, not from the tallest page.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pages->setCurrentIndex(int(page));
    m_pages->currentWidget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The layout is activated so that minimumSizeHint reflects the new page. The height becomes
    // the page's own or the minimum, whichever is larger: the line page gets 170 unless the layout
    // needs 220. The width is kept.
    layout()->activate();
    resize(width(), std::max(height, minimumSizeHint().height()));
}

TfrmBekeres::TPage TfrmBekeres::CurrentPage() const
{
    return TPage(m_pages->currentIndex());
}

void TfrmBekeres::SetupTitles(const TOszlop &oszlop)
{
    // The kind group gives way to a heading; ShowRowKinds reverses this.
    m_kindBox->hide();
    m_heading->setText(QStringLiteral("Fejléc adatainak beállítása"));
    m_heading->show();
    m_rowNumberTitle->setText(oszlop.SRSZMEGN);
    m_nameTitle->setText(oszlop.MEGNMEGN);
    const bool shown[] = {oszlop.AKELL, oszlop.BKELL, oszlop.CKELL};
    const QString titles[] = {oszlop.AMEGN, oszlop.BMEGN, oszlop.CMEGN};
    for (size_t column = 0; column < 3; ++column) {
        m_shown[column]->setChecked(shown[column]);
        m_columnTitles[column]->setText(titles[column]);
        // Visibility is set explicitly because setChecked emits toggled only when the state
        // changes.
        m_columnTitles[column]->setVisible(shown[column]);
    }
    ShowPage(TPage::Titles, TitlesHeight);
}

TOszlop TfrmBekeres::Titles() const
{
    // Only the title fields are filled; the other TOszlop members keep their defaults.
    TOszlop titles;
    titles.SRSZMEGN = m_rowNumberTitle->text();
    titles.MEGNMEGN = m_nameTitle->text();
    titles.AKELL = m_shown[0]->isChecked();
    titles.AMEGN = m_columnTitles[0]->text();
    titles.BKELL = m_shown[1]->isChecked();
    titles.BMEGN = m_columnTitles[1]->text();
    titles.CKELL = m_shown[2]->isChecked();
    titles.CMEGN = m_columnTitles[2]->text();
    return titles;
}

void TfrmBekeres::SetupTableName(const QString &name)
{
    m_kindBox->hide();
    m_heading->setText(QStringLiteral("Tábla nevének megváltoztatása"));
    m_heading->show();
    m_tableName->setText(name);
    ShowPage(TPage::TableName, TableNameHeight);
}

QString TfrmBekeres::TableName() const
{
    return m_tableName->text();
}

// This undoes the heading of SetupTitles and SetupTableName but does not change the page.
void TfrmBekeres::ShowRowKinds()
{
    m_heading->hide();
    m_kindBox->show();
}

TfrmBekeres::TFontSample *TfrmBekeres::SampleOf(TPage page)
{
    // Only the three pages with a font row have a sample; any other page gives null.
    switch (page) {
    case TPage::Table:
        return &m_tableFont;
    case TPage::Text:
        return &m_textFont;
    case TPage::Header:
        return &m_headerFont;
    default:
        return nullptr;
    }
}

void TfrmBekeres::ChooseFont(TPage page)
{
    TFontSample *sample = SampleOf(page);
    if (!sample)
        return;
    bool chosen = false;
    // The font dialog starts from the current font; on cancel nothing changes.
    const QFont font = QFontDialog::getFont(&chosen, ToQFont(sample->Font), this, QStringLiteral("Betűtípus"));
    if (chosen)
        SetSample(*sample, FromQFont(font, sample->Font.Color));
}

bool TfrmBekeres::CheckFormulaField(int column)
{
    const QString formula = m_formulas[size_t(column)]->text().trimmed();
    // An empty formula passes without asking TKif. Otherwise the trimmed text is checked, and on
    // failure TKif's ErrorText is shown and the field gets the focus.
    if (formula.isEmpty() || m_kif.CheckExpression(formula, true))
        return true;
    MessageService().ShowText(m_kif.ErrorText, TMessageIcon::Error);
    m_formulas[size_t(column)]->setFocus();
    return false;
}

bool TfrmBekeres::CheckBeforeStore()
{
    const TRowInput input = Input();
    // The titles and table-name modes store without any row check.
    if (CurrentPage() == TPage::Titles || CurrentPage() == TPage::TableName)
        return true;
    // CheckFormulas reports the column of a failing formula, and that field gets the focus.
    if (const auto error = RowInput::CheckFormulas(input, m_oszlop, m_kif)) {
        MessageService().ShowText(error->Message, TMessageIcon::Error);
        m_formulas[size_t(error->FormulaColumn)]->setFocus();
        return false;
    }
    // Last, the row's texts must be storable, and that result decides the store.
    return TextsStorable(RowInput::StoredTexts(input));
}

void TfrmBekeres::bbtnTarolClick()
{
    // The flag is held true for the whole check, so focus moves and message boxes during it do not
    // start the leave check in eventFilter. The rollback restores the old value on return.
    const QScopedValueRollback<bool> checking(m_checkingFormula, true);
    if (CheckBeforeStore())
        accept();
}

QList<QWidget *> TfrmBekeres::PageInputs() const
{
    return m_inputs[size_t(CurrentPage())];
}

// Enter moves to the next input of the page (from the last one to "&Tárol"). Leaving a
// formula field for another control of the dialog checks it; the store's check moves the
// focus without a second check.
bool TfrmBekeres::eventFilter(QObject *watched, QEvent *event)
{
    auto *input = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on a page input is consumed, so QDialog does not press the default button from a
        // field. Only Enter on a button outside the lists reaches the dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PageInputs().contains(input)) {
            QList<QWidget *> inputs = PageInputs();
            if (!FocusNextControl(input, inputs))
                bbtnTarol->setFocus();
            return true;
        }
    }
    // Leaving is checked only when no check is already running and the dialog is visible, so
    // hiding or closing the dialog raises no formula message.
    if (TFormFocus::IsLeave(*event) && !m_checkingFormula && isVisible()) {
        for (int column = 0; column < 3; ++column) {
            if (input == m_formulas[size_t(column)]) {
                // The flag is set for this check so that refocusing the field after a failure is
                // not checked again.
                const QScopedValueRollback<bool> checking(m_checkingFormula, true);
                CheckFormulaField(column);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
