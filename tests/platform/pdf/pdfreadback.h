#pragma once

#include <QImage>
#include <QModelIndex>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRectF>
#include <QString>
#include <QStringList>

// A written PDF read back through Qt's PDF module, the way a viewer sees it. Positions are
// millimetres from the bottom-left corner of the page, as the writers draw them.
class PdfReadBack
{
public:
    struct Outline
    {
        QString title;
        int page = 0;   // 1-based
        int level = 0;
    };

    explicit PdfReadBack(const QString &fileName) { m_loaded = m_document.load(fileName) == QPdfDocument::Error::None; }

    bool Loaded() const { return m_loaded; }
    int PageCount() const { return m_document.pageCount(); }
    QString PageText(int page) { return m_document.getAllText(page - 1).text(); }

    // The box of the first occurrence of `text` on the page; empty when it is not there.
    QRectF TextBox(int page, const QString &text, int from = 0)
    {
        const int index = PageText(page).indexOf(text, from);
        if (index < 0)
            return {};
        const QRectF box = m_document.getSelectionAtIndex(page - 1, index, int(text.size())).boundingRectangle();
        const double height = m_document.pagePointSize(page - 1).height();
        return QRectF(Mm(box.left()), Mm(height - box.bottom()), Mm(box.width()), Mm(box.height()));
    }

    QSizeF PageSize(int page) const
    {
        const QSizeF size = m_document.pagePointSize(page - 1);
        return QSizeF(Mm(size.width()), Mm(size.height()));
    }

    QList<Outline> Outlines()
    {
        QPdfBookmarkModel model;
        model.setDocument(&m_document);
        QList<Outline> outlines;
        Collect(model, QModelIndex(), outlines);
        return outlines;
    }

    QImage Render(int page, int dotsPerMm)
    {
        const QSizeF size = PageSize(page) * dotsPerMm;
        return m_document.render(page - 1, size.toSize());
    }

private:
    static double Mm(double points) { return points * 25.4 / 72.0; }

    static void Collect(const QPdfBookmarkModel &model, const QModelIndex &parent, QList<Outline> &outlines)
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            outlines.append(Outline{model.data(index, int(QPdfBookmarkModel::Role::Title)).toString(),
                                    model.data(index, int(QPdfBookmarkModel::Role::Page)).toInt() + 1,
                                    model.data(index, int(QPdfBookmarkModel::Role::Level)).toInt()});
            Collect(model, index, outlines);
        }
    }

    QPdfDocument m_document;
    bool m_loaded = false;
};
