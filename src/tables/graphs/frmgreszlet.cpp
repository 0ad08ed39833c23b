/*
 * Edits one graph column: its caption, formula and colour. The caller calls SetReszlet, runs exec
 * and, if it was accepted, calls GetReszlet. The chosen colour is kept in m_color and painted on
 * Shape1 by SetColor. The formula is checked with the shared TKif when its field is left and again
 * on "&Tárol". m_checking keeps a check from setting off another through the focus moves it
 * causes. AskColor is a replaceable function, so the colour picker can be swapped.
 */
#include "frmgreszlet.h"

#include "tables/formula/kif.h"

#include "controls/dialogbuttons.h"
#include "controls/formfocus.h"
#include "controls/keyboard.h"
#include "controls/tcolor.h"
#include "database/context/messageservice.h"
#include "database/context/textsstorable.h"
#include "database/records/grafika.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

// Points to the dialog while AskColumn's instance exists; QPointer turns it null afterwards.
QPointer<TfrmGReszlet> frmGReszlet;

namespace {

// The colour the dialog is created with.
const QColor DesignColor(0xFF, 0x00, 0x00);

} // namespace

TfrmGReszlet::TfrmGReszlet(TKif &kif, QWidget *parent)
    : QDialog(parent),
      AskColor([this](const QColor &initial) {
          // QColorDialog::getColor returns an invalid colour on cancel, which BitBtn1Click treats
          // as "keep the current colour".
          return QColorDialog::getColor(initial, this, QStringLiteral("Szín"));
      }),
      edOszlopNev(new QLineEdit(this)),
      edKeplet(new QLineEdit(this)),
      Memo1(new QPlainTextEdit(this)),
      Shape1(new QLabel(this)),
      BitBtn1(CreateButton(this, QStringLiteral("BitBtn1"), QStringLiteral("..."))),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol"), this)),
      bbtnMegse(CreateButton(this, QStringLiteral("bbtnMegse"), QStringLiteral("&Mégse"))),
      m_kif(kif)
{
    setObjectName(QStringLiteral("frmGReszlet"));
    setWindowTitle(QStringLiteral("Oszlop tulajdonságok"));
    edOszlopNev->setObjectName(QStringLiteral("edOszlopNev"));
    // 10 and 180 match the left() truncations in GetReszlet.
    edOszlopNev->setMaxLength(10);
    edKeplet->setObjectName(QStringLiteral("edKeplet"));
    edKeplet->setMaxLength(180);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // The echo always shows its vertical bar and wraps instead of scrolling sideways.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFixedHeight(60);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(40, 20);
    // Without autoFillBackground, the palette's Window colour set by SetColor would not be
    // painted.
    Shape1->setAutoFillBackground(true);
    Shape1->setFrameShape(QFrame::Box);
    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnTarol->setToolTip(QStringLiteral("Adatok tárolása"));
    bbtnTarol->setDefault(true);
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));

    auto *color = new QHBoxLayout;
    color->addWidget(Shape1);
    color->addWidget(BitBtn1);
    color->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Felirat:"), edOszlopNev);
    fields->addRow(QStringLiteral("Képlet:"), edKeplet);
    fields->addRow(QString(), Memo1);
    fields->addRow(QStringLiteral("Szin:"), color);

    // Every change to the formula is copied into the read-only echo below it.
    connect(edKeplet, &QLineEdit::textChanged, Memo1, &QPlainTextEdit::setPlainText);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmGReszlet::BitBtn1Click);
    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmGReszlet::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow({bbtnTarol, bbtnMegse}));
    setMinimumWidth(520);

    m_tabOrder = {edOszlopNev, edKeplet, BitBtn1, bbtnTarol};
    for (QWidget *control : m_tabOrder)
        control->installEventFilter(this);
    // Gives m_color a valid value before SetReszlet runs, so GetReszlet never reads an unset
    // colour.
    SetColor(DesignColor);
}

// Keeps m_color and the swatch in step; GetReszlet reads m_color, not the swatch.
void TfrmGReszlet::SetColor(const QColor &color)
{
    m_color = color;
    QPalette palette = Shape1->palette();
    palette.setColor(QPalette::Window, color);
    Shape1->setPalette(palette);
}

void TfrmGReszlet::SetReszlet(const TGReszlet &rec, bool isNew)
{
    edOszlopNev->setText(isNew ? QString() : rec.felirat);
    edKeplet->setText(isNew ? QString() : rec.keplet);
    // A stored colour is converted from its TColor form with ColorFromTColor.
    SetColor(isNew ? DesignColor : ColorFromTColor(rec.szin));
}

void TfrmGReszlet::GetReszlet(TGReszlet &rec) const
{
    rec.felirat = edOszlopNev->text().left(10);
    rec.keplet = edKeplet->text().left(180);
    // The colour is converted back to TColor form for storage.
    rec.szin = TColorFromColor(m_color);
}

bool TfrmGReszlet::CheckFormula()
{
    // Surrounding spaces are ignored, and an empty formula passes without consulting the context.
    const QString formula = edKeplet->text().trimmed();
    if (formula.isEmpty() || m_kif.CheckExpression(formula, false))
        return true;
    // The message box takes the focus away from edKeplet. With m_checking set, the leave that
    // causes does not start a second check in eventFilter.
    const QScopedValueRollback<bool> checking(m_checking, true);
    MessageService().ShowText(m_kif.ErrorText, TMessageIcon::Error);
    edKeplet->setFocus();
    return false;
}

void TfrmGReszlet::BitBtn1Click()
{
    // A cancelled picker returns an invalid colour, which leaves the colour as it was.
    const QColor chosen = AskColor(m_color);
    if (chosen.isValid())
        SetColor(chosen);
}

void TfrmGReszlet::bbtnTarolClick()
{
    // m_checking is set for the whole click, so no leave check runs alongside this one, and a
    // failed check returns before the texts are checked.
    const QScopedValueRollback<bool> checking(m_checking, true);
    if (!CheckFormula())
        return;
    if (TextsStorable({edOszlopNev->text(), edKeplet->text()}))
        accept();
}

// Enter moves to the next control and is swallowed; leaving the formula field for another
// control of the dialog checks it, except for a cancel.
bool TfrmGReszlet::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && control != bbtnTarol && m_tabOrder.contains(control)) {
            FocusNextControl(control, m_tabOrder);
            return true;
        }
    }
    // Leaves are checked only when no check is already running and the dialog is visible, so
    // closing or hiding it does not trigger one. A leave toward "Mégse" under the mouse is not
    // checked either. The result is not used; a failed check has already put the focus back.
    if (TFormFocus::IsLeave(*event) && control == edKeplet && !m_checking && isVisible() && !bbtnMegse->underMouse())
        CheckFormula();
    return QDialog::eventFilter(watched, event);
}
