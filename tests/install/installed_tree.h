#pragma once
// An installation made the way the README says, `cmake --install <build> --prefix <folder>`,
// into a temporary folder that is then made read-only; and what the tests need to look at it.

#include <map>
#include <string>
#include <vector>

// Every entry under `root` with what a write to it would change: kind, mode, size, time.
using TreeState = std::map<std::string, std::string>;
TreeState StateOfTree(const std::string& root);

// Installs the build into `prefix`; false (and why, in `log`) when cmake reports a failure.
bool InstallInto(const std::string& prefix, std::string& log);

// Takes the write permission away from everything under `root`, or gives the owner's back.
void MakeReadOnly(const std::string& root);
void MakeWritable(const std::string& root);

std::string ReadText(const std::string& path);
// The value of `key` in a desktop entry's text ("" when absent).
std::string DesktopKey(const std::string& entry, const std::string& key);
// The text between the first <tag ...> and its </tag> in an XML text ("" when absent).
std::string XmlElement(const std::string& xml, const std::string& tag);
// The value of attribute `name` in the first <tag ...> of an XML text.
std::string XmlAttribute(const std::string& xml, const std::string& tag, const std::string& name);

// The width and height a PNG file's header gives; false when it is not a PNG.
bool PngSize(const std::string& path, int& width, int& height);
