/*
 * Builds the texts of the replace question and of the store-or-insert choice for an entry number
 * of whichever list is active, so callers pass only a number and a page.
 */
#include "app/replace.h"

#include "app/plan.h"

#include "data/destcodes.h"
#include "data/language.h"
#include "data/records.h"

namespace kv {

std::string ReplaceQuestionText(int32_t number, int32_t page) {
    return ReplaceQuestionOf(gDestListActive != 0, static_cast<int16_t>(number), static_cast<int16_t>(page));
}

SaveChoiceTexts SaveChoiceTextsOf(int32_t number, int32_t page, const std::vector<std::string>& changes) {
    SaveChoiceTexts t;
    // The question without its ", replace ?": the buttons ask.
    t.question = ReplaceQuestionText(number, page);
    // Only the last ", replace" is cut off, so the buttons ask the question; where none is found
    // the question stays whole and the change lines still follow it.
    const size_t ask = t.question.rfind(", replace");
    if (ask != std::string::npos) t.question = t.question.substr(0, ask) + ".";
    for (const std::string& line : changes) t.question += "\r\n" + line;
    const std::string name = EntryKey(gDestListActive != 0, static_cast<int16_t>(number));
    t.insertBefore = gTextS119 + " " + name;
    t.insertAfter = gTextS120 + " " + name;
    return t;
}

}  // namespace kv
