#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of radio buttons, one always chosen, laid out in the given number of columns.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent);

    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    // Another item was chosen, by the user or by SetItemIndex.
    void ItemIndexChanged(int index);

private:
    QButtonGroup *m_buttons;
};
