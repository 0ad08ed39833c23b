#pragma once

#include "platform/report/qrbandtype.h"
#include "platform/report/qrprintable.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;

// A horizontal strip of a layout: its items, its height in mm and its events.
class TQRBand
{
public:
    TQRBand(TQRBandType type, const QString &name, double height, const QFont &font);
    virtual ~TQRBand() = default;
    TQRBand(const TQRBand &) = delete;
    TQRBand &operator=(const TQRBand &) = delete;

    TQRBandType BandType() const { return m_type; }
    QString Name() const { return m_name; }

    // The least height; a band grows to hold its items.
    double Height;
    // The font new items get.
    QFont Font;
    // Start the band on a new page (also when set in its own BeforePrint); a page that holds
    // nothing but its page header is not left empty for it.
    bool ForceNewPage = false;
    // A new page this band forces shows page number 1 again (a new group's own numbering).
    bool ResetPageNumber = false;

    // Setting printBand to false drops the band this time.
    std::function<void(TQRBand &sender, bool &printBand)> BeforePrint;
    std::function<void(TQRBand &sender, bool bandPrinted)> AfterPrint;

    TQRLabel *AddLabel(double left, double top, const QString &caption = QString());
    TQRMemo *AddMemo(double left, double top);
    TQRDBText *AddDBText(double left, double top, TDataSet *dataSet, const QString &dataField);
    TQRSysData *AddSysData(double left, double top, TQRSysDataType data);
    TQRRule *AddRule(double left, double top, double width, bool isDouble = false);
    TQRPictureItem *AddPicture(const QRectF &rect, const QPicture &picture);

    const std::vector<std::unique_ptr<TQRPrintable>> &Items() const { return m_items; }
    const std::vector<std::unique_ptr<TQRRule>> &Rules() const { return m_rules; }
    const std::vector<std::unique_ptr<TQRPictureItem>> &Pictures() const { return m_pictures; }

private:
    template<typename Item, typename... Args>
    Item *AddItem(double left, double top, Args &&...args);

    TQRBandType m_type;
    QString m_name;
    std::vector<std::unique_ptr<TQRPrintable>> m_items;
    std::vector<std::unique_ptr<TQRRule>> m_rules;
    std::vector<std::unique_ptr<TQRPictureItem>> m_pictures;
};

// Printed once per record of its dataset for each record of the layout's dataset. The detail
// dataset follows the master through its own master link (MasterSource and MasterFields of
// the table); the band only walks it. Its group header and footer enclose those rows.
class TQRSubDetail : public TQRBand
{
public:
    TQRSubDetail(const QString &name, double height, const QFont &font, TDataSet *dataSet);

    TDataSet *DataSet;
    // Printed once, with its fields empty, when the detail dataset has no row for the master
    // record, so that the master's lines keep their place in the layout.
    bool PrintIfEmpty = false;

    TQRBand *AddGroupHeader(const QString &name, double height);
    TQRBand *AddGroupFooter(const QString &name, double height);
    TQRBand *GroupHeader() const { return m_header.get(); }
    TQRBand *GroupFooter() const { return m_footer.get(); }

private:
    std::unique_ptr<TQRBand> m_header;
    std::unique_ptr<TQRBand> m_footer;
};
