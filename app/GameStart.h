#pragma once
// Starting the game itself from the command line: the preferences store, the level to start
// at, the first scene of the build list and the self-playing mode; and the game's part of the
// end-of-run report.
#include <string>

#include "app/Options.h"

/// Opens the preferences store the options ask for: --prefs FILE, else the player's own store in
/// a window, else (headless runs and screenshots) one in memory. False with error set when the
/// file cannot be used.
bool OpenPreferences(const Options& o, std::string& error);
/// Prints every key of the open store as one JSON object (--print-prefs).
void PrintPreferences();
/// Loads the game's first scene (after storing --level) and adds the self-player for --autoplay.
void StartGame(const Options& o);
/// Adds the stored level and livery to the run report.
void ReportProgress();
