#!/usr/bin/env node
// The web build played in Debian's Chromium, headless, as a phone: 412 x 915
// CSS pixels at a device pixel ratio of 2.625, with touch. It starts
// `make serve-web`, taps at canvas coordinates through real touch events and
// checks what the player would see: consent -> title -> new game -> a view
// and an item picked up -> save -> reload -> continue brings the item back;
// the back gesture brings the quit dialog; after the first visit the game
// starts with the network cut; the page logs no error. Screenshots go to
// WEB_BUILD/browser-test/.
// With --bench it measures the web budgets instead (docs/performance.md).
// Usage: browser-test.js WEB_BUILD [--bench [--desktop PATH_TO_VESK]]
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const root = path.resolve(__dirname, "../..");
const webBuild = path.resolve(process.argv[2] || "build-web");
const bench = process.argv.includes("--bench");
const desktopAt = process.argv.indexOf("--desktop");
const desktop = desktopAt > 0 ? path.resolve(process.argv[desktopAt + 1]) : "";
const puppeteer = require(path.join(root, "third_party/web-test/node_modules/puppeteer-core"));
const shots = path.join(webBuild, bench ? "bench" : "browser-test");
fs.mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// ---- PNG pixels (8-bit RGB or RGBA, not interlaced: what Chromium writes) ----
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("unexpected PNG depth or interlace");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error("unexpected PNG colour type " + data[9]);
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), p = 0;
  for (let y = 0; y < height; y++) {
    const f = raw[p++], line = Buffer.from(raw.subarray(p, p + stride));
    p += stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) for (let k = 0; k < 3; k++) out[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return { width, height, rgb: out };
}
// Mean difference per channel (0..255) of two pictures of one size.
function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let sum = 0;
  for (let i = 0; i < a.rgb.length; i++) sum += Math.abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.length;
}

// ---- the site, served the way the README says ----
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("make", ["-s", "--no-print-directory", "serve-web", "WEB_PORT=0", `WEB_BUILD=${webBuild}`],
      { cwd: root, detached: true, stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Error("make serve-web ended with " + code + ": " + out)));
  });
}

const phone = {
  viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36",
};

async function main() {
  const { server, url } = await serve();
  console.log("serving at " + url);
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio",
                "--autoplay-policy=user-gesture-required", "--disable-features=SpareRendererForSitePerProcess"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  // The benchmark measures the page as a player has it: with its network
  // watched (DevTools' Network domain, which puppeteer turns on for every
  // page), Chromium keeps a copy of every response's body in the page's
  // renderer, base64-encoded: 16 MB of Blink's buffers for the content
  // package and the program, which no player's tab holds.
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args, networkEnabled: !bench,
    userDataDir: fs.mkdtempSync(path.join(require("os").tmpdir(), "vesk-chromium-")) });
  try {
    if (bench) await runBench(browser, url);
    else await runTest(browser, url);
  } finally {
    await browser.close();
    try { process.kill(-server.pid, "SIGINT"); } catch (e) { /* already gone */ }
  }
}

async function openPage(browserOrContext) {
  const page = await browserOrContext.newPage();
  await page.emulate(phone);
  // What a phone's Chromium also says of itself in its client hints.
  const metadata = { mobile: true, platform: "Android", platformVersion: "14", model: "Pixel 8",
    architecture: "", brands: [{ brand: "Chromium", version: "124" }] };
  if (bench) {
    // The benchmark's browser does not watch the network (see main), so the
    // phone's user agent is set through a session of the page's own, which
    // lasts as long as the page.
    page.veskSession = await page.createCDPSession();
    await page.veskSession.send("Emulation.setUserAgentOverride", { userAgent: phone.userAgent, userAgentMetadata: metadata });
  } else {
    await page.setUserAgent(phone.userAgent, metadata);
  }
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (process.env.VESK_TEST_CONSOLE) console.log("  console." + m.type() + ": " + m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  // The loudest sample the game's mixer has written to the audio output:
  // SDL's script processor is wrapped so its output buffer is read after it
  // has been filled (a browser API watched, the game's code untouched).
  await page.evaluateOnNewDocument(() => {
    window.veskAudioPeak = 0;
    const make = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...a) {
      const node = make.apply(this, a);
      let handler = null;
      Object.defineProperty(node, "onaudioprocess", {
        get: () => handler,
        set: (h) => {
          handler = h;
          node.addEventListener("audioprocess", (e) => {
            if (!handler) return;
            handler.call(node, e);
            for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
              for (const v of e.outputBuffer.getChannelData(c)) if (Math.abs(v) > window.veskAudioPeak) window.veskAudioPeak = Math.abs(v);
          });
        },
      });
      return node;
    };
  });
  return { page, errors };
}

// ---- the game seen from the page: objects by the scripted runner's paths ----
async function probe(page, objectPath) {
  const text = await page.evaluate((p) => window.Module.ccall("vesk_web_probe", "string", ["string"], [p]), objectPath || "");
  try { return JSON.parse(text); } catch (e) { throw new Error(`the game's answer for ${objectPath}: ${text}`); }
}
// Waits until `ok(probe)` holds (up to `seconds`); the last answer either way.
async function probeUntil(page, objectPath, ok, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let p;
  for (;;) {
    p = await probe(page, objectPath);
    if (ok(p) || Date.now() > end) return p;
    await sleep(100);
  }
}
// Waits until `ok(probe)` holds; running out of time fails the test with
// what it waited for and what the game showed instead.
// The title ready for taps: its New game up and its loading screen gone
// (the loading screen takes every tap while it is up).
async function titleReady(page, what) {
  await waitFor(page, "Canvas/NewGame", (p) => p.scene === "vesktitle" && p.active === true, what);
  return waitFor(page, "Canvas/NowLoading", (p) => p.scene === "vesktitle" && p.active === false,
                 `${what} without its loading screen`);
}
async function waitFor(page, objectPath, ok, what, seconds = 30) {
  const p = await probeUntil(page, objectPath, ok, seconds);
  if (!ok(p)) {
    const shown = objectPath ? ` (${objectPath}: ${"active" in p ? `active ${p.active}, at ${JSON.stringify(p.pos)}` : "missing"})` : "";
    throw new Error(`waited ${seconds} s for ${what}; the game shows scene ${p.scene}${shown}`);
  }
  return p;
}
// Waits until `fn` (here) gives something true, or fails the test saying what it waited for.
async function eventually(fn, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await sleep(100);
  }
}
// Waits until `fn` holds in the page, or fails the test saying what it waited for.
async function waitInPage(page, fn, what, seconds = 30) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 });
  } catch (e) {
    if (e.name !== "TimeoutError") throw e;
    throw new Error(`waited ${seconds} s for ${what}`);
  }
}
// Waits for the game to draw `n` more frames (a tap has then been handled).
async function frames(page, n) {
  const from = (await probe(page)).frame;
  await waitFor(page, "", (p) => p.frame >= from + n, `the game to draw ${n} more frames`);
}
// A window of the game at its place: open (0 0 0) or put away (its own place off the screen).
const at = (objectPath, pos, what) => (page) => waitFor(page, objectPath, (p) => p.pos && near(p.pos, pos), what);
const roomView = (pos, what) => at("MovesVesk.PanelRooms", [pos, 0, 0], what);
const closeUp = (pos, what) => at("MoveAboutItemsVesk.PanelItems", [pos, 0, 0], what);
// A real touch tap on the centre of the object at PATH, once it is active;
// then the game draws `after` more frames (none once it has ended).
async function press(page, objectPath, after = 2) {
  const onCanvas = (p) => p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920;
  const o = await probeUntil(page, objectPath, (p) => p.active === true && onCanvas(p), 15);
  if (o.active !== true) throw new Error(`${objectPath} is ${"active" in o ? "not active" : "missing"} (scene ${o.scene})`);
  if (!onCanvas(o)) throw new Error(`${objectPath} is off the canvas at ${o.x},${o.y}`);
  await tap(page, o.x, o.y);
  if (after) await frames(page, after);
}
const near = (a, b) => a.length === b.length && a.every((v, i) => Math.abs(v - b[i]) < 0.5);

// Plays a scripted runner route by touch: `press` taps the object's centre,
// `wait` waits that long, and each `expect` of a position, flag, active
// object or scene waits until the game shows it. The other lines (sounds,
// texts) are the headless tests' to check.
async function playRoute(page, file, fromLine) {
  const lines = fs.readFileSync(file, "utf8").split("\n");
  let started = false, n = 0, skipped = 0;
  for (const [i, raw] of lines.entries()) {
    const line = raw.trim();
    if (!started) { started = line === fromLine; if (!started) continue; }
    if (!line || line.startsWith("#")) continue;
    const w = line.match(/"[^"]*"|\S+/g);
    const where = `${path.basename(file)}:${i + 1}: ${line}`;
    if (w[0] === "press") { await press(page, w[1]); n++; }
    else if (w[0] === "wait") await sleep(+w[1] * 1000);
    else if (w[0] === "expect" && ["pos", "flag", "active", "scene"].includes(w[1])) {
      let ok;
      if (w[1] === "pos") ok = (p) => p.pos && near(p.pos, w.slice(3, 6).map(Number));
      else if (w[1] === "flag") ok = (p) => p.flags[+w[2]] === w[3];
      else if (w[1] === "active") ok = (p) => (p.active === true) === (w[3] === "1");
      else ok = (p) => p.scene === w[2];
      const p = await probeUntil(page, w[1] === "pos" || w[1] === "active" ? w[2] : "", ok);
      if (!ok(p)) throw new Error(`${where}: the game shows ${JSON.stringify(w[1] === "flag" ? p.flags[+w[2]] : p.pos || p.scene)}`);
    } else skipped++;
  }
  return { taps: n, skipped };
}

// From the consent screen (the first country offered) to the title.
async function toTitle(page) {
  await waitFor(page, "SelectButton", (p) => p.scene === "gdpr" && p.active === true, "the consent screen");
  await press(page, "SelectButton");
  // Where the first country offered asks for consent, its panel comes
  // first; otherwise the title does.
  const next = await waitFor(page, "Canvas/ConsentPanel", (p) => p.active === true || p.scene === "vesktitle",
                             "the consent panel or the title");
  if (next.active === true) await press(page, "Canvas/ConsentPanel/Window/YesButton");
  await titleReady(page, "the title's New game");
}
// From the consent screen into the room's hall, as a new player: New game,
// the story window and how to play closed.
async function intoTheRoom(page) {
  await toTitle(page);
  await press(page, "Canvas/NewGame");
  await at("Canvas/StoryWindow", [0, 0, 0], "the room's story window")(page);
  await press(page, "Canvas/StoryWindow/Panel/Close");
  await at("Canvas/HowtoWindow", [0, 0, 0], "how to play")(page);
  await press(page, "Canvas/HowtoWindow/Panel/Close");
  await at("Canvas/HowtoWindow", [-3000, 0, 0], "how to play to be put away")(page);
  await roomView(0, "the hall")(page);
}

// From a fresh browser profile: consent (the first country offered), the
// title, New game, then the route's taps to its ending.
async function playToEnding(browser, url, route, ending) {
  const context = await browser.createBrowserContext();
  const { page, errors } = await openPage(context);
  try {
    await firstFrame(page, url);
    await toTitle(page);
    const title = await settled(page, `${ending}-title`, null, "the title to finish fading in");
    const start = Date.now();
    const { taps, skipped } = await playRoute(page, path.join(root, "tests/scripts/playthrough", route), "press Canvas/NewGame");
    const end = await probeUntil(page, "", (p) => p.scene === ending, 30);
    check(end.scene === ending, `${route}: ${taps} taps by touch reach ${ending} (${Math.round((Date.now() - start) / 1000)} s; ${skipped} sound and text lines left to the headless run)`);
    const pic = await settled(page, ending, null, `${ending} to be drawn`, (p) => difference(title, p) > 10);
    check(difference(title, pic) > 10, `${ending} is drawn`);
    check(errors.length === 0, `${ending}: the page's console has no error` + (errors.length ? ":\n  " + errors.join("\n  ") : ""));
  } catch (e) {
    check(false, `${route}: ${e.message}`);
    // Only for looking at afterwards: the failure is already reported.
    await shot(page, `${ending}-failed`).catch(() => {});
  } finally {
    await context.close();
  }
}

async function firstFrame(page, url, reload) {
  if (reload) await page.reload({ waitUntil: "load" });
  else await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.veskFirstFrameMs > 0", { timeout: 60000 });
  return page.evaluate("window.veskFirstFrameMs");
}

// Canvas units (1080 x 1920, letterboxed into the page) to CSS pixels.
async function tap(page, x, y, what) {
  const r = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height }; });
  const s = Math.min(r.width / 1080, r.height / 1920);
  const px = r.left + (r.width - 1080 * s) / 2 + x * s, py = r.top + (r.height - 1920 * s) / 2 + y * s;
  await page.touchscreen.tap(px, py);
  if (what) console.log(`     tap ${what} at canvas ${x},${y}`);
}

// The canvas's backing store and its place on the page (CSS pixels).
async function canvasBox(page) {
  return page.evaluate(() => { const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
    return { pixels: [c.width, c.height], left: b.left, top: b.top, width: b.width, height: b.height }; });
}
// The canvas covers the game's 9:16 area of a screen of w x h CSS pixels,
// centred, with a backing store of the device pixels it covers.
function fitsGame(box, w, h) {
  const ratio = phone.viewport.deviceScaleFactor;
  const gw = w * 16 <= h * 9 ? w : Math.ceil(h * 9 / 16), gh = w * 16 <= h * 9 ? Math.ceil(w * 16 / 9) : h;
  return box.width === gw && box.height === gh && Math.abs(box.left - (w - gw) / 2) < 0.5 &&
         Math.abs(box.top - (h - gh) / 2) < 0.5 && box.pixels[0] === Math.floor(gw * ratio) &&
         box.pixels[1] === Math.floor(gh * ratio);
}

// A screenshot of the page (kept for looking at), and of a canvas region.
let shotNumber = 0;
async function shot(page, name, region, keep = true) {
  const file = keep ? path.join(shots, `${String(++shotNumber).padStart(2, "0")}-${name}.png`) : undefined;
  let clip;
  if (region) {
    const r = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height }; });
    const s = Math.min(r.width / 1080, r.height / 1920);
    const ox = r.left + (r.width - 1080 * s) / 2, oy = r.top + (r.height - 1920 * s) / 2;
    clip = { x: ox + region[0] * s, y: oy + region[1] * s, width: region[2] * s, height: region[3] * s };
  }
  const buf = await page.screenshot({ path: file, clip });
  return decodePng(buf);
}

// Waits until two pictures of the screen (or a region of it) a moment apart
// agree and `ok` holds for the picture: the screen has come to rest where the
// test wants it. It is kept as NAME; running out of time fails the test.
async function settled(page, name, region, what, ok = () => true, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let pic = await shot(page, name, region, false);
  for (;;) {
    await sleep(250);
    const again = await shot(page, name, region, false);
    if (difference(again, pic) < 1 && ok(again)) return shot(page, name, region);
    pic = again;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
  }
}

// Waits (up to `seconds`) until a region of the screen is what `ok` wants;
// the last picture either way. Slow machines take longer to get there.
async function until(page, name, region, ok, seconds) {
  const end = Date.now() + seconds * 1000;
  let pic;
  do {
    pic = await shot(page, name, region);
    if (ok(pic)) return pic;
    await sleep(500);
  } while (Date.now() < end);
  return pic;
}

const kItemBar = [0, 1500, 1080, 270];  // the room's item bar, between the view and the banner at the foot
const kDialog = [100, 700, 880, 560];   // where the quit dialog shows

async function runTest(browser, url) {
  const { page, errors } = await openPage(browser);
  const ms = await firstFrame(page, url);
  check(ms < 30000, `first frame drawn (${Math.round(ms)} ms after navigation)`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  check(await page.evaluate(() => !!navigator.serviceWorker.controller || !!navigator.serviceWorker.ready),
        "the service worker is installed");
  await waitFor(page, "SelectButton", (p) => p.scene === "gdpr" && p.active === true, "the consent screen");
  const consent = await settled(page, "consent", null, "the consent screen to come to rest");
  const before = await page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext || {}).state || "none");
  console.log(`     audio before the first tap: ${before}`);
  await tap(page, 540, 1369, "the consent screen's Select");
  await waitInPage(page, () => window.Module.SDL2.audioContext.state === "running" && window.veskAudioPeak > 0.01,
                   "the first tap to start the sound and the game's sound to reach the output");
  const audio = await page.evaluate(() => ({ state: window.Module.SDL2.audioContext.state, peak: window.veskAudioPeak }));
  check(audio.state === "running", `the first tap starts the sound (audio ${audio.state})`);
  check(audio.peak > 0.01, `the game's sound reaches the audio output (loudest sample ${audio.peak.toFixed(3)})`);
  await titleReady(page, "the title's New game");
  const title = await settled(page, "title", null, "the title to finish fading in");
  check(difference(consent, title) > 10, "consent -> title");
  await tap(page, 540, 1229, "New game");
  await at("Canvas/StoryWindow", [0, 0, 0], "the room's story window")(page);
  const story = await settled(page, "story", null, "the story window to come to rest");
  check(difference(title, story) > 10, "title -> the room's story window");
  await tap(page, 540, 1489, "the story's Close");
  await at("Canvas/HowtoWindow", [0, 0, 0], "how to play")(page);
  await settled(page, "how-to-play", null, "how to play to come to rest");
  await tap(page, 540, 1489, "how to play's Close");
  await at("Canvas/HowtoWindow", [-3000, 0, 0], "how to play to be put away")(page);
  await roomView(0, "the hall")(page);
  const hall = await settled(page, "hall", null, "the hall to come to rest");
  const noItem = await shot(page, "item-bar-empty", kItemBar);
  const upright = await canvasBox(page);
  check(fitsGame(upright, 412, 915), `the canvas is the game's 9:16 area, pixel for pixel (${JSON.stringify(upright)})`);

  // Turned sideways: the game is laid out again in the new 9:16 area, and a
  // tap there lands on the console table; turned back, the view is the same.
  await page.setViewport({ ...phone.viewport, width: 915, height: 412, isLandscape: true });
  await eventually(async () => fitsGame(await canvasBox(page), 915, 412), "the canvas to be fitted to the sideways screen");
  const sideHall = await settled(page, "hall-sideways", null, "the hall drawn sideways");
  const sideways = await canvasBox(page);
  check(fitsGame(sideways, 915, 412), `turned sideways, the canvas is the new 9:16 area (${JSON.stringify(sideways)})`);
  await tap(page, 249, 949, "the console table, sideways");
  await roomView(-190000, "the console table, after the tap sideways")(page);
  check(difference(sideHall, await settled(page, "console-table-sideways", null, "the console table drawn sideways")) > 5,
        "sideways, a tap changes the view");
  await page.setViewport(phone.viewport);
  await eventually(async () => fitsGame(await canvasBox(page), 412, 915), "the canvas to be fitted upright again");
  check(JSON.stringify(await canvasBox(page)) === JSON.stringify(upright), "turned back, the canvas is as before");
  const table = await settled(page, "console-table", null, "the console table drawn upright");
  check(difference(hall, table) > 5, "a tap changes the view");
  await tap(page, 539, 764, "the photo frame");
  await closeUp(62500, "the photo frame's close-up")(page);
  const closeup = await settled(page, "photo-frame", null, "the photo frame's close-up to come to rest");
  check(difference(table, closeup) > 5, "the photo frame is picked up and shown");
  await tap(page, 958, 283, "the close-up's Close");
  await closeUp(-2500, "the close-up to be put away")(page);
  await waitFor(page, "", (p) => p.flags[9] === "1", "the photo frame to be taken (flag 9)");
  await settled(page, "photo-frame-taken", null, "the console table without its close-up");
  const withItem = await settled(page, "item-bar-with-photo", kItemBar, "the item bar with the photo frame");
  check(difference(noItem, withItem) > 1, "the photo frame shows in the item bar");

  // Saved through the menu; the store holds it before "saved" shows.
  await tap(page, 995, 75, "the menu button");
  await at("Canvas/MenuWindow", [0, 0, 0], "the menu")(page);
  await settled(page, "menu", null, "the menu to come to rest");
  await tap(page, 315, 830, "Save");
  await waitFor(page, "Canvas/MenuWindow/Panel/Saved", (p) => p.active === true, "\"Saved!\" after Save");
  await shot(page, "saved");
  const stored = await page.evaluate(() => localStorage.getItem("vesk.settings") || "");
  check(/\nveskflag009=1\n/.test(stored), "the save is in the browser's storage (veskflag009=1)");
  await tap(page, 950, 240, "the menu's Close");
  await at("Canvas/MenuWindow", [3000, 0, 0], "the menu to be put away")(page);

  // The back gesture: the quit dialog, and No puts it away.
  const beforeBack = await settled(page, "before-back", kDialog, "the hall without the menu");
  await page.evaluate(() => history.back());
  await at("Canvas/QuitDialog", [0, 0, 0], "the quit dialog after the back gesture")(page);
  const dialog = await settled(page, "quit-dialog", kDialog, "the quit dialog to come to rest");
  await shot(page, "quit-dialog-page");
  check(difference(beforeBack, dialog) > 5, "the back gesture brings up the quit dialog");
  check(await page.evaluate(() => location.pathname === "/" || location.pathname.endsWith("/")), "the page stays");
  await tap(page, 750, 1105, "No");
  await at("Canvas/QuitDialog", [4500, 0, 0], "No to put the quit dialog away")(page);
  check(difference(beforeBack, await settled(page, "after-no", kDialog, "the hall without the quit dialog")) < 2,
        "No closes the quit dialog");

  // Reload, continue: the item is back.
  await firstFrame(page, url, true);
  const titleAgain = await until(page, "title-after-reload", null, (p) => difference(p, title) < 3, 60);
  check(difference(titleAgain, title) < 3, "after a reload the title shows");
  await tap(page, 540, 1390, "Continue");
  const continued = await until(page, "item-bar-continued", kItemBar, (p) => difference(withItem, p) < 1.5, 60);
  await shot(page, "continued");
  check(difference(withItem, continued) < difference(noItem, continued) && difference(withItem, continued) < 1.5,
        "continue after a reload brings the photo frame back");

  // Sharing: the share sheet gets the screenshot as a PNG file and the text.
  await page.evaluate(() => {
    window.veskShared = null;
    Object.defineProperty(navigator, "canShare", { configurable: true, value: (d) => !!(d && d.files) });
    Object.defineProperty(navigator, "share", { configurable: true, value: async (d) => {
      window.veskShared = { title: d.title, text: d.text, files: d.files.map((f) => ({ name: f.name, type: f.type, size: f.size })) };
    } });
  });
  await press(page, "Canvas/TopBar/MenuButton");
  await at("Canvas/MenuWindow", [0, 0, 0], "the menu")(page);
  await press(page, "Canvas/MenuWindow/Panel/Share");
  await waitInPage(page, () => window.veskShared !== null, "Share to reach the share sheet");
  const shared = await page.evaluate(() => window.veskShared);
  check(shared && shared.files.length === 1 && shared.files[0].type === "image/png" && shared.files[0].size > 10000 && shared.text,
        "Share hands the share sheet the screenshot and the text" + (shared ? ` (${JSON.stringify(shared.files)})` : ""));
  await shot(page, "shared");
  // Without a share sheet: the picture is downloaded and the text copied.
  await page.evaluate(() => {
    window.veskDownloads = [];
    window.veskCopied = null;
    Object.defineProperty(navigator, "share", { configurable: true, value: undefined });
    Object.defineProperty(navigator, "canShare", { configurable: true, value: undefined });
    HTMLAnchorElement.prototype.click = function () { window.veskDownloads.push({ name: this.download, href: this.href }); };
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (t) => { window.veskCopied = t; } } });
  });
  await press(page, "Canvas/TopBar/MenuButton");
  await at("Canvas/MenuWindow", [0, 0, 0], "the menu")(page);
  await press(page, "Canvas/MenuWindow/Panel/Share");
  await waitInPage(page, () => window.veskDownloads.length > 0 && window.veskCopied !== null,
                   "Share without a share sheet to download the picture and copy the text");
  const fallback = await page.evaluate(async () => {
    const d = window.veskDownloads[0];
    const size = d ? (await (await fetch(d.href)).blob()).size : 0;
    return { name: d && d.name, size, copied: window.veskCopied };
  });
  check(/\.png$/.test(fallback.name || "") && fallback.size > 10000 && shared && fallback.copied === shared.text,
        `without a share sheet the picture is downloaded (${fallback.name}, ${fallback.size} bytes) and the text copied`);

  // A browser that refuses the store: "Could not save", why, and the game goes
  // on. Something new to save first: the kitchen drawer's battery.
  const inHall = await probeUntil(page, "MovesVesk.PanelRooms", (p) => p.pos && near(p.pos, [0, 0, 0]));
  check(inHall.pos && near(inHall.pos, [0, 0, 0]), "the continued game is in the hall");
  for (const o of ["Hot001_4", "Hot005_1", "Hot029_3", "Hot030_1", "Hot031_1", "Hot030_4", "Hot075_1", "Close_ITEM4_1"])
    await press(page, o);
  check((await probe(page)).flags[4] === "1", "the battery is picked up by touch");
  await page.evaluate(() => {
    window.veskSetItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function () { throw new DOMException("the quota is used up", "QuotaExceededError"); };
  });
  await press(page, "Canvas/TopBar/MenuButton");
  await at("Canvas/MenuWindow", [0, 0, 0], "the menu")(page);
  await press(page, "Canvas/MenuWindow/Panel/SaveButton");
  const refused = await probe(page, "Canvas/MenuWindow/Panel/NotSaved");
  const why = await probe(page, "Canvas/MenuWindow/Panel/NotSaved/DiskFull");
  const savedShown = await probe(page, "Canvas/MenuWindow/Panel/Saved");
  await shot(page, "save-refused");
  check(refused.active === true && why.active === true && savedShown.active === false,
        "a refused save shows \"Could not save\" and that the storage is full, not \"Saved!\"");
  await page.evaluate(() => { Storage.prototype.setItem = window.veskSetItem; });
  await press(page, "Canvas/MenuWindow/Panel/SaveButton");
  check((await probe(page, "Canvas/MenuWindow/Panel/Saved")).active === true &&
        (await probe(page, "Canvas/MenuWindow/Panel/NotSaved")).active === false &&
        /\nveskflag004=1\n/.test(await page.evaluate(() => localStorage.getItem("vesk.settings") || "")),
        "once the browser takes it again, Save says \"Saved!\" and the battery is in the storage");
  await shot(page, "saved-again");
  // The refusal was reported once on the console, as it should; no other error.
  const refusal = errors.findIndex((e) => /did not keep the save \(QuotaExceededError\)/.test(e));
  check(refusal >= 0, "the refusal is reported on the page's console");
  if (refusal >= 0) errors.splice(refusal, 1);
  await press(page, "Canvas/MenuWindow/Panel/Close");
  await at("Canvas/MenuWindow", [3000, 0, 0], "the menu to be put away")(page);

  // No network: the offline copy starts the game.
  await page.setOfflineMode(true);
  let offlineMs = -1, offlineError = "";
  try { offlineMs = await firstFrame(page, url, true); } catch (e) { offlineError = ` (${e.message})`; }
  check(offlineMs > 0, "with the network cut, a reload still starts the game" + offlineError);
  await titleReady(page, "the title, offline");
  await settled(page, "offline", null, "the title to finish fading in, offline");
  await page.setOfflineMode(false);

  // Quitting: the back gesture's dialog, Yes, and the page says the game has ended or leaves.
  await page.evaluate(() => history.back());
  await at("Canvas/QuitDialog", [0, 0, 0], "the quit dialog after the back gesture")(page);
  await press(page, "Canvas/QuitDialog/Panel/Yes", 0);  // the game stops drawing when it ends
  let ended = "";
  for (const end = Date.now() + 30000; !ended && Date.now() < end;) {
    await sleep(200);
    // A page that has gone back past the game can no longer be asked: that is leaving too.
    ended = await page.evaluate(() => {
      const st = document.getElementById("status");
      return st && /vesk has ended/.test(st.textContent) ? "ended" : "";
    }).catch(() => "left");
    if (!ended && !page.url().startsWith(url)) ended = "left";
  }
  check(ended !== "", `Yes in the quit dialog ends the game (the page ${ended === "left" ? "went back past the game" : "says it has ended"})`);

  check(errors.length === 0, "the page's console has no error" + (errors.length ? ":\n  " + errors.join("\n  ") : ""));

  // Both endings by touch, each from a fresh browser profile.
  await playToEnding(browser, url, "ending1_by_taps.vsk", "veskending1");
  await playToEnding(browser, url, "ending2_by_taps.vsk", "veskending2");
  console.log(`screenshots in ${shots}`);
}

// ---- the budgets ----
function pssKb(pid) {
  try {
    const m = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m);
    return m ? +m[1] : 0;
  } catch (e) { return 0; }
}
function rssOfRenderers(browserPid) {
  // The page's renderer process and the GPU process that holds its textures.
  const out = execFileSync("ps", ["-e", "-o", "pid=,ppid=,rss=,args="], { encoding: "utf8" });
  const procs = out.trim().split("\n").map((l) => { const m = l.trim().match(/^(\d+)\s+(\d+)\s+(\d+)\s+(.*)$/);
    return { pid: +m[1], ppid: +m[2], rss: +m[3], args: m[4] }; });
  const family = new Set([browserPid]);
  let grew = true;
  while (grew) { grew = false; for (const p of procs) if (family.has(p.ppid) && !family.has(p.pid)) { family.add(p.pid); grew = true; } }
  const of = (type) => procs.filter((p) => family.has(p.pid) && p.args.includes(`--type=${type}`));
  const rss = (type) => of(type).reduce((s, p) => s + p.rss, 0) / 1024;
  // Proportional set size: pages shared between processes (the browser's
  // code, the GPU's transfer buffers mapped on both sides) counted once.
  const pss = (type) => of(type).reduce((s, p) => s + pssKb(p.pid), 0) / 1024;
  return { renderer: rss("renderer"), gpu: rss("gpu-process"), rendererPss: pss("renderer"), gpuPss: pss("gpu-process") };
}

// Chromium's own account of where the page's memory goes (its memory-infra
// dump): the WebGL drawing buffers, the GPU transfer buffer, the compositor's
// resources, the GPU process's allocations, the renderer's buffers.
async function memoryBreakdown(browser) {
  const cdp = await browser.target().createCDPSession();
  const events = [];
  cdp.on("Tracing.dataCollected", (e) => events.push(...e.value));
  const done = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
  await cdp.send("Tracing.start", { traceConfig: { includedCategories: ["disabled-by-default-memory-infra"],
    memoryDumpConfig: { triggers: [] } }, transferMode: "ReportEvents" });
  await sleep(500);  // every process has begun tracing (the start is answered by the browser's)
  await cdp.send("Tracing.requestMemoryDump", { deterministic: true, levelOfDetail: "detailed" });
  await cdp.send("Tracing.end");
  await done;
  await cdp.detach();
  const names = {};
  for (const e of events) if (e.name === "process_name") names[e.pid] = e.args.name;
  // The whole dump, every allocator of every process, kept for looking into.
  const dumps = events.filter((e) => e.ph === "v" && e.args && e.args.dumps && e.args.dumps.allocators)
    .map((e) => ({ process: names[e.pid] || String(e.pid), allocators: e.args.dumps.allocators }));
  fs.writeFileSync(path.join(shots, "memory-dump.json"), JSON.stringify(dumps));
  const mb = (v) => v && v.attrs && v.attrs.size ? +(parseInt(v.attrs.size.value, 16) / 1048576).toFixed(1) : 0;
  const out = {};
  for (const e of events) {
    if (e.ph !== "v" || !e.args || !e.args.dumps || !e.args.dumps.allocators) continue;
    const a = e.args.dumps.allocators, name = names[e.pid] || "";
    const sum = (re) => +Object.entries(a).filter(([k]) => re.test(k)).reduce((t, [, v]) => t + mb(v), 0).toFixed(1);
    if (name === "GPU Process")
      out.gpuProcess = { malloc: mb(a.malloc), sharedImages: mb(a["gpu/shared_images"]), compositor: mb(a["cc/resource_memory"]),
                         transferMemory: mb(a["gpu/transfer_memory"]) };
    else if (name === "Renderer" && a.webgl)
      out.renderer = { webglDrawingBuffers: sum(/^webgl\/[^/]+\/drawing_buffer$/), transferBuffer: mb(a["gpu/transfer_buffer_memory"]),
                       malloc: mb(a.malloc), partitionBuffers: mb(a["partition_alloc/partitions/buffer"]),
                       arrayBuffers: mb(a["partition_alloc/partitions/array_buffer"]), v8: mb(a.v8) };
  }
  return out;
}

async function runBench(browser, url) {
  // Memory first, in a tab of its own, as a player's first visit (the
  // timings below reload their tab, and Chromium keeps buffers of earlier
  // loads in its renderer). The game's page alone: the browser's first blank
  // tab is closed and no spare renderer is kept, so the renderers measured
  // are the game's page, its offline worker and the browser's own.
  for (const other of await browser.pages()) await other.close();
  const context = await browser.createBrowserContext();
  const fresh = await openPage(context);
  let page = fresh.page;
  await sleep(2000);  // the blank tab's processes come to rest before they are measured
  const blank = rssOfRenderers(browser.process().pid);  // the same tab before the game: the browser's own share
  await firstFrame(page, url);
  check(await page.evaluate(() => navigator.userAgentData.mobile === true && /Android/.test(navigator.userAgent)),
        "the measured page sees a phone's browser");
  await intoTheRoom(page);

  // Memory after every view and close-up has been shown (twice), and the
  // most seen while they were (sampled twice a second).
  await page.evaluate(() => { window.Module.veskTour = true; });
  const total = (m) => m.renderer + m.gpu, totalPss = (m) => m.rendererPss + m.gpuPss;
  let peak = 0, peakPss = 0, touring = true;
  const sampling = (async () => {
    while (touring) {
      const m = rssOfRenderers(browser.process().pid);
      peak = Math.max(peak, total(m));
      peakPss = Math.max(peakPss, totalPss(m));
      await sleep(500);
    }
  })();
  await page.waitForFunction("window.veskTourDone === true", { timeout: 120000 });
  touring = false;
  await sampling;
  const mem = rssOfRenderers(browser.process().pid);
  peak = Math.max(peak, total(mem));
  peakPss = Math.max(peakPss, totalPss(mem));
  const wasmMb = await page.evaluate(() => window.Module.HEAP8 ? window.Module.HEAP8.length / 1048576 : 0);
  const heap = await probe(page, "");
  const breakdown = await memoryBreakdown(browser);
  await shot(page, "after-tour");
  await context.close();

  // The budgets of time, in the first visit's tab.
  const opened = await openPage(browser);
  const errors = opened.errors;
  page = opened.page;
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  const first = await firstFrame(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The reloads below are served by the worker, from its cache once it holds the program and the content.
  await waitInPage(page, async () => {
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      if (name.startsWith("vesk-") && (await cache.match("vesk.wasm")) && (await cache.match("vesk.data"))) return true;
    }
    return false;
  }, "the offline worker's cache to hold the program and the content");
  const transferMb = bytes / 1e6;
  const frames = [];
  for (let i = 0; i < 3; i++) frames.push(await firstFrame(page, url, true));
  const warm = frames.sort((a, b) => a - b)[1];

  // Into the room, then frame times there, for five seconds.
  await intoTheRoom(page);
  await page.evaluate(() => { window.Module.veskFrameTimes = []; });
  await sleep(5000);
  const times = await page.evaluate(() => window.Module.veskFrameTimes.slice());
  times.sort((a, b) => a - b);
  const median = times.length ? times[Math.floor(times.length / 2)] : NaN;
  await shot(page, "room");

  // The desktop program's peak resident memory over the same tour, for the ratio.
  let desktopMb = NaN;
  if (desktop) {
    const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1080x1920x24", desktop, "--scene", "veskroom1",
                                          "--tour", "--software"], { encoding: "utf8", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
    const m = [...out.matchAll(/peak resident ([\d.]+) MB/g)].pop();
    if (m) desktopMb = +m[1];
  }
  // What the game adds to the tab: the page's processes less the same tab before the game.
  const added = total(mem) - total(blank), addedPss = totalPss(mem) - totalPss(blank);
  const result = { transferMb, firstFrameMs: first, warmFirstFrameMs: warm, roomFrameMedianMs: median,
                   frames: times.length, rendererMb: mem.renderer, gpuProcessMb: mem.gpu, wasmHeapMb: wasmMb,
                   wasmHeapInUseMb: heap.heapUsed / 1048576, wasmHeapReachedMb: heap.heapReached / 1048576,
                   rendererPssMb: mem.rendererPss, gpuProcessPssMb: mem.gpuPss,
                   blankPageRendererMb: blank.renderer, blankPageGpuProcessMb: blank.gpu,
                   blankPageRendererPssMb: blank.rendererPss, blankPageGpuProcessPssMb: blank.gpuPss,
                   gameAddsMb: added, gameAddsPssMb: addedPss, gameAddsAtPeakMb: peak - total(blank),
                   gameAddsAtPeakPssMb: peakPss - totalPss(blank), breakdown,
                   desktopMb, pageToDesktop: total(mem) / desktopMb, gameAddsToDesktop: added / desktopMb,
                   gameAddsAtPeakToDesktop: (peak - total(blank)) / desktopMb, consoleErrors: errors.length + fresh.errors.length };
  fs.writeFileSync(path.join(shots, "figures.json"), JSON.stringify(result, null, 2));
  console.log(JSON.stringify(result, null, 2));
}

main().then(() => {
  if (failures) { console.log(`${failures} check(s) failed`); process.exit(1); }
}, (e) => { console.error(e); process.exit(1); });
