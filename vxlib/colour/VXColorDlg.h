#pragma once

#include "vxlib/colour/VXColor.h"

#include <QObject>
#include <QPointer>
#include <functional>

// Runs the colour dialog "Farbauswahl" and hands back the chosen colour.
// Only one dialog is open at a time: a second Execute brings the open one
// to the front and returns False.
class TVXColorDlg : public QObject {
    Q_OBJECT
public:
    // The dialog stays above the window of a widget owner.
    explicit TVXColorDlg(QObject *owner = nullptr);
    ~TVXColorDlg() override;

    // In: the current colour; out: the chosen one.
    TColor Color = 0;
    // Non-empty: the hex field's label becomes RGBText + " (RGB)".
    QString RGBText;
    // Only a "Schließen" button in the place of "Abbrechen".
    bool OnlyCloseBtn = false;
    // A tray icon that starts a screen pick while the dialog is open.
    bool PickerIcon = true;
    // The "Standard" swatch; clNone hides it.
    TColor DefaultColor = clNone;
    // The dialog's settings file; must not be empty.
    QString IniName;
    TVxIniFormat IniFormat = vifUnicode;
    // A picture shown on the page "Benutzer-Bild" when the file exists.
    QString UserImage;
    // How pictures are read (Qt's readers unless the program gives its own).
    TColorDlgPictures Pictures = DefaultColorDlgPictures();

    // Modal: True when the user chose "OK" (Color holds the colour).
    // Non-modal: shows the dialog and returns True at once; OnClosed tells
    // when it is gone, Color then holds the colour if it was confirmed.
    // An empty IniName is a programming error: EVxError with
    // "<object name>.IniName darf nicht leer sein".
    bool Execute(bool modal = true);

    // The open dialog, or nullptr.
    static TVXColorForm *OpenForm();
    // Tests drive the shown modal dialog here and return its result
    // instead of the user.
    static std::function<int(TVXColorForm &)> FormRunner;

signals:
    void OnBeforePickColor(TVXColorDlg *Sender);
    void OnAfterPickColor(TVXColorDlg *Sender);
    // A non-modal dialog was closed; Accepted after "OK".
    void OnClosed(TVXColorDlg *Sender, bool Accepted);

private:
    TVXColorForm *CreateForm();
    void DialogFormClosed(int result);
};
