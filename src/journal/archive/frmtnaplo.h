#pragma once

#include "journal/archive/deletionlog.h"

#include "platform/tableengine/table.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class TDateEdit;
class THtmlPar;
class TListak;

// "Törlési napló": the deleted posted entries of a period of deletion dates as the PDF list
// delbiz.pdf. The rows are copied into a work table of the work directory first, which is
// deleted when the window closes.
class TfrmTnaplo : public QDialog
{
    Q_OBJECT

public:
    // The period starts as the open year; listak names the work table (its engine error, when
    // the work directory takes none, reaches the caller).
    TfrmTnaplo(TListak &listak, QWidget *parent = nullptr);

    // "Lista": copies the period's rows, asks the PDF options and writes the list. An engine or
    // writing error shows "Végzetes hiba!" with its reason.
    void ListaBtnClick();
    // The same with the options already chosen; false when nothing was written (a message
    // says why).
    bool ListTo(const THtmlPar &options);
    // The work table of the last list.
    const TTable &LogCopy() const { return naplodb; }

    TDateEdit *KezdDatMaskEdit;
    TDateEdit *VegDatMaskEdit;
    QPushButton *ListaBtn;
    QPushButton *KilepBtn;

public slots:
    // Every way out deletes the work table.
    void done(int result) override;

private:
    bool CopyPeriod();
    bool WriteList(const THtmlPar &options);
    QString PeriodText() const;
    void DropLogCopy();

    QString m_companyDir;
    TTable naplodb;
};

extern QPointer<TfrmTnaplo> frmTnaplo;

// Shows the log window modally unless it is open, and frees it afterwards; a work directory
// without a free work table name gives "Végzetes hiba!" with the reason.
void ShowDeletionLog(QWidget *owner, TListak &listak);
