#pragma once
// A main window that only records the caption its store button is given,
// installed for as long as it lives; the window installed before comes back.
#include <deque>
#include <functional>
#include <string>

#include "platform/ports.h"

namespace testutil {

class CaptionWindow : public kv::DocumentWindow {
public:
    explicit CaptionWindow(std::string& caption) : caption_(caption), previous_(&kv::WindowPort()) {
        kv::SetDocumentWindow(this);
    }
    ~CaptionWindow() override { kv::SetDocumentWindow(previous_); }
    CaptionWindow(const CaptionWindow&) = delete;
    CaptionWindow& operator=(const CaptionWindow&) = delete;
    void SetSaveButtonCaption(const std::string& caption) override { caption_ = caption; }

private:
    std::string& caption_;
    kv::DocumentWindow* previous_;
};

// A main window whose font label and font status panel report what they are
// given, installed for as long as it lives; the window installed before
// comes back.
class FontWindow : public kv::DocumentWindow {
public:
    FontWindow() : previous_(&kv::WindowPort()) { kv::SetDocumentWindow(this); }
    ~FontWindow() override { kv::SetDocumentWindow(previous_); }
    FontWindow(const FontWindow&) = delete;
    FontWindow& operator=(const FontWindow&) = delete;
    void ShowFontLabel(const std::string& entry) override {
        if (label) label(entry);
    }
    void ShowFontStatus(const std::string& entry) override {
        if (status) status(entry);
    }
    std::function<void(const std::string&)> label, status;

private:
    kv::DocumentWindow* previous_;
};

// A main window whose file dialog gives the names queued (none left: the
// dialog is cancelled), with the filter entries queued (none left: the
// first), and which keeps its caption; installed for as long as it lives,
// the window installed before comes back.
class DialogWindow : public kv::DocumentWindow {
public:
    DialogWindow() : previous_(&kv::WindowPort()) { kv::SetDocumentWindow(this); }
    ~DialogWindow() override { kv::SetDocumentWindow(previous_); }
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    kv::FileDialogChoice FileDialog(const kv::FileDialogRequest&) override {
        ++dialogs;
        if (choices.empty()) return {};
        kv::FileDialogChoice c{false, choices.front(), 1};
        choices.pop_front();
        if (!filters.empty()) {
            c.filterIndex = filters.front();
            filters.pop_front();
        }
        return c;
    }
    void SetMainCaption(const std::string& c) override { caption = c; }
    std::string MainCaption() override { return caption; }

    std::deque<std::string> choices;
    std::deque<int> filters;
    int dialogs = 0;
    std::string caption;

private:
    kv::DocumentWindow* previous_;
};

}  // namespace testutil
