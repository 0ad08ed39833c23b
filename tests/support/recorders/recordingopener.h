#pragma once

#include "output/lists/desktopopener.h"

#include <QList>
#include <QUrl>

// Stands in for the desktop while it lives: records what was to be opened and answers as set
// (false: no program could be started).
class RecordingOpener final : public IDesktopOpener
{
public:
    RecordingOpener() { SetDesktopOpener(this); }
    ~RecordingOpener() override { SetDesktopOpener(nullptr); }

    bool OpenUrl(const QUrl &url) override
    {
        opened << url;
        return answer;
    }

    bool answer = true;
    QList<QUrl> opened;
};
