/*
 * Turns the command line into an Options value, or into a one-line error that the caller prints.
 * ParseOptions walks the arguments once from left to right, converts numbers with ParseDouble and
 * ParseInt, and stops at the first bad one. Rules that span several options wait until the walk is
 * over, so the order on the command line does not matter. CheckFiles then compares the output
 * paths with each other and with the names StoreFiles derives for the preferences store. Nothing
 * is opened for writing here.
 */
#include "app/Options.h"

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/OutputFile.h"
#include "engine/storage/PreferencesStore.h"

#include "game/race/GameManager.h"

namespace {
// Exclusive upper bound. The error message for --seconds spells the same limit out as 10000000, so
// the two must change together.
constexpr double MAX_SECONDS = 1e7;

// The whole text must be a number: "12s" leaves end at the "s" and fails, and an empty string
// fails because end stays at s. strtod also accepts "inf" and "nan", so the caller has to check
// the range.
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
}
// Stricter than strtod: from_chars takes no leading space or plus sign, and no minus sign for an
// unsigned type such as the seed. A value too large for T comes back as an error and leaves out
// unchanged.
template <class T>
bool ParseInt(const char* s, T& out) {
    auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
    return ec == std::errc() && *p == '\0';
}
/// The store's file and the files SQLite keeps beside it while it is open.
std::vector<std::string> StoreFiles(const Options& o) {
    std::string store = o.prefsFile;
    // The same choice as in SetUpPreferences and must stay in step with it: without --prefs, only
    // a window run uses a file. Headless and screenshot runs keep the store in memory, so the list
    // is empty and there is nothing to protect.
    if (store.empty() && !o.headless && o.screenshot.empty())
        store = engine::PreferencesStore::DefaultPath();  // the player's own store
    if (store.empty())
        return {};
    return {store, store + "-wal", store + "-shm", store + "-journal"};
}

/// The store must be a plain file (a pipe would hang the start, a device is no store), and no
/// output may land on the store, on the other output, or on anything but a plain file.
bool CheckFiles(const Options& o, std::string& error) {
    if (!o.prefsFile.empty()) {
        struct stat st {};
        // A failed stat, as for a file that does not exist yet, is let through, so --prefs can
        // name a new store. stat follows symbolic links, so a link to a regular file passes.
        if (::stat(o.prefsFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            error = "--prefs " + o.prefsFile + ": " +
                    (S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
            return false;
        }
    }
    const std::vector<std::string> store = StoreFiles(o);
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &o.screenshot}, {"--record-audio", &o.recordAudio}};
    for (const auto& [flag, path] : outputs) {
        if (path->empty())
            continue;
        if (std::string problem = engine::OutputPathProblem(*path); !problem.empty()) {
            error = std::string(flag) + " " + *path + ": " + problem;
            return false;
        }
        for (const std::string& file : store)
            if (engine::SameFile(*path, file)) {
                error = std::string(flag) + " " + *path +
                        ": is the preferences store; it would be written over";
                return false;
            }
    }
    if (!o.screenshot.empty() && engine::SameFile(o.screenshot, o.recordAudio)) {
        error = "--screenshot and --record-audio name the same file: " + o.screenshot;
        return false;
    }
    return true;
}
}  // namespace

// The defaults in this text are written by hand: 540x960 repeats Options, and the 2 seconds for a
// screenshot repeat Run in main.cpp.
const char* UsageText() {
    return "usage: stiltstride [options]\n"
           "  --headless            run with no window (as fast as possible, 1/60 s frames)\n"
           "  --seconds N           game seconds to run (headless and screenshots)\n"
           "  --seed S              seed of the random generator\n"
           "  --prefs FILE          preferences store file (headless default: in memory)\n"
           "  --print-prefs         print every key of the --prefs store as JSON and exit\n"
           "  --screenshot FILE     render off-screen after --seconds (default 2) and write a PNG\n"
           "  --size WxH            window or screenshot size in pixels (default 540x960)\n"
           "  --scene NAME          start with this scene (build list, scenes/NAME.json, or Demo)\n"
           "  --level L             start at level index L\n"
           "  --autoplay            the player's racer drives itself and play is pressed\n"
           "  --music on|off        set and store the music switch\n"
           "  --sound on|off        set and store the sound-effects switch\n"
           "  --haptics on|off      set and store the haptic-feedback switch\n"
           "  --record-audio FILE   write the run's final sound mix to a WAV file\n"
           "  --debug-physics       draw collider outlines and ray casts\n"
           "  --debug-navigation    draw the navigation mesh and the racers' paths\n"
           "  --verbose             also print info lines on standard error\n"
           "  --help                this text\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
        // then steps past it. The argument is taken even when it begins with dashes. With none
        // left it sets the error and returns null, and the caller must return at once.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            const char* v = value("a number of seconds");
            if (!v)
                return std::nullopt;
            if (!ParseDouble(v, o.seconds)) {
                error = std::string("--seconds: not a number of seconds: ") + v;
                return std::nullopt;
            }
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused along with negative and infinite values.
            if (!(o.seconds >= 0.0 && o.seconds < MAX_SECONDS)) {
                error = std::string("--seconds: ") + v +
                        " is out of range (from 0 to less than 10000000 seconds)";
                return std::nullopt;
            }
            // Tells --seconds 0 from no option at all: a headless run then plays 0 frames instead
            // of its default 10 seconds.
            o.secondsGiven = true;
        } else if (a == "--seed") {
            const char* v = value("a whole number");
            if (!v)
                return std::nullopt;
            if (!ParseInt(v, o.seed)) {
                error = std::string("--seed: not a whole number: ") + v;
                return std::nullopt;
            }
            // Keeps an explicit --seed 0 apart from the default 0, which a window run replaces
            // with a drawn seed.
            o.seedGiven = true;
        } else if (a == "--prefs") {
            const char* v = value("a file");
            if (!v)
                return std::nullopt;
            o.prefsFile = v;
            // An empty name would later read as "no --prefs" and select the default store, so it
            // is an error here.
            if (o.prefsFile.empty()) {
                error = "--prefs: needs a file name";
                return std::nullopt;
            }
        } else if (a == "--print-prefs") {
            o.printPrefs = true;
        } else if (a == "--screenshot") {
            const char* v = value("a PNG file");
            if (!v)
                return std::nullopt;
            o.screenshot = v;
            if (o.screenshot.empty()) {
                error = "--screenshot: needs a file name";
                return std::nullopt;
            }
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v)
                return std::nullopt;
            std::string s = v;
            // For "540x960" x is 3, giving "540" and "960". "540x960x2" fails because the second
            // part, "960x2", is not wholly a number. The npos test must come first, since the
            // substr calls rely on a found position.
            auto x = s.find('x');
            if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), o.width) ||
                !ParseInt(s.substr(x + 1).c_str(), o.height) || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192) {
                error = std::string("--size: expected WxH such as 540x960, got ") + v;
                return std::nullopt;
            }
        } else if (a == "--scene") {
            const char* v = value("a scene name");
            if (!v)
                return std::nullopt;
            o.scene = v;
        } else if (a == "--level") {
            const char* v = value("a level index");
            if (!v)
                return std::nullopt;
            // Negative values are refused because -1 in Options means that the stored level is
            // kept.
            if (!ParseInt(v, o.level) || o.level < 0) {
                error = std::string("--level: not a level index: ") + v;
                return std::nullopt;
            }
            if (o.level > GameManager::MAX_LEVEL) {
                error = std::string("--level: ") + v + " is beyond the last level index " +
                        std::to_string(GameManager::MAX_LEVEL);
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--music" || a == "--sound" || a == "--haptics") {
            const char* v = value("on or off");
            if (!v)
                return std::nullopt;
            // Checked before the assignment below, which would store any other word as off. An
            // optional holding false still counts as set, so "off" reaches StartGame as a change.
            std::string onOff = v;
            if (onOff != "on" && onOff != "off") {
                error = a + ": expected on or off, got " + onOff;
                return std::nullopt;
            }
            (a == "--music" ? o.music : a == "--sound" ? o.sound : o.haptics) = onOff == "on";
        } else if (a == "--record-audio") {
            const char* v = value("a WAV file");
            if (!v)
                return std::nullopt;
            o.recordAudio = v;
            if (o.recordAudio.empty()) {
                error = "--record-audio: needs a file name";
                return std::nullopt;
            }
        } else if (a == "--debug-physics") {
            o.debugPhysics = true;
        } else if (a == "--debug-navigation") {
            o.debugNavigation = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown argument: " + a + " (see --help)";
            return std::nullopt;
        }
    }
    if (o.printPrefs && o.prefsFile.empty()) {
        error = "--print-prefs needs --prefs FILE";
        return std::nullopt;
    }
    // Must follow the loop: which store files exist to protect depends on --prefs, --headless and
    // --screenshot together.
    if (!CheckFiles(o, error))
        return std::nullopt;
    return o;
}
