/*
 * Builds the evaluation dialog of a user-defined table and turns its controls into one
 * TSheetChoices for TSheetRunner. The constructor calls the Build helpers, which create every
 * control the later methods use, so none of them may run before it. Each showing reloads the
 * margins and passes from the settings file and resets the output to the printer. Date fields are
 * checked by the runner when they are left or on Return. "&Rendben" disables the dialog, runs the
 * evaluation, and then closes it or moves the focus to the refused date field.
 */
#include "frmselect.h"

#include "sheetsettings.h"

#include "database/context/kini.h"
#include "database/context/progdir.h"
#include "database/books/zkdb.h"
#include "controls/formfocus.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 156;
constexpr int LastMonth = 12;
// Maximum length of a date field, the eight digits of the yyyyMMdd form that ChTo starts with.
constexpr int DateLength = 8;

// The spin's minimum is 0, so a new spin also starts at 0; callers that need another start set it
// afterwards.
QSpinBox *NewSpin(QWidget *parent, const QString &name, int max)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, max);
    return spin;
}

// The "tag" property carries the runner's field id (FromField or ToField), which FieldOf reads
// back for ApplyPeriodDate. The validator accepts digits only, so letters and separators cannot be
// typed.
QLineEdit *NewDateField(QWidget *parent, const QString &name, int tag, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setProperty("tag", tag);
    field->setMaxLength(DateLength);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    return field;
}

} // namespace

TfrmSelect::TfrmSelect(TKif &kif, TZKDB &zkdb, TIniFile &settings, const TSheetSource &source, QWidget *parent)
    : QDialog(parent),
      m_runner(kif, zkdb, settings),
      m_settings(settings),
      m_source(source),
      chbEzres(new QCheckBox(QStringLiteral("Az adatok ezer forintban jelenjenek meg"), this))
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("saveHo,"));
    setProperty("helpContext", HelpContext);
    chbEzres->setObjectName(QStringLiteral("chbEzres"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(QStringLiteral("&Mégsem"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn1"));
    // The run button has ActionRole, not AcceptRole, so pressing it never closes the dialog by
    // itself. Only BitBtn2Click's accept() closes it, and only when the runner answers Close.
    QPushButton *run = buttons->addButton(QStringLiteral("&Rendben"), QDialogButtonBox::ActionRole);
    run->setObjectName(QStringLiteral("BitBtn2"));
    run->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(run, &QPushButton::clicked, this, &TfrmSelect::BitBtn2Click);

    auto *periods = new QVBoxLayout;
    periods->addWidget(BuildMonths());
    periods->addWidget(BuildDates());
    auto *top = new QHBoxLayout;
    top->addWidget(BuildListType());
    top->addLayout(periods, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BuildOutput(), 1);
    bottom->addWidget(BuildMargins());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chbEzres);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(buttons);
    // Monthly is the type checked by default, so the date group starts hidden. BuildDates has
    // already run during the layout above, which is why m_dateGroup is set here.
    m_dateGroup->hide();
    // The fixed-size constraint keeps the dialog at its layout's size hint, which changes as
    // SetListType swaps the month and date groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox *TfrmSelect::BuildListType()
{
    auto *group = new QGroupBox(QStringLiteral("Listázás típusa"), this);
    group->setObjectName(QStringLiteral("rgTipus"));
    m_monthly = new QRadioButton(QStringLiteral("Havi"), group);
    m_daily = new QRadioButton(QStringLiteral("Napi"), group);
    m_monthly->setChecked(true);
    // Both buttons are wired through clicked, which setChecked does not emit, so SetListType can
    // check a button without calling itself again.
    connect(m_monthly, &QRadioButton::clicked, this, [this] { SetListType(0); });
    connect(m_daily, &QRadioButton::clicked, this, [this] { SetListType(1); });
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_monthly);
    layout->addWidget(m_daily);
    layout->addStretch();
    return group;
}

QGroupBox *TfrmSelect::BuildMonths()
{
    m_monthGroup = new QGroupBox(QStringLiteral("Időszak hónaptól hónapig"), this);
    nedHonapTol = NewSpin(m_monthGroup, QStringLiteral("nedHonapTol"), LastMonth);
    nedHonapIg = NewSpin(m_monthGroup, QStringLiteral("nedHonapIg"), LastMonth);
    // Month range defaults to 0..12: "from" stays at the spin minimum 0 and "to" starts at the
    // last month.
    nedHonapIg->setValue(LastMonth);
    auto *layout = new QHBoxLayout(m_monthGroup);
    layout->addWidget(nedHonapTol);
    layout->addWidget(new QLabel(QStringLiteral("–"), m_monthGroup));
    layout->addWidget(nedHonapIg);
    layout->addStretch();
    return m_monthGroup;
}

QGroupBox *TfrmSelect::BuildDates()
{
    m_dateGroup = new QGroupBox(QStringLiteral("Időszak dátumtól dátumig"), this);
    const QDate today = QDate::currentDate();
    // "From" starts as the current year followed by four zeros, and "to" as today in yyyyMMdd; the
    // runner checks both as typed.
    ChFrom = NewDateField(m_dateGroup, QStringLiteral("ChFrom"), TSheetRunner::FromField,
                          QString::number(today.year()) + QStringLiteral("0000"));
    ChTo = NewDateField(m_dateGroup, QStringLiteral("ChTo"), TSheetRunner::ToField, today.toString(QStringLiteral("yyyyMMdd")));
    // Each field is checked when focus leaves it (eventFilter) and on Return. The lambda captures
    // the field so ChToExit knows which one to check.
    for (QLineEdit *field : {ChFrom, ChTo}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, [this, field] { ChToExit(field); });
    }
    auto *layout = new QHBoxLayout(m_dateGroup);
    layout->addWidget(ChFrom);
    layout->addWidget(new QLabel(QStringLiteral("–"), m_dateGroup));
    layout->addWidget(ChTo);
    return m_dateGroup;
}

QGroupBox *TfrmSelect::BuildOutput()
{
    auto *group = new QGroupBox(QStringLiteral("Eredmény"), this);
    group->setObjectName(QStringLiteral("rgEredmeny"));
    m_printer = new QRadioButton(QStringLiteral("Nyomtatóra"), group);
    m_html = new QRadioButton(QStringLiteral("HTML lapra"), group);
    m_pdf = new QRadioButton(QStringLiteral("Pdf fájlba"), group);
    // All three choices share one handler, which reads only m_html. No button is checked until
    // showEvent checks the printer.
    for (QRadioButton *button : {m_printer, m_html, m_pdf})
        connect(button, &QRadioButton::clicked, this, &TfrmSelect::rgEredmenyClick);
    eHTMLName = new QLineEdit(group);
    eHTMLName->setObjectName(QStringLiteral("eHTMLName"));
    eHTMLName->setMinimumWidth(220);
    sbSave = new QToolButton(group);
    sbSave->setObjectName(QStringLiteral("sbSave"));
    sbSave->setText(QStringLiteral("…"));
    sbSave->setToolTip(QStringLiteral("HTML fájl kiválasztása"));
    connect(sbSave, &QToolButton::clicked, this, &TfrmSelect::sbSaveClick);
    cbShowHTML = new QCheckBox(QStringLiteral("HTML megjelenítő behívása"), group);
    cbShowHTML->setObjectName(QStringLiteral("cbShowHTML"));

    auto *nameLabel = new QLabel(QStringLiteral("HTML lap:"), group);
    nameLabel->setBuddy(eHTMLName);
    auto *name = new QHBoxLayout;
    name->addWidget(nameLabel);
    name->addWidget(eHTMLName, 1);
    name->addWidget(sbSave);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_printer);
    layout->addWidget(m_html);
    layout->addWidget(m_pdf);
    layout->addLayout(name);
    layout->addWidget(cbShowHTML);
    return group;
}

QGroupBox *TfrmSelect::BuildMargins()
{
    auto *group = new QGroupBox(QStringLiteral("Margóbeállítás"), this);
    seTopMargin = NewSpin(group, QStringLiteral("seTopMargin"), TSheetMargins::Max);
    seBottomMargin = NewSpin(group, QStringLiteral("seBottomMargin"), TSheetMargins::Max);
    seLeftMargin = NewSpin(group, QStringLiteral("seLeftMargin"), TSheetMargins::Max);
    seRightMargin = NewSpin(group, QStringLiteral("seRightMargin"), TSheetMargins::Max);
    auto *layout = new QGridLayout(group);
    // Row 0 holds the unit caption across both columns; values are in tenths of a centimetre, that
    // is millimetres, as TfrmPrew::SetMargins expects them.
    layout->addWidget(new QLabel(QStringLiteral("(0.1 cm-ben)"), group), 0, 0, 1, 2);
    // Caption and spin pairs, placed from grid row 1 down in this order, each caption a buddy of
    // its spin.
    const std::pair<const char16_t *, QSpinBox *> rows[] = {
        {u"Felső", seTopMargin}, {u"Alsó", seBottomMargin}, {u"Bal", seLeftMargin}, {u"Jobb", seRightMargin}};
    int line = 1;
    for (const auto &[caption, spin] : rows) {
        auto *label = new QLabel(QString::fromUtf16(caption), group);
        label->setBuddy(spin);
        layout->addWidget(label, line, 0);
        layout->addWidget(spin, line, 1);
        ++line;
    }
    return group;
}

// Each showing starts from the remembered margins and passes, printing and no HTML viewer.
void TfrmSelect::showEvent(QShowEvent *event)
{
    // Values edited on an earlier showing are discarded here in favour of the stored ones.
    const TSheetMargins margins = SheetSettings::ReadMargins(m_settings);
    seTopMargin->setValue(margins.Top);
    seBottomMargin->setValue(margins.Bottom);
    seLeftMargin->setValue(margins.Left);
    seRightMargin->setValue(margins.Right);
    m_passes = SheetSettings::ReadPasses(m_settings);
    cbShowHTML->setChecked(false);
    m_printer->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to sync the HTML
    // controls with the printer choice.
    rgEredmenyClick();
    QDialog::showEvent(event);
}

void TfrmSelect::SetListType(int type)
{
    // Any type other than 1 counts as monthly.
    const bool daily = type == 1;
    (daily ? m_daily : m_monthly)->setChecked(true);
    m_monthGroup->setVisible(!daily);
    m_dateGroup->setVisible(daily);
    (daily ? static_cast<QWidget *>(ChFrom) : nedHonapTol)->setFocus();
    // The runner's period mode follows the visible group, so the date checks in ChToExit run in
    // the matching mode.
    m_runner.SetPeriodMode(daily);
}

void TfrmSelect::rgEredmenyClick()
{
    const bool html = m_html->isChecked();
    eHTMLName->setEnabled(html);
    cbShowHTML->setEnabled(html);
    sbSave->setEnabled(html);
    // When HTML is not chosen, the disabled name field gets the button colour as background and
    // white text. Choosing HTML restores the default palette.
    QPalette palette = eHTMLName->palette();
    if (html) {
        palette = QPalette();
    } else {
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::white);
    }
    eHTMLName->setPalette(palette);
}

void TfrmSelect::sbSaveClick()
{
    // The save dialog opens in the remembered HTML folder when Kini exists, otherwise in the
    // program folder; a name typed without a suffix gets ".htm".
    QFileDialog dialog(this, QStringLiteral("HTML lap mentése"), Kini ? Kini->HTML : ProgDir(),
                       QStringLiteral("HTML fájlok (*.htm *.html)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    // Cancelling, or accepting with no file, leaves the current name untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    eHTMLName->setText(fileName);
    // The folder is stored in Kini and saved only when Kini exists and the chosen name contains a
    // '/'.
    if (Kini && fileName.contains(u'/')) {
        Kini->HTML = WithTrailingSlash(QFileInfo(fileName).absolutePath());
        Kini->SaveHtmlDir();
    }
}

int TfrmSelect::FieldOf(const QLineEdit *field) const
{
    // A field without the tag property gives 0.
    return field->property("tag").toInt();
}

// A date field is checked as it is left for another control of the dialog (a warning box, or
// the dialog disabled while it runs, leaves nothing), and on Return.
bool TfrmSelect::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on in every case, so checking a field never swallows its focus change.
    if ((watched == ChFrom || watched == ChTo) && TFormFocus::IsLeave(*event))
        ChToExit(static_cast<QLineEdit *>(watched));
    return QDialog::eventFilter(watched, event);
}

void TfrmSelect::ChToExit(QLineEdit *field)
{
    // The runner answers either the full text to write back or nothing; on nothing the focus
    // returns to the field so the refused value can be corrected.
    const std::optional<QString> date = m_runner.ApplyPeriodDate(FieldOf(field), field->text());
    if (date)
        field->setText(*date);
    else
        field->setFocus();
}

TSheetMargins TfrmSelect::Margins() const
{
    TSheetMargins margins;
    margins.Top = seTopMargin->value();
    margins.Bottom = seBottomMargin->value();
    margins.Left = seLeftMargin->value();
    margins.Right = seRightMargin->value();
    return margins;
}

TSheetOutputKind TfrmSelect::OutputKind() const
{
    // HTML takes precedence over PDF; with neither checked the output is the printer.
    if (m_html->isChecked())
        return TSheetOutputKind::Html;
    return m_pdf->isChecked() ? TSheetOutputKind::Pdf : TSheetOutputKind::Printer;
}

TSheetChoices TfrmSelect::Choices() const
{
    TSheetChoices choices;
    choices.Thousands = chbEzres->isChecked();
    // Both the months and the dates are passed in every case; PeriodMode tells the runner which
    // pair applies.
    choices.PeriodMode = m_daily->isChecked();
    choices.FromMonth = nedHonapTol->value();
    choices.ToMonth = nedHonapIg->value();
    choices.FromDate = ChFrom->text();
    choices.ToDate = ChTo->text();
    // Passes come from the last showing, not from a control.
    choices.Passes = m_passes;
    choices.Output = OutputKind();
    choices.HtmlFileName = eHTMLName->text();
    choices.ShowHtml = cbShowHTML->isChecked();
    choices.Margins = Margins();
    return choices;
}

void TfrmSelect::BitBtn2Click()
{
    // The dialog stays disabled while the runner works, so no second click or field edit can
    // interleave with the run.
    setEnabled(false);
    const TSheetRunEnd end = m_runner.Run(m_source, Choices());
    setEnabled(true);
    // Any result not listed here leaves the dialog open with the focus where it was.
    switch (end) {
    case TSheetRunEnd::BadFromDate:
        ChFrom->setFocus();
        return;
    case TSheetRunEnd::BadToDate:
        ChTo->setFocus();
        return;
    case TSheetRunEnd::Close:
        accept();
        return;
    }
}
