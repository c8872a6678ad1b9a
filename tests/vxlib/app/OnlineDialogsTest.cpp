// Contact data from the maker's server, the about box and the feedback dialog.
#include "AppFixture.h"

#include "vxlib/app/Info.h"
#include "vxlib/app/Wish.h"
#include "vxlib/controls/VXLabel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

using testservers::EnvVar;
using testservers::Server;

namespace {

// Runs `step` on the modal window of type T as soon as it shows (the about
// box fetches its contact data first, which takes its time on a busy
// machine); gives up after 20 s so that a missing window fails, not hangs.
template <class T>
void whenModal(std::function<void(T &)> step)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, step, started] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->deleteLater();
            timer->stop();
            step(*w);
        } else if (started->hasExpired(20000)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

const QByteArray contact = "Street=Lichtweg 5\r\nCity=12345 Musterstadt\r\nCountry=Deutschland\r\n"
                           "Phone=+49 1234 5678\r\nFax=+49 1234 5679\r\n";

} // namespace

TEST(ContactData, ParsesTheKeysAndRefusesOtherText)
{
    TContactData d;
    ASSERT_TRUE(ParseContactData(QString::fromUtf8(contact), true, d));
    EXPECT_EQ(d.Adresse, QStringList({"Lichtweg 5", "12345 Musterstadt", "Deutschland"}));
    EXPECT_EQ(d.TelFax, QStringList({"Tel: +49 1234 5678", "Fax: +49 1234 5679"}));
    ASSERT_TRUE(ParseContactData("City=Ort\nPhone=1", false, d));
    EXPECT_EQ(d.Adresse, QStringList({"", "Ort", ""}));
    EXPECT_EQ(d.TelFax, QStringList({"Phone: 1", "Fax: "}));
    EXPECT_FALSE(ParseContactData("<html><body>Not found</body></html>", true, d));
}

TEST_F(AppFixture, ContactDataFallsBackAndIsFetchedOnceTheServerAnswers)
{
    serve("contact.ini", contact);
    // No server yet: the address line points to the web site.
    {
        Server stopped(Server::Kind::Https, root());
        ASSERT_TRUE(stopped.ok());
        master.ContacDataURL = stopped.base() + "/nichts.ini";
        master.LoadContactOnline();
        EXPECT_EQ(master.Adresse, QStringList({"Unsere Anschrift finden Sie auf unserer Internetseite:"}));
        EXPECT_FALSE(master.ContactLoaded());
    }
    Server server(Server::Kind::Https, root());
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    master.ContacDataURL = server.base() + "/contact.ini";
    master.TelFax = QStringList({"Tel: aus dem Formular"});
    master.LoadContactOnline();
    EXPECT_TRUE(master.ContactLoaded());
    EXPECT_EQ(master.Adresse, QStringList({"Lichtweg 5", "12345 Musterstadt", "Deutschland"}));
    EXPECT_EQ(master.TelFax, QStringList({"Tel: aus dem Formular"}));
}

TEST_F(AppFixture, AboutBoxFromTheServersContactData)
{
    serve("contact.ini", contact);
    Server server(Server::Kind::Https, root());
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    EnvVar env("TAFELIX_SERVER", server.base());
    TRegMasterDlg m;
    describe(m);   // takes the server's addresses
    ASSERT_EQ(m.ContacDataURL, server.base() + "/contact.ini");
    m.ProductName = "Tafelix Pro";
    m.SetIsGerman(true);

    QString lines, telFax, mail, title;
    bool remoteVisible = false;
    int okRight = 0, emailRight = 0, hintenRight = 0;
    whenModal<TInfoForm>([&](TInfoForm &f) {
        TInfoForm *form = &f;
        // The box comes at once; the address follows from the server.
        waitFor([&] { return form->lAnschrift->text().startsWith("Lichtweg"); });
        title = form->windowTitle();
        lines = form->lAnschrift->text();
        telFax = form->lTelFax->text();
        mail = form->lEMail->Command();
        remoteVisible = form->btnRemoteSupport->isVisible();
        okRight = form->btnOK->geometry().right();
        emailRight = form->lEMail->geometry().right();
        hintenRight = form->pHinten->geometry().right();
        form->btnRemoteSupport->click();
        form->btnOK->click();
    });
    m.ShowAboutDlg();
    EXPECT_EQ(title, "Info über...");
    EXPECT_EQ(lines, "Lichtweg 5\n12345 Musterstadt\nDeutschland");
    EXPECT_EQ(telFax, "Tel: +49 1234 5678\nFax: +49 1234 5679");
    EXPECT_EQ(mail, "mailto:info@lumora.example?subject=Tafelix%20Pro");
    EXPECT_TRUE(remoteVisible);
    EXPECT_EQ(okRight, hintenRight);
    EXPECT_GE(okRight, emailRight);
    EXPECT_EQ(shell.calls(), QStringList({server.base() + "/fernwartung.htm"}));
}

TEST_F(AppFixture, AboutBoxLayoutRules)
{
    TRegMasterDlg m;
    m.ProductName = "Tafelix Posterdruck Professional Edition Plus";
    m.ProgID = "QVR";
    m.VendorID = "Lumora";
    m.Firma = "Andere GmbH";   // no maker defaults: no addresses, no rights holder
    m.Loaded(2025);
    m.CopyrightBy.clear();
    m.Adresse = QStringList({"Eine Straße 1"});
    TInfoForm form;
    form.Fill(m);
    EXPECT_LE(form.lProduktName->width(), TInfoForm::ProductNameMaxWidth);
    EXPECT_LT(form.lProduktName->font().pointSize(), 16);
    EXPECT_TRUE(form.lTextTop->text().isEmpty());
    form.show();
    EXPECT_FALSE(form.btnRemoteSupport->isVisible());
    // The close button alone at the right edge of the content.
    const int r = qMax(form.lEMail->geometry().right(), form.pHinten->geometry().right());
    EXPECT_EQ(form.btnOK->geometry().right(), r);
    EXPECT_EQ(form.width(), form.pLeft->width() + r + 1 + 32);
    // Telephone lines never overlap the address.
    EXPECT_GE(form.lTelFax->x(), form.lAnschrift->geometry().right() + 24);
}

TEST_F(AppFixture, FeedbackDialogOpensTheRatingPageAndTheAboutBox)
{
    TWishDlg dlg;
    dlg.RegMasterDlg = &master;
    dlg.show();
    EXPECT_EQ(dlg.lFeedback->text(), "Ihnen gefällt Lumora Tafelix?");
    EXPECT_EQ(dlg.windowTitle(), "Wünsche/Feedback");
    // "Like!" stands over the thumbs-up picture, on top of it: white letters
    // on the blue badge.
    QWidget *picture = dlg.Image1->parentWidget();
    const QRect like = dlg.Label2->geometry();
    EXPECT_TRUE(dlg.Image1->geometry().contains(like)) << like.x() << "," << like.y();
    EXPECT_EQ(picture->childAt(like.center()), dlg.Label2);
    const QImage with = picture->grab().toImage();
    dlg.Label2->hide();
    const QImage without = picture->grab().toImage();
    dlg.Label2->show();
    int onBadge = 0, offBadge = 0;   // letter pixels over the badge, and elsewhere
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            (without.pixelColor(x, y) == QColor(0, 96, 172) ? onBadge : offBadge) += 1;
        }
    EXPECT_GT(onBadge, 40);
    EXPECT_LT(offBadge, onBadge / 4);
    QTest::mouseClick(dlg.btnFeedback, Qt::LeftButton);
    QTest::mouseClick(dlg.Image1, Qt::LeftButton);
    QTest::mouseClick(dlg.Label2, Qt::LeftButton);
    const QString page = TRegMasterDlg::MakerServer() + "/feedback.php?prog=qvr";
    EXPECT_EQ(shell.calls(), QStringList({page, page, page}));
    EXPECT_TRUE(dlg.isVisible());

    bool aboutShown = false;
    whenModal<TInfoForm>([&](TInfoForm &form) {
        aboutShown = true;
        form.reject();
    });
    QTest::mouseClick(dlg.btnContact, Qt::LeftButton);
    EXPECT_TRUE(aboutShown);
}

TEST_F(AppFixture, HugeContactDataNeitherFillsTheMemoryNorWidensTheAboutBox)
{
    // 50 MB of one street line: refused, the address points to the web site.
    serve("routes.json", R"({"/riesig.ini": {"huge": 50000000, "head": "Street=", "fill": "Lichtweg "},
                             "/lang.ini": {"huge": 20000, "head": "City=Ort\nPhone=1\nStreet=", "fill": "Lichtweg "}})");
    Server server(Server::Kind::Https, root());
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    master.ContacDataURL = server.base() + "/riesig.ini";
    master.LoadContactOnline();
    EXPECT_FALSE(master.ContactLoaded());
    EXPECT_EQ(master.Adresse, QStringList({"Unsere Anschrift finden Sie auf unserer Internetseite:"}));

    // 20 KB in one line is within the cap; the about box shows its start.
    master.ContacDataURL = server.base() + "/lang.ini";
    master.LoadContactOnline();
    ASSERT_TRUE(master.ContactLoaded());
    EXPECT_EQ(master.Adresse.value(0).size(), MaxContactValueChars);
    EXPECT_TRUE(master.Adresse.value(0).startsWith("Lichtweg Lichtweg"));
    TInfoForm form;
    form.Fill(master);
    form.show();
    EXPECT_LT(form.width(), 1200);
}
