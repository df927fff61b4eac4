/*
 * Builds the error types the core raises and the two helpers that word its messages about files
 * and lists of items.
 */
#include "platform/error.h"

#include "platform/host.h"

namespace kv {

Error::Error(const std::string& message, int style) : std::runtime_error(message), style_(style) {}

FileNotFound::FileNotFound(const std::string& path, const std::string& notFound)
    : Error(path + notFound, vbCritical), path_(path) {}

std::string FileMessage(const std::string& path, const std::string& reason) { return path + ":\r" + reason; }

std::string ListInWords(const std::vector<std::string>& items) {
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) {
        // Goes before every item but the first: " and " before the last, ", " otherwise, so three
        // items give "a, b and c".
        if (i > 0) s += i + 1 == items.size() ? " and " : ", ";
        s += items[i];
    }
    return s;
}

}  // namespace kv
