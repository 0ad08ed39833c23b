#pragma once

#include "database/books/chartturnovers.h"

#include "platform/tableengine/table.h"

#include <QDialog>
#include <QMap>
#include <QSet>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TCodeEdit;
class TColumnList;
class TZKDB;

// What the closing and the opening window share: the list of the account balances carried
// over ("Számlák egyenlege", rows of a ZAS table) with its edit panel, and the column list
// beside the code fields, which shows the columns the focused field takes and from which codes
// are dragged onto the fields.
//
// Browse state: everything enabled, the edit panel hidden. Edit state ("Bővít", "Módosít"):
// only the edit panel; "Tárol" or "Mégsem" (Escape) go back.
class TYearEndDialog : public QDialog
{
    Q_OBJECT

public:
    ~TYearEndDialog() override;

    TColumnList *ColumnList() const { return m_columnList; }
    QTableWidget *BalanceGrid() const { return m_balanceGrid; }
    QString TotalText() const;
    // The field of the tag, nullptr when the window has none.
    QWidget *Field(int tag) const { return m_fields.value(tag); }
    bool IsEditing() const;

public slots:
    void AddClicked();
    void ChangeClicked();
    void DeleteClicked();
    void StoreClicked();
    void CancelClicked();
    void reject() override;

protected:
    TYearEndDialog(TZKDB &db, int year, QWidget *parent);

    // The balance of an account as this window computes it.
    virtual double BalanceOf(const QString &debit, const QString &credit) = 0;
    // A parameter field was left with a value its checks accept.
    virtual void ParameterLeft(int tag);

    QGroupBox *BuildBalanceGroup();
    TCodeEdit *AddCodeEdit(int tag);
    void RegisterField(int tag, QWidget *field);
    // Fields whose typing moves the column list to the nearest code.
    void FollowTyping(int tag) { m_followedTags.insert(tag); }
    // Controls disabled while a balance row is edited.
    void DisableWhileEditing(QWidget *widget) { m_browseOnly.append(widget); }
    void ShowColumns(const TChartTurnovers &chart);
    void ShowBalances();
    // The chart read now; empty (and logged) when it cannot be read.
    static TChartTurnovers ReadChart(TTable &nap);
    // The result message of a run: 0, 1 and 2 by the table, -1 "Végzetes hiba!".
    static void ShowResult(int result, const QMap<int, quint16> &messages, const QVariantList &args = {});
    QString BalanceName(const QString &debit) const;

    TZKDB &m_db;
    const int m_year;
    TTable m_zas;
    TChartTurnovers m_listChart;

private:
    void FieldEntered(int tag);
    void FieldLeft(TCodeEdit &edit);
    bool LeftForStoreOrCancel(int tag) const;
    void CodeDropped(TCodeEdit &edit, const QString &code);
    void MoveAfterEnter(int tag);
    void FocusChanged(QWidget *now);
    void SetEditing(bool editing);
    bool LocateCurrentRow();

    TColumnList *m_columnList;
    QTableWidget *m_balanceGrid = nullptr;
    QLabel *m_total = nullptr;
    QWidget *m_editPanel = nullptr;
    TCodeEdit *m_debit = nullptr;
    TCodeEdit *m_credit = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_store = nullptr;
    QPushButton *m_cancel = nullptr;
    QMap<int, QWidget *> m_fields;
    QSet<int> m_followedTags;
    QList<QWidget *> m_browseOnly;
    bool m_appending = false;
};
