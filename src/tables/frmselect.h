#pragma once

#include "sheetrunner.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// "saveHo,": the evaluation dialog of a user-defined table. The user chooses the months or a
// date range, thousands display, the output and the page margins; "&Rendben" runs the
// evaluation (TSheetRunner) and closes the dialog, except when a typed date is refused: then it
// stays open on that date field.
class TfrmSelect : public QDialog
{
    Q_OBJECT

public:
    // The runner's context, database object and settings file belong to the table window.
    TfrmSelect(TKif &kif, TZKDB &zkdb, TIniFile &settings, const TSheetSource &source, QWidget *parent = nullptr);

    void SetOutput(TSheetWriter output) { m_runner.Output = std::move(output); }
    TSheetRunner &Runner() { return m_runner; }
    // The number of passes read from the settings when the dialog was shown.
    int Passes() const { return m_passes; }

    // The list type: 0 "Havi", 1 "Napi".
    void SetListType(int type);
    void rgEredmenyClick();
    void sbSaveClick();
    // Leaving a date field: the field is written back in full, or message 54 and the focus
    // stays on it.
    void ChToExit(QLineEdit *field);
    // "&Rendben".
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *BuildListType();
    QGroupBox *BuildMonths();
    QGroupBox *BuildDates();
    QGroupBox *BuildOutput();
    QGroupBox *BuildMargins();
    TSheetChoices Choices() const;
    TSheetMargins Margins() const;
    TSheetOutputKind OutputKind() const;
    int FieldOf(const QLineEdit *field) const;

    TSheetRunner m_runner;
    TIniFile &m_settings;
    TSheetSource m_source;
    int m_passes = 2;

    QCheckBox *chbEzres;
    QRadioButton *m_monthly = nullptr;
    QRadioButton *m_daily = nullptr;
    QGroupBox *m_monthGroup = nullptr;
    QSpinBox *nedHonapTol = nullptr;
    QSpinBox *nedHonapIg = nullptr;
    QGroupBox *m_dateGroup = nullptr;
    QLineEdit *ChFrom = nullptr;
    QLineEdit *ChTo = nullptr;
    QRadioButton *m_printer = nullptr;
    QRadioButton *m_html = nullptr;
    QRadioButton *m_pdf = nullptr;
    QLineEdit *eHTMLName = nullptr;
    QToolButton *sbSave = nullptr;
    QCheckBox *cbShowHTML = nullptr;
    QSpinBox *seTopMargin = nullptr;
    QSpinBox *seBottomMargin = nullptr;
    QSpinBox *seLeftMargin = nullptr;
    QSpinBox *seRightMargin = nullptr;
};
