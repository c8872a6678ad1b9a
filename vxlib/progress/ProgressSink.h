#pragma once

#include <QString>
#include <cstdint>

// What a long operation (loading, cutting, printing) tells about its progress
// and asks about cancelling. The progress dialog implements it for the
// window; the command line writes lines to stderr instead; tests record it.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;

    // Shown over the main window; clears an earlier cancel. resetPos starts
    // the bars at zero.
    virtual void ShowOverMain(bool resetPos) = 0;
    virtual void Close() = 0;

    virtual void MainCaption(const QString &caption) = 0;
    virtual void MainMax(std::int64_t max) = 0;
    virtual void MainPosition(std::int64_t position) = 0;

    // Whether the user is offered "Abbrechen" (set before showing).
    virtual void SetCancelOffered(bool offered) = 0;
    // The user cancelled (and confirmed); the operation polls this.
    virtual bool Cancelled() const = 0;
};
