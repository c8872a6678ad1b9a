// The first page: choosing the picture.
#include "wizard/ChoseFilePage.h"

#include "wizard/WizardControls.h"
#include "vxlib/app/VxIniUtil.h"


#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

using wizard::bindButton;

namespace {

// Builds a word-wrapped label. Its font is the label's own font with the given pixel size and
// weight. The label is created with `parent`, so Qt deletes it along with the page.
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

// Lays the page out from top to bottom: a heading row with the language box, three explanatory
// paragraphs, a stretch, and then the file group. The button gets its text and action from
// `choseFile` through bindButton. The signal connections come last, after every control exists and
// showPages(0, 0) has set up the page controls.
TChoseFilePage::TChoseFilePage(QAction *choseFile, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsChoseFile"));
    setAutoFillBackground(true);
    auto *tsChoseFile = this;
    auto *v = new QVBoxLayout(tsChoseFile);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(8);
    auto *heading = paragraph(tr("Willkommen!"), 20, true, tsChoseFile);
    heading->setObjectName(QStringLiteral("lWelcome"));
    // The language of the texts, beside the greeting: the system's or one chosen.
    // Tab reaches it first, its letter at any time.
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(heading, 1);
    auto *lSprache = new QLabel(tr("S&prache:"), tsChoseFile);
    // The item data, not the shown name, is what leaves the box through languageChosen and what
    // setLanguageChoice looks up.
    cbSprache = new QComboBox(tsChoseFile);
    cbSprache->setObjectName(QStringLiteral("cbSprache"));
    // Each language by its own name; the system's choice in the texts' language.
    cbSprache->addItem(tr("Wie das System"), QString());
    cbSprache->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    cbSprache->addItem(QStringLiteral("English"), QStringLiteral("en"));
    cbSprache->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lSprache->setBuddy(cbSprache);
    kopf->addWidget(lSprache, 0, Qt::AlignTop);
    kopf->addWidget(cbSprache, 0, Qt::AlignTop);
    v->addLayout(kopf);
    v->addWidget(paragraph(tr("Mit dieser Software können Sie mit Ihrem DIN A4-Drucker Poster, Banner oder "
                                          "ähnliches bis DIN A0 oder Übergröße (8m²) ausdrucken."),
                           13, false, tsChoseFile));
    v->addWidget(paragraph(tr("Dazu wird die Bilddatei des Posters auf mehrere DIN A4-Seiten aufgeteilt. "
                                          "Nach dem Druck können die gedruckten Seiten mit einer Schere oder "
                                          "Schneidemaschine geschnitten und mit Klebe oder transparenten Klebeband "
                                          "zusammengeklebt werden."),
                           13, false, tsChoseFile));
    v->addWidget(paragraph(tr("Ihre Druckgrafik sollte möglichst eine große und hochauflösende Bilddatei "
                                          "sein um optimale Qualität zu erzielen. Wählen Sie diese Datei unten aus und "
                                          "klicken Sie auf Weiter. Die Ränder sind minimal, wenn die Grafik einem "
                                          "DIN-Format entspricht."),
                           13, false, tsChoseFile));
    // The stretch keeps the file group at the bottom of the page, however tall the window is.
    v->addStretch(1);

    auto *group = new QGroupBox(tr("Bilddatei"), tsChoseFile);
    group->setObjectName(QStringLiteral("gbFile"));
    auto *g = new QGridLayout(group);
    g->setHorizontalSpacing(8);
    lFileName = new QLabel(tr("Datei, die als Poster, Plakat oder Banner gedruckt werden soll"), group);
    lFileName->setObjectName(QStringLiteral("lFileName"));
    cbFileName = new QComboBox(group);
    cbFileName->setObjectName(QStringLiteral("cbFileName"));
    cbFileName->setEditable(true);
    // The box is editable, but pressing Enter never adds the typed text as an entry. Entries come
    // only through addToHistory and loadHistory.
    cbFileName->setInsertPolicy(QComboBox::NoInsert);
    cbFileName->lineEdit()->setMaxLength(255);
    // The width follows a minimum of 20 characters, not the longest entry, so a long path in the
    // history does not widen the page.
    cbFileName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFileName->setMinimumContentsLength(20);
    lFileName->setBuddy(cbFileName);
    btnChoseFile = new QPushButton(group);
    btnChoseFile->setObjectName(QStringLiteral("btnChoseFile"));
    bindButton(btnChoseFile, choseFile);

    auto *info = new QHBoxLayout;
    info->setSpacing(6);   // caption and value apart, whatever the style says
    auto *lRes = new QLabel(tr("Auflösung:"), group);
    label_format = new QLabel(group);
    label_format->setObjectName(QStringLiteral("label_format"));
    label_format->setMinimumWidth(140);
    auto *lSize = new QLabel(tr("Dateigröße:"), group);
    label_groesse = new QLabel(group);
    label_groesse->setObjectName(QStringLiteral("label_groesse"));
    label_groesse->setMinimumWidth(100);
    info->addWidget(lRes);
    info->addWidget(label_format);
    info->addSpacing(16);
    info->addWidget(lSize);
    info->addWidget(label_groesse);
    // A PDF's page, chosen after its load: the picture is loaded again.
    lPage = new QLabel(tr("Seite:"), group);
    sePage = new QSpinBox(group);
    sePage->setObjectName(QStringLiteral("sePage"));
    // Typing "12" emits valueChanged once, when editing ends, instead of for 1 and then 12.
    // Otherwise the receiver of pageChosen would load page 1 first.
    sePage->setKeyboardTracking(false);
    lPage->setBuddy(sePage);
    lPageCount = new QLabel(group);
    lPageCount->setObjectName(QStringLiteral("lPageCount"));
    info->addSpacing(16);
    info->addWidget(lPage);
    info->addWidget(sePage);
    info->addWidget(lPageCount);
    info->addStretch(1);
    // With a count of 0 the page controls start hidden. They appear only once a caller reports a
    // PDF's page count.
    showPages(0, 0);

    // The caption spans both columns of row 0, the name box and button share row 1, and the info
    // row spans row 2. Column 0 takes all the extra width, so the button keeps its size.
    g->addWidget(lFileName, 0, 0, 1, 2);
    g->addWidget(cbFileName, 1, 0);
    g->addWidget(btnChoseFile, 1, 1);
    g->addLayout(info, 2, 0, 1, 2);
    g->setColumnStretch(0, 1);
    v->addWidget(group);

    // Text changes report every keystroke. activated also covers picking the entry that is already
    // shown, which leaves the text unchanged, so one pick can be reported more than once.
    connect(cbFileName, &QComboBox::editTextChanged, this, &TChoseFilePage::fileNameEdited);
    connect(cbFileName, qOverload<int>(&QComboBox::activated), this, &TChoseFilePage::fileNameEdited);
    // showPages blocks the spin box, so only the user's changes reach pageChosen.
    connect(sePage, qOverload<int>(&QSpinBox::valueChanged), this, &TChoseFilePage::pageChosen);
    connect(cbSprache, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { emit languageChosen(cbSprache->itemData(i).toString()); });
}

// Looks up the item whose data equals `kuerzel`. For an unknown code such as "fr", findData gives
// -1, which max turns into 0, the system item. The blocker keeps the box's signals quiet while the
// choice is set.
void TChoseFilePage::setLanguageChoice(const QString &kuerzel)
{
    const QSignalBlocker block(cbSprache);
    cbSprache->setCurrentIndex(std::max(0, cbSprache->findData(kuerzel)));
}

QString TChoseFilePage::fileName() const
{
    return cbFileName->currentText();
}

QString TChoseFilePage::fileNameCaption() const
{
    return lFileName->text();
}

// With the box's signals blocked, editTextChanged does not fire, so fileNameEdited is not emitted.
// enterFileName leaves the signals on, so the same change is reported.
void TChoseFilePage::setFileName(const QString &name)
{
    const QSignalBlocker block(cbFileName);
    cbFileName->setEditText(name);
}

void TChoseFilePage::enterFileName(const QString &name)
{
    cbFileName->setEditText(name);
}

void TChoseFilePage::addToHistory(const QString &name, int maxCount)
{
    // Reordering or trimming the entries can change the edit text. Blocking the signals keeps that
    // from counting as an edit of the name.
    const QSignalBlocker block(cbFileName);
    CB_AddToHistory(cbFileName, name, maxCount);
}

void TChoseFilePage::loadHistory(TVxIni &ini, const QString &section)
{
    // Filling the history is no edit of the name.
    const QSignalBlocker block(cbFileName);
    CB_LoadHistory(cbFileName, ini, section, QString(), true);
}

void TChoseFilePage::saveHistory(TVxIni &ini, const QString &section) const
{
    CB_SaveHistory(cbFileName, ini, section);
}

void TChoseFilePage::showPictureData(const QString &resolution, const QString &size)
{
    label_format->setText(resolution);
    label_groesse->setText(size);
}

// The range is at least 1 to 1 even for a count of 0, and the page is clamped into it. For
// example, page 5 with count 3 shows 3, and page 0 with count 0 shows 1. The box can be changed
// only when there is more than one page.
void TChoseFilePage::showPages(int page, int count)
{
    const QSignalBlocker block(sePage);
    sePage->setRange(1, std::max(1, count));
    sePage->setValue(std::clamp(page, 1, std::max(1, count)));
    sePage->setEnabled(count > 1);
    // "von %1" shows the raw count beside the page box.
    lPageCount->setText(tr("von %1").arg(count));
    for (QWidget *w : {static_cast<QWidget *>(lPage), static_cast<QWidget *>(sePage), static_cast<QWidget *>(lPageCount)})
        w->setVisible(count > 0);
}

QWidget *TChoseFilePage::firstControl() const
{
    return cbFileName;
}
