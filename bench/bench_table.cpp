/*
 * Prints table rows and turns raw seconds and ratios into short texts whose decimals shrink as the
 * number grows.
 */
#include "bench_table.h"

#include <cstdio>

void PrintRow(const BenchRow& row) {
    std::printf("%s|%s|%s|%s|%s\n", row.What.c_str(), row.Value.c_str(), row.Reference.c_str(),
                row.Ratio.c_str(), row.Goal.c_str());
    // Sends each row on at once, even when stdout is a buffered pipe.
    std::fflush(stdout);
}

std::string FormatSeconds(double seconds) {
    struct Unit {
        double Scale;
        const char* Name;
    };
    const Unit units[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "us"}, {1e-9, "ns"}};
    for (const Unit& u : units) {
        // Skips units too large for the value: 0.0456 passes over s and prints as 45.6 ms.
        // Nanoseconds take whatever is smaller still.
        if (seconds < u.Scale && u.Scale > 1e-9) continue;
        const double v = seconds / u.Scale;
        char text[32];
        std::snprintf(text, sizeof text,
                      v >= 100  ? "%.0f %s"
                      : v >= 10 ? "%.1f %s"
                                : "%.2f %s",
                      v, u.Name);
        return text;
    }
    return "0 s";
}

std::string FormatRatio(double ratio) {
    char text[32];
    // 12.3 prints as 12x and 0.05 as 0.050x.
    std::snprintf(text, sizeof text,
                  ratio >= 10    ? "%.0fx"
                  : ratio >= 0.1 ? "%.1fx"
                                 : "%.3fx",
                  ratio);
    return text;
}
