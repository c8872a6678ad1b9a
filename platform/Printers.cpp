/*
 * Lets the program pick a CUPS printer or a PDF file as its target, describes the printable page
 * in 1200-dpi dots, renders a job as PDF, and then either saves it to the chosen file or hands it
 * to CUPS. TPrinter keeps the target, paper, orientation and copies. BeginDoc (or BeginRawDoc, for
 * a caller that writes PDF bytes itself) opens the output, NewPage advances, and EndDoc finishes:
 * it commits the file or submits the spool through libcups loaded at run time. Abort or the
 * destructor throws the job away. The printer, paper and orientation cannot change while a job
 * runs, the page geometry is fixed when the job opens, and print-system failures become
 * EPrintError messages via DruckSystemGrund.
 */
#include "platform/Printers.h"

#include "platform/SafeFile.h"


#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace platform {

namespace {

// Dots per inch of the job's drawing (the PDF's resolution).
constexpr int kDpi = 1200;

// Only poLandscape maps to Landscape; any other value gives Portrait.
QPageLayout::Orientation qtOrientation(TPrinterOrientation o)
{
    return o == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Nearest dot, halves to even, as the print system's own figures come.
int pointsToDots(double pt) { return static_cast<int>(std::lrint(pt / 72.0 * kDpi)); }

// The job goes to CUPS through libcups itself: QPrinter's CUPS engine cannot
// abort (it always submits at the end), and we want the submission's error.
// libcups is loaded at run time; it is there wherever Qt's CUPS support is.
struct CupsOption {
    // Two char pointers in this order, so a vector of these can be passed where libcups expects
    // its own name/value option array.
    char *name;
    char *value;
};
using PrintFileFn = int (*)(void *http, const char *name, const char *filename, const char *title,
                            int numOptions, CupsOption *options);
using LastErrorFn = const char *(*)();
using LastStatusFn = int (*)();

// Returns the CUPS job id. It returns 0 with *error set when libcups cannot be loaded, lacks one
// of the three symbols, or refuses the job.
int submitToCups(const QString &printer, const QString &file, const QString &title, int copies,
                 const TPapier &paper, const TPrinter::TJobOptions &extra, QString *error)
{
    // Static, so the library is loaded on first use and stays loaded for later jobs; version 2
    // asks for that major version of libcups.
    static QLibrary lib(QStringLiteral("cups"), 2);
    if (!lib.isLoaded() && !lib.load()) {
        *error = QCoreApplication::translate("Printers", "Das Drucksystem (CUPS) ist nicht verfügbar.");
        return 0;
    }
    // resolve gives null for a missing symbol; all three are checked below before any call.
    auto printFile = reinterpret_cast<PrintFileFn>(lib.resolve("cupsPrintFile2"));
    auto lastError = reinterpret_cast<LastErrorFn>(lib.resolve("cupsLastErrorString"));
    auto lastStatus = reinterpret_cast<LastStatusFn>(lib.resolve("cupsLastError"));
    if (!printFile || !lastError || !lastStatus) {
        *error = QCoreApplication::translate("Printers", "Das Drucksystem (CUPS) ist nicht verfügbar.");
        return 0;
    }
    // The printer repeats each page (uncollated), the job holds it once; the
    // sheets are of the program's paper whatever the printer's dialog said
    // about the paper size, so that nothing is scaled to another sheet.
    std::vector<QByteArray> texts;
    // Names and values are kept as UTF-8 byte arrays in texts, which lives until the call returns,
    // so the char pointers handed to CUPS stay valid.
    const auto add = [&texts](const QString &name, const QString &value) {
        texts.push_back(name.toUtf8());
        texts.push_back(value.toUtf8());
    };
    for (const auto &o : extra) {
        // Compared in lower case, so Collate, PageSize and PageRegion from a PPD are caught as
        // well as IPP names like media; entries with an empty name are dropped too.
        const QString n = o.first.toLower();
        if (n == u"copies" || n == u"collate" || n == u"media" || n == u"pagesize" || n == u"pageregion"
            || n == u"orientation-requested" || n == u"landscape" || n == u"number-up" || n.isEmpty())
            continue;
        add(o.first, o.second);
    }
    add(QStringLiteral("copies"), QString::number(copies));
    add(QStringLiteral("Collate"), QStringLiteral("False"));
    // paper.Medium is read as Latin-1.
    add(QStringLiteral("media"), QString::fromLatin1(paper.Medium));
    std::vector<CupsOption> options;
    // Pointers are taken only once texts is complete and are paired two at a time; add always
    // pushes a name and a value together.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) options.push_back({texts[i].data(), texts[i + 1].data()});
    // A null http means CUPS's default connection; a result of 0 signals failure.
    const int job = printFile(nullptr, printer.toUtf8().constData(), QFile::encodeName(file).constData(),
                              title.toUtf8().constData(), static_cast<int>(options.size()), options.data());
    // Status and message are read straight after the failing call, before any other CUPS call
    // could replace them.
    if (job == 0) *error = DruckSystemGrund(lastStatus(), QString::fromUtf8(lastError()));
    return job;
}

} // namespace

// Picks a user message for a failed submission. The message text is checked for "stopped" or
// "paused" first, so it wins over any status; then the status code chooses among fixed reasons,
// with a general refusal for anything else. Example: status 0x0506 with an empty message gives
// only the not-accepting reason, while any status with "Printer paused" gives the halted reason
// followed by that message in parentheses.
QString DruckSystemGrund(int ippStatus, const QString &meldung)
{
    // IPP status codes (RFC 8011, PWG 5100) and the two of CUPS itself.
    enum : int {
        Forbidden = 0x0401,
        NotAuthenticated = 0x0402,
        NotAuthorized = 0x0403,
        NotFound = 0x0406,
        Gone = 0x0407,
        ServiceUnavailable = 0x0502,
        NotAcceptingJobs = 0x0506,
        Busy = 0x0507,
        PrinterIsDeactivated = 0x050A,
        CupsAuthenticationCanceled = 0x1000,
        CupsPki = 0x1001,
    };
    // Lower-cased so that "Stopped" or "PAUSED" match as well.
    const QString m = meldung.toLower();
    QString grund;
    if (m.contains(QLatin1String("stopped")) || m.contains(QLatin1String("paused"))
        || ippStatus == PrinterIsDeactivated)
        grund = QCoreApplication::translate("Printers", "Der Drucker ist angehalten.");
    else if (ippStatus == NotAcceptingJobs)
        grund = QCoreApplication::translate("Printers", "Der Drucker nimmt zurzeit keine Aufträge an.");
    else if (ippStatus == NotFound || ippStatus == Gone)
        grund = QCoreApplication::translate("Printers", "Das Drucksystem kennt diesen Drucker nicht (mehr).");
    else if (ippStatus == Forbidden || ippStatus == NotAuthenticated || ippStatus == NotAuthorized
             || ippStatus == CupsAuthenticationCanceled || ippStatus == CupsPki)
        grund = QCoreApplication::translate("Printers", "Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung).");
    else if (ippStatus == ServiceUnavailable)
        grund = QCoreApplication::translate("Printers", "Keine Verbindung zum Drucksystem. Läuft der Druckdienst (CUPS)?");
    else if (ippStatus == Busy)
        grund = QCoreApplication::translate("Printers", "Der Drucker ist beschäftigt. Bitte versuchen Sie es später noch einmal.");
    else
        grund = QCoreApplication::translate("Printers", "Das Drucksystem hat den Auftrag abgelehnt.");
    // A blank message adds nothing; otherwise the trimmed message is appended after the reason.
    const QString detail = meldung.trimmed();
    if (detail.isEmpty()) return grund;
    return QCoreApplication::translate("Printers", "%1 (Meldung des Drucksystems: %2)").arg(grund, detail);
}

// The UTF-8 form is built once, from the stored message, and kept alongside it.
EPrintError::EPrintError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

// Starts on the system default printer when it is installed, otherwise on the first installed
// printer, and on the PDF target when there is none.
TPrinter::TPrinter()
{
    const QString def = QPrinterInfo::defaultPrinterName();
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (!def.isEmpty() && installed.contains(def)) {
        m_name = def;
    } else if (!installed.isEmpty()) {
        m_name = installed.first();
    } else {
        m_pdf = true;
    }
}

// An unfinished job is thrown away, so its temporary files go and a PDF in progress is not
// committed.
TPrinter::~TPrinter()
{
    if (m_printing) discardJob();
}

QString TPrinter::PdfEintrag() { return QCoreApplication::translate("Printers", "PDF-Datei"); }

// Installed printers in system order, with the PDF entry last; PdfIndex and SetPrinterIndex use
// that same position.
QStringList TPrinter::Printers() const
{
    QStringList list = QPrinterInfo::availablePrinterNames();
    list.append(PdfEintrag());
    return list;
}

// The list is read anew on each call, so indices refer to the printers installed now.
int TPrinter::PdfIndex() const { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

int TPrinter::IndexOf(const QString &name) const
{
    // -1 when the name is not installed.
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(name));
}

// A selected printer that has since been removed reports -1.
int TPrinter::PrinterIndex() const { return m_pdf ? PdfIndex() : IndexOf(m_name); }

// -1 chooses the default printer and installed.size() the PDF target; anything else must index the
// current list. Otherwise, or while a job runs, it throws EPrintError and leaves the selection
// unchanged.
void TPrinter::SetPrinterIndex(int index)
{
    if (m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Während eines Druckauftrags kann der Drucker nicht gewechselt werden."));
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (index == -1) {
        const QString def = QPrinterInfo::defaultPrinterName();
        if (def.isEmpty() || !installed.contains(def))
            throw EPrintError(QCoreApplication::translate("Printers", "Es ist kein Standarddrucker eingerichtet."));
        m_name = def;
        m_pdf = false;
        return;
    }
    if (index == installed.size()) {
        m_name.clear();
        m_pdf = true;
        return;
    }
    if (index < 0 || index > installed.size())
        throw EPrintError(QCoreApplication::translate("Printers", "Der gewählte Drucker (Nr. %1) ist nicht vorhanden.").arg(index));
    m_name = installed.at(index);
    m_pdf = false;
}

void TPrinter::SetCopies(int copies)
{
    // Allowed during a job: EndDoc reads m_copies when it submits, so the value at that moment
    // counts.
    if (copies < 1) throw EPrintError(QCoreApplication::translate("Printers", "Die Anzahl der Kopien muss mindestens 1 sein."));
    m_copies = copies;
}

void TPrinter::SetPaper(const TPapier &paper)
{
    if (m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Während eines Druckauftrags kann das Papier nicht gewechselt werden."));
    // Only the paper kind is stored.
    m_paper = paper.Art;
}

std::optional<TPapierart> TPrinter::DefaultPaperOf(const QString &printer)
{
    // nullopt for an empty or uninstalled printer, and for a default page size with no matching
    // TPapier entry.
    if (printer.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(printer)) return std::nullopt;
    const TPapier *p = PapierZuSeitengroesse(QPrinterInfo::printerInfo(printer).defaultPageSize());
    if (!p) return std::nullopt;
    return p->Art;
}

std::optional<TPapierart> TPrinter::DefaultPaper() const
{
    if (m_pdf) return std::nullopt;
    return DefaultPaperOf(m_name);
}

bool TPrinter::OffersPaper(const TPapier &paper) const
{
    // The PDF target accepts any paper; a printer that reports no sizes is taken to accept any as
    // well.
    if (m_pdf) return true;
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(m_name).supportedPageSizes();
    if (sizes.isEmpty()) return true;
    // Compared by address, so paper matches only when it is the very entry that
    // PapierZuSeitengroesse returns.
    return std::any_of(sizes.cbegin(), sizes.cend(),
                       [&paper](const QPageSize &s) { return PapierZuSeitengroesse(s) == &paper; });
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    if (m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Während eines Druckauftrags kann die Ausrichtung nicht gewechselt werden."));
    m_orientation = orientation;
}

// Minimum margins of the current paper on the selected printer, in points and always as for
// portrait; Caps turns them for landscape itself. The PDF target has none.
QMarginsF TPrinter::uprightMarginsPt() const
{
    if (m_pdf) return {};
    // Qt reads the imageable area of the paper from the printer's PPD (or
    // its IPP media list) into the minimum margins.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_name);
    // QPrinter can end up on another printer when the name is unknown, hence the check of the name
    // as well as isValid.
    if (!printer.isValid() || printer.printerName() != m_name)
        throw EPrintError(QCoreApplication::translate("Printers", "Der Drucker „%1“ ist nicht bereit.").arg(m_name));
    printer.setPageSize(QPageSize(Paper().QtId));
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins();
}

TPrinterCaps TPrinter::Caps() const
{
    QMarginsF m = uprightMarginsPt();
    const QSizeF paperPt = Paper().GroessePt();
    QSizeF size = paperPt;
    if (m_orientation == TPrinterOrientation::poLandscape) {
        // Landscape pages are turned 90 degrees counter-clockwise onto the
        // paper (the usual "Plus90"): the page's top lies on the paper's left edge.
        m = QMarginsF(m.bottom(), m.left(), m.top(), m.right());
        size.transpose();
    }
    // Worked example: a 612 × 792 pt sheet with 18 pt margins all round gives 10200 × 13200 dots
    // and offsets of 300. HorzRes is then 10200 - 300 - 300 = 9600, and HorzSizeMm is 9600 * 25.4
    // / 1200 = 203.2, rounded to 203.
    TPrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = kDpi;
    c.PhysicalWidth = pointsToDots(size.width());
    c.PhysicalHeight = pointsToDots(size.height());
    c.PhysicalOffsetX = pointsToDots(m.left());
    c.PhysicalOffsetY = pointsToDots(m.top());
    c.HorzRes = c.PhysicalWidth - c.PhysicalOffsetX - pointsToDots(m.right());
    c.VertRes = c.PhysicalHeight - c.PhysicalOffsetY - pointsToDots(m.bottom());
    c.HorzSizeMm = static_cast<int>(std::lrint(c.HorzRes * 25.4 / kDpi));
    c.VertSizeMm = static_cast<int>(std::lrint(c.VertRes * 25.4 / kDpi));
    return c;
}

// Opens the job's output and returns it wrapped in m_guard, which records failed writes for
// EndDoc. It does not set m_printing; callers do so after their own steps succeed.
QIODevice &TPrinter::openTarget()
{
    if (m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Es läuft bereits ein Druckauftrag."));
    // Taken first, so a printer that is not ready throws before any file is opened. The geometry
    // is fixed here, and JobOriginPt and setupCanvas use this snapshot.
    m_jobCaps = Caps();
    QIODevice *device = nullptr;
    if (m_pdf) {
        if (m_pdfFileName.isEmpty()) throw EPrintError(QCoreApplication::translate("Printers", "Es ist keine PDF-Datei angegeben."));
        if (!IsWritableTarget(m_pdfFileName))
            throw EPrintError(QCoreApplication::translate("Printers", "„%1“ ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät oder eine "
                                             "Pipe) und wird nicht überschrieben. Bitte wählen Sie einen anderen "
                                             "Dateinamen.")
                                  .arg(QDir::toNativeSeparators(m_pdfFileName)));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so an
        // existing file stays intact until EndDoc succeeds.
        m_pdfOut = std::make_unique<QSaveFile>(m_pdfFileName);
        if (!m_pdfOut->open(QIODevice::WriteOnly)) {
            // Reset so a failed open leaves no output object behind.
            m_pdfOut.reset();
            throw EPrintError(QCoreApplication::translate("Printers", "Die PDF-Datei „%1“ kann nicht angelegt werden. Bitte prüfen Sie, "
                                             "ob der Ordner existiert und beschreibbar ist.")
                                  .arg(QDir::toNativeSeparators(m_pdfFileName)));
        }
        device = m_pdfOut.get();
    } else {
        // QTemporaryFile replaces the Xs with a unique suffix, and the file is deleted when
        // m_spool is reset.
        m_spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tafelix-druck-XXXXXX.pdf"));
        if (!m_spool->open()) {
            m_spool.reset();
            throw EPrintError(QCoreApplication::translate("Printers", "Der Druckauftrag kann nicht angelegt werden: Im Ordner für "
                                             "temporäre Dateien lässt sich nichts schreiben."));
        }
        device = m_spool.get();
    }
    m_guard = std::make_unique<TWriteGuard>(*device);
    return *m_guard;
}

// For a caller that writes a complete PDF itself into the returned device; no writer or painter
// exists, so NewPage only counts pages.
QIODevice &TPrinter::BeginRawDoc()
{
    QIODevice &out = openTarget();
    m_printing = true;
    m_pageNumber = 1;
    return out;
}

// Paper size in points, with width and height swapped for landscape.
QSizeF TPrinter::JobPageSizePt() const
{
    QSizeF size = Paper().GroessePt();
    if (m_orientation == TPrinterOrientation::poLandscape) size.transpose();
    return size;
}

QPointF TPrinter::JobOriginPt() const
{
    // Top-left of the printable area in points, e.g. an offset of 300 dots is 300 * 72 / 1200 = 18
    // pt.
    return {m_jobCaps.PhysicalOffsetX * 72.0 / kDpi, m_jobCaps.PhysicalOffsetY * 72.0 / kDpi};
}

void TPrinter::BeginDoc(TNachbearbeitung Nachbearbeitung)
{
    openTarget();
    QIODevice *ausgabe = m_guard.get();
    // With a Nachbearbeitung, the writer draws into the m_entwurf temporary file, which EndDoc
    // later hands to the callback; without one, it draws straight into m_guard.
    if (Nachbearbeitung) {
        m_entwurf = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tafelix-entwurf-XXXXXX.pdf"));
        if (!m_entwurf->open()) {
            // discardJob also closes what openTarget opened.
            discardJob();
            throw EPrintError(QCoreApplication::translate("Printers", "Der Druckauftrag kann nicht angelegt werden: Im Ordner für "
                                                                      "temporäre Dateien lässt sich nichts schreiben."));
        }
        m_entwurfGuard = std::make_unique<TWriteGuard>(*m_entwurf);
        m_nachbearbeitung = std::move(Nachbearbeitung);
        ausgabe = m_entwurfGuard.get();
    }
    m_writer = std::make_unique<QPdfWriter>(ausgabe);
    m_writer->setResolution(kDpi);
    m_writer->setTitle(m_title);
    m_writer->setCreator(QCoreApplication::applicationName());
    // Zero margins put the writer's origin at the paper's corner; setupCanvas then moves it to the
    // printable area.
    m_writer->setPageLayout(QPageLayout(QPageSize(Paper().QtId), qtOrientation(m_orientation), QMarginsF(),
                                        QPageLayout::Point, QMarginsF()));
    if (!m_painter.begin(m_writer.get())) {
        discardJob();
        throw EPrintError(QCoreApplication::translate("Printers", "Der Druckauftrag kann nicht begonnen werden."));
    }
    // Set only after every step above succeeded, so a throw leaves no job marked as running.
    m_printing = true;
    m_pageNumber = 1;
    setupCanvas();
}

void TPrinter::setupCanvas()
{
    // 0.1 mm per unit, origin at the printable area, y downward.
    m_painter.resetTransform();
    // 1200 / 254 dots per unit: 254 units make one inch, so one unit is 0.1 mm.
    m_painter.scale(kDpi / 254.0, kDpi / 254.0);
    // Offsets converted to 0.1 mm units, e.g. 300 dots become 300 * 254 / 1200 = 63.5 units, or
    // 6.35 mm.
    m_painter.translate(m_jobCaps.PhysicalOffsetX * 254.0 / kDpi, m_jobCaps.PhysicalOffsetY * 254.0 / kDpi);
    // Run for every page, so each page starts with the same transform, no pen and no brush.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void TPrinter::NewPage()
{
    if (!m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Es läuft kein Druckauftrag."));
    // A job without a canvas starts its pages itself.
    if (!m_writer) {
        ++m_pageNumber;
        return;
    }
    // The page counter advances only once the writer has started the page.
    if (!m_writer->newPage()) throw EPrintError(QCoreApplication::translate("Printers", "Eine neue Seite kann nicht begonnen werden."));
    ++m_pageNumber;
    setupCanvas();
}

// Releases the job in dependency order: the painter ends before its writer goes, the writer before
// the files it writes into, and each guard before its device. cancelWriting keeps the QSaveFile
// from replacing the target file.
void TPrinter::discardJob()
{
    if (m_painter.isActive()) m_painter.end();
    m_writer.reset();
    m_entwurfGuard.reset();
    m_entwurf.reset();
    m_nachbearbeitung = {};
    m_guard.reset();
    if (m_pdfOut) m_pdfOut->cancelWriting();
    m_pdfOut.reset(); // the temporary file goes with it
    m_spool.reset();
    m_printing = false;
}

// Finishes the job in stages. It closes the painter so the PDF is complete, then runs the optional
// rewrite or copies the draft. Finally it commits the PDF file or submits the spool to CUPS.
// m_printing is cleared on every path before a throw, so a failed job does not block the next one.
void TPrinter::EndDoc()
{
    if (!m_printing) throw EPrintError(QCoreApplication::translate("Printers", "Es läuft kein Druckauftrag."));
    // Ending the painter writes the rest of the PDF into its device before the writer is released.
    if (m_painter.isActive()) m_painter.end();
    m_writer.reset();
    bool vollstaendig = true;
    if (m_entwurf) {
        // The draft counts only if none of its writes failed and it flushes.
        vollstaendig = !m_entwurfGuard->Failed() && m_entwurf->flush();
        m_entwurfGuard.reset();
        if (vollstaendig) {
            bool umgeschrieben = false;
            try {
                // The callback returns true when it has written the final PDF into m_guard itself;
                // false asks for the draft to be copied unchanged, and an exception marks the job
                // incomplete.
                umgeschrieben = m_nachbearbeitung(m_entwurf->fileName(), *m_guard);
            } catch (...) {
                vollstaendig = false;
            }
            // As drawn: copied as it is.
            if (vollstaendig && !umgeschrieben) {
                vollstaendig = m_entwurf->seek(0);
                while (vollstaendig && !m_entwurf->atEnd()) {
                    // Reads in 1 MiB chunks; an empty read before atEnd, or a short write, stops
                    // the copy and marks it incomplete.
                    const QByteArray stueck = m_entwurf->read(1 << 20);
                    vollstaendig = !stueck.isEmpty() && m_guard->write(stueck) == stueck.size();
                }
            }
        }
        m_entwurf.reset();
        m_nachbearbeitung = {};
    }
    // Any earlier failed write into the final output also makes the job incomplete.
    vollstaendig = vollstaendig && !m_guard->Failed();
    m_guard.reset();
    if (m_pdf) {
        // An incomplete job is cancelled, so the commit cannot replace the existing file; ok is
        // false in that case either way.
        if (!vollstaendig) m_pdfOut->cancelWriting();
        const bool ok = CommitChecked(*m_pdfOut) && vollstaendig;
        m_pdfOut.reset();
        m_printing = false;
        if (!ok)
            throw EPrintError(QCoreApplication::translate("Printers", "Die PDF-Datei „%1“ kann nicht gespeichert werden. Ist der "
                                             "Datenträger voll oder schreibgeschützt?")
                                  .arg(QDir::toNativeSeparators(m_pdfFileName)));
        return;
    }
    if (!vollstaendig || !m_spool->flush() || m_spool->error() != QFileDevice::NoError) {
        // Read before the reset destroys the file and its error text.
        const QString grund = m_spool->errorString();
        m_spool.reset();
        m_printing = false;
        throw EPrintError(QCoreApplication::translate("Printers", "Der Druckauftrag kann nicht vollständig angelegt werden (%1). Ist der "
                                         "Ordner für temporäre Dateien voll? Es wurde nichts gedruckt.")
                              .arg(grund));
    }
    QString why;
    // Submits with the options stored for this printer; submitToCups drops those the program sets
    // itself.
    const int job = submitToCups(m_name, m_spool->fileName(), m_title, m_copies, Paper(), JobOptions(m_name), &why);
    // The spool file is deleted right after submission, whether it succeeded or not.
    m_spool.reset();
    m_printing = false;
    // A failed submission leaves the previous m_lastJobId in place.
    if (job != 0) m_lastJobId = job;
    if (job == 0)
        throw EPrintError(QCoreApplication::translate("Printers", "Der Druckauftrag konnte nicht an den Drucker „%1“ übergeben werden: %2")
                              .arg(m_name, why));
}

void TPrinter::Abort()
{
    // Does nothing when no job runs.
    if (m_printing) discardJob();
}

TPrinter &Printer()
{
    // Function-local static: one TPrinter for the whole program, built on the first call.
    static TPrinter printer;
    return printer;
}

} // namespace platform
