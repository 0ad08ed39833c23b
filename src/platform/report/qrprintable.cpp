/*
 * Supplies what each kind of band item prints when its band prints: a caption, memo lines, a field
 * of the dataset's current record, the page number or the run date. It also gives the fixed
 * geometry of single and double rules and holds the data of pictures.
 */
#include "qrprintable.h"

#include "quickrep.h"
#include "platform/tableengine/dataset.h"
#include "platform/tableengine/formatfloat.h"

TQRPrintable::TQRPrintable(double left, double top, const QFont &font)
    : Left(left), Top(top), Font(font)
{
}

QStringList TQRLabel::PrintedLines(const TQuickRep &) const
{
    return {Caption};
}

QStringList TQRMemo::PrintedLines(const TQuickRep &) const
{
    return Lines;
}

TQRDBText::TQRDBText(double left, double top, const QFont &font, TDataSet *dataSet,
                     const QString &dataField)
    : TQRPrintable(left, top, font), DataSet(dataSet), DataField(dataField)
{
}

QStringList TQRDBText::PrintedLines(const TQuickRep &) const
{
    // Without a current record the item prints one empty line rather than no line at all.
    if (!DataSet || !DataSet->Active() || DataSet->Eof())
        return {QString()};
    const TField *field = DataSet->FieldByName(DataField);
    if (!DisplayMask.isEmpty())
        return {FormatFloat(DisplayMask, field->AsFloat())};
    return {field->AsString()};
}

TQRSysData::TQRSysData(double left, double top, const QFont &font, TQRSysDataType data)
    : TQRPrintable(left, top, font), Data(data)
{
}

QStringList TQRSysData::PrintedLines(const TQuickRep &report) const
{
    // Any kind other than the page number prints the run's date.
    if (Data == TQRSysDataType::qrsPageNumber)
        return {QString::number(report.PageNumber())};
    return {DateTimeUtil::DateToStr(report.ReportDate())};
}

namespace {

// The gap between the two lines of a double rule, in mm.
constexpr double DoubleRuleGap = 0.6;

} // namespace

TQRRule::TQRRule(double left, double top, double width, bool isDouble)
    : Left(left), Top(top), Width(width), Double(isDouble)
{
}

double TQRRule::Height() const
{
    // A single rule takes no height; a double rule takes the 0.6 mm between its two lines.
    return Double ? DoubleRuleGap : 0;
}

QList<double> TQRRule::LineOffsets() const
{
    if (Double)
        return {0, DoubleRuleGap};
    return {0};
}

TQRPictureItem::TQRPictureItem(const QRectF &rect, const QPicture &picture)
    : Rect(rect), Picture(picture)
{
}
