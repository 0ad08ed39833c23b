/*
 * Edits one graph record. The caller calls SetGrafika, runs exec and, if it was accepted, calls
 * GetGrafika. The kind buttons decide which type buttons exist: rgrGrafJellClick relabels the
 * three type buttons and hides the third for "Éves". GraphRules converts between the stored
 * jellege/tipus codes and the button indexes in both directions. An event filter on the controls
 * in m_tabOrder makes Enter step through them.
 */
#include "frmgrafprop.h"

#include "graphrules.h"

#include "controls/dialogbuttons.h"
#include "controls/keyboard.h"
#include "database/context/textsstorable.h"
#include "database/records/grafika.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// Points to the dialog while AskGraph's instance exists; QPointer turns it null afterwards.
QPointer<TfrmGrafProp> frmGrafProp;

namespace {

// The length limits here match the left() truncations in GetGrafika: 40, 60, 10 and 10.
QLineEdit *Edit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// The flags give a title bar, system menu and close button, and no other title-bar buttons.
TfrmGrafProp::TfrmGrafProp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      edListaNev(Edit(this, QStringLiteral("edListaNev"), 40)),
      edFejlec(Edit(this, QStringLiteral("edFejlec"), 60)),
      edXTengely(Edit(this, QStringLiteral("edXTengely"), 10)),
      edYTengely(Edit(this, QStringLiteral("edYTengely"), 10)),
      chbRacs(new QCheckBox(QStringLiteral("Rácsozás"), this)),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol"), this)),
      bbtnMegse(CreateButton(this, QStringLiteral("bbtnMegse"), QStringLiteral("&Mégse")))
{
    setObjectName(QStringLiteral("frmGrafProp"));
    setWindowTitle(QStringLiteral("Grafikon tulajdonságok"));
    chbRacs->setObjectName(QStringLiteral("chbRacs"));
    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnTarol->setToolTip(QStringLiteral("Adatok tárolása"));
    bbtnTarol->setDefault(true);
    bbtnMegse->setToolTip(QStringLiteral("Művelet megszakítása"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("A tárolt lista neve:"), edListaNev);
    fields->addRow(QStringLiteral("Fejléc:"), edFejlec);
    fields->addRow(QStringLiteral("X tengely felirata:"), edXTengely);
    fields->addRow(QStringLiteral("Y tengely felirata:"), edYTengely);

    auto *kindBox = new QGroupBox(QStringLiteral("Grafikon jellege:"), this);
    kindBox->setObjectName(QStringLiteral("rgrGrafJell"));
    auto *kinds = new QHBoxLayout(kindBox);
    const QString kindCaptions[] = {QStringLiteral("Havi"), QStringLiteral("Éves")};
    for (int item = 0; item < 2; ++item) {
        // item is captured by value, so each button reports its own index. clicked is not emitted
        // by setChecked, which is why SetGrafika and the constructor call rgrGrafJellClick
        // themselves.
        rgrGrafJell[size_t(item)] = new QRadioButton(kindCaptions[item], kindBox);
        kinds->addWidget(rgrGrafJell[size_t(item)]);
        connect(rgrGrafJell[size_t(item)], &QRadioButton::clicked, this, [this, item] { rgrGrafJellClick(item); });
    }
    auto *typeBox = new QGroupBox(QStringLiteral("Grafikon típusa:"), this);
    typeBox->setObjectName(QStringLiteral("rgrGrafTip"));
    auto *types = new QVBoxLayout(typeBox);
    // The type buttons are created without text; rgrGrafJellClick gives them their captions.
    for (auto &button : rgrGrafTip) {
        button = new QRadioButton(typeBox);
        types->addWidget(button);
    }
    auto *choices = new QHBoxLayout;
    choices->addWidget(kindBox, 1);
    choices->addWidget(typeBox, 1);

    connect(bbtnTarol, &QPushButton::clicked, this, &TfrmGrafProp::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addWidget(chbRacs);
    layout->addLayout(CreateButtonRow({bbtnTarol, bbtnMegse}));
    setMinimumWidth(520);

    // The order Enter follows. bbtnTarol is last, and the filter leaves Enter on it alone so the
    // default button still fires.
    m_tabOrder = {edListaNev, edFejlec, edXTengely, edYTengely, rgrGrafJell[0], rgrGrafJell[1],
                  rgrGrafTip[0], rgrGrafTip[1], rgrGrafTip[2], chbRacs, bbtnTarol};
    for (QWidget *control : m_tabOrder)
        control->installEventFilter(this);
    // A new dialog starts as "Havi" with its three types and the first type chosen.
    rgrGrafJell[0]->setChecked(true);
    rgrGrafJellClick(0);
}

// Monthly: bar, line, pie. Yearly: bar, pie, with the third button hidden. Every kind change
// resets the type to the first item, so SetGrafika sets the type after calling this.
void TfrmGrafProp::rgrGrafJellClick(int item)
{
    const bool yearly = item == 1;
    rgrGrafTip[0]->setText(QStringLiteral("Oszlopdiagram"));
    rgrGrafTip[1]->setText(yearly ? QStringLiteral("Kördiagram") : QStringLiteral("Vonaldiagram"));
    rgrGrafTip[2]->setText(QStringLiteral("Kördiagram"));
    rgrGrafTip[2]->setVisible(!yearly);
    SetTypeItem(0);
}

int TfrmGrafProp::KindItem() const
{
    return rgrGrafJell[1]->isChecked() ? 1 : 0;
}

// A checked button that is not visible does not count. For example, the hidden third button under
// "Éves" gives item 0. isVisibleTo answers correctly before the dialog is shown.
int TfrmGrafProp::TypeItem() const
{
    for (int item = 0; item < 3; ++item) {
        if (rgrGrafTip[size_t(item)]->isChecked() && rgrGrafTip[size_t(item)]->isVisibleTo(this))
            return item;
    }
    return 0;
}

void TfrmGrafProp::SetTypeItem(int item)
{
    // Out-of-range items are clamped: 5 selects 2 and -1 selects 0.
    rgrGrafTip[size_t(std::clamp(item, 0, 2))]->setChecked(true);
}

void TfrmGrafProp::SetGrafika(const TGrafika &rec, bool isNew)
{
    // A new graph shows a default-constructed record, not the one passed in.
    const TGrafika shown = isNew ? TGrafika() : rec;
    edListaNev->setText(shown.listanev);
    edFejlec->setText(shown.fejlec);
    edXTengely->setText(shown.xtengely);
    edYTengely->setText(shown.ytengely);
    // Only GraphRules::Yearly shows as "Éves"; any other jellege shows as "Havi".
    const int kind = shown.jellege == GraphRules::Yearly ? 1 : 0;
    rgrGrafJell[size_t(kind)]->setChecked(true);
    rgrGrafJellClick(kind);
    SetTypeItem(GraphRules::TypeItem(shown.jellege, shown.tipus));
    // Only racs == 1 ticks the box.
    chbRacs->setChecked(shown.racs == 1);
}

void TfrmGrafProp::GetGrafika(TGrafika &rec) const
{
    // The left() calls repeat the edits' limits. Fields not written here keep the values rec came
    // with.
    rec.listanev = edListaNev->text().left(40);
    rec.fejlec = edFejlec->text().left(60);
    rec.xtengely = edXTengely->text().left(10);
    rec.ytengely = edYTengely->text().left(10);
    rec.jellege = KindItem() == 1 ? GraphRules::Yearly : GraphRules::Monthly;
    // The stored tipus depends on the kind as well as on the button index; GraphRules maps the
    // pair to a code.
    rec.tipus = GraphRules::TipusOfItem(rec.jellege, TypeItem());
    rec.racs = chbRacs->isChecked() ? 1 : 0;
}

void TfrmGrafProp::bbtnTarolClick()
{
    // The dialog stays open when TextsStorable refuses the texts.
    if (TextsStorable({edListaNev->text(), edFejlec->text(), edXTengely->text(), edYTengely->text()}))
        accept();
}

// Enter moves to the next control and is swallowed.
bool TfrmGrafProp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *control = qobject_cast<QWidget *>(watched);
        // Enter on bbtnTarol, or on a control outside m_tabOrder, passes through untouched.
        // Returning true keeps Enter from reaching the dialog's default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && control != bbtnTarol && m_tabOrder.contains(control)) {
            FocusNextControl(control, m_tabOrder);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
