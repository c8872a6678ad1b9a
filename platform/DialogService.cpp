/*
 * Routes every message box through one service. dialogs() returns the override set by setDialogs,
 * otherwise one static SystemDialogs. SystemDialogs shows a modal QMessageBox when a widget
 * application runs. Without one, it prints the text to stderr and returns defaultAnswer for the
 * buttons. The program title lives in a function-local static, and programTitle falls back to the
 * application name while that title is empty.
 */
#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace platform {
namespace {

QString &titleStore()
{
    static QString title;
    return title;
}

class SystemDialogs final : public DialogService {
public:
    MsgResult message(const QString &text, MsgIcon icon, MsgButtons buttons,
                      const QString &caption) override
    {
        // The cast yields null for a plain QCoreApplication or QGuiApplication and when no
        // application exists, and QMessageBox needs widgets.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return defaultAnswer(buttons);
        }
        QMessageBox box;
        box.setText(text);
        box.setWindowTitle(caption.isEmpty() ? programTitle() : caption);
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
        }
        QMessageBox::StandardButtons std;
        // Escape maps to Cancel unless the buttons lack one. Ok alone escapes to Ok and Yes/No to
        // No, so pressing Escape matches defaultAnswer.
        QMessageBox::StandardButton escape = QMessageBox::Cancel;
        switch (buttons) {
        case MsgButtons::Ok: std = QMessageBox::Ok; escape = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: std = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: std = QMessageBox::Retry | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: std = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; break;
        case MsgButtons::YesNoCancel: std = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(std);
        box.setEscapeButton(escape);
        // German captions whatever the machine's language is.
        if (auto *b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Abbrechen"));
        // These captions pass through the Dialogs context, so an installed English catalogue can
        // replace the German source text.
        if (auto *b = box.button(QMessageBox::Retry)) b->setText(QCoreApplication::translate("Dialogs", "&Wiederholen"));
        if (auto *b = box.button(QMessageBox::Yes)) b->setText(QCoreApplication::translate("Dialogs", "&Ja"));
        if (auto *b = box.button(QMessageBox::No)) b->setText(QCoreApplication::translate("Dialogs", "&Nein"));
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        // Cancel and a box closed without a button both end here, and both get the same answer as
        // defaultAnswer.
        default: return defaultAnswer(buttons);
        }
    }
};

// Not owned; the service behind it must outlive every call to dialogs().
DialogService *g_override = nullptr;

} // namespace

MsgResult defaultAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

DialogService &dialogs()
{
    // Built on the first call. The override is checked on every call, so a later setDialogs takes
    // effect at once.
    static SystemDialogs system;
    return g_override ? *g_override : system;
}

void setDialogs(DialogService *service)
{
    g_override = service;
}

QString programTitle()
{
    return titleStore().isEmpty() ? QCoreApplication::applicationName() : titleStore();
}

void setProgramTitle(const QString &title)
{
    titleStore() = title;
}

} // namespace platform
