#pragma once

#include "rowinput.h"

#include "database/usertables/oszlop.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TKif;

// "Adatok bekérése": the modal dialog of the table window that edits one row (its kind chosen
// with "Sor típusa"), the column titles ("Fejléc adatainak beállítása") or the table's name
// ("Tábla nevének megváltoztatása"). It lives as long as its window and keeps its values
// between uses; every row action prepares it with SetupFields first.
//
// "&Tárol" checks every shown formula and every text first: the first failure shows its
// message, puts the focus on its field and stores nothing. A formula is also checked when its
// field is left. Enter moves to the next input, Escape cancels.
class TfrmBekeres : public QDialog
{
    Q_OBJECT

public:
    enum class TPage { Table, Text, Line, Header, PageFeed, Titles, TableName };

    TfrmBekeres(TKif &kif, QWidget *parent);

    // Labels from the titles, hidden formula fields for hidden columns, empty inputs and the
    // font on every sample.
    void SetupFields(const TOszlop &oszlop, const TRowFont &font);
    // The inputs of a row (kind, texts, font samples); the choice's page is shown.
    void SetInput(const TRowInput &input);
    TRowInput Input() const;
    // Shows the page and height of the chosen row kind.
    void rgSorTipClick(int choice);

    // The column titles mode; the row-kind choice is hidden until the next row action.
    void SetupTitles(const TOszlop &oszlop);
    TOszlop Titles() const;
    // The table-name mode.
    void SetupTableName(const QString &name);
    QString TableName() const;
    // Shows the row-kind choice again after the titles or the name.
    void ShowRowKinds();

    // The font button of a page; opens Qt's font dialog on the page's sample.
    void ChooseFont(TPage page);
    // "&Tárol": checks, then accepts.
    void bbtnTarolClick();
    // The check when a formula field is left: the error and the focus back on failure.
    bool CheckFormulaField(int column);

    QLineEdit *FormulaField(int column) const { return m_formulas[size_t(column)]; }
    TPage CurrentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TFontSample
    {
        QLabel *Sample = nullptr;
        QLineEdit *Name = nullptr;
        TRowFont Font;
    };

    QWidget *BuildTablePage();
    QWidget *BuildTextPage();
    QWidget *BuildLinePage();
    QWidget *BuildHeaderPage();
    QWidget *BuildPageFeedPage();
    QWidget *BuildTitlesPage();
    QWidget *BuildTableNamePage();
    QWidget *FontRow(TFontSample &sample, TPage page);
    QLineEdit *AddLineEdit(const QString &name, int maxLength);
    void AddInput(TPage page, QWidget *input);
    void ShowPage(TPage page, int height);
    void SetSample(TFontSample &sample, const TRowFont &font);
    TFontSample *SampleOf(TPage page);
    bool CheckBeforeStore();
    QList<QWidget *> PageInputs() const;

    TKif &m_kif;
    TOszlop m_oszlop;
    bool m_checkingFormula = false;

    QGroupBox *m_kindBox;
    std::array<QRadioButton *, 6> m_kinds{};
    QLabel *m_heading;
    QStackedWidget *m_pages;
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;
    std::array<QList<QWidget *>, 7> m_inputs;

    QLabel *m_rowNumberLabel = nullptr;
    QSpinBox *m_rowNumber = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_foreignNameLabel = nullptr;
    QLineEdit *m_foreignName = nullptr;
    std::array<QLabel *, 3> m_formulaLabels{};
    std::array<QLineEdit *, 3> m_formulas{};
    QLineEdit *m_text = nullptr;
    QLineEdit *m_foreignText = nullptr;
    std::array<QRadioButton *, 3> m_alignments{};
    QSpinBox *m_thickness = nullptr;
    TFontSample m_tableFont;
    TFontSample m_textFont;
    TFontSample m_headerFont;
    QLineEdit *m_rowNumberTitle = nullptr;
    QLineEdit *m_nameTitle = nullptr;
    std::array<QCheckBox *, 3> m_shown{};
    std::array<QLineEdit *, 3> m_columnTitles{};
    QLineEdit *m_tableName = nullptr;
};

extern QPointer<TfrmBekeres> frmBekeres;
