/*
 * Builds a resizable dialog holding a read-only list of error lines. Callers add lines with
 * AddLine, and ShowIfAny shows the dialog modally only when the editor holds some text.
 */
#include "frmcrchiba.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCrcHiba::TfrmCrcHiba(QWidget *parent)
    : QDialog(parent), m_crcHiba(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmCrcHiba"));
    setWindowTitle(QStringLiteral("Hibák..."));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_crcHiba->setObjectName(QStringLiteral("crcHiba"));
    m_crcHiba->setReadOnly(true);
    m_crcHiba->setFont(QFont(QStringLiteral("Liberation Sans")));
    // No wrapping, with both scroll bars always shown, keeps each error on a single line.
    m_crcHiba->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_crcHiba->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_crcHiba->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *close = new QPushButton(QStringLiteral("Bezár"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_crcHiba, 1);
    layout->addLayout(buttons);
    resize(520, 360);
}

void TfrmCrcHiba::AddLine(const QString &line)
{
    m_crcHiba->appendPlainText(line);
}

QStringList TfrmCrcHiba::Lines() const
{
    const QString text = m_crcHiba->toPlainText();
    // An empty editor gives an empty list rather than a list with one empty string, which
    // ShowIfAny relies on.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool TfrmCrcHiba::ShowIfAny()
{
    if (Lines().isEmpty())
        return false;
    // exec blocks until Bezár accepts the dialog or the window is closed.
    exec();
    return true;
}
