/*
 * Compares TGridHeader's section and header size hints with those of a plain QHeaderView on the
 * same model. It first goes through the changes that call for measuring again, then checks
 * sections whose font or size the model itself sets.
 */
#include "controls/tgridheader.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Builds a model with no rows and one column per caption, with the captions as horizontal header
// labels; the parent owns the model.
QStandardItemModel *Columns(const QStringList &captions, QObject *parent)
{
    auto *model = new QStandardItemModel(0, int(captions.size()), parent);
    model->setHorizontalHeaderLabels(captions);
    return model;
}

// The header gives each column the size a plain header gives it, and measures again when a
// caption, the font or the sort indicator changes.
TEST(TGridHeaderTest, KeepsEachCaptionsSizeUntilItChanges)
{
    QWidget window;
    const QStringList captions{QStringLiteral("Dátum"), QStringLiteral("Bizonylatszám"), QStringLiteral("Összeg")};
    TGridHeader header(&window);
    QHeaderView plain(Qt::Horizontal, &window);
    QStandardItemModel *model = Columns(captions, &window);
    header.setModel(model);
    plain.setModel(model);
    for (int column = 0; column < captions.size(); ++column) {
        EXPECT_EQ(header.sectionSizeHint(column), plain.sectionSizeHint(column));
        // Asked a second time, the kept size must still match the first answer.
        EXPECT_EQ(header.sectionSizeHint(column), plain.sectionSizeHint(column));
    }
    EXPECT_EQ(header.sizeHint(), plain.sizeHint());

    const int before = header.sectionSizeHint(0);
    // A longer caption must give a wider section, not the size kept from before.
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Teljesítés dátuma"));
    EXPECT_GT(header.sectionSizeHint(0), before);
    EXPECT_EQ(header.sectionSizeHint(0), plain.sectionSizeHint(0));

    QFont larger = header.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    header.setFont(larger);
    plain.setFont(larger);
    EXPECT_EQ(header.sectionSizeHint(1), plain.sectionSizeHint(1));
    EXPECT_EQ(header.sizeHint(), plain.sizeHint());

    // The sort indicator takes room in a section, so turning it on must be measured again.
    header.setSortIndicatorShown(true);
    plain.setSortIndicatorShown(true);
    EXPECT_EQ(header.sectionSizeHint(2), plain.sectionSizeHint(2));
}

// A section with a font or a size of the model's own is measured as a plain header measures it.
TEST(TGridHeaderTest, SectionsWithTheirOwnFontOrSizeAreAskedEachTime)
{
    QWidget window;
    TGridHeader header(&window);
    QStandardItemModel *model = Columns({QStringLiteral("Partner"), QStringLiteral("Partner")}, &window);
    header.setModel(model);
    const int plainWidth = header.sectionSizeHint(0);
    QFont larger = header.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    model->setHeaderData(1, Qt::Horizontal, larger, Qt::FontRole);
    EXPECT_GT(header.sectionSizeHint(1), plainWidth);
    // A SizeHintRole width is taken as it stands, 300 here, while the other section keeps its
    // plain width.
    model->setHeaderData(1, Qt::Horizontal, QSize(300, 20), Qt::SizeHintRole);
    EXPECT_EQ(header.sectionSizeHint(1), 300);
    EXPECT_EQ(header.sectionSizeHint(0), plainWidth);
}

} // namespace
