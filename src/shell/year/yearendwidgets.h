#pragma once

#include "controls/tchedit.h"

#include <QTableWidget>
#include <functional>

// The column code and column list fields of the year-end windows: a TChEdit known by its Tag
// that takes a code dragged from the column list (what the code makes of the field is the
// window's rule, OnDrop).
class TCodeEdit : public TChEdit
{
    Q_OBJECT

public:
    TCodeEdit(int tag, QWidget *parent = nullptr);

    int Tag() const { return m_tag; }
    std::function<void(const QString &code)> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_tag;
};

// The chart beside the fields: code and name of every column, filtered by the field that has
// the focus. A left-button press on a row drags its code.
class TColumnList : public QTableWidget
{
    Q_OBJECT

public:
    explicit TColumnList(QWidget *parent = nullptr);

    // The code of the current row; empty without one.
    QString CurrentCode() const;
    // Moves to the first shown row whose code is not below code.
    void FindNearest(const QString &code);
    // The codes of the shown rows, top to bottom.
    QStringList ShownCodes() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
