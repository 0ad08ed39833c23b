#pragma once

#include <QDialog>

// A modal dialog that changes parameters of the open company. The main menu opens it
// read-only while any other window is open, so that it never changes data another window
// works with.
class TParamDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TParamDialog(QWidget *parent = nullptr);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    bool m_readOnly = false;
};
