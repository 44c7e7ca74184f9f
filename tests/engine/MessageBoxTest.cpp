/*
 * Checks that a message box is logged and journalled with or without a backend, and that a failed
 * assertion is reported through the same path. The journal and the backend are static state shared
 * by the process, so the fixture clears the journal before and after a test and removes the
 * backend at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Assert.h"
#include "engine/core/MessageBox.h"

namespace engine {
namespace {

class RecordingBackend : public MessageBoxBackend {
public:
    // The vector belongs to the test and must outlive this backend, which MessageBox owns once it
    // is set.
    explicit RecordingBackend(std::vector<MessageBoxEntry>& shown) : shown_(shown) {}
    void show(const std::string& message, const std::string& title) override {
        shown_.push_back({message, title});
    }

private:
    std::vector<MessageBoxEntry>& shown_;
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::clearJournal(); }
    void TearDown() override {
        MessageBox::setBackend(nullptr);
        MessageBox::clearJournal();
    }
};

TEST_F(MessageBoxTest, JournalsEveryBoxWhateverTheBackend) {
    LogCapture log;
    showMessageBox("Connection lost", "Notification");
    EXPECT_TRUE(log.contains("Connection lost"));

    std::vector<MessageBoxEntry> shown;
    MessageBox::setBackend(std::make_unique<RecordingBackend>(shown));
    showMessageBox("Reward", "");
    const std::vector<MessageBoxEntry> both{{"Connection lost", "Notification"}, {"Reward", ""}};
    EXPECT_EQ(MessageBox::journal(), both);
    // The backend was set after the first box, so it saw only the second; earlier entries are not
    // replayed to it.
    EXPECT_EQ(shown, (std::vector<MessageBoxEntry>{{"Reward", ""}}));

    MessageBox::clearJournal();
    EXPECT_TRUE(MessageBox::journal().empty());
    MessageBox::setBackend(nullptr);
    showMessageBox("after", "t");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(MessageBox::journal().size(), 1u);
}

int assertLine = 0;

int checkedFrameCount(const int* frames) {
    // Must stay directly above the assertion: the + 1 stands for the very next line, and the
    // expected message is built from it.
    assertLine = __LINE__ + 1;
    if (!ENGINE_ASSERT(frames != nullptr)) {
        return -1;
    }
    return *frames;
}

TEST_F(MessageBoxTest, AssertShowsFileFunctionAndLineThenCarriesOn) {
    LogCapture log;
    const int frames = 7;
    EXPECT_EQ(checkedFrameCount(&frames), 7);
    EXPECT_TRUE(MessageBox::journal().empty());

    EXPECT_EQ(checkedFrameCount(nullptr), -1);
    const std::string expected =
        std::string(__FILE__) + " function:checkedFrameCount line:" + std::to_string(assertLine);
    EXPECT_EQ(MessageBox::journal(), (std::vector<MessageBoxEntry>{{expected, "Assert error"}}));
    EXPECT_TRUE(log.contains(expected));

    // Null file and function names become empty text, which leaves the blank before "function:" in
    // place.
    reportAssert(nullptr, nullptr, 0);
    EXPECT_EQ(MessageBox::journal().back(), (MessageBoxEntry{" function: line:0", "Assert error"}));
}

}  // namespace
}  // namespace engine
