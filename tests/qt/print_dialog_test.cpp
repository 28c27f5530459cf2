// Qt's print dialog as the driver shows it: the CUPS queues and "Print to
// File (PDF)" offered, the printer it starts at, and the choice it tells.
#include "platform/user/driver.h"
#include "tests/support/private_cups.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Looks only at visible dialogs, since a test may still hold an earlier window whose dialog has
// been accepted and so hidden. Returns null when none is up, which callers must check first; the
// pointer is borrowed.
QPrintDialog* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

TEST(PrintDialog, OffersTheQueuesAndAPdfFileAndTellsTheOneChosen) {
    // The server has to run before the dialog is made, as its queue is expected among the
    // printers.
    test::PrivateCups cups(300, "kavelotest");
    ASSERT_TRUE(cups.Running());
    const auto window = user::driver().MakePrintDialog({0, std::nullopt});
    window->Show();
    QPrintDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    // Found by the object name inside Qt's own dialog; if Qt lacks that name the result is null
    // and the assertion ends the test before any use.
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const QStringList items = Items(*printers);
    EXPECT_TRUE(items.contains("kavelotest")) << items.join(", ").toStdString();
    EXPECT_TRUE(items.contains("Print to File (PDF)")) << items.join(", ").toStdString();
    EXPECT_EQ(printers->currentText(), "kavelotest") << "the default destination first";

    dialog->accept();
    EXPECT_TRUE(window->Done());
    const std::optional<user::DialogPrinter> chosen = window->Chosen();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->queue, "kavelotest");

    // An empty queue with a file name stands for printing to a file, so the dialog must start at
    // the PDF entry with that path filled in.
    const auto again = user::driver().MakePrintDialog({0, user::DialogPrinter{{}, "/tmp/x.pdf"}});
    again->Show();
    dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->currentText(), "Print to File (PDF)") << "the last choice first";
    auto* file = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), "/tmp/x.pdf");
    // The path is changed so that the answer must come from the field: x.pdf went in, y.pdf has to
    // come out.
    file->setText("/tmp/y.pdf");
    dialog->accept();
    const std::optional<user::DialogPrinter> pdf = again->Chosen();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->queue, "");
    EXPECT_EQ(pdf->file, "/tmp/y.pdf");
}

TEST(PrintDialog, ACancelChoosesNothing) {
    test::NoCupsServer();
    const auto window = user::driver().MakePrintDialog({0, std::nullopt});
    window->Show();
    QPrintDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_TRUE(window->Done());
    // Done() is true after a cancel as after an accept; only the empty choice tells them apart.
    EXPECT_FALSE(window->Chosen());
}

} // namespace
