#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class TSorAdat;

// "Megjegyzés hozzáfűzése a törölt könyvelési sorhoz": the note a deleted posted entry keeps
// in the deletion log, at most 200 characters.
class TfrmTorolNotes : public QDialog
{
    Q_OBJECT

public:
    static constexpr int NoteLength = 200;

    explicit TfrmTorolNotes(QWidget *parent = nullptr);

    // The typed note, cut to NoteLength.
    QString Note() const;

    QLineEdit *Edit1;
    QPushButton *RendbenBtn;
    QPushButton *MegsemBtn;
};

// The open note dialog, while one is shown.
extern QPointer<TfrmTorolNotes> frmTorolNotes;

// Shows the note dialog modally; while one is open a second call returns false at once. OK
// puts the note into row.DELNOTES: true; "&Mégsem" leaves the row as it was: false.
bool AskDeletionNote(TSorAdat &row, QWidget *owner);
