#include "reportcommands.h"

#include "frmlfolyobizszer.h"
#include "frmlhaviossz.h"
#include "frmlkarton.h"
#include "frmlrendszamla.h"

#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

namespace {

// A listing window has a dialog border without border icons.
constexpr Qt::WindowFlags ListingFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

void OpenKarton(TfrmMain &main)
{
    OpenReportWindow(main, frmlKarton, {
        .Create = [&main]() -> TfrmlKarton * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlKarton(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlKarton::cbxEv,
        .Frame = ListingFrame,
    });
}

void OpenFolyoBizSzer(TfrmMain &main)
{
    OpenReportWindow(main, frmlFolyoBizSzer, {
        .Create = [&main]() -> TfrmlFolyoBizSzer * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlFolyoBizSzer(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlFolyoBizSzer::cbxEv,
        .Frame = ListingFrame,
    });
}

// No year list; the partner table and the partner work tables must open (message 41).
void OpenRendSzamla(TfrmMain &main)
{
    OpenReportWindow(main, frmlRendSzamla, {
        .Create = [&main]() -> TfrmlRendSzamla * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlRendSzamla(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .Open = [](TfrmlRendSzamla &window) {
            return window.OpenPartnerTable() && window.PreparePartnerTempTables();
        },
        .Failure = {OpeningMessages::ListCannotRun},
        .Frame = ListingFrame,
    });
}

void OpenHaviOssz(TfrmMain &main)
{
    OpenReportWindow(main, frmlHaviOssz, {
        .Create = [&main]() -> TfrmlHaviOssz * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlHaviOssz(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlHaviOssz::cbxEv,
        .Frame = ListingFrame,
    });
}

} // namespace

void RegisterReportCommands(TfrmMain &window)
{
    window.Dispatch().SetCommand(QStringLiteral("Vevszllit1"), [&window] { OpenKarton(window); });
    window.Dispatch().SetCommand(QStringLiteral("Szmlatkr2"), [&window] { OpenFolyoBizSzer(window); });
    window.Dispatch().SetCommand(QStringLiteral("Rszletesfolyszmlakimutats1"), [&window] { OpenRendSzamla(window); });
    window.Dispatch().SetCommand(QStringLiteral("Rszletesfknyvikivonat1"), [&window] { OpenHaviOssz(window); });
}
