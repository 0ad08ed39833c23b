#include "qrprintable.h"

#include "quickrep.h"
#include "tableengine/dataset.h"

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
    if (!DataSet || !DataSet->Active() || DataSet->Eof())
        return {QString()};
    return {DataSet->FieldByName(DataField)->AsString()};
}

TQRSysData::TQRSysData(double left, double top, const QFont &font, TQRSysDataType data)
    : TQRPrintable(left, top, font), Data(data)
{
}

QStringList TQRSysData::PrintedLines(const TQuickRep &report) const
{
    if (Data == TQRSysDataType::qrsPageNumber)
        return {QString::number(report.PageNumber())};
    return {DateTimeUtil::DateToStr(report.ReportDate())};
}
