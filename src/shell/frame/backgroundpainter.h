#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QFont;
class QPainter;
class QRect;

// The main window's background: white, the logo centred on the window, the program's version
// under it and the name of the open company below the logo.
class TBackgroundPainter
{
public:
    explicit TBackgroundPainter(const QImage &logo);

    // Paints `area` of the MDI client. The logo is centred on `frameClient`, the client size
    // of the main window, so it keeps its place whatever bars the window shows. The texts use
    // `windowFont` at 8 and 12 points; a blank `companyName` draws no company line.
    void Paint(QPainter &painter, const QRect &area, const QSize &frameClient,
               const QFont &windowFont, const QString &companyName) const;

    QSize LogoSize() const { return m_logo.size(); }

    static QString VersionLine();
    // Empty when the name is empty or blanks only.
    static QString CompanyLine(const QString &companyName);
    // Centred on the window, lifted by half the status bar's 25 pixels; halves go to even.
    static QPoint LogoPosition(const QSize &frameClient, const QSize &logo);
    // value / 2 rounded to the nearest integer, halves to the even one.
    static int HalfToEven(int value);

private:
    QImage m_logo;
};
