#include <gtest/gtest.h>

#include "gui/dialog_typing.h"
#include "gui/wait_qt.h"
#include "ui/application_qt.h"

namespace {

// An answer waiting for a file dialog ends with its test.
class DropAnswersAtTheEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { dialogtyping::DropPendingAnswers(); }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    kv::KivarApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropAnswersAtTheEnd);
    // A modal window nobody answers ends in a failure, not in a hang.
    waitqt::GuardModalWindows();
    return RUN_ALL_TESTS();
}
