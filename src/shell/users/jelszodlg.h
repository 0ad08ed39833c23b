#pragma once

#include "controls/twofielddialog.h"

// The password dialog ("Jelszó beállítás"): the new password typed twice, both hidden.
class TJelszoDlg : public TTwoFieldDialog
{
    Q_OBJECT

public:
    explicit TJelszoDlg(QWidget *parent = nullptr);

    // True when the two fields hold the same text.
    bool Matches() const;
    QString Password() const;

private:
    // Two different texts are told, and the dialog closes all the same.
    void OkClick();
};

// Asks for a new password; true only for "OK" with the two fields equal, password := the
// text typed. Any length, the empty text too.
bool AskNewPassword(QString &password, QWidget *parent);
