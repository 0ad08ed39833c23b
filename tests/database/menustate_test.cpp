/*
 * Tests ComputeMenuStates. It turns the company-open flag, the company-dialog flag and a TParam's
 * rights, year and previous-year flag into menu groups. Each group has a top-level Menu entry plus
 * its Items, and each entry carries optional Visible and Enabled states. The helpers flatten the
 * groups and collect names by property value. Parameterized cases check the exact enabled set for
 * whole user profiles and, right by right, that each right enables only its own entry.
 */
#include "database/context/menustate.h"
#include "database/context/param.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Enabled whenever a company is open, whatever the rights, year or previous-year flag, so every
// enabled set for an open company includes them.
QStringList AlwaysWithCompany()
{
    return {"MenuItem2", "MenuItem7", "MenuItem8", "MenuItem9", "ParamItem"};
}

QStringList ShownWithCompany()
{
    // Visible is true for these when a company is open and false when it is closed. Every other
    // entry leaves Visible unset in both states.
    return {"MenuItem10", "ParamItem", "TorszItem", "MeveletItem",
            "ListakItem", "GrafKimutItem", "ToolsItem", "MenuItem22"};
}

// Each right and the one menu entry it enables (with a year open and the previous year present).
QList<QPair<int, QString>> RightItems()
{
    // Reused by OwnerWithYear, by OwnerPreviousYearMissing and by every MenuStateRightTest case.
    return {
        {301, "MenuItem17"}, {311, "Evnyitas"}, {312, "Vezerlorekord1"}, {313, "Altalanosparamterek1"},
        {322, "Ksedelmikamat1"}, {323, "FAszzalkok1"}, {324, "Szmlatkr1"}, {325, "Munkaszm1"},
        {327, "Partnerek1"}, {328, "Cgadat1"}, {329, "Automatakontrkdok1"}, {330, "Adtbla1"},
        {341, "MenuItem21"}, {343, "Nyitrtkekknyvelse2"}, {344, "Szmvitelinyitszrs1"},
        {345, "Szmvitelizrs1"}, {351, "Rszletesfknyvikivonat1"}, {352, "Specilisfknyvikivonat1"},
        {353, "FAanalitika1"}, {354, "Fknyvitrzsrszleteslekrdezse1"},
        {355, "Fknyvikartongazdasgiesemnyek1"}, {356, "Folyszmlakimutats1"},
        {357, "Rszletesfolyszmlakimutats1"}, {358, "Szmlatkr2"}, {359, "FAkimutats1"},
        {360, "Befektetetteszkzk2"}, {362, "Munkaszmoskivonat1"}, {363, "Vevszllit1"},
        {364, "Tblzatok1"}, {365, "Adatrgztsistatisztika1"}, {370, "GrafKimutItem"},
        {371, "Archvadatokkarbantartsa1"}, {372, "Rendezettszmlkkipontozsa1"},
        {373, "Archvsfknyvitrzsegyesztetse1"}, {374, "Indexels1"},
        {375, "Archvadatokpsgnekellenrzse1"}, {377, "vnyitshozparamterllomnyellltsa1"},
    };
}

QList<TMenuItemState> AllEntries(const QList<TMenuGroupState> &groups)
{
    QList<TMenuItemState> entries;
    for (const TMenuGroupState &group : groups) {
        entries.append(group.Menu);
        entries.append(group.Items);
    }
    return entries;
}

// Takes a pointer to member so one walk serves both Visible and Enabled. An unset optional never
// equals value, so entries with that property unset appear in neither result.
QSet<QString> NamesWhere(const QList<TMenuGroupState> &groups,
                         std::optional<bool> TMenuItemState::*property, bool value)
{
    QSet<QString> names;
    for (const TMenuItemState &entry : AllEntries(groups)) {
        if (entry.*property == value)
            names.insert(entry.Name);
    }
    return names;
}

QSet<QString> EnabledNames(bool open, bool cegnyitasAktiv, const TParam &param)
{
    return NamesWhere(ComputeMenuStates(open, cegnyitasAktiv, param), &TMenuItemState::Enabled, true);
}

QSet<QString> SetOf(const QStringList &names)
{
    // Comparing sets ignores order and duplicates.
    return QSet<QString>(names.begin(), names.end());
}

QStringList AllRightItemsExcept(const QStringList &excluded)
{
    QStringList names;
    for (const auto &[right, name] : RightItems()) {
        if (!excluded.contains(name))
            names.append(name);
    }
    return names;
}

// Every right is set to allRights. The OwnerWithoutYear case passes year 0.
TParam User(bool allRights, int year, bool prevYearExists)
{
    TParam param;
    param.Rights.Fill(allRights);
    param.Ev = year;
    param.PrevYearExists = prevYearExists;
    return param;
}

struct EnabledCase
{
    const char *label;
    bool open;
    bool cegnyitasAktiv;
    TParam param;
    QStringList enabled;
};

class MenuStateEnabledTest : public ::testing::TestWithParam<EnabledCase> {};

TEST_P(MenuStateEnabledTest, EnablesExactlyTheseEntries)
{
    const EnabledCase &c = GetParam();
    EXPECT_EQ(EnabledNames(c.open, c.cegnyitasAktiv, c.param), SetOf(c.enabled));
}

// With no company, only MenuItem3 and Mentsvisszatlts1 are enabled, and a showing company dialog
// takes MenuItem3 away too. With Ev 0 the owner keeps just seven right entries. With the previous
// year missing, only Szmvitelizrs1 is lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStateEnabledTest,
    ::testing::Values(
        EnabledCase{"ClosedCompany", false, false, User(false, 0, false),
                    {"MenuItem3", "Mentsvisszatlts1"}},
        EnabledCase{"ClosedWhileCompanyDialogShows", false, true, User(false, 0, false),
                    {"Mentsvisszatlts1"}},
        EnabledCase{"OwnerWithYear", true, false, User(true, 2024, true),
                    AlwaysWithCompany() + AllRightItemsExcept({})},
        EnabledCase{"OwnerWithoutYear", true, false, User(true, 0, true),
                    AlwaysWithCompany() + QStringList{"MenuItem17", "Evnyitas", "Ksedelmikamat1",
                                                    "Munkaszm1", "Partnerek1", "Cgadat1", "Indexels1"}},
        EnabledCase{"OwnerPreviousYearMissing", true, false, User(true, 2024, false),
                    AlwaysWithCompany() + AllRightItemsExcept({"Szmvitelizrs1"})},
        EnabledCase{"UserWithoutRights", true, false, User(false, 2024, true), AlwaysWithCompany()}),
    [](const auto &info) { return std::string(info.param.label); });

class MenuStateRightTest : public ::testing::TestWithParam<QPair<int, QString>> {};

TEST_P(MenuStateRightTest, OneRightEnablesItsOwnEntryOnly)
{
    const auto &[right, name] = GetParam();
    // Starts with no rights, year 2024 and a previous year present, so the only entry beyond
    // AlwaysWithCompany must be this right's own.
    TParam param = User(false, 2024, true);
    param.Rights[right] = true;
    EXPECT_EQ(EnabledNames(true, false, param), SetOf(AlwaysWithCompany() + QStringList{name}));
}

INSTANTIATE_TEST_SUITE_P(Rights, MenuStateRightTest, ::testing::ValuesIn(RightItems()),
                         [](const auto &info) { return std::to_string(info.param.first); });

TEST(MenuStateTest, UnusedRightsEnableNothing)
{
    TParam param = User(false, 2024, true);
    // These rights have no entry in RightItems, and 400 lies past every listed right, so granting
    // them must change nothing.
    for (int right : {361, 366, 376, 378, 400})
        param.Rights[right] = true;
    EXPECT_EQ(EnabledNames(true, false, param), SetOf(AlwaysWithCompany()));
}

TEST(MenuStateTest, CompanyMenusShowOnlyWithACompany)
{
    const TParam owner = User(true, 2024, true);
    // The owner holds every right, so only the open flag differs between the two results.
    const QList<TMenuGroupState> open = ComputeMenuStates(true, false, owner);
    const QList<TMenuGroupState> closed = ComputeMenuStates(false, false, owner);
    EXPECT_EQ(NamesWhere(open, &TMenuItemState::Visible, true), SetOf(ShownWithCompany()));
    EXPECT_TRUE(NamesWhere(open, &TMenuItemState::Visible, false).isEmpty());
    EXPECT_EQ(NamesWhere(closed, &TMenuItemState::Visible, false), SetOf(ShownWithCompany()));
    EXPECT_TRUE(NamesWhere(closed, &TMenuItemState::Visible, true).isEmpty());
    // Right 370 enables GrafKimutItem when a company is open, but closing still leaves it
    // disabled.
    EXPECT_FALSE(NamesWhere(closed, &TMenuItemState::Enabled, true).contains("GrafKimutItem"));
}

// Which entries a hidden top-level menu protects from change.
TEST(MenuStateTest, EntriesSitUnderTheirTopLevelMenu)
{
    const QList<TMenuGroupState> groups = ComputeMenuStates(true, false, User(true, 2024, true));
    QHash<QString, QString> menuOf;
    for (const TMenuGroupState &group : groups) {
        // Each name may appear only once across all groups. Top-level menus map to an empty
        // parent, which lets the expected list show that GrafKimutItem is a group's own menu
        // entry.
        EXPECT_FALSE(menuOf.contains(group.Menu.Name)) << group.Menu.Name.toStdString();
        menuOf.insert(group.Menu.Name, QString());
        for (const TMenuItemState &item : group.Items) {
            EXPECT_FALSE(menuOf.contains(item.Name)) << item.Name.toStdString();
            menuOf.insert(item.Name, group.Menu.Name);
        }
    }
    const QList<QPair<QString, QString>> expected = {
        {"MenuItem3", "FileMenu"}, {"MenuItem9", "EditMenu"}, {"MenuItem17", "MenuItem10"},
        {"Evnyitas", "ParamItem"}, {"Adtbla1", "TorszItem"}, {"Szmvitelizrs1", "MeveletItem"},
        {"Tblzatok1", "ListakItem"}, {"Indexels1", "ToolsItem"}, {"MenuItem22", "HelpMenu"},
        {"GrafKimutItem", ""}};
    for (const auto &[item, menu] : expected)
        EXPECT_EQ(menuOf.value(item, "missing"), menu) << item.toStdString();
}

} // namespace
