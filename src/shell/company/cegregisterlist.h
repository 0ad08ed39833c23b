#pragma once

#include <QObject>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTimer;
class TCegRegister;
class TTable;

// The company register as a list: the companies in name order, type-ahead search, deleted
// companies shown only when asked for. A click in the list makes the company current. The
// company dialog and the backup start window share it; each lays out its own controls. While
// its window is open the list re-reads the register at the interval the settings give.
class TCegRegisterList : public QObject
{
    Q_OBJECT

public:
    TCegRegisterList(TCegRegister &cegRegister, QListWidget *list, QLineEdit *search, QCheckBox *showDeleted,
                     QObject *parent);

    // Called after every refill, so the owner sets its buttons.
    std::function<void()> OnFilled;

    // The list from the register's first row, filtered as the check box says.
    void Show();
    // Rebuilds the list from the register and selects the current row.
    void Fill();
    // Fill, then the selected company becomes the current one.
    void FillAndSelect();
    // Re-reads the register, so that other users' changes appear.
    void Refresh();
    // The refresh timer, when the settings give an interval; the window starts it when shown
    // and stops it when closed.
    void StartRefresh();
    void StopRefresh();
    bool HasRows() const;
    // The code of the register's current row; 0 when it has none.
    static int CurrentCode(const TTable &table);

private:
    void SelectCurrentRow();
    void MoveToListRow(int row);
    void ListClicked();
    void SearchTyped(const QString &text);
    void ApplyDeletedFilter();
    void ShowDeletedToggled();

    TCegRegister &m_register;
    QListWidget *m_list;
    QCheckBox *m_showDeleted;
    QTimer *m_refreshTimer;
};
