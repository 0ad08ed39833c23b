#pragma once

#include <QHash>
#include <QImage>
#include <QModelIndex>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRectF>
#include <QSizeF>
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
        double position = 0;   // the height the entry shows the page from
    };

    explicit PdfReadBack(const QString &fileName) { m_loaded = m_document.load(fileName) == QPdfDocument::Error::None; }

    bool Loaded() const { return m_loaded; }
    int PageCount() const { return m_document.pageCount(); }
    QString PageText(int page)
    {
        if (!m_texts.contains(page))
            m_texts.insert(page, m_document.getAllText(page - 1).text());
        return m_texts.value(page);
    }

    // Where a text lies on a page, in millimetres from the bottom-left corner.
    struct Box
    {
        double left = 0;
        double right = 0;
        double bottom = 0;
        double top = 0;
        bool found = false;
        double CenterX() const { return (left + right) / 2; }
        double Height() const { return top - bottom; }
    };

    // The box of the first occurrence of `text` on the page; not found when it is not there.
    Box TextBox(int page, const QString &text)
    {
        const int index = int(PageText(page).indexOf(text));
        return index < 0 ? Box{} : BoxAt(page, index, int(text.size()));
    }

    // The boxes of every occurrence of `text` on the page, in the order of the page's text.
    QList<Box> TextBoxes(int page, const QString &text)
    {
        QList<Box> boxes;
        for (qsizetype index = PageText(page).indexOf(text); index >= 0;
             index = PageText(page).indexOf(text, index + text.size()))
            boxes.append(BoxAt(page, int(index), int(text.size())));
        return boxes;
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

    Box BoxAt(int page, int index, int length)
    {
        const QRectF box = m_document.getSelectionAtIndex(page - 1, index, length).boundingRectangle();
        const double height = m_document.pagePointSize(page - 1).height();
        return Box{Mm(box.left()), Mm(box.right()), Mm(height - box.bottom()), Mm(height - box.top()), true};
    }

    static void Collect(const QPdfBookmarkModel &model, const QModelIndex &parent, QList<Outline> &outlines)
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const int page = model.data(index, int(QPdfBookmarkModel::Role::Page)).toInt();
            const QPointF location = model.data(index, int(QPdfBookmarkModel::Role::Location)).toPointF();
            outlines.append(Outline{model.data(index, int(QPdfBookmarkModel::Role::Title)).toString(), page + 1,
                                    model.data(index, int(QPdfBookmarkModel::Role::Level)).toInt(),
                                    Mm(model.document()->pagePointSize(page).height() - location.y())});
            Collect(model, index, outlines);
        }
    }

    QPdfDocument m_document;
    bool m_loaded = false;
    QHash<int, QString> m_texts;   // extracting a page's text takes a while
};
