/*
 * Runs the colour form for a caller that holds the colour and the form's settings. CreateForm
 * copies them into a new form, and Execute shows it and copies the chosen colour back on OK.
 * Execute opens a new form only while OpenColorForm, which QPointer clears when the form is
 * destroyed, is empty. A modal run returns after the form closes, while a non-modal run returns at
 * once and reports later through DialogFormClosed and OnClosed.
 */
#include "VXColorDlg.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The one open colour dialog.
QPointer<TVXColorForm> OpenColorForm;

} // namespace

// When set, the modal path hands it the shown form instead of running its own event loop, and uses
// its return value as the dialog result.
std::function<int(TVXColorForm &)> TVXColorDlg::FormRunner;

TVXColorDlg::TVXColorDlg(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("VXColorDlg"));
}

TVXColorDlg::~TVXColorDlg() = default;

TVXColorForm *TVXColorDlg::OpenForm()
{
    return OpenColorForm.data();
}

TVXColorForm *TVXColorDlg::CreateForm()
{
    QWidget *ownerWindow = qobject_cast<QWidget *>(parent());
    // The form's parent is the owner's top-level window, or none when the owner is no widget.
    auto *form = new TVXColorForm(ownerWindow ? ownerWindow->window() : nullptr);
    connect(form, &TVXColorForm::OnBeforePickColor, this, [this] { emit OnBeforePickColor(this); });
    connect(form, &TVXColorForm::OnAfterPickColor, this, [this] { emit OnAfterPickColor(this); });
    form->SetIniName(IniName);
    form->SetIniFormat(IniFormat);
    form->SetPickerIcon(PickerIcon);
    form->SetDefaultColor(DefaultColor);
    form->SetUserImage(UserImage);
    form->SetPictures(Pictures);
    if (OnlyCloseBtn) {
        form->btnCancel->hide();
        form->btnOK->setText(QCoreApplication::translate("VXColorDlg", "Schließen"));
        form->btnOK->move(form->btnCancel->x(), form->btnOK->y());
    }
    form->SetUserColor(Color);
    if (!RGBText.isEmpty())
        form->lRGBText->setText(RGBText + QStringLiteral(" (RGB)"));
    return form;
}

bool TVXColorDlg::Execute(bool modal)
{
    // A second Execute only brings the open form to the front and returns false, the same as a
    // cancel.
    if (TVXColorForm *open = OpenColorForm.data()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return false;
    }
    if (IniName.isEmpty())
        throw EVxError(objectName() + QCoreApplication::translate("VXColorDlg", ".IniName darf nicht leer sein"));

    if (!modal) {
        TVXColorForm *form = CreateForm();
        OpenColorForm = form;
        connect(form, &QDialog::finished, this, [this](int result) { DialogFormClosed(result); });
        // Without this component the form still goes when it is closed.
        connect(form, &QDialog::finished, form, &QObject::deleteLater);
        form->show();
        return true;
    }

    std::unique_ptr<TVXColorForm> form(CreateForm());
    OpenColorForm = form.get();
    // Declared after form, so it is destroyed first: OpenColorForm is cleared before the form is
    // deleted, on every return and on an exception.
    struct TRelease {
        ~TRelease() { OpenColorForm = nullptr; }
    } release;
    // An own loop rather than exec(): the dialog hides itself during a
    // screen pick, which would end exec().
    form->setWindowModality(Qt::ApplicationModal);
    int result;
    if (FormRunner) {
        form->show();
        result = FormRunner(*form);
    } else {
        QEventLoop loop;
        connect(form.get(), &QDialog::finished, &loop, &QEventLoop::quit);
        form->show();
        loop.exec();
        result = form->result();
    }
    if (result != QDialog::Accepted)
        return false;
    Color = form->GetUserColor();
    return true;
}

void TVXColorDlg::DialogFormClosed(int result)
{
    const bool accepted = result == QDialog::Accepted;
    // "Abbrechen" and closing the window keep the colour the caller gave.
    if (accepted && OpenColorForm)
        Color = OpenColorForm->GetUserColor();
    OpenColorForm = nullptr;
    emit OnClosed(this, accepted);
}
