// The page's side of the game: where Emscripten's loader finds the canvas,
// and what the player reads when the game cannot start. Inline scripts are
// refused by the page's Content-Security-Policy, so this is a file.
"use strict";
var Module = {
  canvas: document.getElementById("game"),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) {
    document.getElementById("status").textContent = "The game stopped: " + what;
  },
  preRun: [forgetReplacedFiles],
};
// A failure can also go away: a second tab that waited for the first to
// close starts once it has.
var shownFailure;

// Every save is a new file renamed over the old one. Emscripten's in-memory
// file system (3.1.6) takes the old file out of its folder but keeps it in
// its table of names, with all its bytes, for as long as the page lives: a
// copy of the cars file and of the progress file per save. Once a rename
// has put another file in its place, the old one is let go, as a rename on
// a disk does (a file still open keeps it until it is closed).
function forgetReplacedFiles() {
  const rename = FS.rename;
  FS.rename = function (from, to) {
    let replaced = null;
    try {
      replaced = FS.lookupPath(to).node;
    } catch (e) {
      // nothing there yet
    }
    rename(from, to);
    if (replaced && FS.lookupPath(to).node !== replaced) FS.hashRemoveNode(replaced);
  };
}
new MutationObserver(function () {
  var failure = document.documentElement.dataset.failure;
  if (failure === shownFailure) return;
  shownFailure = failure;
  document.getElementById("status").textContent =
    failure ? "The game cannot start: " + failure : "Loading…";
}).observe(document.documentElement, { attributes: true, attributeFilter: ["data-failure"] });

// The card's words in the game's other language.
if ((navigator.language || "").toLowerCase().startsWith("de")) {
  document.getElementById("turn-text").textContent = "Dreh dein Handy quer, um zu fahren.";
}

// On a touch screen the game takes the whole screen at the first touch
// (browsers allow it only then); the browser's own gesture leaves it again.
window.addEventListener("touchend", function enterFullscreen() {
  window.removeEventListener("touchend", enterFullscreen, true);
  const root = document.documentElement;
  if (!document.fullscreenElement && root.requestFullscreen) {
    root.requestFullscreen({ navigationUI: "hide" }).catch(function () {});
  }
}, true);

// Offline start (service-worker.js). Browsers allow it on https and on this
// machine's own address only.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("service-worker.js").catch(function (error) {
    console.warn("the game will not start offline: " + error);
  });
}

// The screen stays on while the game is played (from the first touch, click
// or key, while the page is in view): a race is held by the thumbs, and no
// screen should dim under them. The browser lets the lock go when the page
// is hidden; it is asked for again when the page comes back.
(function keepScreenOn() {
  if (!("wakeLock" in navigator)) return;
  let playing = false;
  let lock = null;
  const ask = function () {
    if (!playing || lock || document.hidden) return;
    navigator.wakeLock.request("screen").then(function (held) {
      lock = held;
      held.addEventListener("release", function () { lock = null; });
    }).catch(function () {});
  };
  for (const type of ["pointerdown", "keydown"]) {
    window.addEventListener(type, function () { playing = true; ask(); }, true);
  }
  document.addEventListener("visibilitychange", ask);
})();
