#pragma once

// The maintenance window's screen built from bare Qt widgets: the same shown controls in like
// layouts (rows laid out without the window's panels around them), a table view over a model that keeps the pages' values as SQLite
// gives them, and fields that show the current row as plain text. It does none of the window's
// own work: no table set, field bindings, masks, checks, keys or menus; the hidden pages and
// panels the window keeps are left out too.
#include <QAbstractTableModel>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <vector>

// A page of rows as SQLite stores them; values are made only for the cells asked for.
class BarePageModel : public QAbstractTableModel
{
public:
    static constexpr int GridColumns = 9;

    explicit BarePageModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex & = {}) const override { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }
    int columnCount(const QModelIndex & = {}) const override { return GridColumns; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? Value(index.row(), index.column()) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const captions[GridColumns] = {"Hó", "Nap", "Tart.", "Köv.", "Áfa", "Biz. szám", "Megnevezés", "Partner", "Bruttó"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(captions[section]);
        return {};
    }

    QVariant Value(int row, int column) const
    {
        const int stored = m_backwards ? rowCount() - 1 - row : row;
        const Cell &cell = m_cells[size_t(stored * m_columns + column)];
        switch (cell.Type) {
        case SQLITE_INTEGER: return cell.Integer;
        case SQLITE_FLOAT: return cell.Float;
        case SQLITE_NULL: return {};
        default: return QByteArray(m_text.data() + cell.Integer, cell.Length);
        }
    }

    // The rows of a statement, their texts side by side in one buffer; the last page is read
    // from the end, so its rows are shown backwards.
    void Read(sqlite3_stmt *statement, int rows, bool backwards)
    {
        beginResetModel();
        m_columns = sqlite3_column_count(statement);
        m_backwards = backwards;
        m_cells.clear();
        m_cells.reserve(size_t(rows * m_columns));
        m_text.clear();
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < m_columns; ++column)
                m_cells.push_back(Stored(statement, column));
        }
        endResetModel();
    }

private:
    // A text is kept as its length and, in Integer, its place in the buffer.
    struct Cell
    {
        int Type;
        int Length;
        qint64 Integer;
        double Float;
    };

    Cell Stored(sqlite3_stmt *statement, int column)
    {
        const int type = sqlite3_column_type(statement, column);
        switch (type) {
        case SQLITE_INTEGER: return {type, 0, sqlite3_column_int64(statement, column), 0};
        case SQLITE_FLOAT: return {type, 0, 0, sqlite3_column_double(statement, column)};
        case SQLITE_NULL: return {type, 0, 0, 0};
        default: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            const int bytes = sqlite3_column_bytes(statement, column);
            const Cell cell{type, bytes, qint64(m_text.size()), 0};
            m_text.insert(m_text.end(), text, text + bytes);
            return cell;
        }
        }
    }

    int m_columns = 0;
    bool m_backwards = false;
    std::vector<Cell> m_cells;
    std::vector<char> m_text;
};

class BareArchiveWindow : public QWidget
{
public:
    static constexpr int FieldCount = 12;

    BareArchiveWindow()
    {
        auto *layout = new QVBoxLayout(this);
        auto *title = new QLabel(QStringLiteral("Könyvelés"), this);
        layout->addWidget(title);
        auto *entry = new QHBoxLayout;
        entry->addWidget(Tabs(), 1);
        auto *lookup = new QFrame(this);
        lookup->setFrameShape(QFrame::StyledPanel);
        lookup->setMinimumWidth(320);
        entry->addWidget(lookup);
        layout->addLayout(entry);
        layout->addLayout(Buttons());
        layout->addLayout(Find());
        Grid = new QTableView(this);
        Grid->setModel(Model = new BarePageModel(Grid));
        Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid->horizontalHeader()->setStretchLastSection(true);
        Grid->verticalHeader()->hide();
        Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
        int column = 0;
        for (const int width : {26, 32, 38, 38, 42, 120, 190, 200})
            Grid->setColumnWidth(column++, width);
        layout->addWidget(Grid, 1);
        layout->addWidget(new QLabel(this));
    }

    // The fields show the grid's current row: the two-digit month and day, the codes and texts
    // as stored, the amount with two decimals.
    void ShowRow(int row)
    {
        Grid->setCurrentIndex(Model->index(row, 0));
        const auto text = [&](int column) { return QString::fromUtf8(Model->Value(row, column).toByteArray()); };
        Fields[0]->setText(text(0) + text(1));
        Fields[1]->setText(text(2));
        Fields[2]->setText(text(3));
        Fields[3]->setText(text(5));
        Fields[4]->setText(text(9));
        Fields[5]->setText(text(7));
        Fields[6]->setText(text(10));
        Fields[7]->setText(text(6));
        Fields[8]->setText(text(11));
        Fields[9]->setText(QString::number(Model->Value(row, 8).toDouble(), 'f', 2));
        Fields[10]->setText(text(4));
        Fields[11]->setText(text(12));
    }

    QTableView *Grid = nullptr;
    BarePageModel *Model = nullptr;
    QLineEdit *Fields[FieldCount] = {};

private:
    QTabWidget *Tabs()
    {
        // The tabs come first; the page's controls go into a sheet already in the tabs, as in the window.
        auto *tabs = new QTabWidget(this);
        auto *page = new QWidget;
        tabs->addTab(page, QStringLiteral("Könyvelés "));
        tabs->addTab(new QWidget, QStringLiteral("Vevő"));
        tabs->addTab(new QWidget, QStringLiteral("Szálító "));
        auto *layout = new QVBoxLayout(page);
        auto *top = new QHBoxLayout;
        auto *drawers = new QComboBox(page);
        for (int drawer = 1; drawer <= 5; ++drawer)
            drawers->addItem(QStringLiteral("%1 - fiók").arg(drawer));
        drawers->addItem(QStringLiteral("6 - fiók: Idegen adatok"));
        top->addWidget(new QLabel(QStringLiteral("Fiók"), page));
        top->addWidget(drawers);
        top->addStretch();
        layout->addLayout(top);
        auto *panel = new QWidget(page);
        auto *grid = new QGridLayout(panel);
        const struct
        {
            const char *caption;
            int fields;
        } rows[] = {{"Hó/nap (HHNN):", 1}, {"Tart./ Köv oszlop:", 2}, {"Bizonylatszám:", 1}, {"Pénztár/Bank bszám:", 1},
                    {"Partner/Hiv. szám:", 2}, {"Megnev./Megjegy.:", 2}, {"Bruttó:", 1}, {"Áfa oszlop/Telj. dátuma:", 2}};
        int field = 0;
        for (int row = 0; row < int(std::size(rows)); ++row) {
            grid->addWidget(new QLabel(QString::fromUtf8(rows[row].caption), panel), row, 0);
            auto *line = new QHBoxLayout;
            for (int i = 0; i < rows[row].fields; ++i) {
                Fields[field] = new QLineEdit(panel);
                Fields[field]->setEnabled(false);
                line->addWidget(Fields[field++]);
            }
            line->addStretch();
            grid->addLayout(line, row, 1);
        }
        layout->addWidget(panel);
        layout->addStretch();
        return tabs;
    }

    QHBoxLayout *Buttons()
    {
        auto *layout = new QHBoxLayout;
        for (const char *caption : {"&Tárol", "&Mégsem", "&Módosít", "Munkaszám", " &Töröl    "})
            layout->addWidget(new QPushButton(QString::fromUtf8(caption), this));
        layout->addStretch();
        for (const char *caption : {"Törlési napló", "Könyvelés export"})
            layout->addWidget(new QLabel(QString::fromUtf8(caption), this));
        return layout;
    }

    QHBoxLayout *Find()
    {
        auto *layout = new QHBoxLayout;
        layout->addWidget(new QLabel(QStringLiteral("Keresés"), this));
        auto *fields = new QComboBox(this);
        for (const char *caption : {"Hónap", "Nap", "Tartozik", "Követel", "ÁFA oszlop", "Biz. szám", "Megnevezés", "Partner", "Bruttó"})
            fields->addItem(QString::fromUtf8(caption));
        layout->addWidget(fields);
        layout->addWidget(new QLineEdit(this));
        auto *find = new QToolButton(this);
        find->setText(QStringLiteral("Keres"));
        layout->addWidget(find);
        layout->addStretch();
        return layout;
    }
};
