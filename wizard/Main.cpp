#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "vxlib/app/VxIniUtil.h"
#include "wizard/WizardArt.h"
#include "wizard/WizardControls.h"

#include "platform/DialogService.h"
#include "poster/PictureLoader.h"
#include "poster/mBild.h"
#include "poster/printerset.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/util/VxUtil.h"
#include "vxlib/colour/VxColorTabs.h"
#include "vxlib/progress/ProgressDlg.h"
#include "vxlib/update/VXOnlineUpdate.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QScopedValueRollback>
#include <QAbstractSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace wizard {

std::function<bool(QFileDialog *)> openPicDlgExecutor;

} // namespace wizard

using namespace wizard;

// ---------------------------------------------------------------- creation

TMainDlg::TMainDlg(QWidget *parent, const QString &fileToOpen)
    : QMainWindow(parent), m_fileToOpen(fileToOpen)
{
    setObjectName(QStringLiteral("MainDlg"));
    // Fixed single border with system menu and minimise box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    for (int i = 0; i < art::imageCount; ++i) ilMain << art::actionIcon(i);

    createActions();
    createProgressDlg();
    createFrame();

    // The window adopts the system dialog font.
    UseSystemFont(this);
    // Fixed before the tab strip joins: the pages then share the designed
    // height, and the second fit below only widens for a wider font.
    fitToContents();

    AppMaster = deps::createAppMaster(this);
    VXOnlineUpdate = new TVXOnlineUpdate(this);
    VXOnlineUpdate->setObjectName(QStringLiteral("VXOnlineUpdate"));
    VXOnlineUpdate->RegDlg = AppMaster;
    tsPrint->setVendor(AppMaster->VendorID);
    // A build without the maker's server: the entry tells where new versions come from.
    if (!VXOnlineUpdate->HasServer())
        acOnlineUpdate->setToolTip(VXOnlineUpdate->PackageManagementText());
    PicLoaded = false;

    // The open dialog offers every picture format the loader knows.
    OpenPicDlg = new QFileDialog(this, tr("Öffnen"));
    OpenPicDlg->setObjectName(QStringLiteral("OpenPicDlg"));
    OpenPicDlg->setFileMode(QFileDialog::ExistingFile);
    OpenPicDlg->setAcceptMode(QFileDialog::AcceptOpen);
    OpenPicDlg->setOption(QFileDialog::ReadOnly, true);
    OpenPicDlg->setNameFilters(deps::pictureFilters());
    OpenPicDlg->setSizeGripEnabled(true);
    tsChoseFile->setFileName(QString());

    // A fresh poster model; a poster at its original size is cut for the
    // sheets the printer page sets.
    Poster.reset();
    Poster = std::make_unique<TPoster>();
    Poster->Blatteinstellungen = [this] { return tsPrint->Blatteinstellungen(); };
    connect(tsPrint, &TPrintPage::tilesChanged, this, [this] { tsPagesToPrint->TilesChanged(); });

    ApplySettingRanges();
    ReadSettings();

    // The tab strip over the page stack.
    ColorTabs = new TVxColorTabs(this);
    ColorTabs->setObjectName(QStringLiteral("ColorTabs"));
    ColorTabs->SetColor(0xFFFFFF);
    QFont tabFont = font();
    tabFont.setPointSize(10);
    ColorTabs->setFont(tabFont);
    ColorTabs->SetFontColor(0xFFFFFF);
    ColorTabs->SetPictureLeftMargin(9);
    ColorTabs->SetTabColors(ctcBlue);
    ColorTabs->SetShowEmtpyTabsForMissingColors(false);
    ColorTabs->SetSameSizeTabs(false);
    connect(ColorTabs, &TVxColorTabs::OnChange, this, [this] { ColorTabsChange(); });
    static_cast<QVBoxLayout *>(centralWidget()->layout())->insertWidget(0, ColorTabs);

    HideTabs();
    pcMainChange();

    // A picture named on the command line stands in the file box, ready for Next.
    if (!m_fileToOpen.isEmpty()) tsChoseFile->setFileName(m_fileToOpen);

    // A picture dropped anywhere on the window counts as typed into the file
    // box; the fields' own text drops would paste its address instead.
    for (QWidget *child : findChildren<QWidget *>())
        if (child->acceptDrops()) child->setAcceptDrops(false);
    setAcceptDrops(true);

    fitToContents();
    // Centred on the primary screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setTabOrder(ColorTabs, tsChoseFile->firstControl());
    tsChoseFile->firstControl()->setFocus();
}

TMainDlg::~TMainDlg()
{
    // FormDestroy: the settings go back to the file.
    WriteSettings();
}

void TMainDlg::createActions()
{
    auto make = [this](const char *name, const QString &caption, int image) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (image >= 0) setActionImage(a, image);
        return a;
    };
    acNext = make("acNext", tr("&Weiter"), art::imgArrowRight);
    acPrev = make("acPrev", tr("&Zurück"), art::imgArrowLeft);
    acChoseFile = make("acChoseFile", tr("Datei auswählen..."), art::imgOpen);
    acExtras = make("acExtras", tr("E&xtras..."), art::imgAbout);
    acHelp = make("acHelp", tr("&Hilfe..."), art::imgDownload);
    acHelp->setShortcut(QKeySequence(Qt::Key_F1));
    acHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(acHelp);
    acOnlineUpdate = make("acOnlineUpdate", tr("Nach &neuer Version suchen..."), art::imgDownload);
    acOnlineUpdate->setToolTip(tr("Sucht im Internet nach einer neuen Programmversion"));
    acWish = make("acWish", tr("&Wünsche/Feedback..."), -1);
    acWish->setToolTip(tr("Wünsche oder Feedback mitteilen..."));
    acAbout = make("acAbout", tr("&Info über..."), art::imgAbout);
    acAbout->setToolTip(tr("Info über..."));
    acPagesSelAll = make("acPagesSelAll", tr("Alle"), art::imgSelectAll);
    acPagesSelNone = make("acPagesSelNone", tr("Keine"), art::imgSelectNone);
    acPagesSelInvert = make("acPagesSelInvert", tr("Umkehren"), art::imgSelectInvert);
    acPrinterSettings = make("acPrinterSettings", tr("Eigenschaften..."), art::imgPrintOptions);

    connect(acOnlineUpdate, &QAction::triggered, this, [this] { acOnlineUpdateExecute(); });
    connect(acWish, &QAction::triggered, this, [this] { acWishExecute(); });
    connect(acAbout, &QAction::triggered, this, [this] { acAboutExecute(); });

    connect(acNext, &QAction::triggered, this, [this] { acNextExecute(); });
    connect(acPrev, &QAction::triggered, this, [this] { acPrevExecute(); });
    connect(acChoseFile, &QAction::triggered, this, [this] { acChoseFileExecute(); });
    connect(acExtras, &QAction::triggered, this, [this] { acExtrasExecute(); });
    connect(acHelp, &QAction::triggered, this, [this] { acHelpExecute(); });

    popExtras = new QMenu(this);
    popExtras->setObjectName(QStringLiteral("popExtras"));
    popExtras->addAction(acHelp);
    // The passport page has a tab only while it is shown; it is reached from
    // here while a picture is loaded.
    acPassImages = make("acPassImages", tr("&Passbilder..."), -1);
    acPassImages->setEnabled(false);
    connect(acPassImages, &QAction::triggered, this, [this] { acPassImagesExecute(); });
    popExtras->addAction(acPassImages);
    popExtras->addSeparator();
    popExtras->addAction(acOnlineUpdate);
    popExtras->addAction(acWish);
    popExtras->addSeparator();
    popExtras->addAction(acAbout);
    popExtras->setToolTipsVisible(true);
}

void TMainDlg::setActionImage(QAction *action, int index)
{
    action->setIcon(ilMain.value(index));
    action->setProperty("imageIndex", index);
}

void TMainDlg::createFrame()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    pcMain = new QTabWidget(central);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->tabBar()->hide();
    pcMain->setDocumentMode(true);
    auto *pcHolder = new QWidget(central);
    auto *pcLay = new QHBoxLayout(pcHolder);
    pcLay->setContentsMargins(8, 0, 8, 0);
    pcLay->addWidget(pcMain);
    v->addWidget(pcHolder, 1);

    tsChoseFile = new TChoseFilePage(acChoseFile);
    connect(tsChoseFile, &TChoseFilePage::fileNameEdited, this, [this] { cbFileNameChange(); });
    connect(tsChoseFile, &TChoseFilePage::languageChosen, this, [this](const QString &kuerzel) {
        if (kuerzel == Sprachwahl) return;
        Sprachwahl = kuerzel;
        emit spracheGewaehlt();
    });
    connect(tsChoseFile, &TChoseFilePage::pageChosen, this, [this](int seite) {
        if (PicLoaded && Poster) LoadPicture(Poster->Dateiname(), seite);
    });
    pcMain->addTab(tsChoseFile, tr("Datei auswählen"));
    tsPageFormat = new TFormatPage(Poster);
    pcMain->addTab(tsPageFormat, tr("Format festlegen"));
    tsPagesToPrint = new TPagesPage(Poster, ProgressDlg, acPagesSelAll, acPagesSelNone, acPagesSelInvert);
    pcMain->addTab(tsPagesToPrint, tr("Seiten auswählen"));
    tsPrint = new TPrintPage(Poster, ProgressDlg, acPrinterSettings);
    pcMain->addTab(tsPrint, tr("Drucker und Ränder"));
    connect(tsPrint, &TPrintPage::paperChosen, this, [this](TPapierart p) { PaperChosen(p); });
    TPassPage::THost passHost;
    passHost.picture = [this] { return Poster && PicLoaded ? Poster->Bild().Voll() : QImage(); };
    passHost.isCurrent = [this] { return pcMain->currentWidget() == tsPassImages; };
    passHost.printerIndex = [this] { return tsPrint->printerIndex(); };
    passHost.choosePrintTarget = [this](int &drucker, QString &pdfDatei) {
        return tsPrint->ChoosePrintTarget(drucker, pdfDatei);
    };
    tsPassImages = new TPassPage(Poster, std::move(passHost));
    pcMain->addTab(tsPassImages, tr("Passbilder"));
    pcMain->setCurrentIndex(0);
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int i) { onPageShown(i); });

    auto *bar = new QWidget(central);
    bar->setObjectName(QStringLiteral("pnlBottom"));
    bar->setFixedHeight(50);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(8, 10, 8, 10);
    h->setSpacing(6);
    btnExtras = new QPushButton(bar);
    btnExtras->setObjectName(QStringLiteral("btnExtras"));
    btnExtras->setMinimumSize(74, 30);
    bindButton(btnExtras, acExtras);
    btnPrevX = new QPushButton(bar);
    btnPrevX->setObjectName(QStringLiteral("btnPrevX"));
    btnPrevX->setFixedSize(117, 30);
    bindButton(btnPrevX, acPrev);
    btnNextX = new QPushButton(bar);
    btnNextX->setObjectName(QStringLiteral("btnNextX"));
    btnNextX->setFixedSize(117, 30);
    btnNextX->setLayoutDirection(Qt::RightToLeft);   // glyph right of the caption
    bindButton(btnNextX, acNext);
    h->addWidget(btnExtras);
    h->addStretch(1);
    h->addWidget(btnPrevX);
    h->addWidget(btnNextX);
    v->addWidget(bar);

    // Next is the window's default button: Enter that no control wanted
    // reaches keyPressEvent.
    btnNextX->setDefault(true);
}

void TMainDlg::fitToContents()
{
    // The designed client area, wider or taller only where the font in use
    // needs more room than the design's font did.
    tsPageFormat->reserveQualityRoom();
    // The pages' boxes of a designed width grow where their texts need more
    // (a longer language, a wider font); none ever shrinks below the design.
    for (QGroupBox *box : findChildren<QGroupBox *>()) {
        const int need = box->minimumSizeHint().width();
        if (box->minimumWidth() == box->maximumWidth() && need > box->maximumWidth()) box->setFixedWidth(need);
    }
    const QSize need = minimumSizeHint();
    setFixedSize(qMax(ClientWidth, need.width()), qMax(ClientHeight, need.height()));
}

// ---------------------------------------------------------------- title

void TMainDlg::SetTitle()
{
    const QString title = AppMaster->AppAndVerFull();
    // Not Qt's display name: Qt would append that to every dialog's caption.
    platform::setProgramTitle(title);
    setWindowTitle(title);
}

// ---------------------------------------------------------------- tabs

void TMainDlg::ShowTabs()
{
    for (int i = 0; i < pcMain->count(); ++i) SetSheetTabVisible(pcMain, i, true);
    SetSheetTabVisible(pcMain, pcMain->indexOf(tsPassImages), false);
    acPassImages->setEnabled(true);
    ColorTabs->Pages().LoadFromPageControl(pcMain);
    pcMain->setCurrentIndex(0);

    // A drawing has its size on paper (if it says one), not pixels.
    QString aufloesung = tr("%1 x %2 Pixel").arg(Poster->BildFormatX()).arg(Poster->BildFormatY());
    if (Poster->IstZeichnung())
        aufloesung = Poster->Vektor()->MitMass
                         ? tr("%1, %2 x %3 mm")
                               .arg(TPoster::VektorgrafikText())
                               .arg(std::lround(Poster->Vektor()->GroesseMm().width()))
                               .arg(std::lround(Poster->Vektor()->GroesseMm().height()))
                         : TPoster::VektorgrafikText();
    else if (Poster->Vektor() && Poster->Vektor()->Rasterbild.isValid())
        aufloesung = tr("%1 x %2 Pixel").arg(Poster->Vektor()->Rasterbild.width()).arg(Poster->Vektor()->Rasterbild.height());
    tsChoseFile->showPictureData(aufloesung, FormatFileSize(Poster->Dateigroesse()));
    // Setting the name from here is no edit of the user.
    tsChoseFile->setFileName(Poster->Dateiname());
    tsChoseFile->addToHistory(Poster->Dateiname(), FileHistoryMax);
    const bool pdf = Poster->Vektor() && QFileInfo(Poster->Dateiname()).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
    tsChoseFile->showPages(pdf ? Poster->Vektor()->Seite : 1, pdf ? Poster->Vektor()->Seiten : 0);

    // The orientation follows the picture; a square picture prints landscape.
    if (Poster->BildFormatX() > 0)
        tsPageFormat->setLandscape(StandardQuerformat(Poster->BildFormatX(), Poster->BildFormatY()));
    tsPageFormat->OriginalEintragAnbieten();
}

void TMainDlg::HideTabs()
{
    PicLoaded = false;
    // The strip took over every tab at its last load; the first page's tab
    // is offered again, the others not.
    SetSheetTabVisible(pcMain, 0, true);
    for (int i = 1; i < pcMain->count(); ++i) SetSheetTabVisible(pcMain, i, false);
    ColorTabs->Pages().LoadFromPageControl(pcMain);
    ColorTabs->SetActivePageIndex(0);
    tsChoseFile->showPictureData(QString(), QString());
    tsChoseFile->showPages(0, 0);
    acPassImages->setEnabled(false);
}

bool TMainDlg::stripTabVisible(int i) const
{
    const int pos = ColorTabs->Pages().IndexOfSourceIndex(i);
    return pos >= 0 && ColorTabs->Pages()[pos]->Visible;
}

int TMainDlg::stripActivePageIndex() const
{
    return ColorTabs->ActivePageIndexFromPageControl();
}

// ---------------------------------------------------------------- page changes

void TMainDlg::SetPassTabVisible(bool visible)
{
    // The strip took over every tab at its last load: offer them as it did.
    const int pass = pcMain->indexOf(tsPassImages);
    for (int i = 0; i < pcMain->count(); ++i) SetSheetTabVisible(pcMain, i, i == pass ? visible : stripTabVisible(i));
    ColorTabs->Pages().LoadFromPageControl(pcMain);
}

void TMainDlg::acPassImagesExecute()
{
    if (!PicLoaded) return;
    // A large photo was loaded only as far as the previews need; the
    // passport photos print its own pixels.
    try {
        Poster->BildVollstaendigLaden(ProgressDlg);
    } catch (const EPosterError &e) {
        platform::showError(e.message());
        return;
    }
    if (pcMain->currentWidget() != tsPassImages) PassImgReturnPage = pcMain->currentIndex();
    // The page has a tab only while it is shown, so that the strip says
    // where the user is; leaving the page hides it again (ColorTabsChange).
    SetPassTabVisible(true);
    {
        const QScopedValueRollback<bool> byButton(m_pageChangeByButton, true);
        ColorTabs->SetActivePageIndexFromPageControl(pcMain->indexOf(tsPassImages));
    }
    tsPassImages->UpdatePassImgPreview();
    tsPassImages->firstControl()->setFocus(Qt::OtherFocusReason);
}

void TMainDlg::ColorTabsChange()
{
    const int target = ColorTabs->ActivePageIndexFromPageControl();
    if (target >= 0) pcMain->setCurrentIndex(target);   // shows the page (OnShow)
    // The passport page's tab goes with the page.
    if (pcMain->currentWidget() != tsPassImages && stripTabVisible(pcMain->indexOf(tsPassImages)))
        SetPassTabVisible(false);
    pcMainChange();
    // A change from the strip gives the keyboard back to the strip, so that
    // the arrows go on working (a cut under the progress dialog moves the
    // focus away meanwhile); after Next or Back it rests on Next. Either way
    // it never stays behind on a page that is no longer shown.
    if (m_pageChangeByButton || !ColorTabs->isVisible())
        btnNextX->setFocus(Qt::OtherFocusReason);
    else
        ColorTabs->setFocus(Qt::OtherFocusReason);
}

void TMainDlg::onPageShown(int index)
{
    QWidget *sheet = pcMain->widget(index);
    if (sheet == tsPageFormat) tsPageFormat->Show();
    else if (sheet == tsPagesToPrint) CutPoster();
    else if (sheet == tsPrint) {
        // The page list may have been skipped: the cut it makes on showing.
        CutPoster();
        tsPrint->Show(tsPageFormat->formatText());
    }
}

void TMainDlg::CutPoster()
{
    tsPagesToPrint->Cut(ListenIndexZuFormatNummer(tsPageFormat->formatIndex()), tsPageFormat->landscape());
}

void TMainDlg::SetPaper(const TPapier &paper)
{
    if (Poster) Poster->PapierSetzen(paper);
    tsPrint->setPaper(paper);
    tsPageFormat->setPaper(paper);
    tsPagesToPrint->setPaper(paper);
    tsPassImages->setPaper(paper);
}

void TMainDlg::PaperChosen(TPapierart paper)
{
    SetPaper(PapierVon(paper));
    if (!Poster || !PicLoaded || pcMain->currentWidget() != tsPrint) return;
    CutPoster();
    tsPrint->Show(tsPageFormat->formatText());
}

void TMainDlg::pcMainChange()
{
    QWidget *page = pcMain->currentWidget();
    if (page == tsPrint || page == tsPassImages) {
        acNext->setText(tr("&Drucken"));
        setActionImage(acNext, art::imgPrint);
    } else {
        acNext->setText(tr("&Weiter"));
        setActionImage(acNext, art::imgArrowRight);
    }
    // The first showing of the format page brings values and picture in
    // line with the size restored from the settings.
    if (page == tsPageFormat) tsPageFormat->ShowFirstTime();
    if (pcMain->currentIndex() == 0) {
        acPrev->setText(tr("&Beenden"));
        setActionImage(acPrev, art::imgExit);
    } else {
        acPrev->setText(tr("&Zurück"));
        setActionImage(acPrev, art::imgArrowLeft);
    }
}

void TMainDlg::acNextExecute()
{
    if (!Poster) return;
    bool mayAdvance = true;
    QWidget *page = pcMain->currentWidget();
    if (page == tsChoseFile) {
        const QString name = tsChoseFile->fileName();
        const QFileInfo fi(name);   // exists() follows links
        if (name.isEmpty() || !fi.exists() || !fi.isFile()) {
            platform::dialogs().message(
                tr("Bitte geben Sie im Feld \"%1\" eine existierende Datei an.").arg(tsChoseFile->fileNameCaption()),
                platform::MsgIcon::Error, platform::MsgButtons::Ok);
            mayAdvance = false;
        } else if (!PicLoaded) {
            LoadPicture(name);
        }
    } else if (page == tsPrint) {
        tsPrint->PrintRun();
    } else if (page == tsPassImages) {
        tsPassImages->Button1Click();   // the same as the page's own "Drucken"
    }
    const int active = pcMain->currentIndex();
    if (PicLoaded && mayAdvance && active < pcMain->count() - 1
        && page != tsPrint && page != tsPassImages) {
        const QScopedValueRollback<bool> byButton(m_pageChangeByButton, true);
        ColorTabs->SetActivePageIndexFromPageControl(active + 1);
    }
}

void TMainDlg::acPrevExecute()
{
    const int active = pcMain->currentIndex();
    if (active == 0) {
        // Trimmed of blanks and control characters, as the text is judged.
        QString text = tsChoseFile->fileName();
        while (!text.isEmpty() && text.front().unicode() <= 32) text.remove(0, 1);
        while (!text.isEmpty() && text.back().unicode() <= 32) text.chop(1);
        if (text.isEmpty()
            || platform::dialogs().message(tr("Programm beenden?"), platform::MsgIcon::Question,
                                           platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
            close();
        return;
    }
    const QScopedValueRollback<bool> byButton(m_pageChangeByButton, true);
    ColorTabs->SetActivePageIndexFromPageControl(pcMain->currentWidget() == tsPassImages ? PassImgReturnPage
                                                                                         : active - 1);
}

void TMainDlg::acExtrasExecute()
{
    PopupBelow(popExtras, btnExtras);
}

void TMainDlg::acHelpExecute()
{
    // The document of the language in force now, which may have changed since start.
    AppMaster->SetHelpFile(deps::helpDocument());
    AppMaster->ShowHelp();
}

void TMainDlg::acOnlineUpdateExecute()
{
    VXOnlineUpdate->Execute(true);
}

void TMainDlg::acWishExecute()
{
    AppMaster->ShowWishDlg();
}

void TMainDlg::acAboutExecute()
{
    AppMaster->ShowAboutDlg();
}

void TMainDlg::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow: the automatic update check, once the window is on the screen.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, [this] { VXOnlineUpdate->Execute(false); }, Qt::QueuedConnection);
}

void TMainDlg::ProgressDlgCancel()
{
    ProgressDlg->FCancel = true;
}

// ---------------------------------------------------------------- closing

void TMainDlg::closeEvent(QCloseEvent *event)
{
    // FormClose: the poster model goes; the close itself is not changed. An
    // update check still running in the background ends with the window.
    VXOnlineUpdate->Abort();
    Poster.reset();
    QMainWindow::closeEvent(event);
}

QString TMainDlg::droppedPicture(const QMimeData *data)
{
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    return urls.first().toLocalFile();
}

void TMainDlg::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedPicture(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void TMainDlg::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedPicture(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

void TMainDlg::dropEvent(QDropEvent *event)
{
    const QString file = droppedPicture(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // As typed: the later pages hide until Next loads it.
    tsChoseFile->enterFileName(QDir::toNativeSeparators(file));
    if (pcMain->currentIndex() != 0) ColorTabs->SetActivePageIndexFromPageControl(0);
    activateWindow();
    btnNextX->setFocus(Qt::OtherFocusReason);
}

QList<QWidget *> TMainDlg::tabStops() const
{
    // A stop is the outermost control that takes the keyboard by Tab (a
    // spin box, not the edit inside it); hidden pages and disabled controls
    // have none. Creation order is reading order on every page.
    const auto takesTab = [this](QWidget *w) {
        QWidget *target = w;
        while (target->focusProxy()) target = target->focusProxy();
        return (target->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled();
    };
    QList<QWidget *> stops;
    if (ColorTabs && takesTab(ColorTabs)) stops << ColorTabs;
    if (QWidget *page = pcMain->currentWidget()) {
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!takesTab(w)) continue;
            const bool inside = std::any_of(stops.cbegin(), stops.cend(),
                                            [w](const QWidget *s) { return s->isAncestorOf(w); });
            if (!inside && !w->isWindow()) stops << w;
        }
    }
    for (QWidget *b : {btnExtras, btnPrevX, btnNextX})
        if (takesTab(b)) stops << b;
    return stops;
}

bool TMainDlg::focusNextPrevChild(bool next)
{
    // Qt's own chain runs through the sheets of every page and the strip
    // added last; the window walks its own list instead, which always
    // closes into a ring.
    const QList<QWidget *> stops = tabStops();
    if (stops.isEmpty()) return QMainWindow::focusNextPrevChild(next);
    QWidget *focus = focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size() && focus; ++i)
        if (stops[i] == focus || stops[i]->isAncestorOf(focus) || stops[i]->focusProxy() == focus) {
            at = i;
            break;
        }
    const qsizetype n = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TMainDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter arrives here only when the focused control had no use for it (an
    // open list or the history takes it first); then it goes on, as a
    // dialog's default button does. A focused button is pressed instead, and
    // in a number field Enter only confirms the typed value. Escape has no
    // meaning of its own here: it closes lists, never the window.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget *focus = focusWidget();
        if (qobject_cast<QAbstractSpinBox *>(focus)) {
            event->accept();
            return;
        }
        if (auto *b = qobject_cast<QPushButton *>(focus); b && b != btnNextX) {
            b->animateClick();
            return;
        }
        acNext->trigger();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
