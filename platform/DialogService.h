#pragma once

#include <QString>

// Message boxes go through one service so that the GUI shows real boxes and
// tests (or the command line) can answer them.
namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Retry, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows a modal message and returns the button pressed. Closing the box
    // counts as Cancel (or No / Ok where there is no Cancel).
    virtual MsgResult message(const QString &text, MsgIcon icon, MsgButtons buttons,
                              const QString &caption = QString()) = 0;
};

// The answer when the box is closed without a choice: Ok where that is the
// only button, No for Yes/No, otherwise Cancel.
MsgResult defaultAnswer(MsgButtons buttons);

// The service in use. Without an override: real message boxes when a widget
// application runs, otherwise the text goes to stderr and the default answer
// (Cancel, No or Ok) is returned.
DialogService &dialogs();

// Replaces the service (tests, command line); nullptr restores the default.
// The caller keeps ownership.
void setDialogs(DialogService *service);

// The program's title (name and version) for message boxes without a
// caption of their own and for print jobs; the application's name until set.
// Kept here rather than as Qt's application display name, which Qt would
// append to the caption of every other window.
QString programTitle();
void setProgramTitle(const QString &title);

// Short forms for the common cases.
inline void showError(const QString &text)
{
    dialogs().message(text, MsgIcon::Error, MsgButtons::Ok);
}
inline void showInfo(const QString &text)
{
    dialogs().message(text, MsgIcon::Information, MsgButtons::Ok);
}

} // namespace platform
