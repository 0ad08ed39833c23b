#pragma once

#include "platform/tablemodel/tablemodel.h"

#include <QList>
#include <QString>
#include <QStringList>

class TTable;
struct TBookmark;

// What a two-list picker shows and moves: the captions and columns of its two lists, the
// fields a move copies, and the index both lists are shown and searched in.
struct TPickerLayout
{
    QString Title;
    QList<TGridColumn> NotChosenColumns;
    QList<TGridColumn> ChosenColumns;
    QStringList CopiedFields;
    // Empty: the primary index.
    QString SearchIndex;
    // Bold captions over the two lists, each list then with its own search hint under it;
    // empty: the column titles name the lists.
    QString NotChosenCaption;
    QString ChosenCaption;
    // Whether the lists show their column titles.
    bool TitleRow = true;
};

// The partners of a listing: by name, the code hidden, the tax number under its field name.
TPickerLayout PartnerPickerLayout();

// The logic of a two-list picker over the two work tables of a listing window: the tables of
// the rows not chosen and of the chosen ones, both open (exclusively) as long as the window.
// The picker opens and closes neither; a row is in exactly one of them at any time.
class TListPicker
{
public:
    TListPicker(TTable &notChosen, TTable &chosen, TPickerLayout layout);

    TTable &NotChosen() const { return m_notChosen; }
    TTable &Chosen() const { return m_chosen; }
    const TPickerLayout &Layout() const { return m_layout; }

    // Both tables in the search index (the listing window selects its own again when it runs).
    void SelectSearchIndex();
    // Moves the rows of `from` (given by bookmark) to `to`: each is copied, then deleted, all
    // in one engine transaction over both tables. False, logged, when any step failed: both
    // tables are then as they were. No rows: nothing happens.
    bool Move(TTable &from, TTable &to, const QList<TBookmark> &rows);
    // Positions the table on its first row not below the text in the search index; an empty
    // text leaves it where it is.
    static void Search(TTable &table, const QString &text);

private:
    void CopyRows(TTable &from, TTable &to, const QList<TBookmark> &rows);

    TTable &m_notChosen;
    TTable &m_chosen;
    TPickerLayout m_layout;
};
