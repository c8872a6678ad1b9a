/*
 * Helpers for Qt forms and controls: fonts, dialog frames, spin boxes, file dialogs, drop-down
 * menus, colours, busy bars, stock icons, and opening addresses or documents through the platform
 * shell. Most functions stand alone, with two exceptions. PopupBelow stores the button in a
 * property of the menu, and PopupComponent reads it back. OpenURL reports a document the shell
 * refused through ShowShellError, which takes its wording from ShellErrorText. Messages are
 * translated under the context VxUtilForms and shown with platform::dialogs().
 */
#include "VxUtilForms.h"

#include <QCoreApplication>

#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "i18n/Sprache.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QStyle>

namespace {

// The dynamic property on a menu that holds its button. The button is stored as a QPointer, so a
// button destroyed after the popup reads back as nullptr rather than a dangling pointer.
const char *const PopupComponentProperty = "vxPopupComponent";

// Compares in the unit the form's old font used: point size when that was positive, else pixel
// size. A font set in pixels reports a point size of -1.
bool sameSize(const QFont &a, qreal pointSize, int pixelSize)
{
    if (pointSize > 0)
        return qFuzzyCompare(a.pointSizeF(), pointSize);
    return a.pixelSize() == pixelSize;
}

} // namespace

QFont DesignFont(qreal pointSize)
{
    QFont f = QApplication::font();
    // The family list is tried in order, so the program's own family is only the last resort when
    // neither named family is installed.
    f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QApplication::font().family()});
    f.setPointSizeF(pointSize);
    return f;
}

void SetupFixedDialog(QWidget *dialog, const QString &title)
{
    dialog->setWindowTitle(title);
    // CustomizeWindowHint switches off the default decorations, so only the listed hints appear:
    // there are no minimise or maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    QPalette pal = dialog->palette();
    // The window colour takes the base (edit background) colour. setAutoFillBackground makes the
    // widget actually paint it.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

void UseSystemFont(QWidget *form)
{
    if (!form)
        return;
    const QFont old = form->font();
    const QString n0 = old.family();
    const qreal s0 = old.pointSizeF();
    const int px0 = old.pixelSize();
    // The message-box font stands for the desktop's dialog font.
    const QFont system = QApplication::font("QMessageBox");

    QFont formFont = old;
    // The desktop size is copied in the unit the desktop font is defined in, points if it has
    // them, else pixels.
    formFont.setFamily(system.family());
    if (system.pointSizeF() > 0)
        formFont.setPointSizeF(system.pointSizeF());
    else
        formFont.setPixelSize(system.pixelSize());

    // Controls with a font of their own, read before the form's font changes.
    const QList<QWidget *> children = form->findChildren<QWidget *>();
    // QPointer lets the second loop skip controls destroyed while the form's font changed.
    QList<QPair<QPointer<QWidget>, QFont>> own;
    for (QWidget *w : children) {
        if (w->testAttribute(Qt::WA_SetFont))
            own.append({w, w->font()});
    }
    // This propagates to every child; the loop below then puts back the controls that had their
    // own fonts.
    form->setFont(formFont);
    for (auto &[w, f] : own) {
        if (!w)
            continue;
        QFont font = f;
        // Example: form in family X at 8 pt, a control set to X 12 pt bold. Its family becomes the
        // system family, its 12 pt stays because it differs from the old 8 pt, and bold is kept. A
        // control at X 8 pt would get the system size too.
        if (font.family().compare(n0, Qt::CaseInsensitive) == 0)
            font.setFamily(system.family());
        if (sameSize(font, s0, px0)) {
            if (system.pointSizeF() > 0)
                font.setPointSizeF(system.pointSizeF());
            else
                font.setPixelSize(system.pixelSize());
        }
        w->setFont(font);
    }
}

void UD_SetPosition(QSpinBox *upDown, int value)
{
    // Debug builds stop here on a null box; release builds just return.
    Q_ASSERT_X(upDown, "VXUtil", "UD_SetPosition ohne Up-Down-Feld");
    if (!upDown)
        return;
    // The box writes its text with its locale: the one of the language in force.
    QLocale shown = sprache::Formate();
    // The locale drops grouping when the box shows no group separators, so the locale agrees with
    // the box's own setting.
    if (!upDown->isGroupSeparatorShown())
        shown.setNumberOptions(QLocale::OmitGroupSeparator);
    upDown->setLocale(shown);
    // Out-of-range values are clamped to the box's limits instead of being rejected.
    upDown->setValue(qBound(upDown->minimum(), value, upDown->maximum()));
}

void OD_SetInitialFile(QFileDialog *dialog, const QString &fileName)
{
    if (!dialog)
        return;
    const QFileInfo info(fileName);
    // An existing file opens its folder and is preselected there.
    if (!fileName.isEmpty() && info.isFile()) {
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.absoluteFilePath());
        return;
    }
    // Everything up to and including the last '/', or empty when there is none.
    auto folderPart = [](const QString &path) {
        const qsizetype slash = path.lastIndexOf(u'/');
        return slash < 0 ? QString() : path.left(slash + 1);
    };
    const QString path = QDir::fromNativeSeparators(fileName);
    if (!path.isEmpty()) {
        // The trailing '/' makes the first try use the whole path as the folder. Example:
        // "/data/docs/old.txt" does not exist, so "/data/docs/old.txt/" is tried first; that is no
        // folder, so after chop(1) its parent "/data/docs/" is tried.
        QString text = path.endsWith(u'/') ? path : path + u'/';
        QString folder = folderPart(text);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            dialog->setDirectory(folder);
            return;
        }
        text.chop(1);
        folder = folderPart(text);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            dialog->setDirectory(folder);
            return;
        }
    }
    // Nothing usable was found: the dialog keeps its directory and gets an empty file name.
    dialog->selectFile(QString());
}

void PopupBelow(QMenu *menu, QWidget *button)
{
    if (!menu || !button)
        return;
    // (0, height) in the button's coordinates is its bottom-left corner, mapped to screen
    // coordinates for popup().
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    menu->setProperty(PopupComponentProperty, QVariant::fromValue(QPointer<QWidget>(button)));
    // popup() does not block, unlike exec(), so the caller continues at once.
    menu->popup(at);
}

QWidget *PopupComponent(const QMenu *menu)
{
    if (!menu)
        return nullptr;
    return menu->property(PopupComponentProperty).value<QPointer<QWidget>>().data();
}

QColor EditColor(bool enabled)
{
    const QPalette pal = QApplication::palette();
    // Both colours come from the active group of the application palette, not from any widget's
    // palette.
    return enabled ? pal.color(QPalette::Active, QPalette::Base) : pal.color(QPalette::Active, QPalette::Button);
}

void SetProgressMarquee(QProgressBar *bar)
{
    if (!bar)
        return;
    // Equal minimum and maximum of 0 make Qt show an indeterminate, animated bar.
    bar->setRange(0, 0);
}

QIcon SystemStockIcon(int kind, bool large)
{
    QStyle::StandardPixmap sp;
    QString themeName;
    switch (kind) {
    // Only 0, 1 and 3 are mapped; 2 and any other value fall to the information icon.
    case 0: sp = QStyle::SP_MessageBoxWarning; themeName = QStringLiteral("dialog-warning"); break;
    case 1: sp = QStyle::SP_MessageBoxCritical; themeName = QStringLiteral("dialog-error"); break;
    case 3: sp = QStyle::SP_MessageBoxQuestion; themeName = QStringLiteral("help-browser"); break;
    default: sp = QStyle::SP_MessageBoxInformation; themeName = QStringLiteral("dialog-information"); break;
    }
    QStyle *style = QApplication::style();
    const int extent = style->pixelMetric(large ? QStyle::PM_MessageBoxIconSize : QStyle::PM_SmallIconSize);
    // The desktop theme's icon first, the style's own as the fallback.
    QIcon icon = QIcon::fromTheme(themeName);
    if (icon.isNull())
        icon = style->standardIcon(sp);
    if (icon.isNull())
        return icon;
    // The icon is reduced to one pixmap of the chosen extent, so the returned icon has that single
    // size.
    return QIcon(icon.pixmap(QSize(extent, extent)));
}

QString ShellErrorText(int code, const QString &fileName)
{
    switch (code) {
    case 0: return QCoreApplication::translate("VxUtilForms", "Zu wenig Speicher.");
    case 2: return QCoreApplication::translate("VxUtilForms", "Die Datei wurde nicht gefunden.");
    case 3: return QCoreApplication::translate("VxUtilForms", "Das Verzeichnis wurde nicht gefunden.");
    case 5: return QCoreApplication::translate("VxUtilForms", "Der Zugriff auf die Datei wurde vom Betriebssystem verweigert.");
    case 6: return QCoreApplication::translate("VxUtilForms", "Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8: return QCoreApplication::translate("VxUtilForms", "Zuwenig Speicher, um den Vorgang auszuführen.");
    case 10: return QCoreApplication::translate("VxUtilForms", "Falsche Windows-Version.");
    case 11: return QCoreApplication::translate("VxUtilForms", "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.");
    case 12: return QCoreApplication::translate("VxUtilForms", "Anwendung für ein anderes Betriebssystem.");
    case 13: return QCoreApplication::translate("VxUtilForms", "Anwendung für MS-DOS 4.0.");
    case 14: return QCoreApplication::translate("VxUtilForms", "Typ der ausführbaren Datei unbekannt.");
    case 15: return QCoreApplication::translate("VxUtilForms", "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16: return QCoreApplication::translate("VxUtilForms", "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, die nicht als nur lesbar  gekennzeichnet waren, zu laden.");
    case 19: return QCoreApplication::translate("VxUtilForms", "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.");
    case 20: return QCoreApplication::translate("VxUtilForms", "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt.");
    case 21: return QCoreApplication::translate("VxUtilForms", "Anwendung benötigt Windows-32-Bit-Erweiterungen.");
    case 27: return QCoreApplication::translate("VxUtilForms", "Die Datei-Verknüpfung ist unvollständig oder ungültig.");
    case 28: return QCoreApplication::translate("VxUtilForms", "Die DDE-Transaktion konnte durch ein Timeout nicht fertiggestellt werden.");
    case 29: return QCoreApplication::translate("VxUtilForms", "Die DDE-Transaktion ist fehlgeschlagen.");
    case 30: return QCoreApplication::translate("VxUtilForms", "Die DDE-Transaktion nicht fertiggestellt werden, da andere DDE-Transaktionen verarbeitet wurden.");
    // The extension counts only when the last dot comes after the last '/'. "report.pdf" gives
    // ".pdf", while "/a.b/readme" gives an empty extension.
    case 31: {
        const qsizetype slash = fileName.lastIndexOf(u'/');
        const qsizetype dot = fileName.lastIndexOf(u'.');
        const QString ext = dot > slash ? fileName.mid(dot) : QString();
        return QCoreApplication::translate("VxUtilForms", "Es wurde kein Programm gefunden, das Dateien des Typs \"%1\" ausführen kann.").arg(ext);
    }
    case 32: return QCoreApplication::translate("VxUtilForms", "Die angegebene DLL wurde nicht gefunden.");
    // Unlisted codes name the number itself.
    default: return QCoreApplication::translate("VxUtilForms", "Fehler %1: Datei konnte nicht ausgeführt werden.").arg(code);
    }
}

void ShowShellError(int code, const QString &fileName, const QString &extra)
{
    // Parts are joined with CR LF, matching the other message texts of this file.
    QString text = ShellErrorText(code, fileName) + QStringLiteral("\r\n") + fileName;
    if (!extra.isEmpty())
        text += QStringLiteral("\r\n") + extra;
    platform::dialogs().message(text, platform::MsgIcon::Error, platform::MsgButtons::Ok);
}

bool OpenURL(const QString &url, const QString &extra)
{
    const bool isWww = url.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    if (url.contains(QLatin1String("://")) || isWww) {
        bool ok = platform::shell().openUrl(url);
        if (!ok && !isWww)
            ok = platform::shell().openUrl(QStringLiteral("www.") + url);
        if (!ok) {
            QString text = QCoreApplication::translate("VxUtilForms", "Die Internetadresse \"%1\" konnte nicht geöffnet werden.\r\n\r\n"
                "Wenn Sie der Meinung sind, dass diese eine gültige Internetadresse ist, geben Sie diese "
                "bitte in die Adresszeile Ihres Internetbrowsers ein. Ansonsten korrigieren Sie die "
                "Adresse, wenn möglich.").arg(url);
            if (!extra.isEmpty())
                text += QStringLiteral("\r\n\r\n") + extra;
            platform::dialogs().message(text, platform::MsgIcon::Error, platform::MsgButtons::Ok);
        }
        return ok;
    }
    // A document; a bare name is completed from the current folder.
    QString path = url;
    // Only a name without any separator is resolved against the current folder; relative paths
    // with folders go to the shell as given.
    if (!path.contains(u'/') && !path.contains(QDir::separator()))
        path = QFileInfo(path).absoluteFilePath();
    const int code = platform::shell().openDocument(path);
    // Codes above platform::ShellErrorLimit mean success; the lower ones are the errors
    // ShellErrorText describes.
    if (code > platform::ShellErrorLimit)
        return true;
    ShowShellError(code, path, extra);
    return false;
}
