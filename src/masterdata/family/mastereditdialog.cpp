/*
 * Builds the common edit dialog: a form panel of labelled inputs above the Tárol and Mégsem
 * buttons. Subclasses add inputs with AddInput, which also records the tab order and installs the
 * Enter filter. When the dialog is shown, ShowRecord runs and the first enabled input gets the
 * focus. Tárol calls the subclass's Store and accepts only when it succeeds, while Mégsem rejects.
 */
#include "masterdata/family/mastereditdialog.h"

#include "masterdata/family/editfields.h"

#include "controls/keyboard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMasterEditDialog::TMasterEditDialog(const QString &name, const QString &caption, int helpContext, QWidget *parent)
    : QDialog(parent),
      bbtnTarol(new QPushButton(QStringLiteral("&Tárol    "), this)),
      bbtnMegse(new QPushButton(QStringLiteral("&Mégsem"), this)),
      m_inputs(new QFormLayout)
{
    setObjectName(name);
    setWindowTitle(caption);
    setProperty("helpContext", helpContext);
    bbtnTarol->setObjectName(QStringLiteral("bbtnTarol"));
    bbtnMegse->setObjectName(QStringLiteral("bbtnMegse"));
    // As the default button, Tárol answers Enter pressed outside the filtered inputs; Mégsem does
    // not take the default role when it has the focus.
    bbtnTarol->setDefault(true);
    bbtnMegse->setAutoDefault(false);
    connect(bbtnTarol, &QPushButton::clicked, this, &TMasterEditDialog::bbtnTarolClick);
    connect(bbtnMegse, &QPushButton::clicked, this, &QDialog::reject);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setLayout(m_inputs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnTarol);
    buttons->addWidget(bbtnMegse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMasterEditDialog::AddInput(const QString &label, QWidget *input)
{
    m_inputs->addRow(label, input);
    input->installEventFilter(this);
    m_tabOrder.append(input);
}

QLineEdit *TMasterEditDialog::AddTextInput(const QString &name, const QString &label, int maxLength)
{
    QLineEdit *edit = NewTextEdit(this, name, maxLength);
    AddInput(label, edit);
    return edit;
}

void TMasterEditDialog::bbtnTarolClick()
{
    if (Store())
        accept();
}

void TMasterEditDialog::showEvent(QShowEvent *event)
{
    ShowRecord();
    // The focus is set after the base show, on the first enabled input in the order the inputs
    // were added.
    QDialog::showEvent(event);
    for (QWidget *input : m_tabOrder) {
        if (input->isEnabled()) {
            input->setFocus();
            break;
        }
    }
}

bool TMasterEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *input = qobject_cast<QWidget *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tabOrder.contains(input)) {
            if (!FocusNextControl(input, m_tabOrder))
                bbtnTarol->setFocus();
            // The key is consumed, so it neither reaches the input nor triggers the default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
