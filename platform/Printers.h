#pragma once

#include "platform/Papier.h"

#include <QList>
#include <functional>
#include <QMap>
#include <QPainter>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class QPdfWriter;
class QSaveFile;
class QTemporaryFile;

namespace platform {

// A print failure; the message is German text for the user.
class EPrintError : public std::exception {
public:
    explicit EPrintError(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

enum class TPrinterOrientation { poPortrait, poLandscape };

// Figures of the selected printer in its dots, as a printer driver reports
// them: resolution, the paper and the printable area on it.
struct TPrinterCaps {
    int LogPixelsX = 0;
    int LogPixelsY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;
    int PhysicalOffsetY = 0;
    int HorzRes = 0; // printable width
    int VertRes = 0; // printable height
    int HorzSizeMm = 0; // printable width, whole mm
    int VertSizeMm = 0; // printable height, whole mm
};

// The application's printer object: one selected print target, its copy
// count, orientation and job title, and the running job.
//
// Targets: Printers() lists the installed printers (the system's order) and,
// as the last entry, a PDF file (PdfIndex()). Index -1 stands for the system's
// default printer. A PDF file gets pages of the chosen paper without
// unprintable margin.
//
// Every job is drawn as PDF with pages of the chosen paper (SetPaper; A4
// unless set), one page per sheet in the job's orientation; the canvas uses units of 0.1 mm with the origin at the
// top-left corner of the printable area and y downward. For a PDF file the
// document is written to a temporary file and moved into place by EndDoc;
// for a printer it is handed to the print system (CUPS) by EndDoc. Abort
// leaves nothing behind and sends nothing.
class TPrinter {
public:
    TPrinter();
    virtual ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // Text of the PDF entry of Printers().
    static QString PdfEintrag();

    QStringList Printers() const;
    int PdfIndex() const;
    // Index of the printer named, or -1.
    int IndexOf(const QString &name) const;

    int PrinterIndex() const;
    virtual void SetPrinterIndex(int index); // throws EPrintError
    QString PrinterName() const { return m_name; } // empty for the PDF file
    bool IsPdf() const { return m_pdf; }

    void SetPdfFileName(const QString &fileName) { m_pdfFileName = fileName; }
    QString PdfFileName() const { return m_pdfFileName; }

    // Options of the print system (name, value) for the next jobs on a
    // printer, as its own settings dialog left them; kept per printer for the
    // program's run. Copies, collation and the paper stay the program's.
    using TJobOptions = QList<QPair<QString, QString>>;
    void SetJobOptions(const QString &printer, const TJobOptions &options) { m_jobOptions[printer] = options; }
    TJobOptions JobOptions(const QString &printer) const { return m_jobOptions.value(printer); }

    virtual void SetCopies(int copies);
    int Copies() const { return m_copies; }
    virtual void SetOrientation(TPrinterOrientation orientation);
    TPrinterOrientation Orientation() const { return m_orientation; }
    void SetTitle(const QString &title) { m_title = title; }
    QString Title() const { return m_title; }
    // The paper of the next jobs: the pages' size, the printer's margins on
    // it and the paper the print system is asked for (never a rescaling).
    virtual void SetPaper(const TPapier &paper);
    const TPapier &Paper() const { return PapierVon(m_paper); }
    // The paper a printer takes unless told otherwise (its PPD's or IPP's
    // default), when it is one of ours; none for an unknown printer or
    // another paper.
    static std::optional<TPapierart> DefaultPaperOf(const QString &printer);
    // The same for the current target; none for the PDF file.
    std::optional<TPapierart> DefaultPaper() const;
    // Whether the current printer names the paper among its sizes. True for
    // the PDF file and for a printer that names no sizes at all.
    bool OffersPaper(const TPapier &paper) const;

    // Figures for the current target, paper and orientation.
    virtual TPrinterCaps Caps() const;

    // How often the program has to send each page itself: a printer's driver
    // makes the copies, a PDF file has none, so it gets each page Copies times.
    int ProgramCopies() const { return m_pdf ? m_copies : 1; }

    // Rewrites a drawn job's finished PDF (the file Entwurf) into Ziel.
    // False: it wrote nothing, and the job goes out as it was drawn; an
    // exception after writing began fails the job.
    using TNachbearbeitung = std::function<bool(const QString &Entwurf, QIODevice &Ziel)>;

    // Nachbearbeitung, when given, gets the PDF Qt's writer made before it
    // goes to the file or the printer.
    virtual void BeginDoc(TNachbearbeitung Nachbearbeitung = {});
    // A job whose PDF the caller writes itself into the device returned (a
    // JPEG passed on unchanged): the same target, checks, NewPage, EndDoc and
    // Abort as BeginDoc, but no canvas. The pages are of the chosen paper in
    // the job's orientation; JobPageSizePt() and JobOriginPt() (the printable area's
    // top-left corner, from the page's top-left) say where to draw.
    virtual QIODevice &BeginRawDoc();
    QSizeF JobPageSizePt() const;
    QPointF JobOriginPt() const;
    QPainter &Canvas() { return m_painter; }
    virtual void NewPage();
    virtual void EndDoc();
    virtual void Abort();
    bool Printing() const { return m_printing; }
    int PageNumber() const { return m_pageNumber; }
    // Job number the print system gave the last job handed to it (0: none).
    int LastJobId() const { return m_lastJobId; }

protected:
    QIODevice &openTarget();
    void setupCanvas();
    void discardJob();
    // Unprintable margins of the current printer on the chosen paper in
    // points, upright sheet.
    QMarginsF uprightMarginsPt() const;

    QString m_name;
    bool m_pdf = false;
    QString m_pdfFileName;
    int m_copies = 1;
    TPrinterOrientation m_orientation = TPrinterOrientation::poPortrait;
    QString m_title;
    TPapierart m_paper = TPapierart::A4;

    bool m_printing = false;
    int m_pageNumber = 0;
    std::unique_ptr<QSaveFile> m_pdfOut;
    std::unique_ptr<class TWriteGuard> m_guard;   // between the PDF engine and the file
    std::unique_ptr<QTemporaryFile> m_spool;
    std::unique_ptr<QPdfWriter> m_writer;
    // The drawn PDF before its rewrite, with its own guard.
    TNachbearbeitung m_nachbearbeitung;
    std::unique_ptr<QTemporaryFile> m_entwurf;
    std::unique_ptr<class TWriteGuard> m_entwurfGuard;
    QPainter m_painter;
    TPrinterCaps m_jobCaps;
    int m_lastJobId = 0;
    QMap<QString, TJobOptions> m_jobOptions;
};

// Why the print system turned a job away, in German, for the common IPP
// states (not accepting jobs, stopped, not found, not allowed, no
// connection); the print system's own words follow only as a detail.
// ippStatus is the IPP status code of the refusal (cupsLastError()).
QString DruckSystemGrund(int ippStatus, const QString &meldung);

// The application's printer object (created on first use).
TPrinter &Printer();

} // namespace platform
