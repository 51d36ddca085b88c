// The game installed as the README says, into a temporary prefix made read-only: the files land
// where the desktop looks for them, the menu entries and the catalogue metadata are valid, and
// both programs start through their links in bin/ on a virtual X server and find their archive.
// When the tests run as root, a read-only folder would not stop a write, so the programs are
// then started as the unprivileged user "nobody", for whom it does.
// With HEARTS_PACKAGE_SCRIPT set (scripts/package), the same tests look at the Debian package
// instead: built by that script, unpacked with dpkg-deb into the temporary folder, with the
// programs behind their links in /usr/games.

#include "installed_tree.h"
#include "program_run.h"
#include "support/x_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
const char* const Programs[] = {"hearts", "hearts-pak"};

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The script that builds the Debian package, when the package is what is looked at.
const char* PackageScript() {
    const char* script = std::getenv("HEARTS_PACKAGE_SCRIPT");
    return script != nullptr && *script != '\0' ? script : nullptr;
}

// Builds the package into `out` and unpacks it into `prefix`; the package file in `deb`.
bool UnpackPackageInto(const std::string& out, const std::string& prefix, std::string& deb,
                       std::string& log) {
    if (RunToolCapturing({PackageScript(), out}, log) != 0) return false;
    for (const fs::directory_entry& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb" && e.path().filename().string().rfind("hearts_", 0) == 0)
            deb = e.path().string();
    std::string unpacked;
    const bool worked =
        !deb.empty() && RunToolCapturing({"dpkg-deb", "-x", deb, prefix}, unpacked) == 0;
    log += unpacked;
    return worked;
}

// One installation for the whole suite, as a player's would be: installed, then read-only.
class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "hearts-install-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        Root = pattern;
        // Others (the unprivileged player) must reach the installed tree.
        chmod(Root.c_str(), 0755);
        Prefix = Root + "/prefix";
        if (PackageScript() != nullptr) {
            BinDir = "usr/games/";
            ProgramDir = "usr/lib/games/hearts";
            ShareDir = "usr/share/";
            InstallWorked = UnpackPackageInto(Root + "/package", Prefix, Deb, InstallLog);
        } else {
            InstallWorked = InstallInto(Prefix, InstallLog);
        }
        MakeReadOnly(Prefix);
        Before = StateOfTree(Prefix);
    }
    static void TearDownTestSuite() {
        MakeWritable(Root);
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    void SetUp() override {
        ASSERT_FALSE(Root.empty()) << "no temporary folder";
        ASSERT_TRUE(InstallWorked) << InstallLog;
    }

    static std::string Path(const std::string& relative) { return Prefix + "/" + relative; }

    static inline std::string Root, Prefix, InstallLog;
    // Where the links to the programs, the programs themselves and the desktop's files are.
    static inline std::string BinDir = "bin/", ProgramDir = "lib/hearts", ShareDir = "share/";
    static inline std::string Deb; // the package file, when a package was unpacked
    static inline bool InstallWorked = false;
    static inline TreeState Before;
};

TEST_F(Installed, ProgramsAndArchiveShareOneFolderAndBinLinksToThem) {
    const std::string folder = Path(ProgramDir);
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::string>{folder + "/hearts", folder + "/hearts-pak",
                                        folder + "/res044.pak", folder + "/res044hd.pak"}));
    for (const char* archive : {"res044.pak", "res044hd.pak"})
        EXPECT_EQ(ReadText(folder + "/" + archive),
                  ReadText(std::string(HEARTS_BUILD_DIR "/app/") + archive))
            << "the archive the build made: " << archive;
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        const fs::path real = folder + "/" + program;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
        EXPECT_EQ(access(real.c_str(), X_OK), 0) << "executable";
        const fs::path link = Path(BinDir) + program;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        // Relative, so the tree still works when it is moved or installed under a DESTDIR.
        EXPECT_TRUE(fs::read_symlink(link).is_relative()) << fs::read_symlink(link);
        EXPECT_EQ(fs::canonical(link), fs::canonical(real));
    }
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u) << "the folder is read-only";
}

TEST_F(Installed, RemovingWhatTheManifestListsLeavesNoFileBehind) {
    if (!Deb.empty()) GTEST_SKIP() << "the package manager removes a package";
    // A second installation of its own, which the test then takes away as the README says.
    const std::string prefix = Root + "/uninstalled";
    std::string log;
    ASSERT_TRUE(InstallInto(prefix, log)) << log;
    std::set<std::string> installed;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(prefix))
        if (!e.is_directory() || e.is_symlink()) installed.insert(e.path().string());
    std::set<std::string> listed;
    std::ifstream manifest(HEARTS_BUILD_DIR "/install_manifest.txt");
    for (std::string line; std::getline(manifest, line);)
        if (!line.empty()) listed.insert(line);
    EXPECT_EQ(listed, installed);
    for (const std::string& file : listed)
        EXPECT_TRUE(fs::remove(file)) << file;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(prefix))
        EXPECT_TRUE(e.is_directory() && !e.is_symlink()) << "left behind: " << e.path();
}

// The package brings the libraries the programs link, its manual pages and its copyright, and
// nothing outside the places Debian gives a game.
TEST_F(Installed, ThePackageDependsOnItsLibrariesAndHoldsItsManualPages) {
    if (Deb.empty()) GTEST_SKIP() << "a package is looked at with HEARTS_PACKAGE_SCRIPT";
    std::string depends;
    ASSERT_EQ(RunToolCapturing({"dpkg-deb", "-f", Deb, "Depends"}, depends), 0) << depends;
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0",
                                "libqt6widgets6", "libx11-6"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    for (const char* file : {"usr/share/man/man6/hearts.6.gz", "usr/share/man/man6/hearts-pak.6.gz",
                             "usr/share/doc/hearts/copyright"})
        EXPECT_TRUE(fs::exists(Path(file))) << file;
    // The package's version is the program's (debian/changelog's first entry).
    std::string version;
    ASSERT_EQ(RunToolCapturing({"dpkg-deb", "-f", Deb, "Version"}, version), 0) << version;
    EXPECT_EQ(version, std::string(HEARTS_VERSION) + "\n");
    for (const fs::directory_entry& e : fs::directory_iterator(Prefix))
        EXPECT_EQ(e.path().filename(), "usr") << "outside /usr: " << e.path();
    for (const fs::directory_entry& e : fs::directory_iterator(Path("usr")))
        EXPECT_TRUE(e.path().filename() == "games" || e.path().filename() == "lib" ||
                    e.path().filename() == "share")
            << e.path();
}

struct Entry {
    const char* Desktop;
    const char* Metainfo;
    const char* Program;
    const char* Icon;
};
const Entry Entries[] = {
    {"local.hearts.Hearts.desktop", "local.hearts.Hearts.metainfo.xml", "hearts", "hearts"},
    {"local.hearts.HeartsPak.desktop", "local.hearts.HeartsPak.metainfo.xml", "hearts-pak",
     "hearts-pak"},
};

TEST_F(Installed, MenuEntriesAreValidAndNameTheInstalledProgramsAndIcons) {
    ASSERT_NE(std::string(DESKTOP_FILE_VALIDATE), "")
        << "desktop-file-validate is missing: scripts/install-deps installs it";
    const std::vector<std::string> sizes = {"16", "24", "32", "48", "64", "128", "256"};
    for (const Entry& e : Entries) {
        SCOPED_TRACE(e.Desktop);
        const std::string file = Path(ShareDir + "applications/") + e.Desktop;
        std::string report;
        EXPECT_EQ(RunToolCapturing({DESKTOP_FILE_VALIDATE, file}, report), 0) << report;
        EXPECT_EQ(report, "") << "not even a hint";
        const std::string entry = ReadText(file);
        EXPECT_EQ(DesktopKey(entry, "Exec"), e.Program);
        EXPECT_TRUE(fs::exists(Path(BinDir) + DesktopKey(entry, "Exec")));
        EXPECT_EQ(DesktopKey(entry, "Icon"), e.Icon);
        // The program's windows carry its name as their class: the desktop pairs them up.
        EXPECT_EQ(DesktopKey(entry, "StartupWMClass"), e.Program);
        for (const std::string& size : sizes) {
            const std::string icon =
                Path(ShareDir + "icons/hicolor/" + size + "x" + size + "/apps/") + e.Icon + ".png";
            int w = 0, h = 0;
            ASSERT_TRUE(PngSize(icon, w, h)) << icon;
            EXPECT_EQ(w, std::stoi(size)) << icon;
            EXPECT_EQ(h, std::stoi(size)) << icon;
        }
    }
}

TEST_F(Installed, CatalogueMetadataIsValidAndMatchesTheMenuEntries) {
    ASSERT_NE(std::string(APPSTREAMCLI), "")
        << "appstreamcli is missing: scripts/install-deps installs it";
    for (const Entry& e : Entries) {
        SCOPED_TRACE(e.Metainfo);
        const std::string file = Path(ShareDir + "metainfo/") + e.Metainfo;
        std::string report;
        EXPECT_EQ(RunToolCapturing({APPSTREAMCLI, "validate", "--no-net", file}, report), 0)
            << report;
        const std::string xml = ReadText(file);
        const std::string id = XmlElement(xml, "id");
        EXPECT_EQ(XmlElement(xml, "launchable"), e.Desktop);
        EXPECT_EQ(id + ".desktop", e.Desktop);
        EXPECT_EQ(XmlElement(xml, "binary"), e.Program);
        EXPECT_EQ(XmlElement(xml, "icon"), e.Icon);
        EXPECT_EQ(XmlAttribute(xml, "release", "version"), HEARTS_VERSION)
            << "the newest release listed is this one";
    }
}

// The manual pages' header names the version the programs say they are.
TEST_F(Installed, ManualPagesNameThisVersion) {
    for (const char* page : {"hearts.6", "hearts-pak.6"}) {
        const std::string file = Path(ShareDir + "man/man6/") + page;
        std::string text;
        if (fs::exists(file))
            text = ReadText(file);
        else // the package holds them compressed
            ASSERT_EQ(RunToolCapturing({"zcat", file + ".gz"}, text), 0) << text;
        const std::string header = text.substr(0, text.find('\n'));
        EXPECT_NE(header.find(std::string("\"hearts ") + HEARTS_VERSION + "\""), std::string::npos)
            << page << ": " << header;
    }
}

// The dark text of a list on a light background.
bool IsText(Rgb c) {
    return c.r + c.g + c.b < 240;
}

// The installed programs started from bin/ on the virtual X server, as the player would start
// them from the menu.
class InstalledOnTheDesktop : public Installed {
  protected:
    void SetUp() override {
        Installed::SetUp();
        ASSERT_TRUE(screen_.Ready()) << "no X server (run under xvfb-run)";
        std::string pattern = Root + "/run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        chmod(work_.c_str(), 0755);
        tmp_ = PlayersFolder("tmp");
        home_ = PlayersFolder("home");
        runtime_ = PlayersFolder("runtime");
        // The player may not be able to read the source tree.
        suppressions_ = work_ + "/lsan.supp";
        fs::copy_file(LeakSuppressionsFile(), suppressions_);
        chmod(suppressions_.c_str(), 0644);
        fs::create_directories(SCREENSHOT_DIR);
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work_, ec);
        EXPECT_EQ(StateOfTree(Prefix), Before) << "the installed tree was written to";
    }

    // A folder of the player's own.
    std::string PlayersFolder(const std::string& name) const {
        const std::string path = work_ + "/" + name;
        fs::create_directory(path);
        chmod(path.c_str(), 0700);
        if (geteuid() == 0) {
            EXPECT_EQ(chown(path.c_str(), Nobody, Nobody), 0) << path;
        }
        return path;
    }

    // The desktop's environment with the player's own folders; no sound card on the virtual
    // desktop, so the game plays silently.
    std::vector<std::string> Environment() const {
        std::vector<std::string> env = TestEnvironmentWithout(
            {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "QT_QPA_PLATFORM", "TMPDIR", "XDG_RUNTIME_DIR",
             "HOME", "ASAN_OPTIONS", "XAUTHORITY", "XDG_CONFIG_HOME", "XDG_STATE_HOME"});
        env.push_back("TMPDIR=" + tmp_);
        env.push_back("HOME=" + home_);
        env.push_back("XDG_RUNTIME_DIR=" + runtime_);
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back(LeakCheckOptions(suppressions_));
        return env;
    }

    // What starts the program from bin/: the link itself, or, for root, a script that drops to
    // the unprivileged player first.
    std::string Launcher(const std::string& program) const {
        const std::string link = Path(BinDir) + program;
        if (geteuid() != 0) return link;
        const std::string script = work_ + "/play-" + program;
        std::ofstream(script) << "#!/bin/sh\nexec setpriv --reuid=" << Nobody
                              << " --regid=" << Nobody << " --clear-groups -- '" << link << "'\n";
        chmod(script.c_str(), 0755);
        return script;
    }

    std::optional<TopWindow> Window(const std::string& name,
                                    const std::function<bool(const TopWindow&)>& match) {
        for (const TopWindow& w : screen_.Windows())
            if (w.Viewable && w.Name == name && match(w)) return w;
        return std::nullopt;
    }
    std::optional<TopWindow> Window(const std::string& name) {
        return Window(name, [](const TopWindow&) { return true; });
    }

    // Without a window manager nobody hands out the keyboard; the test does what one would.
    void Focus(const TopWindow& w) { RunTool({"xdotool", "windowfocus", std::to_string(w.Id)}); }
    void Click(const TopWindow& w, int x, int y) {
        RunTool({"xdotool", "mousemove", std::to_string(w.X + x), std::to_string(w.Y + y),
                 "mousedown", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RunTool({"xdotool", "mouseup", "1"});
    }
    void Screenshot(const std::string& name) {
        RunTool({"import", "-window", "root", std::string(SCREENSHOT_DIR) + "/" + name + ".png"});
    }
    std::vector<std::string> TmpEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(tmp_))
            names.push_back(e.path().filename().string());
        return names;
    }

    XSession screen_;
    std::string work_, tmp_, home_, runtime_, suppressions_;
};

// The 800 x 600 table of the first deck, scaled onto the screen.
struct TableOnScreen {
    double Scale, Left, Top;
    TableOnScreen(const TopWindow& w)
        : Scale(std::min(w.Width / 800.0, w.Height / 600.0)),
          Left(w.X + (w.Width - 800 * Scale) / 2), Top(w.Y + (w.Height - 600 * Scale) / 2) {}
    Rgb At(const Snapshot& shot, double x, double y) const {
        return shot.At(static_cast<int>(Left + x * Scale), static_cast<int>(Top + y * Scale));
    }
};

TEST_F(InstalledOnTheDesktop, TheGameStartsFromItsReadOnlyFolderAndShowsTheTable) {
    GameProcess game({Launcher("hearts")}, Environment(), work_ + "/hearts.log");
    ASSERT_TRUE(game.Started());
    auto dialog = [&] {
        return Window("Hearts", [](const TopWindow& w) { return w.Width < 700; });
    };
    auto table = [&] {
        return Window("Hearts", [](const TopWindow& w) { return w.Width >= 1000; });
    };
    ASSERT_TRUE(WaitUntil([&] { return dialog().has_value(); }, 90)) << game.Output();
    // Enter starts the game with the first deck; the dialog may take a moment to take keys.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::optional<TopWindow> d = dialog()) {
                Focus(*d);
                RunTool({"xdotool", "key", "Return"});
            }
            return WaitUntil([&] { return table().has_value(); }, 5);
        },
        90))
        << game.Output();
    const TopWindow window = *table();
    Focus(window);

    // The table: no black screen, the green cloth, and the human's thirteen cards face up.
    const TableOnScreen on(window);
    auto dealt = [&](const Snapshot& shot) {
        for (int slot = 0; slot < 13; ++slot)
            if (!IsWhite(on.At(shot, 155 + 33 * slot + 6, 495))) return false;
        // The right part of the last card, which no other card covers.
        return IsWhite(on.At(shot, 155 + 33 * 12 + 95, 495));
    };
    ASSERT_TRUE(WaitUntil([&] { return dealt(screen_.Grab()); }, 120)) << game.Output();
    Screenshot("install_table");
    const Snapshot shot = screen_.Grab();
    int black = 0, baize = 0;
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            black += IsBlack(shot.At(x, y));
            baize += IsBaize(shot.At(x, y));
        }
    const int pixels = shot.Width * shot.Height;
    EXPECT_LT(black, pixels / 10) << "not a black screen";
    EXPECT_GT(baize, pixels / 2) << "the green cloth";
    EXPECT_TRUE(TmpEntries().empty()) << "the unpacked tree is gone while the game runs";

    // Esc, held as a person holds it (the game reads the keyboard once a frame).
    RunTool({"xdotool", "keydown", "Escape"});
    const bool ended = game.WaitForExit(60);
    RunTool({"xdotool", "keyup", "Escape"});
    ASSERT_TRUE(ended) << "Esc did not end the game";
    EXPECT_EQ(game.ExitCode(), 0) << game.Output();
    EXPECT_FALSE(SanitizerReported(game.Output())) << game.Output();
    EXPECT_TRUE(TmpEntries().empty()) << "nothing left in the player's temporary folder";
}

TEST_F(InstalledOnTheDesktop, TheExtractorOpensTheArchiveBesideItself) {
    GameProcess browser({Launcher("hearts-pak")}, Environment(), work_ + "/hearts-pak.log");
    ASSERT_TRUE(browser.Started());
    const std::string title = "QuakeII Pak-file-extractor";
    ASSERT_TRUE(WaitUntil([&] { return Window(title).has_value(); }, 90)) << browser.Output();
    const TopWindow window = *Window(title);

    // "Open .pak-file" opens in the program's own folder, so the archive's bare name is found
    // there: the folder is the real one behind the link in bin/.
    ASSERT_TRUE(WaitUntil(
        [&] {
            Click(window, 383, 309);
            return WaitUntil([&] { return Window("Open .pak-file").has_value(); }, 5);
        },
        60))
        << browser.Output();
    Focus(*Window("Open .pak-file"));
    RunTool({"xdotool", "type", "--delay", "30", "res044.pak"});
    RunTool({"xdotool", "key", "Return"});
    auto listed = [&] {
        const Snapshot shot = screen_.Grab();
        int text = 0;
        for (int y = window.Y + 30; y < window.Y + 376; ++y)
            for (int x = window.X + 10; x < window.X + 250; ++x)
                text += IsText(shot.At(x, y));
        return !Window("Open .pak-file") && text > 500;
    };
    EXPECT_TRUE(WaitUntil(listed, 30)) << "the archive's entries are listed";
    Screenshot("install_extractor");

    Click(window, 383, 364); // Exit
    ASSERT_TRUE(browser.WaitForExit(60)) << "Exit did not end the browser";
    EXPECT_EQ(browser.ExitCode(), 0) << browser.Output();
    EXPECT_FALSE(SanitizerReported(browser.Output())) << browser.Output();
}

} // namespace
