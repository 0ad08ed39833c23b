#include "controlform.h"

#include "controls/tchedit.h"
#include "controls/tdateedit.h"
#include "controls/tnumedit.h"

#include <QSignalSpy>

// F2 brings back the value a field had when it was last left, for the user to type on. A field
// the user cannot edit (a balance shown for reading) keeps what the program shows in it.
namespace {

template<typename Edit>
class ReadOnlyF2Test : public EditTest<Edit>
{
protected:
    // The field left once holding its first value, then given the one it shows now.
    void ShowAfterLeaving(const QString &first, const QString &shown)
    {
        this->edit->setText(first);
        this->Enter();
        this->Leave();
        this->edit->setText(shown);
        this->edit->setReadOnly(true);
    }
};

using Edits = ::testing::Types<TChEdit, TNumEdit, TDateEdit>;
TYPED_TEST_SUITE(ReadOnlyF2Test, Edits);

TYPED_TEST(ReadOnlyF2Test, F2ChangesNothingInAFieldTheUserCannotEdit)
{
    const bool dates = std::is_same_v<TypeParam, TDateEdit>;
    const QString first = dates ? QStringLiteral("2026.01.05") : QStringLiteral("0");
    const QString shown = dates ? QStringLiteral("2026.03.15") : QStringLiteral("12700");
    this->ShowAfterLeaving(first, shown);
    this->Enter();
    QSignalSpy edited(this->edit, &QLineEdit::textEdited);
    QTest::keyClick(this->edit, Qt::Key_F2);
    EXPECT_EQ(this->edit->text(), shown);
    EXPECT_EQ(edited.size(), 0) << "nothing typed";

    // Editable again, F2 brings back the value last left.
    this->edit->setReadOnly(false);
    QTest::keyClick(this->edit, Qt::Key_F2);
    EXPECT_EQ(this->edit->text(), first);
}

} // namespace
