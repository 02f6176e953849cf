// The page around the game: the canvas, the back gesture, sound after the
// first tap, visibility, network state, sharing, leaving and offline use.
"use strict";
(function () {
  var statusBox = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  var phone = (navigator.maxTouchPoints > 0 || "ontouchstart" in window) &&
    (navigator.userAgentData && typeof navigator.userAgentData.mobile === "boolean"
      ? navigator.userAgentData.mobile : /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent));
  var leaving = false;

  function status(text, button) {
    statusBox.textContent = text || "";
    if (button) {
      var b = document.createElement("button");
      b.textContent = button.label;
      b.onclick = button.action;
      statusBox.appendChild(document.createElement("br"));
      statusBox.appendChild(b);
    }
    statusBox.style.display = text ? "block" : "none";
  }

  // The canvas covers only the game's letterboxed area (9:16, centred), so
  // its backing store is the pixels the player sees and no more; the page's
  // own background fills the bars. Its size is in whole CSS pixels (the game
  // counts its drawable pixels from them), its place on whole device pixels.
  // This runs before the game's resize handling (registered later), which
  // then reads the new size: rotating or resizing lays the game out again.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var vw = window.innerWidth, vh = window.innerHeight, w = vw, h = vh;
    if (vw * 16 <= vh * 9) h = Math.min(vh, Math.ceil(vw * 16 / 9));
    else w = Math.min(vw, Math.ceil(vh * 9 / 16));
    // Layout places things in 64ths of a CSS pixel.
    var place = function (cssPixels) { return Math.round(Math.round(cssPixels * ratio) / ratio * 64) / 64 + "px"; };
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = place((vw - w) / 2);
    canvas.style.top = place((vh - h) / 2);
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);

  // No long-press menu, no pinch or double-tap zoom, no scrolling over the game.
  ["contextmenu", "selectstart", "dragstart", "gesturestart"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); });

  // Sound: browsers start audio only after a gesture. The first tap resumes
  // the game's audio context; the mixer has not run until then, so the tap's
  // own sound is not lost, only started with it.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlockAudio() {
    var ctx = audioContext();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
  }
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlockAudio, { capture: true });
  });

  // Hidden tab or phone home screen: the game pauses and the music with it.
  document.addEventListener("visibilitychange", function () {
    var ctx = audioContext();
    if (ctx) { if (document.hidden) ctx.suspend(); else ctx.resume(); }
    if (Module._vesk_web_visible) Module._vesk_web_visible(document.hidden ? 0 : 1);
  });

  // The phone's back button or gesture goes back in the page's history: one
  // entry of our own is kept on top, and leaving it is the game's back key.
  if (phone) {
    history.replaceState({ vesk: "base" }, "");
    history.pushState({ vesk: "game" }, "");
    window.addEventListener("popstate", function () {
      if (leaving) return;
      history.pushState({ vesk: "game" }, "");
      if (Module._vesk_web_back) Module._vesk_web_back();
    });
  }

  function download(blob, name) {
    var url = URL.createObjectURL(blob);
    var a = document.createElement("a");
    a.href = url;
    a.download = name;
    a.rel = "noopener";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function pictureOf(path) {
    var bytes = Module.FS.readFile(path);
    var name = path.substring(path.lastIndexOf("/") + 1);
    return { name: name, blob: new Blob([bytes], { type: "image/png" }) };
  }

  var Module = window.Module = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.error(t); },
    setStatus: function (t) { if (!window.veskFirstFrameMs) status(t ? "Loading…" : ""); },
    veskOnline: navigator.onLine,
    veskFirstFrame: function () {
      window.veskFirstFrameMs = performance.now();
      status("");
      keepOffline();
    },
    // The game asked to end: the page leaves in the ways a page can.
    veskQuit: function () {
      leaving = true;
      status("vesk has ended. You can close this page.", { label: "Play again", action: function () { location.reload(); } });
      canvas.style.visibility = "hidden";
      if (phone && history.length > 2) history.go(-2);
      else window.close();
    },
    // The share sheet with the picture where the browser has one; otherwise
    // the picture is downloaded and the text copied.
    veskShare: function (path, subject, text) {
      var pic;
      try { pic = pictureOf(path); } catch (e) { console.warn("share: no picture at " + path); return; }
      var file = typeof File === "function" ? new File([pic.blob], pic.name, { type: "image/png" }) : null;
      var data = { files: file ? [file] : [], title: subject, text: text };
      if (file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share(data).catch(function (e) { if (e.name !== "AbortError") console.warn("share: " + e); });
        return;
      }
      download(pic.blob, pic.name);
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(text).catch(function (e) { console.warn("clipboard: " + e); });
    },
    // A picture of the game's own (the shared screenshot) in a tab of its own.
    veskOpenFile: function (path) {
      var pic;
      try { pic = pictureOf(path); } catch (e) { console.warn("open: no file at " + path); return; }
      var url = URL.createObjectURL(pic.blob);
      var w = window.open(url, "_blank", "noopener,noreferrer");
      if (!w) download(pic.blob, pic.name);
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    },
    onAbort: function (what) { status("The game stopped: " + what); },
  };
  window.addEventListener("online", function () { Module.veskOnline = true; });
  window.addEventListener("offline", function () { Module.veskOnline = false; });
  window.addEventListener("error", function (e) { status("The game stopped: " + (e.message || e)); });

  // Every file is kept by the service worker on the first visit, so the
  // game starts again without a network. It starts after the game's first
  // frame, when the browser holds every file already and the worker's copy
  // costs no second download.
  function keepOffline() {
    if ("serviceWorker" in navigator && location.protocol !== "file:")
      navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("offline copy: " + e); });
  }
})();
