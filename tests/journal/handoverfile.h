/*
 * Builds hand-over text files for the load tests, along with a book whose accounts, VAT rates and
 * partner those files name. Text places each field of a TLine into a line of 190 spaces, at the
 * span TextLoadFormat gives for it, and then cuts the line to the TLine's Length. File encodes
 * each line in CP1250 and appends the line end. HandOverBook adds the accounts, marks 911 and 161
 * with "I" in N12, and adds the 0 and 27 rates and the partner Alfa Kft., whose code it keeps in
 * alfa.
 */
#pragma once

#include "journalfixture.h"

#include "database/records/afaadat.h"
#include "database/records/partner.h"
#include "journal/textload/textloadformat.h"
#include "platform/tableengine/cp1250.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Hand-over files for the text load, written field by field.
namespace HandOver {

namespace Columns = TextLoadFormat;

// One line of a hand-over file, by field; amounts stand right-aligned as other programs write them.
struct TLine
{
    QString Kind = QStringLiteral("K");
    QString Debit = QStringLiteral("381");
    QString Credit = QStringLiteral("911");
    QString Side;
    QString Vat;
    QString Date = QStringLiteral("20240315");
    QString Due;
    QString Doc = QStringLiteral("B-1");
    QString Reference;
    QString Note;
    QString Partner;
    QString Gross = QStringLiteral("100,00");
    QString Percent = QStringLiteral("0");
    QString Base;
    QString VatAmount;
    QString Description = QStringLiteral("Készpénzes bevétel");
    QString CashDoc = QStringLiteral("PB-7");
    // Text keeps only this many characters: below 190 gives a short line, and above 190 the whole
    // line is kept, because QString::left returns the full string.
    int Length = 190;
};

inline void Put(QString &text, Columns::TSpan span, const QString &value, bool right = false)
{
    // Pads to the span width: width 10 turns "100,00" into "    100,00" when right-aligned. A
    // longer value is not cut by the padding, so left() cuts it: "12345" in width 3 becomes "123".
    const QString field = right ? value.rightJustified(span.Width) : value.leftJustified(span.Width);
    // The span's Start counts from 1, hence the minus one; the field is exactly Width characters
    // wide.
    text.replace(span.Start - 1, span.Width, field.left(span.Width));
}

inline QString Text(const TLine &line)
{
    // A blank line of the full width, so any field left empty stays as spaces.
    QString text(190, u' ');
    Put(text, Columns::Kind, line.Kind);
    Put(text, Columns::DebitColumn, line.Debit);
    Put(text, Columns::CreditColumn, line.Credit);
    Put(text, Columns::VatSide, line.Side);
    Put(text, Columns::VatColumn, line.Vat);
    Put(text, Columns::BookingDate, line.Date);
    Put(text, Columns::DueDate, line.Due);
    Put(text, Columns::DocNumber, line.Doc);
    Put(text, Columns::Reference, line.Reference);
    Put(text, Columns::Note, line.Note);
    Put(text, Columns::Partner, line.Partner);
    Put(text, Columns::Gross, line.Gross, true);
    Put(text, Columns::VatPercent, line.Percent, true);
    Put(text, Columns::VatBase, line.Base, true);
    Put(text, Columns::VatAmount, line.VatAmount, true);
    Put(text, Columns::Description, line.Description);
    Put(text, Columns::CashDocNumber, line.CashDoc);
    return text.left(line.Length);
}

inline QByteArray File(const QList<TLine> &lines, const QByteArray &end = "\r\n")
{
    QByteArray content;
    for (const TLine &line : lines)
        content += Cp1250::Encode(Text(line)) + end;
    return content;
}

} // namespace HandOver

// A book whose chart, VAT rates and partner the hand-over files of the tests name.
class HandOverBook : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        AddColumn(QStringLiteral("381"));
        AddColumn(QStringLiteral("161"));
        AddColumn(QStringLiteral("311"));
        AddColumn(QStringLiteral("466"));
        AddColumn(QStringLiteral("911"), true);
        AddColumn(QStringLiteral("454"), true);
        AddColumn(QStringLiteral("467"), true);
        AddColumn(QStringLiteral("999"), false, false);
        MayCarryVat(QStringLiteral("911"));
        MayCarryVat(QStringLiteral("161"));
        AddVatRate(0);
        AddVatRate(27);
        alfa = AddPartner(QStringLiteral("Alfa Kft."));
    }

    void MayCarryVat(const QString &code)
    {
        TTable nap;
        ASSERT_TRUE(db->OpenNapTable(nap, Year));
        // FindKey must find the code, so the account has to have been added by AddColumn first.
        ASSERT_TRUE(nap.FindKey({code}));
        nap.Edit();
        nap.FieldByName(QStringLiteral("N12"))->SetAsString(QStringLiteral("I"));
        nap.Post();
        db->CloseNapTable(nap);
    }

    void AddVatRate(double percent)
    {
        TTable table;
        ASSERT_TRUE(db->OpenAfaTable(table, Year));
        TAfaAdat rate;
        rate.Afaszazalek = percent;
        // arg formats 27.0 as "27", which gives names such as "27%".
        rate.NEV = QStringLiteral("%1%").arg(percent);
        ASSERT_EQ(db->WriteAfa(table, rate, true), 0);
        db->CloseAfaTable(table);
    }

    int AddPartner(const QString &name)
    {
        TTable table;
        // These are EXPECT checks because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(db->OpenPartnerTable(table));
        TPartner partner;
        partner.Partner_Nev = name;
        EXPECT_EQ(db->WritePartner(table, partner, true), 0);
        // The partner is read back after writing, so Partner_Kod holds the code the table gave it,
        // and that code is returned.
        db->ReadPartner(table, partner);
        db->ClosePartnerTable(table);
        return partner.Partner_Kod;
    }

    // Alfa Kft.'s partner code, which AddPartner returns in SetUp.
    int alfa = 0;
};
