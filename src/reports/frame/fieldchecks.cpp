/*
 * Builds and checks the paired digit fields of the month and date intervals on the listing
 * windows. CreateIntervalEdit makes a field and stores its tag as a property, and the checks read
 * that tag to tell the start from the end and to pick the message. CheckIntervalText works on
 * strings alone, and CheckIntervalField applies it to a field and shows the warning.
 */
#include "reports/frame/fieldchecks.h"

#include "database/context/messageservice.h"
#include "output/lists/ulproc.h"
#include "controls/tchedit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

constexpr quint16 BadStartMessage = 42;
constexpr quint16 BadEndMessage = 43;

int Width(TIntervalKind kind)
{
    return kind == TIntervalKind::Month ? 2 : 4;
}

QString LowerBound(TIntervalKind kind)
{
    return kind == TIntervalKind::Month ? QStringLiteral("00") : QStringLiteral("0000");
}

QString UpperBound(TIntervalKind kind)
{
    return kind == TIntervalKind::Month ? QStringLiteral("13") : QStringLiteral("1331");
}

// A field without the tag reads as 0, which the checks treat as an end field.
int Tag(const QLineEdit &field)
{
    return field.property("tag").toInt();
}

} // namespace

quint16 CheckIntervalText(TIntervalKind kind, int tag, QString &text, const QString &other)
{
    // Only the tested text is padded; other is compared as it stands.
    text = LeadingZeros(text, Width(kind));
    const QString &start = tag == IntervalTag::Start ? text : other;
    const QString &end = tag == IntervalTag::Start ? other : text;
    // Example, Month: start "5" against end "04" is padded to "05" and lies within the bounds, but
    // it is above the end, so the result is 42.
    const bool valid = text >= LowerBound(kind) && text <= UpperBound(kind) && start <= end;
    if (valid)
        return 0;
    return tag == IntervalTag::Start ? BadStartMessage : BadEndMessage;
}

bool CheckIntervalField(TIntervalKind kind, QLineEdit &field, const QLineEdit &other)
{
    QString text = field.text();
    const quint16 message = CheckIntervalText(kind, Tag(field), text, other.text());
    // The padded text is written back even when the check fails.
    field.setText(text);
    if (message == 0)
        return true;
    MessageService().ShowMessage(message);
    field.setFocus();
    return false;
}

TChEdit *CreateIntervalEdit(TIntervalKind kind, int tag, QWidget *parent)
{
    auto *edit = new TChEdit(parent);
    edit->SetCharSet(QStringLiteral("0123456789"));
    edit->setMaxLength(Width(kind));
    edit->setProperty("tag", tag);
    return edit;
}

void CheckInterval(TIntervalKind kind, QLineEdit &start, QLineEdit &end)
{
    // The end field is checked even when the start fails, so both warnings can show.
    CheckIntervalField(kind, start, end);
    CheckIntervalField(kind, end, start);
}

void SetUpMonthFields(TChEdit &start, TChEdit &end)
{
    start.setObjectName(QStringLiteral("chedKezdHo"));
    end.setObjectName(QStringLiteral("chedVegHo"));
    // The handler holds both fields by reference. Only the end field is checked when it is left;
    // the start field is not.
    end.OnExit = [&start, &end] { CheckIntervalField(TIntervalKind::Month, end, start); };
}

void ShowMonths(TChEdit &start, TChEdit &end, int from, int to)
{
    start.setText(QStringLiteral("%1").arg(from, 2, 10, QLatin1Char('0')));
    end.setText(QStringLiteral("%1").arg(to, 2, 10, QLatin1Char('0')));
}

void AddMonthRows(QFormLayout &form, TChEdit *start, TChEdit *end)
{
    form.addRow(QStringLiteral("Kezdő hónap"), start);
    form.addRow(QStringLiteral("Végső hónap"), end);
}
