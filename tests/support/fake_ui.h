// A UiHost for tests: records every message and answers from a queue.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

struct RecordedMessage {
    std::string text;
    int style;
    std::string title;
};

class FakeUi : public kv::UiHost {
public:
    FakeUi() { kv::SetUiHost(this); }
    ~FakeUi() override { kv::SetUiHost(nullptr); }
    int MessageBox(const std::string& text, int style, const std::string& title) override;
    void Beep() override { ++beeps; }
    void DoEvents() override { ++events; }
    void StatusNote(const std::string& text) override { notes.push_back(text); }
    // The question about one entry is recorded and answered as a Yes/No
    // message (vbYes and vbNo are its Yes and No).
    int32_t ReplaceQuestionOne(const std::string& question) override {
        return MessageBox(question, kv::vbYesNo | kv::vbQuestion, kv::kMsgTitle);
    }

    std::vector<RecordedMessage> messages;
    std::vector<std::string> notes;  // the status bar's notes
    std::deque<int> answers;  // consumed in order; default: first button
    int beeps = 0;
    int events = 0;
};
