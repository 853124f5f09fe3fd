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
};
new MutationObserver(function () {
  var failure = document.documentElement.dataset.failure;
  if (failure) document.getElementById("status").textContent = "The game cannot start: " + failure;
}).observe(document.documentElement, { attributes: true });
