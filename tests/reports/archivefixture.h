#pragma once

#include "support/fixtures/bookfixture.h"

#include "database/context/kini.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "platform/tableengine/cp1250.h"

#include <QBuffer>
#include <QDir>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A company year with journal rows written straight into its archive, for the listings over
// the archive, and a work directory for their temporary tables.
class ArchiveFixture : public BookFixture
{
protected:
    struct ArcRow
    {
        ArcRow(const QString &date, const QString &debit, const QString &credit, double amount,
               const QString &document, int partner = 0, const QString &description = QStringLiteral("Leírás"),
               const QString &note = QString(), int user = 1)
            : date(date), debit(debit), credit(credit), amount(amount), document(document), partner(partner),
              description(description), note(note), user(user)
        {
        }

        QString date;    // "MMDD"
        QString debit;
        QString credit;
        double amount;
        QString document;
        int partner;
        QString description;
        QString note;
        int user;
    };

    void SetUp() override
    {
        BookFixture::SetUp();
        Kini->Tmp = root.path() + QStringLiteral("/work/");
        QDir().mkpath(Kini->Tmp);
        listak = std::make_unique<TListak>(dir);
    }
    void TearDown() override
    {
        listak.reset();
        BookFixture::TearDown();
    }

    void AddRows(const QList<ArcRow> &rows, int year = Year)
    {
        TTable arc;
        ASSERT_TRUE(db->OpenArcTable(arc, year));
        for (const ArcRow &row : rows) {
            arc.Append();
            arc.FieldByName("AR03")->SetAsString(row.date);
            arc.FieldByName("AR08")->SetAsString(row.debit);
            arc.FieldByName("AR10")->SetAsString(row.credit);
            arc.FieldByName("AR12")->SetAsString(row.note);
            arc.FieldByName("AR14")->SetAsString(row.document);
            arc.FieldByName("AR16")->SetAsString(row.description);
            arc.FieldByName("AR18")->SetAsFloat(row.amount);
            arc.FieldByName("PKOD")->SetAsInteger(row.partner);
            arc.FieldByName("KUSER")->SetAsInteger(row.user);
            arc.Post();
        }
        db->CloseArcTable(arc);
    }

    // A new partner's code.
    int AddPartner(const QString &name)
    {
        TTable partners;
        EXPECT_TRUE(db->OpenPartnerTable(partners));
        partners.Append();
        partners.FieldByName("Partner_Nev")->SetAsString(name);
        partners.Post();
        const int code = partners.FieldByName("Partner_Kod")->AsInteger();
        db->ClosePartnerTable(partners);
        return code;
    }

    std::unique_ptr<TListak> listak;
};

// The text files hold code page 1250: the lines of one.
inline QStringList TextLines(const QByteArray &bytes)
{
    return Cp1250::Decode(bytes).split(QStringLiteral("\r\n"));
}

// The number of lines on each page of a text file (a form-feed line ends a page).
inline QList<int> TextPageLengths(const QByteArray &bytes)
{
    QList<int> lengths;
    for (const QString &page : Cp1250::Decode(bytes).split(QStringLiteral("\f\r\n")))
        lengths << int(page.count(QStringLiteral("\r\n")));
    return lengths;
}
