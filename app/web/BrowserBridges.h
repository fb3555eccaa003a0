#pragma once
// What the browser page does for the game where a phone's runtime would: haptic feedback
// through the page's vibration, the screen kept awake while a race runs, and the page told when
// the game could not start.

/// Installs the page's stand-ins for the phone runtime's bridges (call before the first scene).
void InstallBrowserBridges();
/// Shows on the page why the game did not start (the lines it wrote to standard error).
void ShowStartFailure();
