#include "app/replace.h"

#include "data/destcodes.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/host.h"
#include "platform/reset.h"

namespace kv {

int32_t gReplaceAnswer = -1;

namespace {

// The entry as the user knows it: its number, or a destination's code while
// codes are on.
std::string EntryName(int32_t number) {
    if (gDestListActive && CodeModeOn() && number > 0 && number < kDestCount) {
        const std::string& code = DestAt(number).Code;
        const size_t end = code.find_last_not_of(std::string(" \0", 2));
        if (end != std::string::npos) return code.substr(0, end + 1);
    }
    return std::to_string(number);
}

// S3001 naming the entry and the page: an extra text is named as the window
// names it ("Extra text no.:"), in place of the word before the number.
std::string NamedQuestion(int32_t number, int32_t page) {
    std::string question = LangText("S3001", "Destination XXX, text YYY already exists, replace ?");
    if (!gDestListActive) {
        const size_t at = question.find("XXX");
        std::string label = LangText("S92", "Extra text no.:");
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        if (at != std::string::npos && !label.empty()) question = label + " " + question.substr(at);
    }
    question = ReplaceStringNext(question, "XXX", EntryName(number));
    return ReplaceStringNext(question, "YYY", std::to_string(page));
}

}  // namespace

std::string ReplaceQuestionText(int32_t number, int32_t page) { return NamedQuestion(number, page); }

SaveChoiceTexts SaveChoiceTextsOf(int32_t number, int32_t page) {
    SaveChoiceTexts t;
    // The question without its ", replace ?": the buttons ask.
    t.question = NamedQuestion(number, page);
    const size_t ask = t.question.rfind(", replace");
    if (ask != std::string::npos) t.question = t.question.substr(0, ask) + ".";
    const std::string name = EntryName(number);
    t.insertBefore = gTextS119 + " " + name;
    t.insertAfter = gTextS120 + " " + name;
    return t;
}

bool DecideReplace(bool exists, int32_t number, int32_t page) {
    if (!exists || gReplaceAnswer == kReplaceYesToAll) return true;
    if (gReplaceAnswer == kReplaceNoToAll) return false;
    const std::string question = ReplaceQuestionText(number, page);
    gReplaceAnswer = Ui().ReplaceQuestion(question);
    return gReplaceAnswer == kReplaceYes || gReplaceAnswer == kReplaceYesToAll;
}

namespace {
const ResetRegistrar kReset("replace answer", StateLayer::App, [] { gReplaceAnswer = -1; });
}  // namespace

}  // namespace kv
