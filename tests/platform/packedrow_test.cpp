#include "platform/tableengine/packedrow.h"

#include <gtest/gtest.h>

#include <vector>

// Every kind of value comes back as the kind and value it went in as, in its place, whatever
// stands before it: texts of any length (empty, accented, longer than the room on the stack)
// among numbers and nulls.
TEST(PackedRowTest, ValuesComeBackAsTheyWentIn)
{
    const QString longText = QString(700, u'ő');
    TPackedRow::TWriter writer;
    writer.AddText("", 0);
    writer.AddInt(-9007199254740993LL);
    writer.AddNull();
    const QByteArray accented = QStringLiteral("Árvíztűrő tükörfúrógép").toUtf8();
    writer.AddText(accented.constData(), int(accented.size()));
    writer.AddDouble(1234.5);
    const QByteArray longUtf8 = longText.toUtf8();
    writer.AddText(longUtf8.constData(), int(longUtf8.size()));
    writer.AddInt(0);
    const TPackedRow row = writer.Take();

    ASSERT_EQ(row.Count(), 7);
    std::vector<QVariant> values(7, QVariant(QStringLiteral("régi")));
    row.Unpack(values);
    EXPECT_EQ(values[0].typeId(), QMetaType::QString);
    EXPECT_EQ(values[0].toString(), QString());
    EXPECT_EQ(values[1].typeId(), QMetaType::LongLong);
    EXPECT_EQ(values[1].toLongLong(), -9007199254740993LL);
    EXPECT_FALSE(values[2].isValid());
    EXPECT_EQ(values[3].toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    EXPECT_EQ(values[4].typeId(), QMetaType::Double);
    EXPECT_EQ(values[4].toDouble(), 1234.5);
    EXPECT_EQ(values[5].toString(), longText);
    EXPECT_EQ(values[6].toLongLong(), 0);
}
