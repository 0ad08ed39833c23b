#pragma once

// An external reader is started through the desktop opener.
#include "output/lists/desktopopener.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QPdfDocument;
class QPdfView;

// The program's own PDF viewer ("PDF megtekintése"): one document, paged down, as wide as the
// window.
class TfrmPdfView : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPdfView(QWidget *parent = nullptr);

    // Loads the file shown; false when it cannot be read as a PDF.
    bool SetSrc(const QString &fileName);
    QPdfDocument *Document() const { return m_document; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPdfDocument *m_document;
    QPdfView *m_view;
};

// The viewer window while it is open; null otherwise.
extern QPointer<TfrmPdfView> frmPdfView;

// Shows a PDF list just saved: in the desktop's viewer when the settings ask for an external
// reader (Kulso not 0), otherwise modally in TfrmPdfView. True when it was shown or started,
// and when a viewer window is open already (then nothing is shown).
bool ShowPdfFile(const QString &fileName);
