#pragma once

#include "output/statistics/statparameterek.h"

#include "platform/tableengine/table.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TDorvinDB;
class TQRPrinter;
class TStat;

// The selection window of the usage statistics ("Adatrögzítési statisztika "): the period
// report of the chosen users' visits, or the count of the entries posted per journal and
// month of the chosen year. An MDI child; it frees itself when closed.
class TfrmStatBejAblak : public QWidget
{
    Q_OBJECT

public:
    // How a prepared report is shown: by default modally in the list preview.
    using PreviewRoute = std::function<void(const TQRPrinter &pages)>;

    TfrmStatBejAblak(TDorvinDB &db, TStat &stat, QWidget *parent = nullptr);

    // Opens the user table and lists the years that have a journal, then proposes the dates
    // for the year shown. False when the users or the years cannot be listed.
    bool OpenTables();
    // One check box per user, in the order of the login names.
    void CreateUserCheckBoxes();
    void SetPreviewRoute(PreviewRoute route) { m_preview = std::move(route); }

    // The dates proposed for year: today in the current year, otherwise today's month and
    // day in that year (1 January when that day does not exist then) up to 31 December.
    // Both empty without a year.
    static QPair<QString, QString> DefaultDates(int year, const QDate &today);

    QRadioButton *rbIdoszaki;
    QRadioButton *rbNaplonkent;
    QComboBox *cbEv;
    QLineEdit *medDatumTol;
    QLineEdit *medDatumIg;
    QScrollArea *sbFelhasznalok;
    QList<QCheckBox *> UserBoxes;
    std::array<QCheckBox *, TStatParameterek::OptionCount> OptionBoxes{};
    QPushButton *bbtnLista;
    QPushButton *bbtnKilep;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter lists, Escape leaves, as the window's two buttons do.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateSelection();
    QWidget *CreateOptions();
    QWidget *CreateButtons();
    QLineEdit *CreateDateEdit(const QString &name);
    void UpdateDetailed();
    bool DateRefused(QLineEdit &edit) const;
    void CloseWindow();
    void RunList();
    void RunPeriodReport();
    void ListVisits(const TStatParameterek &params, TTable &statTable);
    void RunJournalReport();
    QList<int> TickedUsers() const;
    std::array<bool, TStatParameterek::OptionCount> TickedOptions() const;

    TDorvinDB &m_db;
    TStat &m_stat;
    TTable m_userTable;
    PreviewRoute m_preview;
};

// The selection window while it is open; cleared when it closes.
extern QPointer<TfrmStatBejAblak> frmStatBejAblak;
