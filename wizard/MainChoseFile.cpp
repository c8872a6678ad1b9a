// The first page: choosing and loading the picture.
#include "wizard/Main.h"

#include "wizard/MainDeps.h"
#include "poster/mBild.h"

#include "platform/DialogService.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/progress/ProgressDlg.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

using namespace wizard;

namespace {

// Builds a word-wrapped label from the label's own font with only pixel size and weight changed;
// the parent given takes ownership. Pixel sizes keep the heading (20) and the body text (13) in
// the same ratio whatever the default font is.
QLabel *paragraph(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Fills tsChoseFile from top to bottom: the heading, three paragraphs of explanation, a stretch,
// then the file group. It also creates ProgressDlg. tsChoseFile and acChoseFile must already
// exist, because the button copies the action's text and icon.
void TMainDlg::createChoseFilePage()
{
    auto *v = new QVBoxLayout(tsChoseFile);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(8);
    auto *heading = paragraph(QStringLiteral("Willkommen!"), 20, true, tsChoseFile);
    // The object names make these widgets findable by name with findChild.
    heading->setObjectName(QStringLiteral("lWelcome"));
    v->addWidget(heading);
    v->addWidget(paragraph(QStringLiteral("Mit dieser Software können Sie mit Ihrem DIN A4-Drucker Poster, Banner oder "
                                          "ähnliches bis DIN A0 oder Übergröße (8m²) ausdrucken."),
                           13, false, tsChoseFile));
    v->addWidget(paragraph(QStringLiteral("Dazu wird die Bilddatei des Posters auf mehrere DIN A4-Seiten aufgeteilt. "
                                          "Nach dem Druck können die gedruckten Seiten mit einer Schere oder "
                                          "Schneidemaschine geschnitten und mit Klebe oder transparenten Klebeband "
                                          "zusammengeklebt werden."),
                           13, false, tsChoseFile));
    v->addWidget(paragraph(QStringLiteral("Ihre Druckgrafik sollte möglichst eine große und hochauflösende Bilddatei "
                                          "sein um optimale Qualität zu erzielen. Wählen Sie diese Datei unten aus und "
                                          "klicken Sie auf Weiter. Die Ränder sind minimal, wenn die Grafik einem "
                                          "DIN-Format entspricht."),
                           13, false, tsChoseFile));
    // The stretch with factor 1 takes all spare height, which pushes the file group to the bottom
    // of the page.
    v->addStretch(1);

    auto *group = new QGroupBox(QStringLiteral("Bilddatei"), tsChoseFile);
    group->setObjectName(QStringLiteral("gbFile"));
    auto *g = new QGridLayout(group);
    g->setHorizontalSpacing(8);
    lFileName = new QLabel(QStringLiteral("Datei, die als Poster, Plakat oder Banner gedruckt werden soll"), group);
    lFileName->setObjectName(QStringLiteral("lFileName"));
    cbFileName = new QComboBox(group);
    cbFileName->setObjectName(QStringLiteral("cbFileName"));
    // The box is editable so a path can be typed. NoInsert stops Enter from adding the typed text
    // to the list, so the history entries only come from code that fills the list.
    cbFileName->setEditable(true);
    cbFileName->setInsertPolicy(QComboBox::NoInsert);
    // Typed paths are capped at 255 characters.
    cbFileName->lineEdit()->setMaxLength(255);
    // The box is sized for about 20 characters plus the icon, not for its longest history entry,
    // so long paths do not widen the window.
    cbFileName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFileName->setMinimumContentsLength(20);
    lFileName->setBuddy(cbFileName);
    btnChoseFile = new QPushButton(group);
    btnChoseFile->setObjectName(QStringLiteral("btnChoseFile"));
    // Text and icon are copied once here, so later changes to the action do not reach the button.
    btnChoseFile->setText(acChoseFile->text());
    btnChoseFile->setIcon(acChoseFile->icon());
    // Clicking fires the action instead of calling a handler, so the button and every other
    // trigger of acChoseFile take the same path.
    connect(btnChoseFile, &QPushButton::clicked, acChoseFile, &QAction::trigger);

    auto *info = new QHBoxLayout;
    info->setSpacing(6);   // caption and value apart, whatever the style says
    auto *lRes = new QLabel(QStringLiteral("Auflösung:"), group);
    label_format = new QLabel(group);
    label_format->setObjectName(QStringLiteral("label_format"));
    // The minimum widths keep the "Dateigröße:" caption at a fixed place while the values change
    // length.
    label_format->setMinimumWidth(140);
    auto *lSize = new QLabel(QStringLiteral("Dateigröße:"), group);
    label_groesse = new QLabel(group);
    label_groesse->setObjectName(QStringLiteral("label_groesse"));
    label_groesse->setMinimumWidth(100);
    info->addWidget(lRes);
    info->addWidget(label_format);
    info->addSpacing(16);
    info->addWidget(lSize);
    info->addWidget(label_groesse);
    info->addStretch(1);

    // Row 0 is the caption across both columns, row 1 the box and the button, row 2 the info line.
    // Only column 0 stretches, so the button keeps its own width.
    g->addWidget(lFileName, 0, 0, 1, 2);
    g->addWidget(cbFileName, 1, 0);
    g->addWidget(btnChoseFile, 1, 1);
    g->addLayout(info, 2, 0, 1, 2);
    g->setColumnStretch(0, 1);
    v->addWidget(group);

    // Typing and choosing from the history both count as an edit of the name.
    connect(cbFileName, &QComboBox::editTextChanged, this, [this] { cbFileNameChange(); });
    // qOverload picks the int form of activated. Choosing an entry can also emit editTextChanged,
    // so cbFileNameChange may run twice for one choice.
    connect(cbFileName, qOverload<int>(&QComboBox::activated), this, [this] { cbFileNameChange(); });

    // The progress dialog shows only a title and the main bar: no time, no sub-bars, no animation,
    // no cancel button. OnCancel is still wired to ProgressDlgCancel.
    ProgressDlg = new TProgressDlg(this);
    ProgressDlg->setObjectName(QStringLiteral("ProgressDlg"));
    ProgressDlg->Title = QStringLiteral("Bitte warten...");
    ProgressDlg->ShowTitle = true;
    ProgressDlg->ShowProgress = true;
    ProgressDlg->ShowTime = false;
    ProgressDlg->ShowSubProgress = false;
    ProgressDlg->ShowSub2Progress = false;
    ProgressDlg->ShowProgressMarquee = false;
    ProgressDlg->ShowSubProgressMarquee = false;
    ProgressDlg->ShowSub2ProgressMarquee = false;
    ProgressDlg->ShowOperation = false;
    ProgressDlg->ShowBtnCancel = false;
    ProgressDlg->AviCommon = TProgressDlg::TAviCommon::None;
    ProgressDlg->SetMainWindow(this);
    connect(ProgressDlg, &TProgressDlg::OnCancel, this, [this] { ProgressDlgCancel(); });
}

// The test hook replaces the modal dialog when it is set. OpenPicDlg must exist either way. Only
// the first selected file is loaded; an empty selection loads nothing.
void TMainDlg::acChoseFileExecute()
{
    const bool ok = openPicDlgExecutor ? openPicDlgExecutor(OpenPicDlg) : OpenPicDlg->exec() == QDialog::Accepted;
    if (!ok) return;
    const QString file = OpenPicDlg->selectedFiles().value(0);
    if (!file.isEmpty()) LoadPicture(file);
}

// Any edit of the name hides the later pages' tabs, so nobody can go on with a picture that no
// longer matches the box. A successful LoadPicture shows them again.
void TMainDlg::cbFileNameChange()
{
    HideTabs();
}

// Without a poster model nothing happens. On success the tabs appear, the old cut is marked undone
// through aufgeteilt, Teilbilderfreiegen runs, and PicLoaded is set.
void TMainDlg::LoadPicture(const QString &Datei)
{
    if (!Poster) return;
    try {
        Poster->Bildladen(Datei, ProgressDlg);
        ShowTabs();
        Poster->aufgeteilt = false;
        Poster->Teilbilderfreiegen();
        PicLoaded = true;
    } catch (const std::exception &e) {
        // A load the user cancelled needs no message.
        if (!ProgressDlg->Cancelled()) {
            // EVxError supplies its own message; any other std::exception has its what() read as
            // UTF-8. Example: loading "a.png" gives the text "Fehler beim Laden der Datei "a.png".
            // " followed by the reason.
            const auto *vx = dynamic_cast<const EVxError *>(&e);
            const QString why = vx ? vx->message() : QString::fromUtf8(e.what());
            platform::dialogs().message(QStringLiteral("Fehler beim Laden der Datei \"%1\". %2").arg(Datei, why),
                                        platform::MsgIcon::Error, platform::MsgButtons::Ok);
        }
        // The tabs are hidden after every failed load, whether it was cancelled or not.
        HideTabs();
    }
}
