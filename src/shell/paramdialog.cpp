/*
 * Constructs the parameter dialog base and passes the parent on; read-only starts off.
 */
#include "paramdialog.h"

TParamDialog::TParamDialog(QWidget *parent)
    : QDialog(parent)
{
}
