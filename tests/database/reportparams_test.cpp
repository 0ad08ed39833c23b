/*
 * Checks the defaults the report parameter structs set in their constructors. The fixture builds
 * the program context and sets the open year on Param to 2023, which the constructors read. The
 * constructors that take a date derive their month and day defaults from that argument instead of
 * the clock, so each test fixes the date it passes.
 */
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/reportparams.h"

#include <gtest/gtest.h>

namespace {

// Converts a stored TDateTime so expectations can be written as QDate values.
QDate DateOf(TDateTime value)
{
    return DateTimeUtil::ToDate(value);
}

class ReportParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Param exists only after InitProgramContext, so the year is set second.
        InitProgramContext();
        Param->Ev = 2023;
    }

    void TearDown() override { FinalizeProgramContext(); }
};

TEST_F(ReportParamsTest, OpenYearDefaultsComeFromTheParameterObject)
{
    const TKKapcsParameterek kkapcs;
    EXPECT_EQ(kkapcs.Ev, 2023);
    EXPECT_EQ(kkapcs.Honap, 0);
    EXPECT_TRUE(kkapcs.Chosen.isEmpty());

    // Month ranges are two-digit strings from "00" to "13", and the date range runs from "0000" to
    // "1331" in month-day form.
    const THaviOsszParameterek haviOssz;
    EXPECT_EQ(haviOssz.Ev, 2023);
    EXPECT_TRUE(haviOssz.Havi);
    EXPECT_EQ(haviOssz.HonapTol, "00");
    EXPECT_EQ(haviOssz.HonapIg, "13");
    EXPECT_EQ(haviOssz.DatumTol, "0000");
    EXPECT_EQ(haviOssz.DatumIg, "1331");
    EXPECT_TRUE(haviOssz.Reszletes);
    EXPECT_FALSE(haviOssz.CsakNemNulla);
    EXPECT_FALSE(haviOssz.Gongyolt);
    EXPECT_TRUE(haviOssz.Magyar);
    EXPECT_EQ(haviOssz.OutputRoute, 0);
}

TEST_F(ReportParamsTest, CurrentMonthDefaults)
{
    // July gives the upper month 7 in each struct below; several of them leave Ev at 0 rather than
    // taking the open year.
    const QDate today(2024, 7, 19);

    const TGazdasagiEsemeny esemeny(today);
    EXPECT_EQ(esemeny.Ev, 0);
    EXPECT_EQ(esemeny.ListaTipus, 0);
    EXPECT_EQ(esemeny.HonapTol, 0);
    EXPECT_EQ(esemeny.HonapIg, 7);
    EXPECT_FALSE(esemeny.Intervallum);
    EXPECT_EQ(esemeny.OszlopTol, "01");
    EXPECT_EQ(esemeny.OszlopIg, "99");
    EXPECT_TRUE(esemeny.OszlopLista.isEmpty());

    const TPBanalParam pbanal(today);
    EXPECT_EQ(pbanal.HonapTol, 0);
    EXPECT_EQ(pbanal.HonapIg, 7);
    EXPECT_EQ(pbanal.Fajta, 0);

    const TAFANyilvantartasParam nyilvantartas(today);
    EXPECT_EQ(nyilvantartas.Ev, 0);
    EXPECT_EQ(nyilvantartas.HonapIg, 7);

    const TVevoSzallParam vevoSzall(today);
    EXPECT_EQ(vevoSzall.HonapIg, 7);
    EXPECT_FALSE(vevoSzall.Archivbol);
    EXPECT_EQ(vevoSzall.PartnerTable, nullptr);

    const TBoltiKiskerListaParam bolti(today);
    EXPECT_EQ(bolti.HonapTol, 0);
    EXPECT_EQ(bolti.HonapIg, 7);
    EXPECT_EQ(bolti.Honap, 7);
    EXPECT_EQ(bolti.ListaTipus, 0);
    EXPECT_EQ(bolti.Eredmeny, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(ReportParamsTest, VevoSzallitoDatesLieInTheOpenYear)
{
    struct Case { int openYear; QDate today; QDate expectedIg; };
    // DatumTol is January 1 of the open year and DatumIg is today's month and day moved into that
    // year; February 29 taken into 2023 becomes February 28.
    const Case cases[] = {
        {2023, QDate(2024, 2, 29), QDate(2023, 2, 28)},
        {2024, QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {2020, QDate(2023, 12, 31), QDate(2020, 12, 31)},
        {2023, QDate(2023, 1, 1), QDate(2023, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openYear);
        Param->Ev = c.openYear;
        const TVevoSzallitoParam params(c.today);
        EXPECT_EQ(DateOf(params.DatumTol), QDate(c.openYear, 1, 1));
        EXPECT_EQ(DateOf(params.DatumIg), c.expectedIg);
        EXPECT_EQ(params.AfaZarasDatum, 0);
        EXPECT_EQ(params.PartnerFajta, 1);
        EXPECT_EQ(params.Szamlak, 1);
        EXPECT_EQ(params.Szempont, 2);
    }
}

TEST_F(ReportParamsTest, VevoSzallitoWithNoOpenYearLeavesTheDatesEmpty)
{
    // With no open year both dates stay 0 instead of falling in year 0.
    Param->Ev = 0;
    const TVevoSzallitoParam params(QDate(2024, 5, 6));
    EXPECT_EQ(params.DatumTol, 0);
    EXPECT_EQ(params.DatumIg, 0);
}

TEST_F(ReportParamsTest, AfaAnalFollowsTheCalendarNotTheOpenYear)
{
    struct Case { QDate today; const char *tol; const char *ig; QDate zaras; };
    // Ev is today's year, not the open one. DatumTol is the first and DatumIg the last day of
    // today's month as month-day strings, and AfaZarasDatum is that last day as a date. So
    // February 2024 ends on the 29th and February 2023 on the 28th.
    const Case cases[] = {
        {QDate(2024, 12, 10), "1201", "1231", QDate(2024, 12, 31)},
        {QDate(2024, 2, 3), "0201", "0229", QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), "0201", "0228", QDate(2023, 2, 28)},
        {QDate(2025, 4, 30), "0401", "0430", QDate(2025, 4, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const TAFAAnalParam params(c.today);
        EXPECT_EQ(params.Ev, c.today.year());
        EXPECT_EQ(params.DatumTol, c.tol);
        EXPECT_EQ(params.DatumIg, c.ig);
        EXPECT_EQ(DateOf(params.AfaZarasDatum), c.zaras);
        EXPECT_EQ(DateOf(params.SzallitoKezdet), QDate(c.today.year(), 1, 1));
        EXPECT_EQ(params.Rendezes, 0);
        EXPECT_EQ(params.PartnerFajta, 0);
        EXPECT_EQ(params.Halasztas, 0);
    }
}

TEST_F(ReportParamsTest, MunkaszamListaEndsToday)
{
    // DatumTol starts at "0000" and DatumIg is the given day, so 5 March gives "0305".
    const TMunkaszamListaParam march(QDate(2024, 3, 5));
    EXPECT_EQ(march.DatumTol, "0000");
    EXPECT_EQ(march.DatumIg, "0305");
    EXPECT_EQ(march.ListaFajta, 1);
    EXPECT_EQ(march.Ev, 0);
    EXPECT_TRUE(march.OszlopTol.isEmpty());
    EXPECT_EQ(march.MunkaszamTable, nullptr);

    EXPECT_EQ(TMunkaszamListaParam(QDate(2024, 11, 30)).DatumIg, "1130");
}

} // namespace
