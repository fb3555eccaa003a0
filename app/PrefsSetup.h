#pragma once
// Which preferences store a run uses, and the --print-prefs dump.
#include "app/Options.h"

/// Makes the store of this run active: the --prefs file when given; otherwise the player's own
/// store in a window, and an in-memory one for headless runs and screenshots, which must never
/// touch a player's progress. False (with a message on standard error) when the --prefs file is
/// another program's database.
bool SetUpPreferences(const Options& options);
/// Prints every key of the --prefs store with its value as one JSON object, reading the file
/// only; 1 with a message when it cannot be read. Under DECODED_BUCKETS_KEY it adds each
/// save-data bucket's table, decoded from its compressed form.
int PrintPreferences(const Options& options);
/// The key of the decoded bucket tables in the --print-prefs object.
inline constexpr const char* DECODED_BUCKETS_KEY = "decoded_buckets";
