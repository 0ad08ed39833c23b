#include "reportcommands.h"

#include "frmlafanyilv.h"
#include "frmlgazdes.h"
#include "frmlkarton.h"
#include "frmlpbanal.h"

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

void OpenPBAnal(TfrmMain &main)
{
    OpenReportWindow(main, frmlPBAnal, {
        .Create = [&main]() -> TfrmlPBAnal * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlPBAnal(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlPBAnal::cbxEv,
        .Frame = ListingFrame,
    });
}

void OpenAfaNyilv(TfrmMain &main)
{
    OpenReportWindow(main, frmlAFANyilv, {
        .Create = [&main]() -> TfrmlAFANyilv * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlAFANyilv(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlAFANyilv::cbxEv,
        .Frame = ListingFrame,
    });
}

void OpenGazdEs(TfrmMain &main)
{
    OpenReportWindow(main, frmlGazdEs, {
        .Create = [&main]() -> TfrmlGazdEs * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TfrmlGazdEs(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .YearList = &TfrmlGazdEs::cbxEv,
        .Frame = ListingFrame,
    });
}

} // namespace

void RegisterReportCommands(TfrmMain &window)
{
    window.Dispatch().SetCommand(QStringLiteral("Vevszllit1"), [&window] { OpenKarton(window); });
    window.Dispatch().SetCommand(QStringLiteral("FAkimutats1"), [&window] { OpenPBAnal(window); });
    window.Dispatch().SetCommand(QStringLiteral("Specilisfknyvikivonat1"), [&window] { OpenAfaNyilv(window); });
    window.Dispatch().SetCommand(QStringLiteral("Fknyvikartongazdasgiesemnyek1"), [&window] { OpenGazdEs(window); });
}
