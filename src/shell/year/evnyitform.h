#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class QSpinBox;
class TZKDB;

// What a new year can be opened from: "Az előző év" first when year - 1 exists, then the
// parameter-set files of the program directory (".ZVK" in any letter case) by name, without
// their extension.
QStringList YearOpeningBases(TZKDB &db, int year);

// Creates the tables of year from basis, an item of YearOpeningBases. A year below 1 gets
// message 15, an existing year message 16; a failed creation is reported with its log. The
// open year stays as it is, unless the user has none: then the new year becomes his.
void OpenYear(TZKDB &db, int year, const QString &basis);

// The year-opening dialog ("Évnyitás"): the year and its basis, the previous year or a
// parameter set. Shown modally; closes after one opening.
class Tevnyitform : public QDialog
{
    Q_OBJECT

public:
    explicit Tevnyitform(TZKDB &db, QWidget *parent = nullptr);

protected:
    // Proposes the year after the open one, or the current year when none is open.
    void showEvent(QShowEvent *event) override;

private:
    void FillBases();
    void OpenSelectedYear();

    TZKDB &m_db;
    QSpinBox *SpinEdit1;
    QComboBox *CB1;
    QPushButton *ok;
    QPushButton *sese;
};
