#pragma once
// Starting the game itself from the command line: the level to start at, the first scene of the
// build list and the self-playing mode; and the game's part of the end-of-run report.
#include <string>

#include "app/Options.h"

/// Loads the game's first scene (after storing --level) and adds the self-player for --autoplay.
void StartGame(const Options& o);
/// Adds the stored level and livery to the run report.
void ReportProgress();
