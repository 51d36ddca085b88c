#pragma once
// One line of a table file split into its fields: fields are separated by blanks, and a field
// holding blanks (or an empty one) is written in double quotes, a quote inside it written twice.

#include <optional>
#include <string>
#include <vector>

struct ConfigField {
    std::string Text;
    bool Quoted = false; // written in quotes, even if it needed none
};

// The fields of the line, none for a blank line; nothing for a quote left open, a closing quote
// not followed by a blank, or a quote inside a field not written in quotes.
std::optional<std::vector<ConfigField>> SplitConfigLine(const std::string& line);
