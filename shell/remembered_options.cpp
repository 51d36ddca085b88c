/*
 * Turns the choices into a small text file and back, and decides which of them are worth keeping.
 * Reading is all or nothing: one bad line makes ParseChoices refuse the whole text, and
 * ReadRememberedChoices then moves the file aside and returns no choices.
 */
#include "shell/remembered_options.h"

#include "resources/player_files.h"

#include <cstdio>

namespace {

constexpr const char* FormatLine = "hearts-options 1";

bool KnownKey(const std::string& key) {
    if (key == DeckKey) return true;
    for (const RememberedBox& box : RememberedBoxes)
        if (key == box.Key) return true;
    return false;
}

// A deck's value may hold only ASCII letters and digits, so "../x", "my deck" and an empty value
// are refused. A box takes exactly "0" or "1".
bool KnownValue(const std::string& key, const std::string& value) {
    if (key == DeckKey)
        return !value.empty() &&
               value.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
    return value == "0" || value == "1";
}

} // namespace

std::string RememberedOptionsPath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/options";
}

std::string FormatChoices(const Choices& choices) {
    std::string text = std::string(FormatLine) + "\n";
    for (const auto& [key, value] : choices)
        text += key + "=" + value + "\n";
    return text;
}

bool ParseChoices(const std::string& text, Choices& choices) {
    choices.clear();
    std::size_t at = 0;
    bool first = true;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (first) {
            if (line != FormatLine) return false;
            first = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return false;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        // emplace reports false for a key already present, so a repeated key spoils the text just
        // as an unknown one does.
        if (!KnownKey(key) || !KnownValue(key, value) || !choices.emplace(key, value).second)
            return false;
    }
    // Text without one complete line leaves `first` set and fails. So does a last line with no
    // newline: "hearts-options 1\nkoupes=1" stops at 17 of 25 characters.
    return !first && at == text.size();
}

Choices ReadRememberedChoices() {
    Choices choices;
    const std::string path = RememberedOptionsPath();
    if (path.empty()) return choices;
    RemoveStrayTemporaries(ConfigFolder());
    std::string text, why;
    const ReadOutcome outcome = ReadPlayerFile(path, text, why);
    if (outcome == ReadOutcome::Missing) return choices;
    if (outcome == ReadOutcome::Read && ParseChoices(text, choices)) return choices;
    std::fprintf(stderr, "hearts: the remembered options could not be read (%s); moved to %s.bad\n",
                 why.empty() ? "they are not as the game writes them" : why.c_str(), path.c_str());
    MoveAside(path);
    // `choices` may hold the lines parsed before the bad one, so an empty set is returned instead.
    return {};
}

bool WriteRememberedChoices(const Choices& choices, std::string& error) {
    // If the folder cannot be made, the write is skipped and `error` keeps the first reason.
    return MakePrivateFolder(ConfigFolder(), error) &&
           WriteFileAtomically(RememberedOptionsPath(), FormatChoices(choices), error);
}

// Say the box was shown as "0" and the command line made it "1". Started as "1", it is remembered
// as "0"; a key missing from either earlier set keeps its started value.
Choices ChoicesToRemember(const Choices& shown, const Choices& preselected,
                          const Choices& started) {
    Choices kept = started;
    for (auto& [key, value] : kept) {
        const auto before = shown.find(key);
        const auto made = preselected.find(key);
        if (before == shown.end() || made == preselected.end()) continue;
        const bool byCommandLine = made->second != before->second;
        if (byCommandLine && value == made->second) value = before->second;
    }
    return kept;
}
