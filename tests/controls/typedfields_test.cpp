#include "controlform.h"

#include "controls/tchedit.h"
#include "controls/typedfields.h"

// A field of a record opened for a change holds its stored value until something puts another
// text into it or the user types into it; F2 counts as typed even when it brings back the text
// the field holds.
namespace {

class TypedFieldsTest : public EditTest<TChEdit>
{
protected:
    void SetUp() override
    {
        EditTest<TChEdit>::SetUp();
        typed.Watch(edit);
        typed.Watch(other);
        edit->setText(QStringLiteral("512"));
        other->setText(QStringLiteral("455"));
        typed.HoldStored();
    }

    TTypedFields typed;
};

TEST_F(TypedFieldsTest, AFieldHoldsItsStoredValueUntilAnotherTextIsPutIn)
{
    struct Case
    {
        const char *name;
        std::function<void(TChEdit *)> act;
        bool holds;
    };
    const Case cases[] = {
        {"entered and left", [this](TChEdit *) { Enter(); Leave(); }, true},
        {"the same text put in", [](TChEdit *e) { e->setText(QStringLiteral("512")); }, true},
        {"another text put in", [](TChEdit *e) { e->setText(QStringLiteral("511")); }, false},
        {"a key typed", [this](TChEdit *e) { Enter(); QTest::keyClick(e, Qt::Key_End); QTest::keyClick(e, '3'); }, false},
        {"F2 bringing back the same text", [this](TChEdit *e) { Enter(); Leave(); Enter(); QTest::keyClick(e, Qt::Key_F2); }, false},
        {"marked typed", [this](TChEdit *e) { typed.Typed(e); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(QStringLiteral("512"));
        typed.HoldStored();
        c.act(edit);
        EXPECT_EQ(typed.HoldsStored(edit), c.holds);
        EXPECT_TRUE(typed.HoldsStored(other)) << "the other field is untouched";
    }
    typed.TypeAll();
    EXPECT_FALSE(typed.HoldsStored(other)) << "a new record holds nothing stored";
    EXPECT_FALSE(typed.HoldsStored(nullptr));
}

} // namespace
