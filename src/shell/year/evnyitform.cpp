/*
 * Opens a new accounting year for the open company through a dialog. The year comes from the spin
 * box and its basis from the combo: the previous year when that exists, then the parameter-set
 * files of the program directory. OpenYear refuses a non-positive or existing year, otherwise
 * creates it under a wait cursor and either reports the failed creation or adopts the year as the
 * user's first.
 */
#include "evnyitform.h"

#include "shell/company/failedcreation.h"
#include "output/windows/waitcursor.h"
#include "shell/users/useryear.h"

#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/context/progdir.h"
#include "database/context/tceg.h"
#include "database/books/zkdb.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 311;
constexpr int FirstYear = 1990;
constexpr int LastYear = 2100;
constexpr quint16 YearNotPositiveMessage = 15;
constexpr quint16 YearExistsMessage = 16;
constexpr QStringView PrevYearBasis = u"Az előző év";
constexpr QStringView ParamSetExtension = u".ZVK";
constexpr int WarningWidth = 340;

// The parameter-set names of the program directory; the name filter ignores letter case.
QStringList ParamSetNames()
{
    const QString filter = QLatin1Char('*') + ParamSetExtension.toString();
    const QStringList files =
        QDir(ProgDir()).entryList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString &file : files)
        names.append(file.chopped(ParamSetExtension.size()));
    return names;
}

QLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFixedWidth(WarningWidth);
    return label;
}

} // namespace

QStringList YearOpeningBases(TZKDB &db, int year)
{
    QStringList bases;
    // The previous-year basis leads the list, and only when year - 1 exists; OpenYear compares
    // against it to tell CreateYear.
    if (db.YearExists(year - 1))
        bases.append(PrevYearBasis.toString());
    return bases + ParamSetNames();
}

void OpenYear(TZKDB &db, int year, const QString &basis)
{
    if (year <= 0) {
        MessageService().ShowMessage(YearNotPositiveMessage);
        return;
    }
    // The basis name reaches db through ParamSetName; CreateYear itself only learns whether it is
    // the previous year.
    db.ParamSetName = basis;
    if (db.YearExists(year)) {
        MessageService().ShowMessage(YearExistsMessage);
        return;
    }
    int result;
    {
        // Scoped so the cursor is restored before any failure message shows.
        TWaitCursor wait;
        result = db.CreateYear(year, basis == PrevYearBasis);
    }
    // A negative result means creation failed; otherwise the new year becomes the session's only
    // if none is open yet.
    if (result < 0)
        ReportFailedCreation(db.CreateLog);
    else
        AdoptFirstYear(db, year);
}

Tevnyitform::Tevnyitform(TZKDB &db, QWidget *parent)
    : QDialog(parent),
      m_db(db),
      SpinEdit1(new QSpinBox(this)),
      CB1(new QComboBox(this)),
      ok(new QPushButton(QStringLiteral("Évnyitás"), this)),
      sese(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("evnyitform"));
    setWindowTitle(QStringLiteral("Évnyitás"));
    setProperty("helpContext", HelpContext);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(FirstYear, LastYear);
    CB1->setObjectName(QStringLiteral("CB1"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setToolTip(QStringLiteral("Évnyitás"));
    ok->setDefault(true);
    sese->setObjectName(QStringLiteral("sese"));
    sese->setToolTip(QStringLiteral("Kilépés évnyitás nélkül"));
    sese->setAutoDefault(false);
    // The bases depend on the year, so each change refills them.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &Tevnyitform::FillBases);
    connect(ok, &QPushButton::clicked, this, &Tevnyitform::OpenSelectedYear);
    connect(sese, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(sese);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Írja be azt az évet, melyet meg szeretne nyitni:"), this));
    layout->addWidget(SpinEdit1);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Amennyiben van előző év és nem az \"előző év\" alapján végzi el az "
                       "évnyitást, az automatikus számviteli nyitás, zárás nem használható!"),
        this));
    layout->addWidget(new QLabel(QStringLiteral("Az évnyitás alapja:"), this));
    layout->addWidget(CB1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tevnyitform::showEvent(QShowEvent *event)
{
    setWindowTitle(QStringLiteral("Évnyitás ") + AktCeg->DisplayName);
    {
        // Blocked so setting the value does not refill the bases; the explicit call below does it
        // once, also when the value is unchanged.
        const QSignalBlocker blocker(SpinEdit1);
        // With 2023 open it offers 2024; with no year open, the current calendar year.
        SpinEdit1->setValue(Param->Ev > 0 ? Param->Ev + 1 : QDate::currentDate().year());
    }
    FillBases();
    QDialog::showEvent(event);
}

void Tevnyitform::FillBases()
{
    CB1->clear();
    CB1->addItems(YearOpeningBases(m_db, SpinEdit1->value()));
    CB1->setCurrentIndex(0);
    // With no previous year and no parameter set there is nothing to open from.
    ok->setEnabled(CB1->count() > 0);
}

void Tevnyitform::OpenSelectedYear()
{
    OpenYear(m_db, SpinEdit1->value(), CB1->currentText());
    // Closes whether or not the year opened; OpenYear has already shown any message.
    accept();
}
