#pragma once

#include "shell/paramdialog.h"

#include "platform/tableengine/table.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TDorvinDB;

// The control record window ("Vezérlő rekord"): which periods of the open year, the opening
// and the twelve months, are open for posting. Shown modally; read-only while other windows
// are open.
class TfrmVezer : public TParamDialog
{
    Q_OBJECT

public:
    static constexpr int PeriodCount = 13;

    // db: the open company's master-data database; it keeps the control record read here.
    explicit TfrmVezer(TDorvinDB &db, QWidget *parent = nullptr);
    ~TfrmVezer() override;

    // Opens N<yyyy>TIL of the open year unless it is open. False when it cannot be opened:
    // the window is then not to be shown.
    bool OpenVezerloTable();

protected:
    bool event(QEvent *event) override;

private:
    QGroupBox *CreatePeriodBox(int period);
    // At the first activation: shows the stored flags and, read-only, refuses changes.
    void Activate();
    void bbtnTarolClick();

    TDorvinDB &m_db;
    TTable m_table;
    std::array<QGroupBox *, PeriodCount> m_boxes{};
    std::array<QRadioButton *, PeriodCount> m_yes{};
    QPushButton *bbtnTarol;
    QPushButton *bbtnMegse;
    bool m_activated = false;
};
