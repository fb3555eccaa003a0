#pragma once
// Command-line options of the stiltstride executable.
#include <optional>
#include <string>

/// Everything the command line can ask for.
struct Options {
    bool headless = false;
    double seconds = 0.0;  ///< game seconds to run (0: until the window closes)
    bool secondsGiven = false;
    uint32_t seed = 0;
    bool seedGiven = false;
    std::string prefsFile;  ///< empty: the player's store (window) or an in-memory one (headless)
    bool printPrefs = false;
    std::string screenshot;  ///< PNG to write after `seconds` of game time
    int width = 540;
    int height = 960;
    std::string scene;  ///< scene of the build list to start with (default: the game's first)
    int level = -1;     ///< level index to start at (-1: the stored one)
    bool autoplay = false;
    /// The player's switches set from the command line (support, desktop): unset keeps the stored
    /// one.
    std::optional<bool> music, sound, haptics;
    std::string recordAudio;       ///< WAV file that receives the run's final mix (empty: none)
    bool debugPhysics = false;     ///< draw collider outlines and ray casts
    bool debugNavigation = false;  ///< draw the navigation mesh
    bool verbose = false;          ///< info lines on standard error too (default: warnings, errors)
    bool help = false;
};

/// Parses argv; on a bad argument returns nullopt and sets error to a one-line message. Files are
/// checked too: the store must be a regular file, and an output (screenshot, recording) must be
/// neither the store nor anything but a regular file.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
/// The usage text.
const char* UsageText();
