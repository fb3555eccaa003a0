// Runs before the game's main: the preferences folder is mounted on IndexedDB and filled from
// it, so the game opens the progress the player had on the last visit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/prefs");
  FS.mount(IDBFS, {}, "/prefs");
  addRunDependency("stilt-prefs");
  FS.syncfs(true, function (err) {
    if (err) console.warn("stiltstride: no stored progress could be read from the browser", err);
    removeRunDependency("stilt-prefs");
  });
});

// SDL's browser audio hands its context to this helper, which newer Emscripten releases provide
// and this one lacks: browsers start sound only after a touch, a click or a key on the page.
function autoResumeAudioContext(ctx) {
  if (!ctx || ctx.state !== "suspended") return;
  var resume = function () {
    if (ctx.state === "suspended") ctx.resume();
    if (ctx.state !== "suspended") {
      ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
        document.removeEventListener(type, resume, true);
      });
    }
  };
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
}
