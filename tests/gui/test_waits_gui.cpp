// How a hang ends in the GUI tests: a wait whose event never comes, and a
// modal window that nobody answers while a test waits for another. The
// bound counts as reached at once here, so nothing waits for a time.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>

#include <string>

#include "gui/gui_helpers.h"
#include "gui/pdf_pictures.h"
#include "gui/wait_qt.h"
#include "support/testutil.h"

namespace {

using ::testing::ScopedFakeTestPartResultReporter;
using ::testing::TestPartResultArray;

std::string Messages(const TestPartResultArray& failures) {
    std::string all;
    for (int i = 0; i < failures.size(); ++i) all += std::string(failures.GetTestPartResult(i).message()) + "\n";
    return all;
}

}  // namespace

TEST(GuiWaits, AWaitWhoseEventNeverComesFailsAtItsLineNamingWhatItWaitedFor) {
    TestPartResultArray failures;
    bool came = true;
    int line = 0;
    {
        ScopedFakeTestPartResultReporter intercept(ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const waitqt::BoundReachedAtOnce now;
        line = __LINE__; came = waitqt::WaitFor("the question that never comes", [] { return false; });
    }
    EXPECT_FALSE(came);
    ASSERT_EQ(failures.size(), 1) << Messages(failures);
    const ::testing::TestPartResult& f = failures.GetTestPartResult(0);
    EXPECT_TRUE(f.nonfatally_failed());
    EXPECT_NE(std::string(f.message()).find("waiting for the question that never comes"), std::string::npos) << f.message();
    EXPECT_NE(std::string(f.file_name()).find("test_waits_gui.cpp"), std::string::npos) << f.file_name();
    EXPECT_EQ(f.line_number(), line);
}

// A question of another kind comes while the test waits for a file dialog,
// one that its close box does not close (no Cancel): it is a failure that
// names both, and it is closed, so that the command that asked returns.
TEST(GuiWaits, AModalWindowNobodyAnswersIsAFailureNamingItAndWhatWasAwaitedAndIsClosed) {
    TestPartResultArray failures;
    int answer = -1;
    bool seen = true, open = true;
    {
        ScopedFakeTestPartResultReporter intercept(ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const waitqt::BoundReachedAtOnce now;
        const WhenShown<QFileDialog> expected([](QFileDialog&) {});
        QMessageBox question(QMessageBox::Question, "Surprise", "Replace destination 3?", QMessageBox::Yes | QMessageBox::No);
        answer = question.exec();
        open = question.isVisible();
        seen = expected.seen;
    }
    EXPECT_NE(answer, QMessageBox::Yes);
    EXPECT_FALSE(open);
    EXPECT_FALSE(seen);
    ASSERT_EQ(failures.size(), 1) << Messages(failures);
    const std::string message = failures.GetTestPartResult(0).message();
    for (const char* part : {"QMessageBox \"Surprise\"", "Replace destination 3?", "a QFileDialog (", "test_waits_gui.cpp:"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
}

// A program that makes or reads a fixture (kivar-probe gen-project, a PDF
// reader) is waited for until it ends, however long a busy machine makes
// it take: the hang cap is not its bound. Here every bound counts as
// reached at once, and a program that takes a moment still runs to its end.
TEST(GuiWaits, AProgramThatMakesAFixtureRunsToItsEndWhateverTheBound) {
    testutil::TempDir dir;
    const std::string made = dir.file("made");
    TestPartResultArray failures;
    int code = -1;
    std::string out;
    {
        ScopedFakeTestPartResultReporter intercept(ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const waitqt::BoundReachedAtOnce now;
        code = waitqt::RunProgram("a slow fixture", "sh", {"-c", QString::fromStdString("sleep 0.3; echo made > '" + made + "'")});
        out = pdfpictures::Shell("sleep 0.3; echo read");
    }
    EXPECT_EQ(failures.size(), 0) << Messages(failures);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(testutil::ReadFile(made), "made\n");
    EXPECT_EQ(out, "read\n");
}
