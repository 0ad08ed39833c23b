#pragma once

#include "reports/picker/listpicker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TMDBGrid;

// "Partnerek kijelölése": the modal two-list picker of a listing window. The left list holds
// the rows not chosen, the right one the chosen rows; ">>>>>", a double click or a drop on
// the other list moves the selected rows across, "<<<<<" back. The search field under a list
// positions it as the text is typed; Ctrl+K goes to the right one while the right list has
// the focus, to the left one otherwise. A move that fails leaves both lists as they were and
// shows message 4. The picker's layout gives the title, the lists' columns and captions.
class TfrmPartKiJel : public QDialog
{
    Q_OBJECT

public:
    // picker: the listing window's two tables; the dialog shows them in the search index.
    TfrmPartKiJel(TListPicker &picker, QWidget *parent = nullptr);

    TMDBGrid *MDBGrid1;
    TMDBGrid *MDBGrid2;
    QPushButton *KivalButt;
    QPushButton *VisszavonButt;
    QPushButton *Button1;
    QLabel *Label1;
    // With the layout's captions: over the left list, over the right one, the right hint.
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Keres1Edit;
    QLineEdit *Keres2Edit;

public slots:
    void KivalButtClick();
    void VisszavonButtClick();
    // A drop on target of a drag from source: moves the other grid's selected rows onto it;
    // from anywhere else nothing.
    void GridDropped(TMDBGrid *target, QObject *source);
    // Ctrl+K.
    void FocusSearch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveSelected(TMDBGrid *from, TMDBGrid *to);
    TMDBGrid *NewGrid(TTable &table, const QList<TGridColumn> &columns);
    QLabel *NewCaption(const QString &name, const QString &text);
    TMDBGrid *OtherGrid(const TMDBGrid *grid) const;
    bool HandleDrag(TMDBGrid *target, QEvent *event);

    TListPicker &m_picker;
};
