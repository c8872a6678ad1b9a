/*
 * Gathers a CUPS printer's own job settings and lets the user pick them in a modal dialog.
 * PrinterOptions first reads the queue's PPD, marking its defaults and then the earlier choices.
 * When that yields nothing, it falls back to the destination's supported standard attributes. Both
 * paths skip the settings the program sets itself and those with fewer than two choices.
 * TPrinterPropertiesDlg turns each option into a combo box whose item data is the value, and
 * Choices reads the boxes back as keyword/value pairs in option order. ShowPrinterProperties joins
 * these for the printer held in a TPrinter, runs the dialog through propertiesDialogExecutor when
 * one is set, and stores the accepted choices as that printer's job options.
 */
#include "platform/PrinterDialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cups/cups.h>
// The driver descriptions (PPD) are what CUPS 2.4 keeps for every queue,
// driverless ones included; their functions are marked as old.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace platform {

// Empty by default, in which case ShowPrinterProperties calls exec; whatever this returns is
// compared with QDialog::Accepted.
std::function<int(TPrinterPropertiesDlg &)> propertiesDialogExecutor;

namespace {

// Our names of the common settings, by the driver's keyword or the
// print system's standard one.
QString knownText(const QString &keyword)
{
    // Each entry lists the PPD keyword and, where there is one, the IPP attribute name, so one
    // caption serves both paths; Resolution has only its PPD form. The table is built on each
    // call, so the captions follow the translator installed at that moment.
    const QList<QPair<QStringList, QString>> names = {
        {{QStringLiteral("InputSlot"), QStringLiteral("media-source")}, QCoreApplication::translate("PrinterDialog", "Papierquelle")},
        {{QStringLiteral("MediaType"), QStringLiteral("media-type")}, QCoreApplication::translate("PrinterDialog", "Papiersorte")},
        {{QStringLiteral("cupsPrintQuality"), QStringLiteral("print-quality")}, QCoreApplication::translate("PrinterDialog", "Druckqualität")},
        {{QStringLiteral("Resolution")}, QCoreApplication::translate("PrinterDialog", "Auflösung")},
        {{QStringLiteral("Duplex"), QStringLiteral("sides")}, QCoreApplication::translate("PrinterDialog", "Beidseitig drucken")},
        {{QStringLiteral("ColorModel"), QStringLiteral("print-color-mode")}, QCoreApplication::translate("PrinterDialog", "Farbe")},
    };
    // Exact, case-sensitive match; an unknown keyword gives an empty string and the callers fall
    // back to the driver's own text.
    for (const auto &n : names)
        if (n.first.contains(keyword)) return n.second;
    return QString();
}

// The program decides these itself for every sheet.
bool programsOwn(const QString &keyword)
{
    // Compared case-insensitively, so PPD keywords and IPP names such as media or copies are both
    // caught; submitToCups drops the same names from the job and sets copies, Collate and media
    // itself.
    static const QStringList own = {QStringLiteral("PageSize"), QStringLiteral("PageRegion"),
                                    QStringLiteral("PaperDimension"), QStringLiteral("ImageableArea"),
                                    QStringLiteral("Collate"), QStringLiteral("copies"), QStringLiteral("media"),
                                    QStringLiteral("orientation-requested"), QStringLiteral("number-up")};
    return own.contains(keyword, Qt::CaseInsensitive);
}

// Value of the first pair with this name, or an empty string when there is none; ippOptions treats
// an empty stored value like a missing one.
QString stored(const TPrinter::TJobOptions &options, const QString &name)
{
    for (const auto &o : options)
        if (o.first == name) return o.second;
    return QString();
}

// Appends the group's own options first and then those of its subgroups, recursively, all under
// groupText, so subgroup options share their parent's box in the dialog.
void addPpdGroup(ppd_file_t *ppd, ppd_group_t *group, const QString &groupText, QList<TPrinterOption> &out)
{
    for (int i = 0; i < group->num_options; ++i) {
        ppd_option_t *o = group->options + i;
        TPrinterOption opt;
        opt.Keyword = QString::fromUtf8(o->keyword);
        // A setting with one choice or none offers nothing to pick.
        if (programsOwn(opt.Keyword) || o->num_choices < 2) continue;
        opt.Text = knownText(opt.Keyword);
        // An empty localized text falls back to the raw keyword.
        if (opt.Text.isEmpty()) opt.Text = QString::fromUtf8(o->text[0] ? o->text : o->keyword);
        opt.Group = groupText;
        // Each choice pairs the value written to the job with its caption; the caption again falls
        // back to the value.
        for (int c = 0; c < o->num_choices; ++c)
            opt.Choices.append({QString::fromUtf8(o->choices[c].choice),
                                QString::fromUtf8(o->choices[c].text[0] ? o->choices[c].text : o->choices[c].choice)});
        // The marked choice is the default overlaid by the stored choices, so Current is what the
        // next job would use; with nothing marked Current stays empty and the dialog shows the
        // first choice.
        if (ppd_choice_t *marked = ppdFindMarkedChoice(ppd, o->keyword)) opt.Current = QString::fromUtf8(marked->choice);
        out.append(opt);
    }
    for (int s = 0; s < group->num_subgroups; ++s) addPpdGroup(ppd, group->subgroups + s, groupText, out);
}

QList<TPrinterOption> ppdOptions(const QString &printer, const TPrinter::TJobOptions &chosen)
{
    QList<TPrinterOption> out;
    // Null when CUPS has no PPD for this queue or does not know it, which gives an empty list.
    const char *copy = cupsGetPPD(printer.toUtf8().constData());   // a temporary copy, ours to remove
    if (!copy) return out;
    const QString file = QFile::decodeName(copy);
    // If the copy cannot be parsed the list stays empty, but the copy is still removed below.
    if (ppd_file_t *ppd = ppdOpenFile(copy)) {
        // Localizing first supplies the group, option and choice texts read later.
        ppdLocalize(ppd);
        // Defaults are marked before the stored choices so that the stored ones win; in the
        // reverse order the defaults would overwrite every stored choice.
        ppdMarkDefaults(ppd);
        for (const auto &o : chosen)
            ppdMarkOption(ppd, o.first.toUtf8().constData(), o.second.toUtf8().constData());
        for (int g = 0; g < ppd->num_groups; ++g) {
            ppd_group_t *group = ppd->groups + g;
            // What is built into the printer is its administrator's business, not the job's.
            if (qstrcmp(group->name, "InstallableOptions") == 0) continue;
            // The General group gets a translated title; the other groups keep the driver's
            // localized text.
            const QString text = qstrcmp(group->name, "General") == 0 ? QCoreApplication::translate("PrinterDialog", "Allgemein")
                                                                      : QString::fromUtf8(group->text);
            addPpdGroup(ppd, group, text, out);
        }
        ppdClose(ppd);
    }
    QFile::remove(file);
    return out;
}

// Caption for an IPP value. The print-quality enums 3, 4 and 5 get their own captions. Other
// values are looked up by value alone, whatever the keyword, and an unknown value is shown as it
// is: e.g. "auto" gets the same automatic caption for any attribute, while "draft-ish" would
// appear unchanged.
QString ippValueText(const QString &keyword, const QString &value)
{
    const QList<QPair<QString, QString>> words = {
        {QStringLiteral("one-sided"), QCoreApplication::translate("PrinterDialog", "Aus")},
        {QStringLiteral("two-sided-long-edge"), QCoreApplication::translate("PrinterDialog", "Lange Kante")},
        {QStringLiteral("two-sided-short-edge"), QCoreApplication::translate("PrinterDialog", "Kurze Kante")},
        {QStringLiteral("color"), QCoreApplication::translate("PrinterDialog", "Farbig")},
        {QStringLiteral("monochrome"), QCoreApplication::translate("PrinterDialog", "Graustufen")},
        {QStringLiteral("auto"), QCoreApplication::translate("PrinterDialog", "Automatisch")},
        {QStringLiteral("stationery"), QCoreApplication::translate("PrinterDialog", "Normalpapier")},
        {QStringLiteral("photographic"), QCoreApplication::translate("PrinterDialog", "Fotopapier")},
    };
    if (keyword == u"print-quality") {
        if (value == u"3") return QCoreApplication::translate("PrinterDialog", "Entwurf");
        if (value == u"4") return QCoreApplication::translate("PrinterDialog", "Normal");
        if (value == u"5") return QCoreApplication::translate("PrinterDialog", "Hoch");
    }
    for (const auto &w : words)
        if (w.first == value) return w.second;
    return value;
}

// A printer the print system describes without a PPD: its standard settings.
QList<TPrinterOption> ippOptions(const QString &printer, const TPrinter::TJobOptions &chosen)
{
    QList<TPrinterOption> out;
    // Null when CUPS does not know the name, which gives an empty list.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest) return out;
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The five standard settings for which knownText has captions, in the order they appear in
        // the dialog.
        for (const char *name : {"media-source", "media-type", "print-quality", "sides", "print-color-mode"}) {
            ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, name);
            // An attribute that is missing or offers a single value gives nothing to choose and is
            // skipped.
            if (!supported || ippGetCount(supported) < 2) continue;
            TPrinterOption opt;
            opt.Keyword = QString::fromUtf8(name);
            opt.Text = knownText(opt.Keyword);
            for (int i = 0; i < ippGetCount(supported); ++i) {
                // Enum attributes such as print-quality become their numbers as text, e.g. "4";
                // keyword attributes keep their keyword.
                const QString v = ippGetValueTag(supported) == IPP_TAG_ENUM
                                      ? QString::number(ippGetInteger(supported, i))
                                      : QString::fromUtf8(ippGetString(supported, i, nullptr));
                opt.Choices.append({v, ippValueText(opt.Keyword, v)});
            }
            // The printer's default, rendered as text into a fixed 256-byte buffer.
            if (ipp_attribute_t *def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, name)) {
                char text[256];
                ippAttributeString(def, text, sizeof text);
                opt.Current = QString::fromUtf8(text);
            }
            // A non-empty stored value replaces the default; with no PPD to mark, the stored
            // choices are applied here by hand.
            const QString kept = stored(chosen, opt.Keyword);
            if (!kept.isEmpty()) opt.Current = kept;
            out.append(opt);
        }
        cupsFreeDestInfo(info);
    }
    // Count 1 matches the single destination that cupsGetNamedDest returned.
    cupsFreeDests(1, dest);
    return out;
}

} // namespace

// An empty name gives an empty list without asking CUPS. The IPP path runs only when the PPD path
// produced nothing, which covers a queue without a PPD as well as a PPD whose options were all
// skipped.
QList<TPrinterOption> PrinterOptions(const QString &printer, const TPrinter::TJobOptions &chosen)
{
    if (printer.isEmpty()) return {};
    QList<TPrinterOption> out = ppdOptions(printer, chosen);
    if (out.isEmpty()) out = ippOptions(printer, chosen);
    return out;
}

// Lays out one group box for each run of consecutive options with the same Group, each box holding
// a labelled combo box per option, followed by the buttons; options keep the order they are given
// in.
TPrinterPropertiesDlg::TPrinterPropertiesDlg(const QString &printer, const QList<TPrinterOption> &options,
                                             QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterPropertiesDlg"));
    setWindowTitle(QCoreApplication::translate("PrinterDialog", "Eigenschaften von „%1“").arg(printer));
    auto *v = new QVBoxLayout(this);
    if (options.isEmpty())
        v->addWidget(new QLabel(QCoreApplication::translate("PrinterDialog", "Der Drucker „%1“ bietet keine eigenen Einstellungen an.").arg(printer), this));
    QGroupBox *group = nullptr;
    QFormLayout *form = nullptr;
    QString groupText = QStringLiteral("\x01");
    for (const TPrinterOption &o : options) {
        // The first option always opens a box because form is still null. After that, a new box
        // starts whenever Group changes, so a Group that returns after another one gets a second
        // box.
        if (!form || o.Group != groupText) {
            groupText = o.Group;
            // The standard settings have an empty Group and share a box with a generic title.
            group = new QGroupBox(groupText.isEmpty() ? QCoreApplication::translate("PrinterDialog", "Einstellungen") : groupText, this);
            form = new QFormLayout(group);
            v->addWidget(group);
        }
        auto *box = new QComboBox(group);
        // The object name equals the keyword, so the box can be found by name as well as through
        // Choice.
        box->setObjectName(o.Keyword);
        for (const auto &c : o.Choices) box->addItem(c.second, c.first);
        // When Current is empty or not among the values, findData returns -1 and the box stays on
        // its first item, which Choices then reports.
        const int at = box->findData(o.Current);
        if (at >= 0) box->setCurrentIndex(at);
        auto *label = new QLabel(o.Text + QLatin1Char(':'), group);
        label->setBuddy(box);
        form->addRow(label, box);
        // m_boxes keeps option order, which Choice and Choices rely on.
        m_boxes.append({o.Keyword, box});
    }
    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QCoreApplication::translate("PrinterDialog", "OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QCoreApplication::translate("PrinterDialog", "Abbrechen"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    // Fixed in size, and wide enough for its caption with the printer's name
    // (in a bold title font, beside the title bar's buttons).
    QFont bold = font();
    bold.setBold(true);
    // Worked example: a bold caption 240 px wide gives 240 * 3 / 2 + 120 = 480 px, used whenever
    // it exceeds the layout's preferred width.
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(windowTitle()) * 3 / 2 + 120;
    // The height follows sizeHint, so the dialog cannot be resized in either direction.
    setFixedSize(std::max(sizeHint().width(), captionWidth), sizeHint().height());
}

void TPrinterPropertiesDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opened from the keyboard as often as by mouse: the keyboard starts on
    // the first setting and shows itself there (the style draws the frame of
    // a list only once the window's focus has moved by keyboard).
    setAttribute(Qt::WA_KeyboardFocusChange, true);
    // With no settings there is nothing to focus, and Qt's default focus stays.
    if (!m_boxes.isEmpty())
        m_boxes.constFirst().second->setFocus(Qt::TabFocusReason);
}

// Linear search over m_boxes: the first box for the keyword, or nullptr.
QComboBox *TPrinterPropertiesDlg::Choice(const QString &keyword) const
{
    for (const auto &b : m_boxes)
        if (b.first == keyword) return b.second;
    return nullptr;
}

// Reports every box, changed or not, as its keyword and the current item's data, in option order;
// a box without items gives an empty value.
TPrinter::TJobOptions TPrinterPropertiesDlg::Choices() const
{
    TPrinter::TJobOptions out;
    for (const auto &b : m_boxes) out.append({b.first, b.second->currentData().toString()});
    return out;
}

// Returns false without showing anything for the PDF target or an empty printer name.
bool ShowPrinterProperties(QWidget *parent, TPrinter &pr)
{
    if (pr.IsPdf() || pr.PrinterName().isEmpty())
        return false;
    const QString name = pr.PrinterName();
    // The options are read with the choices already stored for this printer, so the dialog opens
    // on them.
    TPrinterPropertiesDlg dlg(name, PrinterOptions(name, pr.JobOptions(name)), parent);
    const int answer = propertiesDialogExecutor ? propertiesDialogExecutor(dlg) : dlg.exec();
    if (answer != QDialog::Accepted)
        return false;
    // Only an accepted dialog reaches SetJobOptions; a cancel leaves the stored options as they
    // were.
    pr.SetJobOptions(name, dlg.Choices());
    return true;
}

} // namespace platform

#pragma GCC diagnostic pop
