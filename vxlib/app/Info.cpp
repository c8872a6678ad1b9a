/*
 * Builds the about dialog by hand, with fixed positions instead of a layout manager. The
 * constructor creates a colored left panel holding the logo and a right panel holding the name,
 * version, texts, contact labels and buttons. Fill copies the texts from the master component,
 * keeps a pointer to it for the remote-support button, then calls LayoutForm. LayoutForm measures
 * each label, stacks the labels downward, aligns two columns and gives the dialog a fixed size
 * taken from the content. showEvent runs the layout again whenever the application shows the
 * dialog.
 */
#include "Info.h"

#include <QCoreApplication>

#include "RegMaster.h"
#include "vxlib/controls/VXBevel.h"
#include "vxlib/controls/VXLabel.h"
#include "vxlib/util/VxUtilForms.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Width of the left panel; pRight starts at this x, and the final dialog width includes it.
constexpr int LeftWidth = 237;
// Left margin for the logo, name, inner panel, web row and imprint.
constexpr int Indent = 24;
// Wrap width of the top text, which is also the smallest width of the inner panel.
constexpr int TextTopWidth = 300;

// The maker's word mark, for programs that bring no logo of their own.
QPixmap makerLogo()
{
    // Draws on a transparent 150 by 46 pixmap: two nested circles, then bold text beside them in
    // the left panel's color.
    QPixmap pm(150, 46);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 96, 172));
    p.drawEllipse(QRectF(2, 7, 32, 32));
    p.setBrush(QColor(255, 196, 0));
    p.drawEllipse(QRectF(12, 17, 12, 12));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 96, 172));
    p.drawText(QRect(40, 0, 110, 46), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Lumora"));
    return pm;
}

QLabel *plainLabel(QWidget *parent, const char *name)
{
    // Plain text format stops the master's texts from being read as rich-text markup.
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

void fitWrapped(QLabel *l)
{
    // Keeps the width and takes the height the wrapped text needs at that width; empty text gets
    // height 0, so it leaves no gap in the stack.
    l->resize(l->width(), l->text().isEmpty() ? 0 : l->heightForWidth(l->width()));
}

} // namespace

TInfoForm::TInfoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QCoreApplication::translate("Info", "Info über..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(DesignFont(9));

    pLeft = new QWidget(this);
    pLeft->setObjectName(QStringLiteral("pLeft"));
    QPalette leftPal = pLeft->palette();
    leftPal.setColor(QPalette::Window, QColor(0, 96, 172));
    pLeft->setPalette(leftPal);
    pLeft->setAutoFillBackground(true);
    // A white band 95 pixels high across the top of the colored panel, behind the logo at (Indent,
    // Indent).
    Shape1 = new QWidget(pLeft);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    QPalette white = Shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(white);
    Shape1->setAutoFillBackground(true);
    Shape1->setGeometry(0, 0, LeftWidth, 95);
    iVendorLogo = new QLabel(pLeft);
    iVendorLogo->setObjectName(QStringLiteral("iVendorLogo"));
    iVendorLogo->move(Indent, Indent);

    pRight = new QWidget(this);
    pRight->setObjectName(QStringLiteral("pRight"));
    lProduktName = plainLabel(pRight, "lProduktName");
    lVersion = plainLabel(pRight, "lVersion");
    pHinten = new QWidget(pRight);
    pHinten->setObjectName(QStringLiteral("pHinten"));
    lTextTop = plainLabel(pHinten, "lTextTop");
    lTextTop->setWordWrap(true);
    bLine = new TVxBevel(pHinten);
    bLine->setObjectName(QStringLiteral("bLine"));
    bLine->SetShape(TVxBevel::TBevelShape::bsBottomLine);
    lFirma = plainLabel(pHinten, "lFirma");
    lAnschrift = plainLabel(pHinten, "lAnschrift");
    lTelFax = plainLabel(pHinten, "lTelFax");
    lHomepage = new TVXLabel(pRight);
    lHomepage->setObjectName(QStringLiteral("lHomepage"));
    lEMail = new TVXLabel(pRight);
    lEMail->setObjectName(QStringLiteral("lEMail"));
    // Both links get a normal and a hover color on the current font and react to clicks; the
    // e-mail command is set in Fill.
    for (TVXLabel *l : {lHomepage, lEMail}) {
        l->SetFontNormal({l->font(), QColor(0, 0, 255)});
        l->SetFontHover({l->font(), QColor(0, 0, 128)});
        l->SetCommandEnabled(true);
    }
    lTextBottom = plainLabel(pRight, "lTextBottom");
    lTextBottom->setWordWrap(true);
    QPalette grey = lTextBottom->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    lTextBottom->setPalette(grey);
    btnOK = new QPushButton(QCoreApplication::translate("Info", "Schließen"), pRight);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter closes the dialog; the remote-support button is not auto-default, so focusing it does
    // not take Enter.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnRemoteSupport = new QPushButton(QCoreApplication::translate("Info", "Hilfe per Fernwartung anfordern"), pRight);
    btnRemoteSupport->setObjectName(QStringLiteral("btnRemoteSupport"));
    btnRemoteSupport->setAutoDefault(false);
    connect(btnRemoteSupport, &QPushButton::clicked, this, [this] { btnRemoteSupportClick(); });

    // FormCreate: the desktop's dialog font; the product name keeps its own.
    UseSystemFont(this);
    // Set after UseSystemFont so the system font does not replace it; Fill shrinks the name down
    // from this 16 point size.
    QFont nameFont(QStringLiteral("Arial"), 16, QFont::Bold);
    lProduktName->setFont(nameFont);
    QPalette black = lProduktName->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lProduktName->setPalette(black);
}

QString TInfoForm::LegalImprint()
{
    return QCoreApplication::translate("Info", "Lumora GmbH & Co. KG, Sitz Musterstadt, Amtsgericht Musterstadt HRA 1234\n"
                          "Persönlich haftende Gesellschafterin: Lumora Verwaltungs-GmbH, Sitz Musterstadt,\n"
                          "Geschäftsführer: Max Mustermann, Amtsgericht Musterstadt HRB 5678");
}

void TInfoForm::Fill(TRegMasterDlg &m)
{
    // Only the pointer is kept, so the master must outlive the dialog while the remote-support
    // button can be pressed.
    RegMaster = &m;
    if (!m.Caption.isEmpty())
        setWindowTitle(m.Caption);
    lProduktName->setText(m.AppName());
    const QString version = QCoreApplication::translate("Info", "Version %1").arg(m.Version);
    // With Edition "Pro" and Version "2.1" the line reads "Pro Version 2.1"; without an edition it
    // reads only "Version 2.1".
    lVersion->setText(m.Edition.isEmpty() ? version : m.Edition + QLatin1Char(' ') + version);
    lProduktName->adjustSize();
    // Takes off one point per pass and measures again: a name 300 wide at 16 pt steps to 15, 14
    // and so on until it fits 251 pixels, stopping at 1 pt.
    while (lProduktName->width() > ProductNameMaxWidth && lProduktName->font().pointSize() > 1) {
        QFont f = lProduktName->font();
        f.setPointSize(f.pointSize() - 1);
        lProduktName->setFont(f);
        lProduktName->adjustSize();
    }

    QString rights;
    // A year, when given, goes before the holder with one space; with no holder there is no rights
    // line, even if a year is set.
    if (!m.CopyrightBy.isEmpty())
        rights = QCoreApplication::translate("Info", "Copyright © %1")
                     .arg((m.CopyrightYear.isEmpty() ? QString() : m.CopyrightYear + QLatin1Char(' ')) + m.CopyrightBy);
    QStringList top;
    // Empty parts are dropped, so the joined text has no stray blank paragraphs.
    for (const QString &part : {rights, m.GetAdditionalComment(), m.Comment, m.Comment2})
        if (!part.isEmpty())
            top << part;
    lTextTop->setText(top.join(QStringLiteral("\n\n")));
    QStringList firma;
    for (const QString &part : {m.Firma, m.Firma2})
        if (!part.isEmpty())
            firma << part;
    lFirma->setText(firma.join(QLatin1Char('\n')));
    lAnschrift->setText(m.Adresse.join(QLatin1Char('\n')));
    lTelFax->setText(m.TelFax.join(QLatin1Char('\n')));
    lHomepage->setText(m.Homepage);
    lEMail->setText(m.EMail);
    QString subject = m.ProductName;
    subject.replace(QLatin1Char(' '), QStringLiteral("%20"));
    lEMail->SetCommand(QStringLiteral("mailto:") + m.EMail + QStringLiteral("?subject=") + subject);
    lTextBottom->setText(LegalImprint());
    // Falls back to the drawn word mark when the master gives no logo.
    iVendorLogo->setPixmap(m.VendorLogo.isNull() ? makerLogo() : m.VendorLogo);
    iVendorLogo->adjustSize();
    // Hidden when there is no URL; LayoutForm still places it.
    btnRemoteSupport->setVisible(!m.RemoteSupportURL.isEmpty());
    LayoutForm();
}

void TInfoForm::LayoutForm()
{
    // Stacks downward: a name 27 high at y 22 puts the version at 53, and a version 15 high puts
    // the inner panel at 82.
    lProduktName->move(Indent, 22);
    lVersion->adjustSize();
    lVersion->move(Indent, lProduktName->y() + lProduktName->height() + 4);
    pHinten->move(Indent, lVersion->y() + lVersion->height() + 14);

    // Starts at height 0; fitWrapped then sets the wrapped height at width 300.
    lTextTop->setGeometry(0, 0, TextTopWidth, 0);
    fitWrapped(lTextTop);
    lAnschrift->adjustSize();
    lTelFax->adjustSize();
    lFirma->adjustSize();
    lHomepage->adjustSize();
    lEMail->adjustSize();

    bLine->setGeometry(0, lTextTop->y() + lTextTop->height() + 9, TextTopWidth, 2);
    lFirma->move(0, bLine->y() + bLine->height() + 9);
    lAnschrift->move(0, lFirma->y() + lFirma->height() + 5);
    // The telephone lines start level with the address; their x is set below, once the column
    // width is known.
    lTelFax->move(lTelFax->x(), lAnschrift->y());

    // As high as the address; the telephone lines beside it are never cut.
    const int hintenHeight = qMax(lAnschrift->y() + lAnschrift->height(), lTelFax->y() + lTelFax->height());
    pHinten->resize(pHinten->width(), hintenHeight);
    lHomepage->move(Indent, pHinten->y() + pHinten->height());
    lEMail->move(lEMail->x(), lHomepage->y());

    // One column width serves both rows so phone and e-mail line up: address 180 and homepage 140
    // give w 180, so lTelFax sits at 204 inside pHinten (24 + 204 = 228) and lEMail at 24 + 180 +
    // 24 = 228.
    const int w = qMax(lAnschrift->width(), lHomepage->width());
    lTelFax->move(lAnschrift->x() + w + 24, lTelFax->y());
    lEMail->move(lHomepage->x() + w + 24, lEMail->y());

    // The imprint wraps at the inner panel's width, which ends at the phone column or the top
    // text, whichever reaches further right.
    const int hintenWidth = qMax(lTelFax->x() + lTelFax->width(), lTextTop->x() + lTextTop->width());
    pHinten->resize(hintenWidth, pHinten->height());
    lTextBottom->setGeometry(Indent, lHomepage->y() + lHomepage->height() + 32, hintenWidth, 0);
    fitWrapped(lTextBottom);

    const QSize okSize = btnOK->sizeHint().expandedTo(QSize(90, 25));
    btnOK->resize(okSize);
    // OK goes 32 below the imprint, or 32 below the web row when the imprint is empty and
    // fitWrapped gave it no height.
    const int okTop = lTextBottom->text().isEmpty() ? lHomepage->y() + lHomepage->height() + 32
                                                    : lTextBottom->y() + lTextBottom->height() + 32;
    const int clientHeight = okTop + okSize.height() + 13;

    // r is the rightmost content edge, counting the logo's right edge too; the dialog adds 32
    // pixels of right margin beyond it.
    int r = qMax(lEMail->x() + lEMail->width(), pHinten->x() + pHinten->width());
    r = qMax(r, iVendorLogo->x() + iVendorLogo->width());
    const int clientWidth = r + LeftWidth + 32;
    // Stretches the inner panel and bevel to r so the line runs to the content's right edge.
    pHinten->resize(r - pHinten->x(), pHinten->height());
    bLine->resize(r - pHinten->x() - bLine->x(), bLine->height());
    btnOK->move(r - okSize.width(), okTop);
    btnRemoteSupport->resize(btnRemoteSupport->sizeHint().width() + 16, okSize.height());
    // The remote-support button sits left of OK with an 8-pixel gap, at the same height and 16
    // pixels wider than its size hint.
    btnRemoteSupport->move(btnOK->x() - 8 - btnRemoteSupport->width(), okTop);

    pLeft->setGeometry(0, 0, LeftWidth, clientHeight);
    pRight->setGeometry(LeftWidth, 0, clientWidth - LeftWidth, clientHeight);
    // A fixed size keeps every position computed above valid, since the user cannot resize.
    setFixedSize(clientWidth, clientHeight);
}

void TInfoForm::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system; only shows requested by the application
    // redo the layout.
    if (!event->spontaneous())
        LayoutForm();
    QDialog::showEvent(event);
}

void TInfoForm::btnRemoteSupportClick()
{
    // Does nothing until Fill has stored the master.
    if (RegMaster)
        OpenURL(RegMaster->RemoteSupportURL);
}
