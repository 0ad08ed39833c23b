/*
 * Turns the open company, the company-opening flag and TParam's rights and year into the menu's
 * wanted state, without touching any window. Each group pairs a top-level menu with its items.
 * Each entry carries an optional enabled flag and an optional visible flag, and an empty flag
 * keeps what the window already has. ComputeMenuStates lists ten groups.
 * TKozosWinTools::EnableMenus applies each group's menu first and its items only while that menu
 * is visible, so the items of a menu hidden when no company is open keep their last state.
 */
#include "database/context/menustate.h"

#include "database/context/param.h"

namespace {

// Only the enabled flag is set; the item's visibility stays as the window has it.
TMenuItemState Enabled(const QString &name, bool enabled)
{
    return {name, enabled, std::nullopt};
}

TMenuItemState Visible(const QString &name, bool visible)
{
    return {name, std::nullopt, visible};
}

// Neither flag is set; the menu stays as it is, and its items are still applied while it is
// visible.
TMenuItemState Untouched(const QString &name)
{
    return {name, std::nullopt, std::nullopt};
}

// The rule of most items: the user holds the right and a year is open.
class TRights
{
public:
    explicit TRights(const TParam &param) : m_param(param) {}
    // Rights is indexed by the right's number itself, e.g. Has(301) reads Rights[301]; the numbers
    // below run from 301 to 377.
    bool Has(int right) const { return m_param.Rights[right]; }
    // With Ev == 0, a WithYear item is disabled whatever the rights, e.g. Vezerlorekord1 stays off
    // even with right 312.
    bool WithYear(int right) const { return Has(right) && m_param.Ev != 0; }

private:
    const TParam &m_param;
};

TMenuGroupState FileMenu(bool open, bool cegnyitasAktiv)
{
    // MenuItem2 needs an open company. MenuItem3 and Mentsvisszatlts1 need none, and MenuItem3
    // also needs no company opening under way.
    return {Untouched(QStringLiteral("FileMenu")),
            {Enabled(QStringLiteral("MenuItem2"), open),
             Enabled(QStringLiteral("MenuItem3"), !open && !cegnyitasAktiv),
             Enabled(QStringLiteral("Mentsvisszatlts1"), !open)}};
}

TMenuGroupState EditMenu(bool open)
{
    return {Untouched(QStringLiteral("EditMenu")),
            {Enabled(QStringLiteral("MenuItem7"), open),
             Enabled(QStringLiteral("MenuItem8"), open),
             Enabled(QStringLiteral("MenuItem9"), open)}};
}

TMenuGroupState ViewMenu(bool open, const TRights &rights)
{
    // The menu shows only with an open company; MenuItem17 depends on right 301 alone, not on an
    // open year.
    return {Visible(QStringLiteral("MenuItem10"), open),
            {Enabled(QStringLiteral("MenuItem17"), rights.Has(301))}};
}

TMenuGroupState ParameterMenu(bool open, const TRights &rights)
{
    // The menu's enabled and visible flags both follow the open company.
    return {{QStringLiteral("ParamItem"), open, open},
            {Enabled(QStringLiteral("Evnyitas"), rights.Has(311)),
             Enabled(QStringLiteral("Vezerlorekord1"), rights.WithYear(312)),
             Enabled(QStringLiteral("Altalanosparamterek1"), rights.WithYear(313))}};
}

TMenuGroupState MasterDataMenu(bool open, const TRights &rights)
{
    return {Visible(QStringLiteral("TorszItem"), open),
            {Enabled(QStringLiteral("Ksedelmikamat1"), rights.Has(322)),
             Enabled(QStringLiteral("FAszzalkok1"), rights.WithYear(323)),
             Enabled(QStringLiteral("Szmlatkr1"), rights.WithYear(324)),
             Enabled(QStringLiteral("Munkaszm1"), rights.Has(325)),
             Enabled(QStringLiteral("Partnerek1"), rights.Has(327)),
             Enabled(QStringLiteral("Cgadat1"), rights.Has(328)),
             Enabled(QStringLiteral("Automatakontrkdok1"), rights.WithYear(329)),
             Enabled(QStringLiteral("Adtbla1"), rights.WithYear(330))}};
}

TMenuGroupState OperationsMenu(bool open, const TRights &rights, bool prevYearExists)
{
    // Szmvitelizrs1 also needs PrevYearExists: with right 345 and a year open but no previous
    // year, it stays disabled.
    return {Visible(QStringLiteral("MeveletItem"), open),
            {Enabled(QStringLiteral("MenuItem21"), rights.WithYear(341)),
             Enabled(QStringLiteral("Nyitrtkekknyvelse2"), rights.WithYear(343)),
             Enabled(QStringLiteral("Szmvitelinyitszrs1"), rights.WithYear(344)),
             Enabled(QStringLiteral("Szmvitelizrs1"), rights.WithYear(345) && prevYearExists)}};
}

TMenuGroupState ListsMenu(bool open, const TRights &rights)
{
    return {Visible(QStringLiteral("ListakItem"), open),
            {Enabled(QStringLiteral("Rszletesfknyvikivonat1"), rights.WithYear(351)),
             Enabled(QStringLiteral("Specilisfknyvikivonat1"), rights.WithYear(352)),
             Enabled(QStringLiteral("FAanalitika1"), rights.WithYear(353)),
             Enabled(QStringLiteral("Fknyvitrzsrszleteslekrdezse1"), rights.WithYear(354)),
             Enabled(QStringLiteral("Fknyvikartongazdasgiesemnyek1"), rights.WithYear(355)),
             Enabled(QStringLiteral("Folyszmlakimutats1"), rights.WithYear(356)),
             Enabled(QStringLiteral("Rszletesfolyszmlakimutats1"), rights.WithYear(357)),
             Enabled(QStringLiteral("Szmlatkr2"), rights.WithYear(358)),
             Enabled(QStringLiteral("FAkimutats1"), rights.WithYear(359)),
             Enabled(QStringLiteral("Befektetetteszkzk2"), rights.WithYear(360)),
             Enabled(QStringLiteral("Munkaszmoskivonat1"), rights.WithYear(362)),
             Enabled(QStringLiteral("Vevszllit1"), rights.WithYear(363)),
             Enabled(QStringLiteral("Tblzatok1"), rights.WithYear(364)),
             Enabled(QStringLiteral("Adatrgztsistatisztika1"), rights.WithYear(365))}};
}

TMenuGroupState GraphsMenu(bool open, const TRights &rights)
{
    // No items. The menu shows with an open company but is enabled only with right 370 and an open
    // year, so with Ev 0 it shows disabled.
    return {{QStringLiteral("GrafKimutItem"), open && rights.WithYear(370), open}, {}};
}

TMenuGroupState ToolsMenu(bool open, const TRights &rights)
{
    return {Visible(QStringLiteral("ToolsItem"), open),
            {Enabled(QStringLiteral("Archvadatokkarbantartsa1"), rights.WithYear(371)),
             Enabled(QStringLiteral("Rendezettszmlkkipontozsa1"), rights.WithYear(372)),
             Enabled(QStringLiteral("Archvsfknyvitrzsegyesztetse1"), rights.WithYear(373)),
             Enabled(QStringLiteral("Indexels1"), rights.Has(374)),
             Enabled(QStringLiteral("Archvadatokpsgnekellenrzse1"), rights.WithYear(375)),
             Enabled(QStringLiteral("vnyitshozparamterllomnyellltsa1"), rights.WithYear(377))}};
}

TMenuGroupState HelpMenu(bool open)
{
    // The Help menu itself is left alone; only MenuItem22 hides while no company is open.
    return {Untouched(QStringLiteral("HelpMenu")), {Visible(QStringLiteral("MenuItem22"), open)}};
}

} // namespace

QList<TMenuGroupState> ComputeMenuStates(bool companyOpen, bool cegnyitasAktiv, const TParam &param)
{
    const TRights rights(param);
    // Built afresh on every call, so a change in rights or year takes effect at the next
    // EnableMenus.
    return {FileMenu(companyOpen, cegnyitasAktiv),
            EditMenu(companyOpen),
            ViewMenu(companyOpen, rights),
            ParameterMenu(companyOpen, rights),
            MasterDataMenu(companyOpen, rights),
            OperationsMenu(companyOpen, rights, param.PrevYearExists),
            ListsMenu(companyOpen, rights),
            GraphsMenu(companyOpen, rights),
            ToolsMenu(companyOpen, rights),
            HelpMenu(companyOpen)};
}
