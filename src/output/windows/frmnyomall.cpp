/*
 * Runs the text list options dialog: printer queue, printer type with its condensed-print control
 * expressions, lines per page, output file, printing and DOS conversion. TfrmNyomAll builds its
 * fields on the option dialog base and fills them from the chosen printer type. Confirm checks
 * them through RefusedField before accepting, then Choices gathers them and TTextOptions::Accept
 * copies them into the list and saves a changed text folder. TTextOptionsMemory keeps the last
 * printer type and picked file for the program's run, so PrintClicked and FileChosen can switch
 * the file between a temporary print file and the user's own pick.
 */
#include "frmnyomall.h"

#include "output/lists/nlistak.h"
#include "output/lists/textprinter.h"
#include "output/lists/ulproc.h"

#include "database/context/kini.h"
#include "database/context/messageservice.h"
#include "database/text/stringhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>

#include <array>

namespace {

constexpr quint16 InvalidControlMessage = 50;
// Also the modulus of the search in PrintFileName, so each candidate number is tried exactly once.
constexpr int PrintFileNameCount = 9999;  // TMP0000 .. TMP9998

struct TPrinterDefaults
{
    const char16_t *Name;
    const char16_t *CondensedOn;
    const char16_t *CondensedOff;
};

// CBTipus lists these names in this order, and the stored PrinterType is the index into this
// table. The condensed entries are printer control expressions checked by IsControlExpression; the
// last type starts with empty ones.
constexpr std::array<TPrinterDefaults, 4> PrinterTypes = {{
    {u"Epson", u"chr(15)", u"chr(18)"},
    {u"Hp", u"chr(27)+\"(s16.65H\"", u"chr(27)+\"(s10H\""},
    {u"PC 852 Hp", u"chr(27)+\"(17U\"+chr(27)+\"(s16.65H\"", u"chr(27)+\"(17U\"+chr(27)+\"(s10H\""},
    {u"Egyéb", u"", u""},
}};

// Gives nullptr for an index outside the table, such as -1 from a combo box with no selection, so
// both default getters then return an empty string.
const TPrinterDefaults *PrinterDefaults(int printerType)
{
    return printerType >= 0 && printerType < int(PrinterTypes.size()) ? &PrinterTypes[printerType] : nullptr;
}

TSaveFileRequest TextFileRequest(const TKini &kini)
{
    return {QStringLiteral("Létrehozandó txt file"), kini.TXT,
            QStringLiteral("Text file (*.txt);;Minden file (*)"), QStringLiteral("txt")};
}

// An empty expression counts as valid, because EvalStringExpression returns true for it; only a
// failed evaluation refuses the field. The evaluated bytes are discarded.
bool IsControlExpression(const QString &expression)
{
    QByteArray bytes;
    return EvalStringExpression(expression, bytes);
}

} // namespace

TTextOptionsMemory &TTextOptionsMemory::Program()
{
    // A function-local static, created on first use and kept until the program ends.
    static TTextOptionsMemory memory;
    return memory;
}

QString TTextOptions::DefaultCondensedOn(int printerType)
{
    const TPrinterDefaults *defaults = PrinterDefaults(printerType);
    return defaults ? QString::fromUtf16(defaults->CondensedOn) : QString();
}

QString TTextOptions::DefaultCondensedOff(int printerType)
{
    const TPrinterDefaults *defaults = PrinterDefaults(printerType);
    return defaults ? QString::fromUtf16(defaults->CondensedOff) : QString();
}

// For example "55" passes, "5" is below the minimum, and "" fails the conversion.
bool TTextOptions::IsLinesPerPageValid(const QString &text)
{
    bool ok = false;
    const int lines = text.toInt(&ok);
    return ok && lines >= MinLinesPerPage && lines <= MaxLinesPerPage;
}

QString TTextOptions::PrintFileName(const QString &textFolder, const QString &lastPicked)
{
    // With a picked file, only its name is kept and put into the text folder, so the folder of the
    // pick is ignored.
    if (!lastPicked.isEmpty())
        return textFolder + QFileInfo(lastPicked).fileName();
    // The search starts at a random number and walks forward, wrapping after 9998: a start of 9997
    // tries 9997, 9998, 0, 1 and so on.
    const int start = int(QRandomGenerator::global()->bounded(PrintFileNameCount));
    for (int step = 0; step < PrintFileNameCount; ++step) {
        const int number = (start + step) % PrintFileNameCount;
        // The number is zero-padded to four digits, e.g. 42 gives TMP0042.TXT.
        const QString name = textFolder + QStringLiteral("TMP%1.TXT").arg(number, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(name))
            return name;
    }
    // Every name from TMP0000 to TMP9998 already exists in the folder.
    return QString();
}

void TTextOptions::Accept(const TTextChoices &choices, TNListak &listak, TKini &kini,
                          TTextOptionsMemory &memory)
{
    listak.Port = choices.Port;
    listak.PrinterType = choices.PrinterType;
    memory.PrinterType = choices.PrinterType;
    // Text that is not a number converts to 0; Confirm checks this field before the dialog is
    // accepted.
    listak.LinesPerPage = choices.LinesPerPage.toInt();
    listak.CondensedOn = choices.CondensedOn.trimmed();
    listak.CondensedOff = choices.CondensedOff.trimmed();
    listak.FileName = choices.FileName;
    listak.ToDos = choices.ToDos;
    listak.Cp852 = choices.Cp852;
    listak.ShowOrPrint = choices.Print;
    listak.FormFeed = choices.FormFeed;
    // The folder is normalized with AddBackslash before comparing, because the constructor stores
    // kini.TXT in that form; an unchanged folder then compares equal and the settings file is not
    // rewritten.
    const QString folder = AddBackslash(QFileInfo(listak.FileName).absolutePath());
    if (folder != kini.TXT) {
        kini.TXT = folder;
        kini.SaveTxtDir();
    }
}

bool TfrmNyomAll::Ask(TNListak &listak)
{
    TTextOptionsMemory &memory = TTextOptionsMemory::Program();
    // The shared memory lets a later dialog start with this dialog's printer type and picked file.
    TfrmNyomAll dialog(*Kini, memory);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TTextOptions::Accept(dialog.Choices(), listak, *Kini, memory);
    return true;
}

TfrmNyomAll::TfrmNyomAll(TKini &kini, TTextOptionsMemory &memory, QWidget *parent)
    : TOptionDialog(TextFileRequest(kini), parent),
      m_memory(memory),
      m_textFolder(AddBackslash(kini.TXT)),
      CBPort(new QComboBox(this)),
      CBTipus(new QComboBox(this)),
      EDSorok(new QLineEdit(this)),
      EDBekapcs(new QLineEdit(this)),
      EDKikapcs(new QLineEdit(this)),
      CBNyomtatas(new QCheckBox(QStringLiteral("Nyomtatás"), this)),
      CBDos(new QCheckBox(QStringLiteral("Konvertálás dos-os karakterkészletre"), this)),
      CB852(new QCheckBox(QStringLiteral("852-es codepage"), this)),
      CBLapdobas(new QCheckBox(QStringLiteral("Nyomtatás végén lapdobás"), this))
{
    setObjectName(QStringLiteral("frmNyomAll"));
    CBPort->setObjectName(QStringLiteral("CBPort"));
    CBTipus->setObjectName(QStringLiteral("CBTipus"));
    EDSorok->setObjectName(QStringLiteral("EDSorok"));
    EDBekapcs->setObjectName(QStringLiteral("EDBekapcs"));
    EDKikapcs->setObjectName(QStringLiteral("EDKikapcs"));
    CBNyomtatas->setObjectName(QStringLiteral("CBNyomtatas"));
    CBDos->setObjectName(QStringLiteral("CBDos"));
    CB852->setObjectName(QStringLiteral("CB852"));
    CBLapdobas->setObjectName(QStringLiteral("CBLapdobas"));
    // Only the in-memory setting is replaced here; it is written to the settings file by Accept,
    // and only when the folder changes.
    kini.TXT = m_textFolder;

    CBPort->setEditable(true);
    CBPort->addItem(QStringLiteral("LPT1"));
    for (const TPrinterDefaults &type : PrinterTypes)
        CBTipus->addItem(QString::fromUtf16(type.Name));
    // Two digits only, so at most 99 can be typed; the range itself is checked at Confirm.
    EDSorok->setMaxLength(2);
    EDSorok->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EDSorok));
    CB852->setEnabled(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nyomtató port:"), CBPort);
    fields->addRow(QStringLiteral("Típusa :"), CBTipus);
    fields->addRow(QStringLiteral("Egy oldalra kerülő sorok száma :"), EDSorok);
    fields->addRow(QStringLiteral("Sürített írásmód bekapcsolása:"), EDBekapcs);
    fields->addRow(QStringLiteral("Sürített írásmód kikapcsolása:"), EDKikapcs);
    OptionsLayout()->addLayout(fields);
    for (QCheckBox *box : {CBNyomtatas, CBDos, CB852, CBLapdobas})
        OptionsLayout()->addWidget(box);

    CBTipus->setCurrentIndex(m_memory.PrinterType);
    // Called directly because the signal is connected only afterwards, so the fields start with
    // the remembered type's defaults.
    PrinterTypeChosen(CBTipus->currentIndex());
    connect(CBTipus, &QComboBox::currentIndexChanged, this, &TfrmNyomAll::PrinterTypeChosen);
    connect(CBNyomtatas, &QCheckBox::clicked, this, &TfrmNyomAll::PrintClicked);
    connect(CBDos, &QCheckBox::clicked, this, &TfrmNyomAll::ToDosClicked);
}

TTextChoices TfrmNyomAll::Choices() const
{
    TTextChoices choices;
    choices.Port = CBPort->currentText();
    choices.PrinterType = qint16(CBTipus->currentIndex());
    choices.LinesPerPage = EDSorok->text();
    choices.CondensedOn = EDBekapcs->text();
    choices.CondensedOff = EDKikapcs->text();
    choices.FileName = FileName();
    choices.ToDos = CBDos->isChecked();
    choices.Cp852 = CB852->isChecked();
    choices.Print = CBNyomtatas->isChecked();
    choices.FormFeed = CBLapdobas->isChecked();
    return choices;
}

void TfrmNyomAll::FileChosen(const QString &fileName)
{
    m_memory.LastPickedFile = fileName;
    // When printing, the picked file's name goes into the text folder; otherwise the full picked
    // path is used. The pick is remembered for PrintClicked and for later dialogs.
    SetFileName(CBNyomtatas->isChecked() ? m_textFolder + QFileInfo(fileName).fileName() : fileName);
}

void TfrmNyomAll::Confirm()
{
    // The refused field gets the focus and the dialog stays open, so the user can correct it.
    if (QWidget *field = RefusedField()) {
        field->setFocus();
        return;
    }
    accept();
}

QWidget *TfrmNyomAll::RefusedField() const
{
    // Fields are checked in this order and the first refusal stops the check, so a single OK shows
    // at most one message.
    for (QLineEdit *expression : {EDBekapcs, EDKikapcs}) {
        if (!IsControlExpression(expression->text())) {
            MessageService().ShowMessage(InvalidControlMessage);
            return expression;
        }
    }
    if (!TTextOptions::IsLinesPerPageValid(EDSorok->text())) {
        MessageService().ShowText(QStringLiteral("Az egy oldalra kerülő sorok száma %1 és %2 között lehet!")
                                      .arg(TTextOptions::MinLinesPerPage)
                                      .arg(TTextOptions::MaxLinesPerPage),
                                  TMessageIcon::Warning);
        return EDSorok;
    }
    // The port names the print queue; a list that only goes to a file never uses it.
    if (CBNyomtatas->isChecked() && !TTextPrinter::IsQueueName(CBPort->currentText())) {
        MessageService().ShowText(TTextPrinter::QueueNameRule(), TMessageIcon::Warning);
        return CBPort;
    }
    return nullptr;
}

void TfrmNyomAll::PrinterTypeChosen(int type)
{
    // Every type change resets lines per page to 55 and overwrites any edited control expressions
    // with the type's defaults.
    EDSorok->setText(QStringLiteral("55"));
    EDBekapcs->setText(TTextOptions::DefaultCondensedOn(type));
    EDKikapcs->setText(TTextOptions::DefaultCondensedOff(type));
}

void TfrmNyomAll::PrintClicked(bool checked)
{
    // Ticking print switches to a print file in the text folder, which can be empty when no free
    // TMP name exists; unticking restores the file picked last, empty if none was picked.
    SetFileName(checked ? TTextOptions::PrintFileName(m_textFolder, m_memory.LastPickedFile)
                        : m_memory.LastPickedFile);
}

void TfrmNyomAll::ToDosClicked(bool checked)
{
    // Unticking the DOS conversion also clears the 852 choice, so code page 852 is never chosen
    // without conversion.
    if (!checked)
        CB852->setChecked(false);
    CB852->setEnabled(checked);
}
