#pragma once

#include <QFont>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>

class TDataSet;
class TQuickRep;

// An item printed in a band, placed in mm from the band's top-left corner. Its text is read
// when the band prints, after the band's BeforePrint, so captions set there are printed.
class TQRPrintable
{
public:
    TQRPrintable(double left, double top, const QFont &font);
    virtual ~TQRPrintable() = default;
    TQRPrintable(const TQRPrintable &) = delete;
    TQRPrintable &operator=(const TQRPrintable &) = delete;

    double Left;
    double Top;
    // 0: as wide as its widest line; otherwise the lines are aligned inside this width.
    double Width = 0;
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    // The item prints amounts or numbers (figures): on screen and paper a name or description
    // on its line yields to them, and they are never cut.
    bool Figure = false;

    // The lines the item prints now, one below the other.
    virtual QStringList PrintedLines(const TQuickRep &report) const = 0;
    // Whether the item prints figures: Figure, or what the item's kind tells.
    virtual bool IsFigure() const { return Figure; }
};

// A text the program sets.
class TQRLabel : public TQRPrintable
{
public:
    using TQRPrintable::TQRPrintable;
    QString Caption;
    QStringList PrintedLines(const TQuickRep &report) const override;
};

// Lines the program clears and adds; the band grows with them.
class TQRMemo : public TQRPrintable
{
public:
    using TQRPrintable::TQRPrintable;
    QStringList Lines;
    QStringList PrintedLines(const TQuickRep &report) const override;
};

// A field of the current record of a dataset, as its text; nothing when the dataset has no
// current record.
class TQRDBText : public TQRPrintable
{
public:
    TQRDBText(double left, double top, const QFont &font, TDataSet *dataSet, const QString &dataField);
    TDataSet *DataSet;
    QString DataField;
    // A number mask (FormatFloat) the field's value is printed with; empty: the field's text.
    QString DisplayMask;
    QStringList PrintedLines(const TQuickRep &report) const override;
    // A field printed through a number mask prints a figure.
    bool IsFigure() const override { return Figure || !DisplayMask.isEmpty(); }
};

enum class TQRSysDataType { qrsDate, qrsPageNumber };

// What the report knows: the date of the run ("yyyy.mm.dd") or the number of the page.
class TQRSysData : public TQRPrintable
{
public:
    TQRSysData(double left, double top, const QFont &font, TQRSysDataType data);
    TQRSysDataType Data;
    QStringList PrintedLines(const TQuickRep &report) const override;
};

// A horizontal rule: one line, or two lines close together, Width mm long from Left.
class TQRRule
{
public:
    TQRRule(double left, double top, double width, bool isDouble);

    double Left;
    double Top;
    double Width;
    bool Double;

    // The height the rule takes in its band, in mm.
    double Height() const;
    // The lines' distances below Top, in mm.
    QList<double> LineOffsets() const;
};

// A picture in a band (a chart), its rectangle in mm from the band's top-left corner: the
// picture's bounding rectangle is replayed scaled into it, on screen and on paper alike.
class TQRPictureItem
{
public:
    TQRPictureItem(const QRectF &rect, const QPicture &picture);

    QRectF Rect;
    QPicture Picture;
};
