#pragma once

#include "paramsetwriter.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TZKDB;

// Writes the open year's master tables into a parameter-set file of the program directory,
// from which another company can open a year. Shown modally.
class Tfrmdb2par : public QDialog
{
    Q_OBJECT

public:
    // db: the open company; the year is Param's open year at the time of writing.
    explicit Tfrmdb2par(TZKDB &db, QWidget *parent = nullptr);

private:
    void Convert();

    TParamSetWriter m_writer;
    QLineEdit *EDparnev;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
