#pragma once

#include "platform/tableengine/datetime.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class TKoltsKapcsAdat;
class TTable;

// The choices of one listing, handed from its settings window to the computation. Month
// numbers run 0..13 (0 opening, 13 closing); an output route is 0 screen, 1 HTML, 2 text,
// 3 PDF. The constructors take today's date so that the defaults can be checked for any day;
// "the open year" is Param->Ev. Table objects are the window's, never owned here.

// Budget-linkage list.
class TKKapcsParameterek
{
public:
    TKKapcsParameterek();

    qint16 Ev = 0;                    // the open year
    qint16 Honap = 0;                 // month
    int OutputRoute = 0;
    QList<TKoltsKapcsAdat *> Chosen;  // every definition row with its chosen flag; not owned
};

// Monthly summary.
class THaviOsszParameterek
{
public:
    THaviOsszParameterek();

    qint16 Ev = 0;                    // the open year
    bool Havi = true;                 // true monthly ("Havi", from NAP), false daily ("Napi", from ARC)
    QString HonapTol = QStringLiteral("00");     // month range, two digits each
    QString HonapIg = QStringLiteral("13");
    QString DatumTol = QStringLiteral("0000");   // MMDD range
    QString DatumIg = QStringLiteral("1331");
    bool Reszletes = true;            // detailed
    bool CsakNemNulla = false;        // only non-zero detail rows
    bool Gongyolt = false;            // cumulative values
    bool Magyar = true;               // Hungarian (true) or foreign names
    int OutputRoute = 0;
};

// Economic events.
class TGazdasagiEsemeny
{
public:
    explicit TGazdasagiEsemeny(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;                    // set by the window
    qint16 ListaTipus = 0;            // 0 chronological ("Időrendben"), 1 by column ("Oszlop szerint")
    qint16 HonapTol = 0;
    qint16 HonapIg = 0;               // the current month
    bool Intervallum = false;         // columns by interval (true) or by list
    QString OszlopTol = QStringLiteral("01");    // column interval, 4 characters each
    QString OszlopIg = QStringLiteral("99");
    QString OszlopLista;              // column list, 120
    bool UjLapHonap = false;          // new page per month
    bool UjLapOszlop = false;         // new page per column
    bool Sorszam = false;             // print serial numbers
};

// Cash and bank analytics.
class TPBanalParam
{
public:
    explicit TPBanalParam(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;
    qint16 Fajta = 0;                 // 1 cash ("Pénztár"), 2 bank, 3 other ("Egyéb")
    qint16 HonapTol = 0;
    qint16 HonapIg = 0;               // the current month
    QString NoveloOszlopok;           // balance-increasing columns, 80
    QString CsokkentoOszlopok;        // balance-decreasing columns, 80
    QString ListaNev;                 // name of the list, 80
};

// Ledger card.
class TKartonParam
{
public:
    qint16 Ev = 0;
    bool Reszletes = false;
    bool Magyar = false;
};

// VAT register.
class TAFANyilvantartasParam
{
public:
    explicit TAFANyilvantartasParam(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;                    // set by the window
    qint16 HonapTol = 0;
    qint16 HonapIg = 0;               // the current month
};

// Customer and supplier list.
class TVevoSzallParam
{
public:
    explicit TVevoSzallParam(const QDate &today = QDate::currentDate());

    bool Archivbol = false;           // source ARC (true) or ANA (false)
    qint16 Ev = 0;
    qint16 HonapTol = 0;
    qint16 HonapIg = 0;               // the current month
    QString OszlopLista;              // column list, 120
    bool Reszletes = false;
    TTable *PartnerTable = nullptr;   // all partners or a temporary table of the chosen ones
};

// Open items by document number.
class TFolyoBizszamSzerParam
{
public:
    qint16 Ev = 0;
    bool Rendezett = false;           // settled (true) or unsettled items
    bool Vevo = false;                // customers (true) or suppliers
};

// Settled and unsettled invoices; also the unsettled part of the VAT analytics.
class TVevoSzallitoParam
{
public:
    explicit TVevoSzallitoParam(const QDate &today = QDate::currentDate());

    qint16 PartnerFajta = 1;          // 1 customers, 2 suppliers, 3 without prescription ("Előírás nélküliek")
    qint16 Szamlak = 1;               // 1 settled, 2 unsettled, 3 both
    TDateTime DatumTol = 0;           // 1 January of the open year
    TDateTime DatumIg = 0;            // end of the interval or state date: today in the open year
    TDateTime AfaZarasDatum = 0;      // VAT closing date
    qint16 Szempont = 2;              // 1 performance date, 2 due date
    TTable *PartnerTable = nullptr;
    QString OszlopLista;              // VAT column list, 80
};

// VAT analytics. Its dates follow the calendar, not the open year.
class TAFAAnalParam
{
public:
    explicit TAFAAnalParam(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;                    // the current year
    QString DatumTol;                 // MMDD: the first day of the current month
    QString DatumIg;                  // MMDD: the last day of the current month
    QString OszlopLista;              // VAT column list, 80
    qint16 Rendezes = 0;              // 1 per VAT key, 2 per VAT column
    qint16 PartnerFajta = 0;          // 1 customers, 2 suppliers
    qint16 Halasztas = 0;             // deferral days
    TDateTime AfaZarasDatum = 0;      // DatumIg in Ev
    TDateTime SzallitoKezdet = 0;     // start of the supplier part: 1 January of Ev
};

// Work-number lists.
class TMunkaszamListaParam
{
public:
    explicit TMunkaszamListaParam(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;
    qint16 ListaFajta = 1;            // list kind 1..4
    QString DatumTol = QStringLiteral("0000");   // MMDD range, 4 characters each
    QString DatumIg;                  // today
    QString OszlopTol;                // column interval, 4 each; set by the window
    QString OszlopIg;
    TTable *MunkaszamTable = nullptr; // all work numbers or a temporary table of the chosen ones
};

// Shop retail VAT list.
class TBoltiKiskerListaParam
{
public:
    explicit TBoltiKiskerListaParam(const QDate &today = QDate::currentDate());

    qint16 Ev = 0;
    qint16 ListaTipus = 0;            // 1 interval details, 2 VAT computation
    qint16 HonapTol = 0;
    qint16 HonapIg = 0;               // the current month
    qint16 Honap = 0;                 // month of the VAT computation: the current month
    double Koef = 0;                  // coefficient
    std::array<double, 3> Eredmeny{}; // results computed and printed
};
