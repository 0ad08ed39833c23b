#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// The list of problems the record check found, one line each, shown modally.
class TfrmCrcHiba : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCrcHiba(QWidget *parent = nullptr);

    void AddLine(const QString &line);
    QStringList Lines() const;
    // Shows the window modally when it holds at least one line; false when there was none.
    bool ShowIfAny();

private:
    QPlainTextEdit *m_crcHiba;
};
