/*
 * Builds the feedback dialog in code: two columns of captions and buttons, a drawn thumbs-up badge
 * that also works as a button, and a bar with the close button. Its actions go through
 * RegMasterDlg, which the caller sets after construction; while it is unset, the feedback and
 * contact actions do nothing and the heading's %s becomes empty. The heading is filled in at each
 * show from the pattern kept at construction, so a RegMasterDlg set later is picked up.
 */
#include "Wish.h"

#include <QCoreApplication>

#include "RegMaster.h"
#include "vxlib/controls/VXBevel.h"
#include "vxlib/util/VxUtilForms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A raised thumb on a round blue badge.
QPixmap thumbsUp()
{
    // The pixmap is 96 px square on a transparent background, so only the round badge shows; the
    // ellipse is inset 2 px so its antialiased edge is not cut off.
    const int s = 96;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 96, 172));
    p.drawEllipse(QRectF(2, 2, s - 4, s - 4));
    p.setBrush(Qt::white);
    // Cuff and hand, high enough to leave the badge's lower part to "Like!".
    p.translate(0, -9);
    p.drawRoundedRect(QRectF(22, 44, 12, 30), 2, 2);
    QPainterPath hand;
    hand.moveTo(38, 46);
    hand.lineTo(48, 30);
    hand.quadTo(50, 18, 56, 20);
    hand.quadTo(62, 23, 58, 40);
    hand.lineTo(72, 40);
    hand.quadTo(78, 41, 77, 47);
    hand.lineTo(72, 70);
    hand.quadTo(70, 74, 65, 74);
    hand.lineTo(38, 74);
    hand.closeSubpath();
    p.drawPath(hand);
    return pm;
}

QLabel *text(QWidget *parent, const char *name, const QString &caption, bool large = false)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    // Plain text keeps a caption containing "<" or "&" from being read as markup.
    l->setTextFormat(Qt::PlainText);
    if (large) {
        QFont f = l->font();
        // Large captions are 1.4 times the label's current size, e.g. 9 pt becomes 12.6 pt, so
        // they follow whatever font the dialog has when they are made.
        f.setPointSizeF(f.pointSizeF() * 1.4);
        l->setFont(f);
    }
    return l;
}

} // namespace

TWishDlg::TWishDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WishDlg"));
    SetupFixedDialog(this, QCoreApplication::translate("Wish", "Wünsche/Feedback"));

    // FormCreate: the desktop's dialog font, before the larger headings are made.
    UseSystemFont(this);

    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(24, 20, 24, 16);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(6);

    lFeedback = text(body, "lFeedback", QCoreApplication::translate("Wish", "Ihnen gefällt %s?"), true);
    Label4 = text(body, "Label4", QCoreApplication::translate("Wish", "Zeigen Sie es mit einem Klick!"));
    auto *picture = new QWidget(body);
    // "Like!" stands over the picture, on the badge below the thumb.
    auto *pictureLayout = new QGridLayout(picture);
    pictureLayout->setContentsMargins(0, 6, 0, 6);
    Image1 = new QLabel(picture);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(thumbsUp());
    Image1->setCursor(Qt::PointingHandCursor);
    Label2 = text(picture, "Label2", QCoreApplication::translate("Wish", "Like!"), true);
    Label2->setCursor(Qt::PointingHandCursor);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    QPalette onBadge = Label2->palette();
    onBadge.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(onBadge);
    Label2->setContentsMargins(0, 0, 0, 9);
    pictureLayout->addWidget(Image1, 0, 0);
    // Image1 and Label2 share cell (0, 0), so "Like!" lies over the pixmap at its bottom centre;
    // the raise below keeps the label above the image in stacking order.
    pictureLayout->addWidget(Label2, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    // The empty column 1 takes all spare width, so the picture's cell stays as wide as the pixmap
    // and "Like!" stays centred on the badge.
    pictureLayout->setColumnStretch(1, 1);
    Label2->raise();
    // The filters send clicks on the picture and on "Like!" to eventFilter, which opens the rating
    // page as btnFeedback does.
    Image1->installEventFilter(this);
    Label2->installEventFilter(this);
    btnFeedback = new QPushButton(QCoreApplication::translate("Wish", "Bewertungsseite öffnen"), body);
    btnFeedback->setObjectName(QStringLiteral("btnFeedback"));
    // Not auto-default, so Enter stays with Button1, the default button, and closes the dialog.
    btnFeedback->setAutoDefault(false);
    // The lambda's context object is the dialog, so the connection ends when the dialog is
    // destroyed.
    connect(btnFeedback, &QPushButton::clicked, this, [this] { btnFeedbackClick(); });

    Label7 = text(body, "Label7", QCoreApplication::translate("Wish", "Ich habe einen Wunsch"), true);
    Label1 = text(body, "Label1", QCoreApplication::translate("Wish", "Ihnen fehlt eine bestimmte Funktion?"));
    Label8 = text(body, "Label8", QCoreApplication::translate("Wish", "Etwas sollte anders funktionieren?"));
    Label3 = text(body, "Label3", QCoreApplication::translate("Wish", "Wir ändern diese Software nach Ihren Wünschen."));
    btnContact = new QPushButton(QCoreApplication::translate("Wish", "Kontakt mit uns aufnehmen"), body);
    btnContact->setObjectName(QStringLiteral("btnContact"));
    btnContact->setAutoDefault(false);
    connect(btnContact, &QPushButton::clicked, this, [this] { btnContactClick(); });

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(lFeedback);
    left->addWidget(Label4);
    left->addWidget(picture);
    left->addStretch(1);
    left->addWidget(btnFeedback, 0, Qt::AlignLeft);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(Label7);
    right->addWidget(Label1);
    right->addWidget(Label8);
    right->addSpacing(8);
    right->addWidget(Label3);
    right->addStretch(1);
    right->addWidget(btnContact, 0, Qt::AlignLeft);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(48);
    Bevel1 = new TVxBevel(this);
    Bevel1->SetShape(TVxBevel::TBevelShape::bsTopLine);
    Bevel1->setFixedHeight(2);
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(16, 10, 16, 10);
    bottom->addStretch(1);
    Button1 = new QPushButton(QCoreApplication::translate("Wish", "Schließen"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setMinimumWidth(90);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(Button1);

    auto *v = new QVBoxLayout(this);
    // Fixed size, always as large as the texts need.
    v->setSizeConstraint(QLayout::SetFixedSize);
    // With SetFixedSize the layout sets the dialog to its size hint; this minimum gives the two
    // columns at least 560 px together.
    body->setMinimumWidth(560);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(body, 1);
    v->addWidget(Bevel1);
    v->addWidget(Panel1);
    // Kept once, after translation and before any show, because showEvent overwrites lFeedback's
    // text; each show starts again from this pattern instead of from an already filled-in heading.
    m_feedbackPattern = lFeedback->text();
}

QString TWishDlg::FeedbackAddress() const
{
    // Without RegMasterDlg the address is empty, and btnFeedbackClick then opens nothing.
    if (!RegMasterDlg)
        return QString();
    QString address = RegMasterDlg->FeedbackURL;
    // Every %s is replaced: a pattern a/%s/b with ProgID "XY" gives a/xy/b.
    address.replace(QStringLiteral("%s"), RegMasterDlg->ProgID.toLower());
    return address;
}

void TWishDlg::showEvent(QShowEvent *event)
{
    // Only shows the program asks for refresh the heading; a spontaneous show sent by the window
    // system, such as when a minimised window is restored, leaves it as it is.
    if (!event->spontaneous()) {
        // The caption is a pattern with one %s for the program's name.
        QString heading = m_feedbackPattern;
        lFeedback->setText(heading.replace(QStringLiteral("%s"), RegMasterDlg ? RegMasterDlg->AppName() : QString()));
    }
    QDialog::showEvent(event);
}

bool TWishDlg::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Image1 || watched == Label2) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        btnFeedbackClick();
        // Returning true consumes the release, so it gets no further handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TWishDlg::btnFeedbackClick()
{
    const QString address = FeedbackAddress();
    if (!address.isEmpty())
        OpenURL(address);
}

void TWishDlg::btnContactClick()
{
    // The contact action is RegMasterDlg's about box; without RegMasterDlg the click does nothing.
    if (RegMasterDlg)
        RegMasterDlg->ShowAboutDlg();
}
