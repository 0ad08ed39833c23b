#pragma once

#include "reports/picker/frmpartkijel.h"
#include "reports/picker/listpicker.h"

// The work numbers of the extract's picker: code and name under bold list captions, no column
// titles, searched and shown in code order; a move copies code and name (the foreign name
// stays behind).
TPickerLayout WorkNumberPickerLayout();

// "Munkaszámok kijelölése": the two-list picker on the extract window's choice tables; it
// exists only while it is shown, the choice stays in the tables.
class TfrmMunkszKiJel : public TfrmPartKiJel
{
    Q_OBJECT

public:
    // picker: the extract window's two choice tables in WorkNumberPickerLayout.
    explicit TfrmMunkszKiJel(TListPicker &picker, QWidget *parent = nullptr);
};
