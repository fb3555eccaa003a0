// Runs before the game's main: the preferences folder is mounted on IndexedDB and filled from
// it, so the game opens the progress the player had on the last visit. Where the browser gives
// no IndexedDB (none at all, site data blocked, a read that fails) the folder stays in memory:
// the game starts all the same, keeps progress for this visit, and the player is told once.
Module.preRun = Module.preRun || [];
Module.stiltStorage = { kept: false, reason: "" };

function stiltStorageNotKept(reason) {
  Module.stiltStorage = { kept: false, reason: reason };
  console.warn("stiltstride: progress is kept in memory only: " + reason);
  if (Module.onStorageNotice)
    Module.onStorageNotice("Progress will not be kept: this browser does not let the game " +
                           "store it. You can play, but the next visit starts afresh.");
}

// Calls done(true) when IndexedDB can be opened here, done(false, why) when not.
function stiltProbeIndexedDB(done) {
  var idb = typeof indexedDB !== "undefined" ? indexedDB : null;
  if (!idb) {
    done(false, "this browser has no IndexedDB");
    return;
  }
  var finished = false;
  var finish = function (ok, why) {
    if (finished) return;
    finished = true;
    done(ok, why);
  };
  try {
    var request = idb.open("stiltstride-probe", 1);
    request.onsuccess = function () {
      try { request.result.close(); } catch (e) {}
      finish(true, "");
    };
    request.onerror = function () {
      finish(false, "the browser refused its storage (" +
                    (request.error ? request.error.name : "error") + ")");
    };
    request.onblocked = function () { finish(true, ""); };
  } catch (e) {
    finish(false, "the browser refused its storage (" + e.name + ")");
  }
  // A browser that never answers counts as refusing, so the game is not held up.
  setTimeout(function () { finish(false, "the browser's storage did not answer"); }, 4000);
}

Module.preRun.push(function () {
  FS.mkdir("/prefs");
  addRunDependency("stilt-prefs");
  stiltProbeIndexedDB(function (ok, why) {
    if (!ok) {
      stiltStorageNotKept(why);
      removeRunDependency("stilt-prefs");
      return;
    }
    FS.mount(IDBFS, {}, "/prefs");
    FS.syncfs(true, function (err) {
      if (err) {
        // Nothing stored could be read: play on from memory rather than write over it.
        FS.unmount("/prefs");
        stiltStorageNotKept("the stored progress could not be read (" + err + ")");
      } else {
        Module.stiltStorage = { kept: true, reason: "" };
        // Ask the browser not to clear the progress when space runs short.
        if (navigator.storage && navigator.storage.persist) {
          navigator.storage.persisted().then(function (already) {
            return already || navigator.storage.persist();
          }).then(function (persistent) {
            Module.stiltStorage.persistent = !!persistent;
          }).catch(function () {});
        }
      }
      removeRunDependency("stilt-prefs");
    });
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
