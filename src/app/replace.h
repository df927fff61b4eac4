// The replace question's answers (frmReplace) and texts: the question of a
// plan (plan.h) about an entry that already holds something, and the
// store-or-insert choice of a Save in insert mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The answers: 6 yes, 700214 yes to all, 7 no, 670517 no to all (a run's
// answers to all are kept by its PlanRun alone).
constexpr int32_t kReplaceYes = 6;
constexpr int32_t kReplaceNo = 7;
constexpr int32_t kReplaceYesToAll = 700214;
constexpr int32_t kReplaceNoToAll = 670517;

// The question for the entry `number` of the active list, page `page`: S3001
// with "XXX" the number, or the code of a destination while codes are on;
// an extra text is named "Extra text no." (S92) instead of "Destination".
std::string ReplaceQuestionText(int32_t number, int32_t page);

// The store-or-insert choice of a Save in insert mode names the entry and
// the page it is about: its question ("Destination 12, text 1 already
// exists.", with codes the destination's code) and the captions of its two
// insert buttons with that number or code after them.
struct SaveChoiceTexts {
    std::string question, insertBefore, insertAfter;
};
// `changes`: what Replace would change of the entry that the window does
// not show, a line each, after the question.
SaveChoiceTexts SaveChoiceTextsOf(int32_t number, int32_t page, const std::vector<std::string>& changes = {});

}  // namespace kv
