#pragma once

#include <QFont>

#include <QColor>
#include <QIcon>
#include <QString>

class QFileDialog;
class QMenu;
class QProgressBar;
class QSpinBox;
class QWidget;

// Form and control helpers.

// Gives the form the desktop's message-box font and carries the change to
// its controls: a control with a font of its own keeps it, except that the
// form's former family and size are replaced by the new ones.
// (Disabled button images, top-aligned wrapped check boxes and the password
// bullet need no help here: the toolkit does them itself.)
void UseSystemFont(QWidget *form);

// The dialogs' design font, Segoe UI at the given size: where it is missing
// (Linux) the metric neighbour Liberation Sans, else the program's font.
QFont DesignFont(qreal pointSize);

// A fixed dialog on the window colour with title bar, system menu and close
// box only, as the library's dialogs are.
void SetupFixedDialog(QWidget *dialog, const QString &title);

// Our up-down control is a QSpinBox, whose edit is built in. Clamps Value to
// the box's range and shows it; the text is German ("1.000" with thousands
// separators when the box shows group separators, else "1000"), whatever the
// machine's locale, because the box is given the program's German locale.
void UD_SetPosition(QSpinBox *upDown, int value);

// Prepares an open dialog from a stored path: an existing file is selected;
// else the path's folder, or failing that its parent, becomes the start
// folder; else (or for an empty path) the file name is cleared.
void OD_SetInitialFile(QFileDialog *dialog, const QString &fileName);

// Drops the menu down with its top-left corner at the bottom-left corner of
// the button and records the button as the menu's pop-up component. Returns
// at once; the chosen action fires its triggered signal.
void PopupBelow(QMenu *menu, QWidget *button);
// The control PopupBelow last dropped the menu under (nullptr if none).
QWidget *PopupComponent(const QMenu *menu);

// The window colour for an enabled edit, the button face for a disabled one.
QColor EditColor(bool enabled);

// Turns the bar into a busy ("marquee") bar: the range 0..0 makes Qt animate it.
void SetProgressMarquee(QProgressBar *bar);

// The desktop's icon of a kind: 0 warning, 1 error, 3 help, anything else
// information; large (message-box size) or small.
QIcon SystemStockIcon(int kind, bool large);

// Opens a web address (a text with "://" or starting with "www.") in the
// browser, or else a document with its program (a bare name is taken from
// the current folder). A failure shows the German error message, followed by
// Extra when given, and returns False.
bool OpenURL(const QString &url, const QString &extra = {});

// The description of a shell error code (the codes of platform::ShellCode,
// up to 32); fileName gives the extension for code 31.
QString ShellErrorText(int code, const QString &fileName);
// The message box that OpenURL shows for a document the shell refused:
// description, line break, file name, then line break and Extra when given.
void ShowShellError(int code, const QString &fileName, const QString &extra = {});
