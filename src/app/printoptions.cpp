/*
 * Helpers for the print options dialog that need no window: renumbering the order lists, checking
 * Done, and turning the shown orders into a row sequence. Rows come in as vectors where index 0 is
 * row 1.
 */
#include "app/printoptions.h"

#include <algorithm>
#include <map>

#include "platform/vb.h"

namespace kv {

// Example: ticked {true, false, true, true} gives {1, 0, 2, 3}.
std::vector<int16_t> RenumberPrintOrder(const std::vector<bool>& ticked) {
    std::vector<int16_t> order(ticked.size(), 0);
    int16_t m = 0;
    for (size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) order[i] = ++m;
    return order;
}

PrintOptionsCheck CheckPrintOptions(const std::vector<std::string>& orderTexts, bool rangeEnabled,
                                    const std::string& from, const std::string& to,
                                    const std::function<PrintRangeCheck(const std::string&, const std::string&)>& checkRange) {
    // Every pair is compared; empty texts never clash, and the first clashing pair found is the
    // one reported.
    for (size_t i = 0; i < orderTexts.size(); ++i)
        for (size_t j = i + 1; j < orderTexts.size(); ++j)
            if (!orderTexts[i].empty() && orderTexts[i] == orderTexts[j])
                return {PrintOptionsVerdict::SameOrderTwice,
                        "Two signs have the same place, " + orderTexts[i] +
                            ", in the print order. Give each sign a place of its own."};
    // The range is checked only while enabled and with a checker given; a wrong From is reported
    // ahead of a wrong To.
    if (rangeEnabled && checkRange) {
        const PrintRangeCheck range = checkRange(from, to);
        if (range.wrong == PrintRangeCheck::Box::From) return {PrintOptionsVerdict::FromOutOfRange, range.why};
        if (range.wrong == PrintRangeCheck::Box::To) return {PrintOptionsVerdict::ToAboveLimit, range.why};
    }
    return {};
}

std::vector<int> PrintOrderOfRows(const std::vector<bool>& ticked, const std::vector<std::string>& orderTexts) {
    // The map keeps keys ascending, so rows come out by the Val of their text; emplace keeps the
    // first row for a repeated key. Example: rows 1 and 3 ticked, showing "2" and "1", give {3,
    // 1}.
    std::map<long, int> byOrder;
    for (size_t i = 0; i < ticked.size() && i < orderTexts.size(); ++i)
        if (ticked[i]) byOrder.emplace(static_cast<long>(Val(orderTexts[i])), static_cast<int>(i) + 1);
    std::vector<int> rows;
    for (const auto& [order, row] : byOrder) rows.push_back(row);
    return rows;
}

}  // namespace kv
