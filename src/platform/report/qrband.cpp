/*
 * Fills a band with items it owns through unique_ptr, handing back plain pointers that stay valid
 * while the band lives. Texts go through AddItem and get the band's Font, while rules and pictures
 * keep their own lists and take no font.
 */
#include "qrband.h"

TQRBand::TQRBand(TQRBandType type, const QString &name, double height, const QFont &font)
    : Height(height), Font(font), m_type(type), m_name(name)
{
}

template<typename Item, typename... Args>
Item *TQRBand::AddItem(double left, double top, Args &&...args)
{
    // The item's constructor gets left, top and the band's Font, then the arguments particular to
    // its type.
    auto item = std::make_unique<Item>(left, top, Font, std::forward<Args>(args)...);
    Item *added = item.get();
    m_items.push_back(std::move(item));
    return added;
}

TQRLabel *TQRBand::AddLabel(double left, double top, const QString &caption)
{
    TQRLabel *label = AddItem<TQRLabel>(left, top);
    label->Caption = caption;
    return label;
}

TQRMemo *TQRBand::AddMemo(double left, double top)
{
    return AddItem<TQRMemo>(left, top);
}

TQRDBText *TQRBand::AddDBText(double left, double top, TDataSet *dataSet, const QString &dataField)
{
    return AddItem<TQRDBText>(left, top, dataSet, dataField);
}

TQRSysData *TQRBand::AddSysData(double left, double top, TQRSysDataType data)
{
    return AddItem<TQRSysData>(left, top, data);
}

TQRRule *TQRBand::AddRule(double left, double top, double width, bool isDouble)
{
    m_rules.push_back(std::make_unique<TQRRule>(left, top, width, isDouble));
    return m_rules.back().get();
}

TQRPictureItem *TQRBand::AddPicture(const QRectF &rect, const QPicture &picture)
{
    m_pictures.push_back(std::make_unique<TQRPictureItem>(rect, picture));
    return m_pictures.back().get();
}

TQRSubDetail::TQRSubDetail(const QString &name, double height, const QFont &font, TDataSet *dataSet)
    : TQRBand(TQRBandType::rbSubDetail, name, height, font), DataSet(dataSet)
{
}

TQRBand *TQRSubDetail::AddGroupHeader(const QString &name, double height)
{
    // A second call replaces the header and destroys the first one, so a pointer returned earlier
    // dangles; the same holds for the footer.
    m_header = std::make_unique<TQRBand>(TQRBandType::rbGroupHeader, name, height, Font);
    return m_header.get();
}

TQRBand *TQRSubDetail::AddGroupFooter(const QString &name, double height)
{
    m_footer = std::make_unique<TQRBand>(TQRBandType::rbGroupFooter, name, height, Font);
    return m_footer.get();
}
