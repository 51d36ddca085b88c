#pragma once
// The one table scripts/bench prints: every program writes its rows in the same form
// ("what|value|compared with|ratio|goal"), the script lines them up.

#include <string>

struct BenchRow {
    std::string What;
    std::string Value;
    std::string Reference; // what the value is compared with, and its value
    std::string Ratio;
    std::string Goal;
};

void PrintRow(const BenchRow& row);

// "214 us", "3.12 ms", "1.25 s": three significant digits in a fitting unit.
std::string FormatSeconds(double seconds);
// "4.2x"
std::string FormatRatio(double ratio);
