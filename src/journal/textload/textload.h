#pragma once

#include "journal/entry/entryrows.h"
#include "journal/textload/textloadformat.h"

#include "database/records/fokszamadat.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <array>
#include <optional>
#include <unordered_map>

class TTable;
class TZKDB;

// Loads a hand-over file (textloadformat.h) into drawer 6 of a user's input tables as
// recorded, unposted rows, in two passes:
//   1. every line is checked against the master data; the checks collect messages ending in
//      the line number ("… a(z)7. sorban"); a line that is not a record makes the file bad;
//   2. only when pass 1 collected nothing, every line is written, cash/bank lines ("K") into
//      the A table, invoices ("V", "S") into the F table.
// Pass 2 is one transaction over the A, F and partner tables: the partners the option adds
// are written inside it, so a failing line leaves drawer 6 and the partners as they were.
// Columns, partner names and VAT percents are looked up once each per load.
class TTextLoad
{
public:
    // The tables of the entry window: the second column table (looked up), partners, VAT
    // rates of the year, the user's A and F input tables.
    struct TTables
    {
        TTable &Columns;
        TTable &Partners;
        TTable &VatRates;
        TTable &CashBank;
        TTable &Invoices;
    };

    // The open year and what its control record and parameters say.
    struct TYear
    {
        int Year = 0;
        std::array<qint16, 13> PeriodOpen{};
        int WorkNumberMode = 0;
    };

    struct TOptions
    {
        bool AddPartners = false;  // partners missing from the partner table are added
        bool FromDos = false;      // the file is in code page 852
    };

    enum class TOutcome {
        Loaded,       // every line written
        Refused,      // pass 1 found faults: nothing written
        BadFile,      // a line is no record or the decimal separator is wrong: nothing written
        WriteFailed,  // a line could not be written: nothing written, the message names it
    };

    TTextLoad(TZKDB &db, const TTables &tables, const TYear &year);

    TOutcome Load(const QByteArray &content, const TOptions &options);
    const QStringList &Messages() const { return m_messages; }
    int WrittenRows() const { return m_written; }

private:
    struct TPartnerRef
    {
        bool Exists = false;
        int Code = 0;
        QString Name;
    };
    struct TVatRef
    {
        bool Exact = false;
        int Key = 0;
    };

    bool CheckLines(const QList<QByteArray> &lines, QChar separator);
    void CheckLine(TDosTXTAdat &row, int line);
    void CheckColumns(TDosTXTAdat &row, int line);
    void CheckDates(const TDosTXTAdat &row, int line);
    void CheckAmounts(const TDosTXTAdat &row, int line);
    void CheckPartner(const TDosTXTAdat &row, int line);
    bool WriteLines(const QList<QByteArray> &lines, QChar separator);
    bool WriteInTransaction(const QList<QByteArray> &lines, QChar separator);
    void RefreshTables();
    bool AddNewPartners();
    // The A and F tables' writers of one pass 2.
    struct TWriters
    {
        EntryRows::TInputRowWriter CashBank;
        EntryRows::TInputRowWriter Invoices;
    };
    bool WriteLine(const TDosTXTAdat &row, TWriters &writers);
    void Add(const QString &text, int line);

    const std::optional<TFokSzamAdat> &Column(const QString &code);
    const TPartnerRef &Partner(const QString &name);
    const TVatRef &Vat(double percent);
    qint16 VatTypeOf(const QString &debit, const QString &credit);

    TZKDB &m_db;
    TTables m_tables;
    TYear m_year;
    TOptions m_options;
    QStringList m_messages;
    int m_written = 0;
    // Codes of up to four characters, looked up several times on every line: a plain hash of
    // their characters is enough and far cheaper than the seeded string hash.
    struct TCodeHash
    {
        size_t operator()(const QString &code) const noexcept;
    };
    std::unordered_map<QString, std::optional<TFokSzamAdat>, TCodeHash> m_columns;
    QHash<QString, TPartnerRef> m_partners;
    QMap<double, TVatRef> m_vatRates;
    // Names the option adds, with the first line naming each.
    QMap<QString, int> m_newPartners;
};
