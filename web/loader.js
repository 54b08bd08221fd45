// Starts the game on the page: checks what the browser must offer, shows the
// download's progress, reports what the game says, and keeps the offline copy
// (the service worker) current.
"use strict";
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var state = window.loomtrail = { firstFrameMs: -1, messages: [], storage: null };

  function show(text) {
    $("loading").style.display = "none";
    $("message").textContent = text;
    $("message").style.display = "flex";
  }
  // A notice lies over the game's bottom edge: it goes after a while or when tapped.
  var noticeTimer = 0;
  function notice(text) {
    $("notice").textContent = text;
    $("notice").style.display = "block";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { $("notice").style.display = "none"; }, 10000);
  }
  $("notice").addEventListener("click", function () { $("notice").style.display = "none"; });

  function hasWebGL() {
    try {
      var c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== "object") return show("This browser cannot run Loomtrail: it has no WebAssembly.");
  if (!hasWebGL()) return show("This browser cannot run Loomtrail: WebGL is off or missing.");


  // The game's pictures live in the GL context: a lost one (the GPU reset, the
  // browser reclaiming it) takes them all, so no restore is asked for.
  $("canvas").addEventListener("webglcontextlost", function () {
    show("Loomtrail lost its graphics. Reload the page to play on from the last save.");
  });

  window.Module = {
    canvas: $("canvas"),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) {
        $("fill").style.width = Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))) + "%";
        $("status").textContent = "Loading " + Math.round(Number(m[1]) / 1048576 * 10) / 10 + " of " +
          Math.round(Number(m[2]) / 1048576 * 10) / 10 + " MB";
      }
    },
    loomtrailReport: function (kind, text) {
      state.messages.push(kind + ": " + text);
      if (kind === "first-frame") {
        state.firstFrameMs = performance.now();  // since the navigation began
        $("loading").style.display = "none";
        keepOfflineCopy();
      } else if (kind === "fatal") {
        show(text);
      } else if (kind === "unsaved") {
        notice(text);
      }
    },
    loomtrailClosed: function () { show("Loomtrail is closed. Reload the page to play again."); },
    // A damaged or half-cached version: drop the offline copy so the next start fetches it whole.
    onAbort: function (what) {
      show("Loomtrail could not start. Reload the page to fetch it again.");
      if (window.caches) caches.keys().then(function (keys) {
        keys.forEach(function (k) { if (k.indexOf("loomtrail-") === 0) caches.delete(k); });
      });
      console.warn("Loomtrail: start failed: " + what);
    }
  };
  // The content's loader first: it registers the download the game waits for.
  function startGame() {
    ["content.js", "loomtrail.js"].forEach(function (name) {
      var s = document.createElement("script");
      s.src = name;
      s.async = false;
      s.onerror = function () { Module.onAbort(name + " did not load"); };
      document.body.appendChild(s);
    });
  }
  // The offline copy is looked after once the game runs, every file of it
  // loaded: a new version found now installs beside this one and takes over at
  // once (the running game needs no file from it), so the next start runs
  // wholly on the new one. Never during the load: a version taking over then
  // would serve the rest of the files.
  function keepOfflineCopy() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    var sw = navigator.serviceWorker;
    sw.register("sw.js").then(function (reg) {
      var takeOver = function (worker) {
        var ask = function () { if (worker.state === "installed") worker.postMessage("take-over"); };
        worker.addEventListener("statechange", ask);
        ask();
      };
      if (reg.waiting) takeOver(reg.waiting);
      reg.addEventListener("updatefound", function () { if (reg.installing) takeOver(reg.installing); });
    }).catch(function (e) { console.warn("Loomtrail: no offline copy: " + e); });
  }
  startGame();
})();
