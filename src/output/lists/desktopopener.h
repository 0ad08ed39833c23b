#pragma once

class QUrl;

// Opens a document or an address with the desktop's own program (browser, PDF reader). The
// program's opener asks the desktop services, which start the program with the URL as an
// argument, never a shell line; tests install a recorder.
class IDesktopOpener
{
public:
    virtual ~IDesktopOpener() = default;
    // False when no program could be started.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

// Installs the opener (the caller keeps ownership); nullptr goes back to the desktop's.
void SetDesktopOpener(IDesktopOpener *opener);
// Opens the URL with the installed opener; false when no program could be started.
bool OpenWithDesktop(const QUrl &url);
