/*
 * Walks the line once with a single index, one field per turn of the outer loop; a misplaced quote
 * discards the fields already read.
 */
#include "tools/mkres/config_fields.h"

namespace {

bool Blank(char c) {
    // Counting the carriage return as blank keeps it out of the last field of a line with Windows
    // endings.
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

std::optional<std::vector<ConfigField>> SplitConfigLine(const std::string& line) {
    std::vector<ConfigField> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        if (i == line.size()) return fields;
        ConfigField field;
        if (line[i] != '"') {
            while (i < line.size() && !Blank(line[i]))
                field.Text += line[i++];
            if (field.Text.find('"') != std::string::npos) return std::nullopt;
            fields.push_back(field);
            continue;
        }
        field.Quoted = true;
        ++i;
        while (true) {
            if (i == line.size()) return std::nullopt;
            if (line[i] == '"') {
                // A doubled quote must be tested before the closing one: "a""b" in quotes yields
                // a"b, while a bare pair yields an empty field.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field.Text += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            field.Text += line[i++];
        }
        // "a"b would be one field to a reader and two to another: neither is taken.
        if (i < line.size() && !Blank(line[i])) return std::nullopt;
        fields.push_back(field);
    }
}
