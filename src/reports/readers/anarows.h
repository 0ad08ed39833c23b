#pragma once

#include <memory>

class TAFAAnalAdat;
class TTable;
class TZKDB;

// The VAT analytics N<yyyy>ANA of a year, every row in the table's own order (AFA1, EGYEZ, EV),
// read a page at a time with the fields the listings use, each value taken from the file as its
// type asks. A year without an ANA file has no rows.
class TAnaRows
{
public:
    // Throws std::runtime_error when the year's ANA file exists but cannot be opened.
    TAnaRows(TZKDB &db, int year);
    ~TAnaRows();
    TAnaRows(const TAnaRows &) = delete;
    TAnaRows &operator=(const TAnaRows &) = delete;

    int RowCount();
    // The next row into row; false past the last one.
    bool Next(TAFAAnalAdat &row);

private:
    TZKDB &m_db;
    std::unique_ptr<TTable> m_ana;
    struct TPage;
    std::unique_ptr<TPage> m_page;  // none without an ANA file
};
