#include "app/replace.h"

#include "data/destcodes.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/host.h"
#include "platform/reset.h"

namespace kv {

int32_t gReplaceAnswer = -1;

std::string ReplaceQuestionText(int32_t number, int32_t page) {
    std::string question = LangText("S3001", "Destination XXX, text YYY already exists, replace ?");
    std::string name = std::to_string(number);
    if (gDestListActive) {
        // With codes the user knows a destination by its code only.
        if (CodeModeOn() && number > 0 && number < kDestCount) {
            const std::string& code = DestAt(number).Code;
            const size_t end = code.find_last_not_of(std::string(" \0", 2));
            if (end != std::string::npos) name = code.substr(0, end + 1);
        }
    } else {
        // An extra text is named as the window names it ("Extra text no.:"),
        // in place of the word before the number.
        const size_t at = question.find("XXX");
        std::string label = LangText("S92", "Extra text no.:");
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        if (at != std::string::npos && !label.empty()) question = label + " " + question.substr(at);
    }
    question = ReplaceStringNext(question, "XXX", name);
    return ReplaceStringNext(question, "YYY", std::to_string(page));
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
