#include "reportcommands.h"

#include "reports/vatregister/frmlafanyilv.h"
#include "reports/budget/frmlkoltskapcs.h"
#include "reports/afaanal/frmlafaanal.h"
#include "reports/settlement/frmlfolyobizszer.h"
#include "reports/events/frmlgazdes.h"
#include "reports/monthly/frmlhaviossz.h"
#include "reports/karton/frmlkarton.h"
#include "reports/cashbook/frmlpbanal.h"
#include "reports/settlement/frmlrendszamla.h"
#include "reports/shopvat/frmlboltker.h"
#include "reports/vevoszall/frmlvevoszall.h"
#include "reports/worknumber/frmlmunksz.h"

#include "shell/mainwindow.h"
#include "shell/menudispatch.h"
#include "shell/windowcommands.h"

namespace {

// A listing window has a dialog border without border icons.
constexpr Qt::WindowFlags ListingFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// How a listing of the company open in main opens: on the company's books and list services,
// which every listing needs.
template <class TWindow>
TReportWindow<TWindow> Listing(TfrmMain &main)
{
    return {
        .Create = [&main]() -> TWindow * {
            if (!main.ZKDB || !main.Listak || !main.NListak)
                return nullptr;
            return new TWindow(*main.ZKDB, *main.Listak, *main.NListak);
        },
        .Frame = ListingFrame,
    };
}

// A listing with the year list of the years that have posted data.
template <class TWindow>
void OpenYearListing(TfrmMain &main, QPointer<TWindow> &window)
{
    TReportWindow<TWindow> how = Listing<TWindow>(main);
    how.YearList = &TWindow::cbxEv;
    OpenReportWindow(main, window, how);
}

// No year list; without the partner table and the partner work tables it closes (message 41).
void OpenRendSzamla(TfrmMain &main)
{
    TReportWindow<TfrmlRendSzamla> how = Listing<TfrmlRendSzamla>(main);
    how.Open = [](TfrmlRendSzamla &window) {
        return window.OpenPartnerTable() && window.PreparePartnerTempTables();
    };
    how.Failure = {OpeningMessages::ListCannotRun};
    how.CloseOnFailure = true;
    OpenReportWindow(main, frmlRendSzamla, how);
}

// The year's definitions open with the window; without them it closes (message 41 in a plain box).
void OpenKoltsKapcs(TfrmMain &main)
{
    TReportWindow<TfrmlKoltsKapcs> how = Listing<TfrmlKoltsKapcs>(main);
    how.YearList = &TfrmlKoltsKapcs::cbxEv;
    how.Open = &TfrmlKoltsKapcs::OpenDefinitions;
    how.Failure = {OpeningMessages::ListCannotRun, TMessageIcon::None};
    how.CloseOnFailure = true;
    OpenReportWindow(main, frmlKoltsKapcs, how);
}

// The year's columns and the partner table, then the partner work tables; without them it
// closes (message 41).
void OpenVevoSzall(TfrmMain &main)
{
    TReportWindow<TfrmlVevoSzall> how = Listing<TfrmlVevoSzall>(main);
    how.YearList = &TfrmlVevoSzall::cbxEv;
    how.Open = [](TfrmlVevoSzall &window) {
        return window.OpenNapTable() && window.OpenPartnerTable() && window.PreparePartnerTempTables();
    };
    how.Failure = {OpeningMessages::ListCannotRun};
    how.CloseOnFailure = true;
    OpenReportWindow(main, frmlVevoSzall, how);
}

// With the year list; without the work numbers and their choice tables it closes (message 41).
void OpenMunksz(TfrmMain &main)
{
    TReportWindow<TfrmlMunksz> how = Listing<TfrmlMunksz>(main);
    how.YearList = &TfrmlMunksz::cbxEv;
    how.Open = [](TfrmlMunksz &window) {
        return window.OpenMunkszTable() && window.PrepareWorkNumberTempTables();
    };
    how.Failure = {OpeningMessages::ListCannotRun};
    how.CloseOnFailure = true;
    OpenReportWindow(main, frmlMunksz, how);
}

// The year's VAT columns and the partner table; without them it closes (message 41).
void OpenAfaAnal(TfrmMain &main)
{
    TReportWindow<TfrmlAfaAnal> how = Listing<TfrmlAfaAnal>(main);
    how.YearList = &TfrmlAfaAnal::cbxEv;
    how.Open = [](TfrmlAfaAnal &window) { return window.OpenNapTable() && window.OpenPartnerTable(); };
    how.Failure = {OpeningMessages::ListCannotRun};
    how.CloseOnFailure = true;
    OpenReportWindow(main, frmlAfaAnal, how);
}

} // namespace

void RegisterReportCommands(TfrmMain &window)
{
    TMenuDispatch &dispatch = window.Dispatch();
    dispatch.SetCommand(QStringLiteral("Vevszllit1"), [&window] { OpenYearListing(window, frmlKarton); });
    dispatch.SetCommand(QStringLiteral("FAkimutats1"), [&window] { OpenYearListing(window, frmlPBAnal); });
    dispatch.SetCommand(QStringLiteral("Specilisfknyvikivonat1"), [&window] { OpenYearListing(window, frmlAFANyilv); });
    dispatch.SetCommand(QStringLiteral("Fknyvikartongazdasgiesemnyek1"),
                        [&window] { OpenYearListing(window, frmlGazdEs); });
    dispatch.SetCommand(QStringLiteral("Szmlatkr2"), [&window] { OpenYearListing(window, frmlFolyoBizSzer); });
    dispatch.SetCommand(QStringLiteral("Rszletesfolyszmlakimutats1"), [&window] { OpenRendSzamla(window); });
    dispatch.SetCommand(QStringLiteral("Rszletesfknyvikivonat1"), [&window] { OpenYearListing(window, frmlHaviOssz); });
    dispatch.SetCommand(QStringLiteral("Folyszmlakimutats1"), [&window] { OpenKoltsKapcs(window); });
    dispatch.SetCommand(QStringLiteral("Fknyvitrzsrszleteslekrdezse1"), [&window] { OpenYearListing(window, frmlBoltKer); });
    dispatch.SetCommand(QStringLiteral("Befektetetteszkzk2"), [&window] { OpenVevoSzall(window); });
    dispatch.SetCommand(QStringLiteral("Munkaszmoskivonat1"), [&window] { OpenMunksz(window); });
    dispatch.SetCommand(QStringLiteral("FAanalitika1"), [&window] { OpenAfaAnal(window); });
}
