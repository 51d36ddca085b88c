// The real program as a player runs it, on a virtual X server of its own: how soon the options
// dialog and the table are on screen, the processor's share while the game deals and while it
// waits for the player, and the peak resident memory. At 1024 x 768, and at 1920 x 1080 with
// the sharp picture and with the classic one (hearts --classic). Prints its rows of the measured
// table.

#include "bench_table.h"
#include "program_run.h"
#include "support/x_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time used so far (user and system), in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::vector<std::string> f;
    for (std::string field; fields >> field;)
        f.push_back(field);
    // After the name come state (field 3) ... utime (14) and stime (15).
    if (f.size() < 13) return -1;
    return (std::stod(f[11]) + std::stod(f[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/<pid>/status such as "VmHWM", in kB.
long StatusKb(pid_t pid, const std::string& key) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

double CpuShare(pid_t pid, double seconds) {
    const double before = CpuSeconds(pid);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return (CpuSeconds(pid) - before) / Since(start);
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// When the program's own trace (HEARTS_TRACE_STARTUP=1) says `milestone` was reached, on the
// steady clock; negative when it says nothing of it.
double TraceTime(const std::string& output, const std::string& milestone) {
    const std::string line = "hearts: trace: " + milestone + " at ";
    const std::size_t at = output.find(line);
    if (at == std::string::npos) return -1;
    return std::atof(output.c_str() + at + line.size());
}

double SteadySeconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// How one kind of start is measured: the screen, the program's arguments, and the windows of
// the processor's share, the dealing's from `DealingFrom` seconds after the table was seen.
struct Setup {
    std::vector<std::string> Arguments;
    double DealingFrom = 0.5;
    double DealingSeconds = 4;
    double WaitingSeconds = 10;
};

struct Run {
    double ToDialog = -1;
    double ToTable = -1;
    // Enter to the first frame presented, as the program's trace tells it.
    double ToFirstFrameTraced = -1;
    double DealingShare = -1;
    double WaitingShare = -1;
    long PeakKb = -1;
    long ResidentKb = -1; // while waiting for the player
    long Threads = -1;
    std::string Problem;
};

class Measurement {
  public:
    Measurement() {
        std::string pattern = (fs::temp_directory_path() / "hearts-measure-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) work_ = pattern;
        for (const char* dir : {"/tmp", "/home", "/runtime"})
            fs::create_directory(work_ + dir);
        fs::permissions(work_ + "/runtime", fs::perms::owner_all);
    }
    ~Measurement() {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }

    // One start of the program; the long measurements only when `whole`.
    Run Once(XSession& x, const Setup& setup, bool whole) {
        Run run;
        std::vector<std::string> env = {
            "DISPLAY=" + x.Name(), "HOME=" + work_ + "/home", "TMPDIR=" + work_ + "/tmp",
            "XDG_RUNTIME_DIR=" + work_ + "/runtime", "HEARTS_TRACE_STARTUP=1"};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        // A pixel just above the middle of the screen: the dialog and the table both cover it,
        // and the pointer, which X puts in the middle, is drawn below and right of there. With
        // the sharp picture the table's first frames are the back buffer scaled, then sharp:
        // the first of them is the first table frame.
        const int cx = x.Width() / 2, cy = x.Height() / 2 - 8;

        const Clock::time_point start = Clock::now();
        std::vector<std::string> argv = {HEARTS_PROGRAM};
        argv.insert(argv.end(), setup.Arguments.begin(), setup.Arguments.end());
        GameProcess game(argv, env, work_ + "/game.log");
        if (!game.Started()) {
            run.Problem = "the program did not start";
            return run;
        }
        // The root is black; the dialog is drawn over the middle of the screen.
        uint32_t dialog = 0;
        if (!WaitUntil([&] { return (dialog = x.Pixel(cx, cy)) != 0 || !game.Running(); }, 30, 5) ||
            !game.Running()) {
            run.Problem = "no dialog: " + game.Output();
            return run;
        }
        run.ToDialog = Since(start);
        // Let the dialog settle as a player would read it, then press Enter.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Clock::time_point pressed = Clock::now();
        x.XdoTool({"keydown", "Return"});
        if (!WaitUntil(
                [&] {
                    const uint32_t p = x.Pixel(cx, cy);
                    return (p != dialog && p != 0) || !game.Running();
                },
                30, 5) ||
            !game.Running()) {
            run.Problem = "no table: " + game.Output();
            return run;
        }
        run.ToTable = Since(pressed);
        x.XdoTool({"keyup", "Return"});
        if (game.WaitForOutput("first frame presented", 10))
            run.ToFirstFrameTraced =
                TraceTime(game.Output(), "first frame presented") - SteadySeconds(pressed);

        if (whole) {
            std::this_thread::sleep_for(std::chrono::duration<double>(setup.DealingFrom));
            run.DealingShare = CpuShare(game.Pid(), setup.DealingSeconds);
            const double dealingEnd = SteadySeconds(Clock::now());
            if (!game.WaitForOutput("the player's turn", 60)) {
                run.Problem = "the player's turn never came: " + game.Output();
                return run;
            }
            if (TraceTime(game.Output(), "the player's turn") < dealingEnd) {
                run.Problem = "the cards were dealt before the measurement of the dealing ended";
                return run;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
            run.WaitingShare = CpuShare(game.Pid(), setup.WaitingSeconds);
            run.PeakKb = StatusKb(game.Pid(), "VmHWM");
            run.ResidentKb = StatusKb(game.Pid(), "VmRSS");
            run.Threads = StatusKb(game.Pid(), "Threads");
        }
        x.TapKey("Escape");
        if (!game.WaitForExit(30)) {
            run.Problem = "Esc did not end the game";
        } else if (game.Ending() != "exit code 0") {
            run.Problem = "the game ended with " + game.Ending() + ": " + game.Output();
        } else if (!fs::is_empty(work_ + "/tmp")) {
            run.Problem = "a resource tree was left behind";
        }
        return run;
    }

  private:
    std::string work_;
};

// The times of every start of one kind, and the first start's long measurements.
struct Starts {
    std::vector<double> ToDialog, ToTable, ToFirstFrameTraced;
    Run Whole;
};

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * share);
    return text;
}

// The first start measured whole, then `runs` - 1 more for the median times. False, said on
// stderr, when a start went wrong.
bool MeasureStarts(XSession& x, Measurement& measurement, const Setup& setup, int runs,
                   Starts& starts) {
    for (int i = 0; i < runs; ++i) {
        const Run run = measurement.Once(x, setup, i == 0);
        if (!run.Problem.empty()) {
            std::fprintf(stderr, "hearts_measure: %s\n", run.Problem.c_str());
            return false;
        }
        starts.ToDialog.push_back(run.ToDialog);
        starts.ToTable.push_back(run.ToTable);
        starts.ToFirstFrameTraced.push_back(run.ToFirstFrameTraced);
        if (i == 0) starts.Whole = run;
    }
    return true;
}

std::string Megabytes(const Run& run) {
    return std::to_string(run.PeakKb / 1024) + " MB";
}

std::string Threads(const Run& run) {
    return std::to_string(run.Threads) + " threads, " + std::to_string(run.ResidentKb / 1024) +
           " MB resident while waiting";
}

// The rows of the 1920 x 1080 starts: the sharp picture's, each followed by the classic one's.
void PrintFullHdRows(const Starts& sharp, const Starts& classic, int runs) {
    const auto median = [runs](const Starts& s) {
        return "median of " + std::to_string(runs) +
               " starts (the program's trace: " + FormatSeconds(Median(s.ToFirstFrameTraced)) + ")";
    };
    PrintRow({"Start button to first table frame on screen, 1920x1080 sharp",
              FormatSeconds(Median(sharp.ToTable)), median(sharp), "", "at most 0.2 s"});
    PrintRow({"  the same with --classic", FormatSeconds(Median(classic.ToTable)), median(classic),
              "", ""});
    PrintRow({"Processor share while the cards are dealt, 1920x1080 sharp (3 s, from 1 s after "
              "the first table frame)",
              Percent(sharp.Whole.DealingShare), "of one core", "", "at most 5%"});
    PrintRow(
        {"  the same with --classic", Percent(classic.Whole.DealingShare), "of one core", "", ""});
    PrintRow({"Processor share while waiting for the player, 1920x1080 sharp (6 s)",
              Percent(sharp.Whole.WaitingShare), "of one core", "", "at most 1%"});
    PrintRow({"  the same with --classic", Percent(classic.Whole.WaitingShare), "of one core", "",
              "at most 1%"});
    PrintRow({"Peak resident memory while playing (VmHWM), 1920x1080 sharp", Megabytes(sharp.Whole),
              Threads(sharp.Whole), "", "at most 120 MB"});
    PrintRow(
        {"  the same with --classic", Megabytes(classic.Whole), Threads(classic.Whole), "", ""});
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    Measurement measurement;
    Starts small;
    {
        XSession x(1024, 768);
        if (!x.Ready()) {
            std::fprintf(stderr, "hearts_measure: %s\n", x.Error().c_str());
            return 1;
        }
        if (!MeasureStarts(x, measurement, Setup{}, runs, small)) return 1;
    }
    const Run& whole = small.Whole;
    const std::string median = "median of " + std::to_string(runs) + " starts";
    PrintRow({"Program start to options dialog on screen", FormatSeconds(Median(small.ToDialog)),
              median, "", "under 0.3 s"});
    PrintRow({"Start button to first table frame on screen", FormatSeconds(Median(small.ToTable)),
              median, "", "under 0.3 s"});
    PrintRow({"Processor share while the cards are dealt (4 s)", Percent(whole.DealingShare),
              "of one core", "", ""});
    PrintRow({"Processor share while waiting for the player (10 s)", Percent(whole.WaitingShare),
              "of one core", "", "at most 1%"});
    PrintRow({"Peak resident memory while playing (VmHWM)", Megabytes(whole), Threads(whole), "",
              "at most 60 MB"});

    XSession x(1920, 1080);
    if (!x.Ready()) {
        std::fprintf(stderr, "hearts_measure: %s\n", x.Error().c_str());
        return 1;
    }
    const Setup sharpSetup{{}, 1, 3, 6};
    const Setup classicSetup{{"--classic"}, 1, 3, 6};
    Starts sharp, classic;
    if (!MeasureStarts(x, measurement, sharpSetup, runs, sharp) ||
        !MeasureStarts(x, measurement, classicSetup, runs, classic))
        return 1;
    PrintFullHdRows(sharp, classic, runs);
    return 0;
}
