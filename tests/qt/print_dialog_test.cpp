// Qt's print dialog as the driver shows it: the CUPS queues and "Print to
// File (PDF)" offered, the printer it starts at, and the choice it tells.
#include "platform/user/driver.h"
#include "tests/support/private_cups.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <chrono>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// Looks through the program's top-level windows, since the driver's window does not hand out its
// Qt dialog. Asking for a visible one matters when two windows are alive: one that was accepted is
// hidden and is passed over. Gives null when none is up, so callers assert before using it.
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
    test::PrivateCups cups(300, "kavelotest");
    ASSERT_TRUE(cups.Running());
    // No earlier choice is passed, so the dialog has to start at the server's default.
    const auto window = user::driver().MakePrintDialog({0, std::nullopt});
    window->Show();
    QPrintDialog* dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    // Qt names the widgets inside its print dialog, "printers" here and "filename" below. A Qt
    // that renamed them would give null and stop the test at the assertion.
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

    // An empty queue with a path stands for printing to that file, both in what is passed in and
    // in what is chosen.
    const auto again = user::driver().MakePrintDialog({0, user::DialogPrinter{{}, "/tmp/x.pdf"}});
    again->Show();
    // The first window is still alive here, but its accepted dialog is hidden, so this finds the
    // second.
    dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->currentText(), "Print to File (PDF)") << "the last choice first";
    auto* file = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), "/tmp/x.pdf");
    // A path other than the one passed in shows that the answer comes from the field, not from the
    // earlier choice.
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
    // Done tells that the dialog has closed, whichever way; only Chosen tells a cancel from a
    // choice.
    EXPECT_TRUE(window->Done());
    EXPECT_FALSE(window->Chosen());
}

// With no server the dialog is there at once; with one that takes
// connections and never answers, within the bound of a question about queues
// and with Qt's events run meanwhile (a Qt timer fires). Either way it offers
// the file, started at the queue chosen before or not, and tells the file; the
// program's own calls meanwhile reach the server once it answers again.
TEST(PrintDialog, WithoutAnAnsweringServerOffersTheFileInSecondsWhileEventsRun) {
    // Four runs: each state of the server, with and without a queue chosen before.
    for (const bool stalled : {false, true})
        for (const std::optional<user::DialogPrinter>& before :
             {std::optional<user::DialogPrinter>{},
              std::optional{user::DialogPrinter{"kavelotest", {}}}}) {
            SCOPED_TRACE(stalled ? "stalled server" : "no server");
            SCOPED_TRACE(before ? "after a queue" : "at the default");
            std::unique_ptr<test::PrivateCups> cups;
            if (stalled) {
                cups = std::make_unique<test::PrivateCups>(300, "kavelotest");
                ASSERT_TRUE(cups->Running());
                cups->Stall();
            } else {
                test::NoCupsServer();
            }
            // Copied before the dialog is made, to compare with once the window is gone.
            const std::string server = cupsServer();
            bool eventsRan = false;
            // Fires only if events run while the dialog is being made and shown. It is checked for
            // the stalled server alone, as without a server that may take less than the 100 ms.
            QTimer::singleShot(100, [&eventsRan] { eventsRan = true; });
            const auto start = std::chrono::steady_clock::now();
            auto window = user::driver().MakePrintDialog({0, before});
            window->Show();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            if (stalled) {
                EXPECT_TRUE(eventsRan);
            }

            QPrintDialog* dialog = Shown();
            ASSERT_NE(dialog, nullptr);
            auto* printers = dialog->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            // The whole list is compared, so a queue chosen before must not be offered when no
            // server confirms it.
            EXPECT_EQ(Items(*printers), QStringList{"Print to File (PDF)"});
            if (stalled) {
                // The dialog stays open while the server wakes, so this call shows that an open
                // dialog does not keep the driver from the queues.
                cups->GoOn();
                const std::vector<printer::Queue> queues = user::driver().Queues();
                ASSERT_EQ(queues.size(), 1u);
                EXPECT_EQ(queues[0].name, "kavelotest");
            }
            auto* file = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            file->setText("/tmp/z.pdf");
            dialog->accept();
            // Measured from the same start, so making, showing and accepting together stay within
            // the ten seconds.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            const std::optional<user::DialogPrinter> chosen = window->Chosen();
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->queue, "");
            EXPECT_EQ(chosen->file, "/tmp/z.pdf");
            // The window goes first, so that the check below also covers what its destruction does
            // to the server setting.
            window.reset();
            EXPECT_EQ(cupsServer(), server) << "this thread's server is back";
        }
}

} // namespace
