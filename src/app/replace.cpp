#include "app/replace.h"

#include "app/plan.h"

#include "data/destcodes.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/host.h"
#include "platform/reset.h"

namespace kv {

int32_t gReplaceAnswer = -1;

std::string ReplaceQuestionText(int32_t number, int32_t page) {
    return ReplaceQuestionOf(gDestListActive != 0, static_cast<int16_t>(number), static_cast<int16_t>(page));
}

SaveChoiceTexts SaveChoiceTextsOf(int32_t number, int32_t page, const std::vector<std::string>& changes) {
    SaveChoiceTexts t;
    // The question without its ", replace ?": the buttons ask.
    t.question = ReplaceQuestionText(number, page);
    const size_t ask = t.question.rfind(", replace");
    if (ask != std::string::npos) t.question = t.question.substr(0, ask) + ".";
    for (const std::string& line : changes) t.question += "\r\n" + line;
    const std::string name = EntryKey(gDestListActive != 0, static_cast<int16_t>(number));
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
