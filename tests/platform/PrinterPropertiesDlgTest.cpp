// The printer's own properties dialog, built from a given list of settings.
#include "platform/PrinterDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

// The last field of each option picks its current choice: Tray2 makes the InputSlot list show its
// label Schacht 2, and one-sided makes sides show Aus.
QList<TPrinterOption> zweiEinstellungen()
{
    TPrinterOption quelle{QStringLiteral("InputSlot"), QStringLiteral("Papierquelle"), QStringLiteral("Allgemein"),
                          {{QStringLiteral("Auto"), QStringLiteral("Automatisch")},
                           {QStringLiteral("Tray2"), QStringLiteral("Schacht 2")}},
                          QStringLiteral("Tray2")};
    TPrinterOption seiten{QStringLiteral("sides"), QStringLiteral("Beidseitig drucken"), QString(),
                          {{QStringLiteral("one-sided"), QStringLiteral("Aus")},
                           {QStringLiteral("two-sided-long-edge"), QStringLiteral("Lange Kante")}},
                          QStringLiteral("one-sided")};
    return {quelle, seiten};
}

} // namespace

// One list per setting with the current choice, OK and "Abbrechen", and the
// keyboard visibly on the first setting when it opens.
TEST(PrinterPropertiesDlg, ListsTheSettingsAndStartsWithAVisibleFocus)
{
    TPrinterPropertiesDlg dlg(QStringLiteral("Laser"), zweiEinstellungen());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Eigenschaften von „Laser“"));
    ASSERT_NE(dlg.Choice(QStringLiteral("InputSlot")), nullptr);
    EXPECT_EQ(dlg.Choice(QStringLiteral("InputSlot"))->currentText(), QStringLiteral("Schacht 2"));
    // A key with no setting in the list gives nullptr rather than a list.
    EXPECT_EQ(dlg.Choice(QStringLiteral("media")), nullptr);
    QStringList knoepfe;
    // Only OK and Abbrechen are expected among all the dialog's buttons, in that order.
    for (QAbstractButton *b : dlg.findChildren<QAbstractButton *>()) knoepfe << b->text();
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}));

    dlg.show();
    dlg.activateWindow();
    // Focus only settles once the window is active, so the focus check waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QComboBox *erste = dlg.Choice(QStringLiteral("InputSlot"));
    EXPECT_EQ(QApplication::focusWidget(), erste);
    // The first list is grabbed while it has focus and again after focus moves to btnCancel; equal
    // images would mean the focus is not drawn.
    const QImage mit = erste->grab().toImage();
    dlg.btnCancel->setFocus();
    EXPECT_NE(erste->grab().toImage(), mit) << "the first setting shows no focus";

    // Choices maps each key to the value, not the label, of its current entry: index 1 of sides
    // gives two-sided-long-edge.
    dlg.Choice(QStringLiteral("sides"))->setCurrentIndex(1);
    EXPECT_EQ(dlg.Choices(), (TPrinter::TJobOptions{{QStringLiteral("InputSlot"), QStringLiteral("Tray2")},
                                                    {QStringLiteral("sides"), QStringLiteral("two-sided-long-edge")}}));
}
