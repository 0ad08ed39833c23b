#include "database/books/accountprefixindex.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Codes out of order, codes that begin other codes, a twice-added code and letters: every
// prefix finds exactly the codes a test of each code finds, in code order, the twice-added
// one in the order added.
TEST(AccountPrefixIndexTest, APrefixFindsTheCodesATestOfEachCodeFinds)
{
    const QStringList codes{QStringLiteral("3811"), QStringLiteral("38"),   QStringLiteral("9112"),
                            QStringLiteral("381"),  QStringLiteral("3812"), QStringLiteral("39"),
                            QStringLiteral("4661"), QStringLiteral("3811"), QStringLiteral("A1"),
                            QStringLiteral("a1"),   QStringLiteral("3")};
    TAccountPrefixIndex index;
    for (int i = 0; i < codes.size(); ++i)
        index.Add(codes[i], size_t(i));

    for (const QString &prefix : {QString(), QStringLiteral("3"), QStringLiteral("38"), QStringLiteral("381"),
                                  QStringLiteral("3811"), QStringLiteral("38111"), QStringLiteral("37"),
                                  QStringLiteral("4"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("Z"),
                                  QStringLiteral("0")}) {
        SCOPED_TRACE(prefix.toStdString());
        QStringList expected;
        for (const QString &code : codes) {
            if (code.startsWith(prefix))
                expected << code;
        }
        expected.sort();
        QStringList found;
        std::vector<size_t> twice;
        for (const TAccountPrefixIndex::TEntry &entry : index.Matching(prefix)) {
            EXPECT_EQ(entry.Code, codes[int(entry.Position)]);
            found << entry.Code;
            if (entry.Code == u"3811")
                twice.push_back(entry.Position);
        }
        EXPECT_EQ(found, expected);
        if (!twice.empty()) {
            EXPECT_EQ(twice, (std::vector<size_t>{0, 7}));
        }
    }
}

} // namespace
