// The real program as a player runs it, on a virtual X server of its own (1024 x 768): how soon
// the options dialog and the table are on screen, the processor's share while the game deals
// and while it waits for the player, and the peak resident memory. Prints its rows of the
// measured table.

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

struct Run {
    double ToDialog = -1;
    double ToTable = -1;
    double DealingShare = -1;
    double WaitingShare = -1;
    long PeakKb = -1;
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
    Run Once(XSession& x, bool whole) {
        Run run;
        std::vector<std::string> env = {
            "DISPLAY=" + x.Name(), "HOME=" + work_ + "/home", "TMPDIR=" + work_ + "/tmp",
            "XDG_RUNTIME_DIR=" + work_ + "/runtime", "HEARTS_TRACE_STARTUP=1"};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        const int cx = x.Width() / 2, cy = x.Height() / 2;

        const Clock::time_point start = Clock::now();
        GameProcess game({HEARTS_PROGRAM}, env, work_ + "/game.log");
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

        if (whole) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            run.DealingShare = CpuShare(game.Pid(), 4);
            if (!game.WaitForOutput("the player's turn", 60)) {
                run.Problem = "the player's turn never came: " + game.Output();
                return run;
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
            run.WaitingShare = CpuShare(game.Pid(), 10);
            run.PeakKb = StatusKb(game.Pid(), "VmHWM");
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

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * share);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    XSession x(1024, 768);
    if (!x.Ready()) {
        std::fprintf(stderr, "hearts_measure: %s\n", x.Error().c_str());
        return 1;
    }
    Measurement measurement;
    std::vector<double> toDialog, toTable;
    Run whole;
    for (int i = 0; i < runs; ++i) {
        const Run run = measurement.Once(x, i == 0);
        if (!run.Problem.empty()) {
            std::fprintf(stderr, "hearts_measure: %s\n", run.Problem.c_str());
            return 1;
        }
        toDialog.push_back(run.ToDialog);
        toTable.push_back(run.ToTable);
        if (i == 0) whole = run;
    }
    const std::string median = "median of " + std::to_string(runs) + " starts";
    PrintRow({"Program start to options dialog on screen", FormatSeconds(Median(toDialog)), median,
              "", "under 0.3 s"});
    PrintRow({"Start button to first table frame on screen", FormatSeconds(Median(toTable)), median,
              "", "under 0.3 s"});
    PrintRow({"Processor share while the cards are dealt (4 s)", Percent(whole.DealingShare),
              "of one core", "", ""});
    PrintRow({"Processor share while waiting for the player (10 s)", Percent(whole.WaitingShare),
              "of one core", "", "at most 1%"});
    PrintRow({"Peak resident memory while playing (VmHWM)",
              std::to_string(whole.PeakKb / 1024) + " MB",
              std::to_string(whole.Threads) + " threads", "", "at most 60 MB"});
    return 0;
}
