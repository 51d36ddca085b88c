// Runs every benchmark of the game and prints its rows of the measured table: each figure
// beside what it is compared with. With --verbose, Google Benchmark's own report goes to stderr.

#include "bench_table.h"
#include "headless_game.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

// Keeps the median of every benchmark's repetitions (or its one run).
class CollectingReporter : public benchmark::BenchmarkReporter {
  public:
    // Both console streams go to stderr, so that stdout carries nothing but table rows.
    explicit CollectingReporter(bool verbose) : verbose_(verbose) {
        console_.SetOutputStream(&std::cerr);
        console_.SetErrorStream(&std::cerr);
    }

    // Google Benchmark runs nothing when this returns false, so the quiet case must answer true.
    bool ReportContext(const Context& context) override {
        return !verbose_ || console_.ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (verbose_) console_.ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run has no usable time. Its message is kept apart, and the missing result
            // is what later marks the benchmark as failed.
            if (run.error_occurred) {
                errors_[run.run_name.function_name] = run.error_message;
                continue;
            }
            // With repetitions the library also reports mean and deviation, which are dropped
            // here. A plain iteration run counts as well, for benchmarks registered without
            // repetitions.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The function name is the key because the full name would also carry suffixes such as
            // the number of repetitions. A later run under the same name replaces the earlier one.
            if (median || run.run_type == Run::RT_Iteration)
                results_[run.run_name.function_name] = run;
        }
    }

    // Seconds per iteration, real time, or per item for benchmarks that do "choices" items an
    // iteration; negative when it did not run.
    double Seconds(const std::string& name) const {
        const auto found = results_.find(name);
        if (found == results_.end()) return -1;
        const auto items = found->second.counters.find("choices");
        // The adjusted time is in the benchmark's own unit, and the multiplier is that unit's
        // count per second. 250 in microseconds gives 250 / 1000000 = 0.00025 s; with a "choices"
        // counter of 50 the result is 5 us per item.
        const double perIteration = found->second.GetAdjustedRealTime() /
                                    benchmark::GetTimeUnitMultiplier(found->second.time_unit);
        return items == found->second.counters.end() ? perIteration : perIteration / items->second;
    }

    // Returns -1 both when the benchmark has no result and when it lacks the counter, so callers
    // can test for a negative value alone.
    double Counter(const std::string& name, const std::string& counter) const {
        const auto found = results_.find(name);
        if (found == results_.end()) return -1;
        const auto c = found->second.counters.find(counter);
        return c == found->second.counters.end() ? -1 : static_cast<double>(c->second);
    }

    std::string Error(const std::string& name) const {
        // A benchmark that left neither a result nor a message, for example one excluded by a
        // filter, reads "did not run".
        const auto found = errors_.find(name);
        return found == errors_.end() ? "did not run" : found->second;
    }

  private:
    bool verbose_;
    benchmark::ConsoleReporter console_;
    std::map<std::string, Run> results_;
    std::map<std::string, std::string> errors_;
};

// One row to print: two benchmark names to look up in the reporter and the texts around them. The
// names must match the registered functions exactly, or the row reports a failure.
struct Compared {
    const char* What;
    const char* Benchmark;
    const char* Reference;     // benchmark compared with, or nullptr
    const char* ReferenceText; // what that one measures
    const char* Goal;
};

void PrintCompared(const CollectingReporter& r, const Compared& c) {
    const double value = r.Seconds(c.Benchmark);
    // The row is printed even without a result, so that a failure shows in the table in place of
    // the figure.
    if (value < 0) {
        PrintRow({c.What, "failed: " + r.Error(c.Benchmark), "", "", c.Goal});
        return;
    }
    BenchRow row{c.What, FormatSeconds(value), "", "", c.Goal};
    if (c.Reference != nullptr) {
        const double reference = r.Seconds(c.Reference);
        // Rules out a reference that did not run (-1) as well as a division by zero; the row then
        // keeps its value and leaves the comparison empty. A value of 600 us beside a reference of
        // 200 us gives a ratio of 3.
        if (reference > 0) {
            row.Reference = std::string(c.ReferenceText) + ": " + FormatSeconds(reference);
            row.Ratio = FormatRatio(value / reference);
        }
    }
    PrintRow(row);
}

// The counter holds seconds, like the whole it is set against: 0.12 s of a 0.48 s start-up prints
// as 25%.
void PrintPart(const CollectingReporter& r, const char* what, const char* counter) {
    const double part = r.Counter("BM_StartUp", counter);
    const double whole = r.Seconds("BM_StartUp");
    // Leaves the row out silently, since the start-up's own row already tells of a failure.
    if (part < 0 || whole <= 0) return;
    char share[32];
    std::snprintf(share, sizeof share, "%.0f%% of the start-up", 100 * part / whole);
    PrintRow({what, FormatSeconds(part), share, "", ""});
}

void PrintShare(const CollectingReporter& r, const char* benchmark, const char* counter,
                const char* what) {
    const double share = r.Counter(benchmark, counter);
    // Benchmarks without this counter get no extra row, which lets the caller ask for it after
    // every comparison.
    if (share < 0) return;
    char text[64];
    // The counter is a fraction of 1, so 0.034 prints as 3.4%. The first two columns stay empty
    // because the figure belongs to the row printed just before.
    std::snprintf(text, sizeof text, "%.1f%% %s", 100 * share, what);
    PrintRow({"", "", text, "", ""});
}

} // namespace

int main(int argc, char** argv) {
    UseHeadlessDrivers();
    bool verbose = false;
    // Read before Initialize, which takes the flags it knows out of argv and lowers argc.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter(verbose);
    // All benchmarks finish before the first row is printed, because a row may need the results of
    // two of them.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const char* const Copy = "memcpy of the 800x600x2 back buffer";
    // Two leading spaces in a text mark a row as a detail of one above it. The order here is the
    // order of the printed rows.
    const Compared frames[] = {
        {"Frame at a busy table, a card flying, the pointer moving (logic, drawing, pointer, "
         "texture upload)",
         "BM_BusyTableFrame", "BM_CopyBackBufferBytes", Copy, "within 4x"},
        {"Score page frame, the pointer moving (the same steps)", "BM_ScorePageFrame",
         "BM_CopyBackBufferBytes", Copy, "within 4x"},
        {"  the busy table drawn whole (first frame, window uncovered)", "BM_BusyTableWholeFrame",
         "BM_CopyBackBufferBytes", Copy, ""},
        {"  the score page drawn whole (the frame it appears)", "BM_ScorePageWholeFrame",
         "BM_CopyBackBufferBytes", Copy, ""},
        {"RunFrame at a busy table, shown by the software renderer at 1024x768",
         "BM_BusyTableRunFrame", "BM_CopyBackBufferBytes", Copy, ""},
        {"Start-up: unpack, pictures, sounds, delete the tree", "BM_StartUp", "BM_ReadArchive",
         "reading res044.pak once", ""},
    };
    for (const Compared& c : frames) {
        PrintCompared(reporter, c);
        PrintShare(reporter, c.Benchmark, "redrawn_share", "of the screen drawn and copied");
    }
    PrintPart(reporter, "  of which unpacking the archive", "unpack_s");
    PrintPart(reporter, "  of which loading the pictures", "pictures_s");
    PrintPart(reporter, "  of which loading the sounds", "sounds_s");
    PrintPart(reporter, "  of which deleting the tree", "delete_s");

    // Sharp frames are measured against the classic frame of the same scene, and the classic
    // frames in turn against the plain memory copy.
    const char* const Classic = "the classic picture, same table";
    const Compared sharp[] = {
        {"Sharp frame at 1920x1080 without a graphics card: the busy table, a card flying, the "
         "pointer moving (recorded frame, changed areas drawn sharp, push)",
         "BM_SharpBusyTableFrame", "BM_ClassicBusyTableFrame1080", Classic, ""},
        {"  the busy table drawn whole sharp (first frame, window uncovered)",
         "BM_SharpBusyTableWholeFrame", "BM_ClassicBusyTableFrame1080", Classic, ""},
        {"  the score page, the pointer moving", "BM_SharpScorePageFrame",
         "BM_ClassicScorePageFrame1080", Classic, ""},
        {"  the score page drawn whole sharp", "BM_SharpScorePageWholeFrame",
         "BM_ClassicScorePageFrame1080", Classic, ""},
        {"Classic frame at 1920x1080 (--classic): the same busy table, shown by the software "
         "renderer",
         "BM_ClassicBusyTableFrame1080", "BM_CopyBackBufferBytes", Copy, ""},
        {"  the score page, the pointer moving", "BM_ClassicScorePageFrame1080",
         "BM_CopyBackBufferBytes", Copy, ""},
    };
    for (const Compared& c : sharp) {
        PrintCompared(reporter, c);
        PrintShare(reporter, c.Benchmark, "output_share", "of the output drawn and pushed");
    }
    // Has no reference, so the comparison and ratio columns stay empty.
    PrintCompared(reporter, {"First table frame at 1920x1080, sharp picture: every twin handed to "
                             "helper threads, the frame shown from the back buffer scaled",
                             "BM_SharpFirstFrame", nullptr, "", ""});
    const double allReady = reporter.Counter("BM_SharpFirstFrame", "all_ready_s");
    const double cpu = reporter.Counter("BM_SharpFirstFrame", "cpu_s");
    // Both counters are -1 when the benchmark has no result, and the row is then left out. The
    // processor time adds up all threads, so it can exceed the elapsed time beside it.
    if (allReady > 0 && cpu > 0)
        PrintRow(
            {"  until every twin of the deck is made (cores - 1 helper threads), from its start",
             FormatSeconds(allReady), "processor time of all threads: " + FormatSeconds(cpu), "",
             ""});

    const Compared players[] = {
        {"A computer player's pass choice", "BM_ChoosePassCards", nullptr, "", ""},
        {"A computer player's card choice", "BM_ChooseComputerCard", nullptr, "", ""},
    };
    for (const Compared& c : players)
        PrintCompared(reporter, c);
    // Handled apart from PrintCompared because the third column shows a rate instead of a
    // reference: 0.002 s a deal gives 500 deals/s.
    const double deal = reporter.Seconds("BM_HeadlessDeal");
    if (deal > 0) {
        char rate[64];
        std::snprintf(rate, sizeof rate, "%.0f deals/s (%.0f frames each)", 1 / deal,
                      reporter.Counter("BM_HeadlessDeal", "frames"));
        PrintRow({"A headless deal, no drawing", FormatSeconds(deal), rate, "", ""});
    } else {
        PrintRow({"A headless deal, no drawing", "failed: " + reporter.Error("BM_HeadlessDeal"), "",
                  "", ""});
    }
    // The exit status is 0 even when a benchmark failed; failures are told in the rows.
    benchmark::Shutdown();
    return 0;
}
