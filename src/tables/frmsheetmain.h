#pragma once

#include "rowinput.h"
#include "sheeteditor.h"
#include "sheetrun.h"

#include "tables/formula/kif.h"

#include "platform/ini/inifile.h"
#include "platform/tableengine/datasource.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QListWidget;
class QPushButton;
class QRadioButton;
class TMDBGrid;
class TZKDB;
class TfrmBekeres;

// "Táblázatok": the window that edits one user-defined table of the open year, row by row,
// with its column titles and its name. One at a time: opening another table closes it. The
// rows are shown in key order with their kind, number and name (in Hungarian or the foreign
// language); the panel below shows the current row's details and font.
class TfrmSheetMain : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmSheetMain(QWidget *parent = nullptr);
    ~TfrmSheetMain() override;

    // The company's database object; the evaluation of the table reads its turnovers.
    TZKDB *ZKDB = nullptr;

    void SetDataDir(const QString &dir);
    QString GetDataDir() const { return m_dataDir; }
    // Opens the table of the year; its name becomes the caption. A table that cannot be read
    // shows its message (12 or 13): false, the window holds no table.
    bool OpenTablazat(int tableNumber, int year);
    int GetTableNumber() const;
    int GetYear() const;
    const TOszlop &GetOszlop() const;
    // 0 Hungarian, 1 foreign: the language of the grid, the details and the outputs.
    int Language() const;
    void SetLanguage(int language);
    TIniFile *IniFile() const { return m_iniFile.get(); }
    TKif &Kif() { return m_kif; }
    TSheetEditor *Editor() const { return m_editor.get(); }
    TMDBGrid *Grid() const { return dbgTablazat; }
    QListWidget *DetailList() const { return lbReszletek; }
    QListWidget *FontList() const { return lbFont; }

    // The buttons' commands.
    void aModositExecute();
    void aBeszurExecute();
    void aHozzaadExecute();
    void aTorolExecute();
    void aFejlModositExecute();
    void BitBtn1Click();
    // "&Lista": the evaluation dialog on the open table.
    void aElonezetExecute();
    // The output of an evaluated table; "&Lista" is enabled only with one.
    void SetSheetOutput(TSheetWriter output);
    // The detail panel and the buttons for the current row.
    void dsTablazatSorokDataChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter modifies the current row, Escape closes the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *AddButton(const QString &name, const QString &caption, void (TfrmSheetMain::*command)());
    void SetGridColumns();
    int KindColumnWidth(bool foreign) const;
    void AddRow(bool before);
    TRowFont DefaultFont() const;
    TfrmBekeres &Dialog();

    QString m_dataDir;
    TKif m_kif;
    std::unique_ptr<TSheetEditor> m_editor;
    std::unique_ptr<TIniFile> m_iniFile;
    TDataSource dsTablazatSorok;
    TfrmBekeres *m_dialog;
    TSheetWriter m_sheetOutput;
    TMDBGrid *dbgTablazat;
    std::array<QRadioButton *, 2> m_languages{};
    QPushButton *m_modify;
    QPushButton *m_insert;
    QPushButton *m_append;
    QPushButton *m_delete;
    QPushButton *m_titles;
    QPushButton *m_rename;
    QPushButton *m_list;
    QListWidget *lbReszletek;
    QListWidget *lbFont;
};

extern QPointer<TfrmSheetMain> frmSheetMain;
