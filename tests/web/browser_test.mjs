// The web app in a real browser (the system's Chromium, headless, SwiftShader
// WebGL), on a phone profile, against the local server:
//   node browser_test.mjs URL NATIVE_BUILD_DIR OUT_DIR SITE_DIR
// - a fresh profile: logo, list, tile, detail view, Play, the first board of
//   easy 1 cleared by touch events, the result screen, no console error; the
//   back gesture and Escape as the back key; audio unlocked by the first
//   touch; the page hidden and shown as background and foreground (the board
//   opens its pause);
// - a reload and a browser restart keep the clear (IndexedDB); a second
//   profile starts fresh;
// - with the network cut, a reload starts from the service worker;
// - Chromium finds nothing that keeps the page from being installed;
// - a new build of the site takes over from the installed one once the game
//   that found it has loaded, the next start runs on it and the old offline
//   copy is removed;
// - the play screen matches the desktop's headless frame of the same board;
// - without WebGL, or when its context is lost, the page says so; without
//   IndexedDB, or when a save cannot be stored, the game plays on and the
//   page says progress is not saved;
// - a rotated page, or one at another pixel ratio, is drawn again at its new size;
// - frames drawn only where they changed leave the canvas as a whole frame.
// Screenshots go to OUT_DIR. Exits non-zero on the first failed check.
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync, mkdtempSync, rmSync, cpSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { createServer } from "node:net";
import { createRequire } from "node:module";

const require = createRequire(process.env.LOOMTRAIL_NODE_MODULES + "/");
const puppeteer = require("puppeteer-core");

const [url, nativeBuild, out, site] = process.argv.slice(2);
const ROOT = join(dirname(fileURLToPath(import.meta.url)), "../..");
mkdirSync(out, { recursive: true });
const PROC_LOGO = 0, PROC_TITLE = 2, PROC_GAME = 4;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Touch points of the title (design units, y downward), as the desktop's screen walk uses them.
const TILE1 = [110, 300], PLAY = [528, 1046];
const GOLDEN_FRAME = 30;
const TOLERANCE = 3;  // per channel, as the rendering goldens

const checks = [];
function check(ok, what) {
  checks.push(what);
  if (!ok) throw new Error("FAILED: " + what);
  console.log("ok - " + what);
}

// One profile folder for the whole run, so that a restarted browser finds what the first one stored.
const profileDir = mkdtempSync(join(tmpdir(), "loomtrail-profile-"));
const launch = () => puppeteer.launch({
  executablePath: process.env.LOOMTRAIL_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profileDir,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--no-first-run", "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
});
let browser = await launch();
let keptSave = null;

async function phonePage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.emulate({ viewport: PHONE, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36" });
  return { page, errors, cdp: await page.createCDPSession() };
}

const frame = (page) => page.evaluate(() => (window.Module && Module._loomtrail_frame ? Module._loomtrail_frame() : -1));
const processOf = (page) => page.evaluate(() => Module._loomtrail_process());
// Every wait polls on a timer, never on the page's animation frames: once a
// game stops, headless Chromium may give its page no more frames, and a wait
// polled on them was seen to miss the "stopped" message for two minutes. A
// wait that runs out says where the page stood.
async function until(page, fn, { timeout = 60000, polling = 20 } = {}, ...args) {
  try {
    return await page.waitForFunction(fn, { timeout, polling }, ...args);
  } catch (e) {
    const state = await page.evaluate(() => [document.visibilityState,
      window.Module && Module._loomtrail_frame ? Module._loomtrail_frame() : -1,
      window.loomtrail ? window.loomtrail.messages.join(" | ") : "no loader"]).catch((why) => ["unknown: " + why]);
    throw new Error(`${e.message} waiting for ${fn.toString().slice(0, 120)} (page ${state[0]}, frame ${state[1]}, ` +
      `messages: ${state[2]})`);
  }
}
async function waitFrames(page, n) {
  const start = await frame(page);
  await until(page, (f) => Module._loomtrail_frame() >= f, { polling: 10 }, start + n);
}
async function started(page) {
  await until(page, () => window.loomtrail && window.loomtrail.firstFrameMs >= 0);
  return page.evaluate(() => window.loomtrail.firstFrameMs);
}
// Design units (y downward) to the page's CSS pixels, through the canvas's letterbox.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + (x / 640) * r.w, y: r.y + (y / 1138) * r.h };
}
async function touch(p, type, id, x, y) {
  const point = await toPage(p.page, x, y);
  await p.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id, radiusX: 4, radiusY: 4, force: 1 }],
  });
}
async function tap(p, [x, y]) {
  await touch(p, "touchStart", 1, x, y);
  await waitFrames(p.page, 1);
  await touch(p, "touchEnd", 1, x, y);
}
const saveBytes = (page) => page.evaluate(() => {
  try { return Array.from(FS.readFile("/data/gamedata")); } catch (e) { return null; }
});

try {
  // --- A fresh profile, played by touch --------------------------------------
  // The launch's own profile is new and not incognito (installability needs that).
  const fresh = browser.defaultBrowserContext();
  const p = await phonePage(fresh);
  // Headless Chromium lets audio start without a gesture; a phone does not:
  // the page gets a context that starts suspended, as a phone's does.
  await p.page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) { super(...args); this.suspend(); }
    };
  });
  await p.page.goto(url, { waitUntil: "load" });
  const firstFrameMs = await started(p.page);
  check((await processOf(p.page)) === PROC_LOGO, `the logo is the first screen (first frame ${Math.round(firstFrameMs)} ms)`);
  await p.page.screenshot({ path: join(out, "01-logo.png") });
  const noSaveAtStart = (await saveBytes(p.page)) === null;
  await until(p.page, (t) => Module._loomtrail_process() === t, { timeout: 60000, polling: 50 }, PROC_TITLE);
  await waitFrames(p.page, 15);
  await p.page.screenshot({ path: join(out, "02-list.png") });
  check(true, "the logo hands over to the list");
  const audio = () => p.page.evaluate(() => {
    const a = Module.loomtrailAudio;
    return { state: a.ctx.state, time: a.ctx.currentTime, started: a.started, music: !!(a.music && a.music.src) };
  });
  const before = await audio();
  await tap(p, TILE1);
  await until(p.page, () => Module.loomtrailAudio.ctx.state === "running", { timeout: 10000 });
  const unlocked = await audio();
  await waitFrames(p.page, 15);
  const playing = await audio();
  check(before.state === "suspended" && playing.time > unlocked.time && playing.started > 0 && playing.music,
    `the first touch unlocks the audio (${before.state} -> ${playing.state}, clock ${unlocked.time.toFixed(2)} -> ` +
    `${playing.time.toFixed(2)} s, ${playing.started} sources started, music ${playing.music ? "on" : "off"})`);
  await p.page.screenshot({ path: join(out, "03-detail.png") });
  await tap(p, PLAY);
  await until(p.page, (t) => Module._loomtrail_process() === t, { timeout: 10000, polling: 10 }, PROC_GAME);
  check(true, "the tile opens the detail view and Play opens the board");
  await waitFrames(p.page, 6);
  await p.page.screenshot({ path: join(out, "04-play.png") });

  // Another tab in front hides the page (background): at once, not at the
  // next frame (a hidden page gets none), the board opens its pause and the
  // music stops; shown again (foreground), the pause waits for the player and
  // the back key closes it, the music playing again.
  const visibility = () => p.page.evaluate(() => {
    const m = Module.loomtrailAudio.music;
    return [document.visibilityState, Module._loomtrail_paused(), m && m.src && !m.paused ? "music" : "silent"];
  });
  const playingBoard = await visibility();
  const otherTab = await fresh.newPage();
  await otherTab.bringToFront();
  await until(p.page, () => document.visibilityState === "hidden", { timeout: 10000 });
  const hidden = await visibility();
  await p.page.bringToFront();
  await otherTab.close();
  await until(p.page, () => document.visibilityState === "visible", { timeout: 10000 });
  await waitFrames(p.page, 10);
  const shown = await visibility();
  await p.page.screenshot({ path: join(out, "04-paused.png") });
  await p.page.keyboard.press("Escape");
  await until(p.page, () => Module._loomtrail_paused() === 0, { timeout: 10000, polling: 10 });
  await waitFrames(p.page, 15);
  const resumed = await visibility();
  check(playingBoard.join() === "visible,0,music" && hidden.join() === "hidden,1,silent" &&
        shown.join() === "visible,1,silent" && resumed.join() === "visible,0,music",
    `background pauses the board and its music, foreground keeps the pause until the back key (${playingBoard} / ` +
    `${hidden} / ${shown} / ${resumed})`);

  // The board's designed solution, each event on its frame.
  const script = execFileSync(join(nativeBuild, "loomtrail_playscript"),
    ["--puzzle", join(nativeBuild, "assets/data/easy/1_1.plz"), "--start", "0", "--id", "1"], { encoding: "utf8" })
    .split("\n").filter((l) => l && !l.startsWith("#")).map((l) => l.split(/\s+/));
  const syncsBefore = await p.page.evaluate(() => Module.loomtrailStorage.syncs);
  const base = await frame(p.page);
  for (const [f, kind, id, x, y] of script) {
    await until(p.page, (n) => Module._loomtrail_frame() >= n, { timeout: 10000, polling: 5 }, base + Number(f));
    const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[kind];
    if (type) await touch(p, type, Number(id), Number(x), Number(y));
  }
  await waitFrames(p.page, 10);
  await p.page.screenshot({ path: join(out, "05-clear.png") });
  await waitFrames(p.page, 110);
  await p.page.screenshot({ path: join(out, "06-result.png") });
  await until(p.page, (n) => Module.loomtrailStorage.syncs > n, { timeout: 10000 }, syncsBefore);
  check((await saveBytes(p.page)) !== null, `the clear is saved and synced to IndexedDB (fresh start had ${noSaveAtStart ? "no" : "a"} save)`);
  // The browser's back gesture is the back key: from the result screen, back to the list.
  await p.page.evaluate(() => history.back());
  await until(p.page, (t) => Module._loomtrail_process() === t, { timeout: 20000, polling: 10 }, PROC_TITLE);
  check(true, "the back gesture leaves the result screen for the list");
  await waitFrames(p.page, 10);
  await until(p.page, () => !Module.loomtrailStorage.busy, { timeout: 10000 });
  const saved = await saveBytes(p.page);
  check(p.errors.length === 0, "no console error: " + p.errors.join(" | "));

  // --- A reload keeps the clear -----------------------------------------------
  await p.page.reload({ waitUntil: "load" });
  await started(p.page);
  const reloaded = await saveBytes(p.page);
  keptSave = saved;
  check(reloaded !== null && JSON.stringify(reloaded) === JSON.stringify(saved), "a reload reads the same save back");

  // --- A second profile starts fresh ------------------------------------------
  const other = await browser.createBrowserContext();
  const q = await phonePage(other);
  await q.page.goto(url, { waitUntil: "load" });
  await started(q.page);
  const otherSave = await saveBytes(q.page);
  check(otherSave === null || JSON.stringify(otherSave) !== JSON.stringify(saved), "a second profile starts without the first one's progress");
  await q.page.close();
  await other.close();

  // --- Offline: the service worker starts the game ----------------------------
  await until(p.page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null &&
    navigator.serviceWorker.ready.then(() => true), { timeout: 30000 });
  await p.page.evaluate(() => navigator.serviceWorker.ready);
  await p.page.setOfflineMode(true);
  const offlineStart = Date.now();
  await p.page.reload({ waitUntil: "load" });
  const offlineFirst = await started(p.page);
  check(true, `offline, a reload starts from the service worker (first frame ${Math.round(offlineFirst)} ms, ${Date.now() - offlineStart} ms in all)`);
  await p.page.setOfflineMode(false);

  // --- Installable --------------------------------------------------------------
  const { installabilityErrors } = await p.cdp.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0, "installable: " + JSON.stringify(installabilityErrors));
  check(p.errors.length === 0, "still no console error: " + p.errors.join(" | "));

  // --- A damaged offline copy is dropped and fetched again --------------------
  await p.page.evaluate(async () => {
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      await cache.put(new URL("loomtrail.wasm", location.href).href,
        new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 99, 99]), { headers: { "Content-Type": "application/wasm" } }));
    }
  });
  await p.page.reload({ waitUntil: "load" });
  await until(p.page, () => getComputedStyle(document.getElementById("message")).display !== "none", { timeout: 30000 });
  await p.page.reload({ waitUntil: "load" });
  await started(p.page);
  check((await saveBytes(p.page)) !== null, "a damaged cached version stops with a message and the next start is whole again");
  await p.page.close();

  // --- The play screen beside the desktop's headless frame --------------------
  const work = mkdtempSync(join(tmpdir(), "loomtrail-golden-"));
  const nativeShot = join(work, "native.png");
  execFileSync(join(nativeBuild, "loomtrail"), ["--headless", "--stage", "easy:1:1", "--frames", String(GOLDEN_FRAME + 1),
    "--shot", `${GOLDEN_FRAME}:${nativeShot}`, "--data-dir", join(work, "data") + "/"], { stdio: "ignore" });
  const golden = await browser.createBrowserContext();
  const g = await golden.newPage();
  await g.setViewport({ width: 640, height: 1138, deviceScaleFactor: 1 });
  const sep = url.includes("?") ? "&" : "?";
  await g.goto(`${url}${sep}stage=easy:1:1&frames=${GOLDEN_FRAME + 1}`, { waitUntil: "load" });
  await until(g, () => window.loomtrail && window.loomtrail.messages.includes("stopped: "), { timeout: 60000 });
  // The composited canvas, one CSS pixel to one pixel at this viewport.
  const webShot = await g.screenshot({ clip: { x: 0, y: 0, width: 640, height: 1138 }, encoding: "base64" });
  const size = await g.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  const asUrl = (b64) => "data:image/png;base64," + b64;
  const cmp = await g.evaluate(async (one, two, tolerance) => {
    const pixels = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const ctx = c.getContext("2d");
      ctx.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, data: ctx.getImageData(0, 0, img.width, img.height).data };
    };
    const x = await pixels(one), y = await pixels(two);
    if (x.w !== y.w || x.h !== y.h) return { bad: -1, worst: -1 };
    let bad = 0, worst = 0;
    for (let i = 0; i < x.data.length; i += 4)
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        if (d > worst) worst = d;
        if (d > tolerance) { bad++; break; }
      }
    return { bad, worst };
  }, asUrl(webShot), asUrl(readFileSync(nativeShot).toString("base64")), TOLERANCE);
  cmp.size = size;
  cmp.shot = "x," + webShot;
  writeFileSync(join(out, "07-golden-web.png"), Buffer.from(cmp.shot.split(",")[1], "base64"));
  writeFileSync(join(out, "07-golden-native.png"), readFileSync(nativeShot));
  rmSync(work, { recursive: true, force: true });
  check(cmp.size[0] === 640 && cmp.size[1] === 1138 && cmp.bad === 0,
    `the play screen matches the desktop's frame ${GOLDEN_FRAME} (canvas ${cmp.size.join(" x ")}, ${cmp.bad} pixels beyond ${TOLERANCE}, worst ${cmp.worst})`);
  await golden.close();

  // --- Bad input: what the browser lacks or refuses ------------------------------
  const noticeOf = (page, id) => page.evaluate((id) => {
    const e = document.getElementById(id);
    return getComputedStyle(e).display === "none" ? "" : e.textContent;
  }, id);
  {
    const ctx = await browser.createBrowserContext();
    const b = await phonePage(ctx);
    await b.page.evaluateOnNewDocument(() => { HTMLCanvasElement.prototype.getContext = () => null; });
    await b.page.goto(url, { waitUntil: "load" });
    await until(b.page, () => getComputedStyle(document.getElementById("message")).display !== "none", { timeout: 10000 });
    const text = await noticeOf(b.page, "message");
    check(/WebGL/.test(text), `without WebGL the page says so ("${text}")`);
    await ctx.close();
  }
  {
    const ctx = await browser.createBrowserContext();
    const b = await phonePage(ctx);
    await b.page.goto(url, { waitUntil: "load" });
    await started(b.page);
    await b.page.evaluate(() =>
      document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context").loseContext());
    await until(b.page, () => getComputedStyle(document.getElementById("message")).display !== "none", { timeout: 10000 });
    const text = await noticeOf(b.page, "message");
    check(/Reload/.test(text), `a lost GL context is not a blank canvas: the page says "${text}"`);
    await ctx.close();
  }
  {
    const ctx = await browser.createBrowserContext();
    const b = await phonePage(ctx);
    await b.page.evaluateOnNewDocument(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); });
    await b.page.goto(url, { waitUntil: "load" });
    await started(b.page);
    await waitFrames(b.page, 10);
    const text = await noticeOf(b.page, "notice");
    check(/not saved/.test(text), `without IndexedDB the game starts and says "${text}"`);
    await ctx.close();
  }
  {
    // Every write to IndexedDB refused, as when the quota is used up: the
    // board is cleared (by the mouse, a desktop's finger), the save fails to
    // sync, the game goes on and says so.
    const ctx = await browser.createBrowserContext();
    const b = { page: await ctx.newPage() };
    await b.page.setViewport({ width: 800, height: 700, deviceScaleFactor: 1 });
    const sep = url.includes("?") ? "&" : "?";
    await b.page.goto(`${url}${sep}stage=easy:1:1`, { waitUntil: "load" });
    await started(b.page);
    await b.page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
    });
    await waitFrames(b.page, 5);
    const start = await frame(b.page);
    for (const [f, kind, id, x, y] of script) {
      await until(b.page, (n) => Module._loomtrail_frame() >= n, { timeout: 10000, polling: 5 }, start + Number(f));
      const point = await toPage(b.page, Number(x), Number(y));
      if (kind === "down") { await b.page.mouse.move(point.x, point.y); await b.page.mouse.down(); }
      if (kind === "move") await b.page.mouse.move(point.x, point.y);
      if (kind === "up") { await b.page.mouse.move(point.x, point.y); await b.page.mouse.up(); }
    }
    await until(b.page, () => Module.loomtrailStorage.failures > 0, { timeout: 20000 });
    const before = await frame(b.page);
    await waitFrames(b.page, 10);
    await b.page.screenshot({ path: join(out, "08-unsaved.png") });
    const text = await noticeOf(b.page, "notice");
    check(/could not be saved/.test(text) && (await frame(b.page)) > before,
      `the mouse clears the board; a refused save keeps the game running and says "${text}"`);
    // Escape is the back key too: the result screen goes back to the list.
    await waitFrames(b.page, 30);
    await b.page.keyboard.press("Escape");
    await until(b.page, (t) => Module._loomtrail_process() === t, { timeout: 20000, polling: 10 }, PROC_TITLE);
    check(true, "Escape leaves the result screen for the list");
    await ctx.close();
  }

  // --- A rotated page is drawn again at its new size ---------------------------
  // Frames equal to the last one are left out (a board waiting for a touch
  // draws none), but a resized canvas comes back cleared: the frame after a
  // resize is drawn whole.
  const drawnShare = (page) => page.evaluate(async () => {
    const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
    return { size: [c.width, c.height], box: [Math.round(b.width), Math.round(b.height)], b: [b.left, b.top, b.width, b.height] };
  }).then(async (info) => {
    const shot = await page.screenshot({ clip: { x: info.b[0], y: info.b[1], width: info.b[2], height: info.b[3] },
                                         encoding: "base64" });
    info.lit = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const ctx = c.getContext("2d");
      ctx.drawImage(img, 0, 0);
      const d = ctx.getImageData(0, 0, c.width, c.height).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
      return lit / (d.length / 4);
    }, "data:image/png;base64," + shot);
    return info;
  });
  {
    const ctx = await browser.createBrowserContext();
    const b = await phonePage(ctx);
    const sep = url.includes("?") ? "&" : "?";
    await b.page.goto(`${url}${sep}stage=easy:1:1`, { waitUntil: "load" });
    await started(b.page);
    const drawn = () => b.page.evaluate(() => Module._loomtrail_frames_drawn());
    // Until the board stands still: ten frames in a row left out.
    await until(b.page, () => {
      const now = [Module._loomtrail_frame(), Module._loomtrail_frames_drawn()];
      const w = (window.stillSince = window.stillSince && window.stillSince[1] === now[1] ? window.stillSince : now);
      return now[0] - w[0] >= 10;
    }, { timeout: 30000, polling: 20 });
    const portrait = await drawnShare(b.page);
    const still = await drawn();
    await b.page.setViewport({ ...PHONE, width: 844, height: 390 });
    await waitFrames(b.page, 5);
    const landscape = await drawnShare(b.page);
    const afterTurn = await drawn();
    await b.page.screenshot({ path: join(out, "09-landscape.png") });
    await b.page.setViewport(PHONE);
    await waitFrames(b.page, 5);
    const back = await drawnShare(b.page);
    // Another pixel ratio at the same size (zoom, another screen) comes with no resize event.
    const beforeRatio = await drawn();
    await b.page.setViewport({ ...PHONE, deviceScaleFactor: 2 });
    await waitFrames(b.page, 5);
    const ratio2 = await drawnShare(b.page);
    const afterRatio = await drawn();
    const fmt = (i) => `canvas ${i.size.join(" x ")} in ${i.box.join(" x ")}, ${Math.round(i.lit * 100)}% lit`;
    check(afterTurn > still && landscape.size[1] < portrait.size[1] && back.size.join() === portrait.size.join() &&
          afterRatio > beforeRatio && ratio2.size[0] === Math.round(portrait.size[0] * 2 / 3) &&
          [portrait, landscape, back, ratio2].every((i) => i.lit > 0.5 && Math.abs(i.lit - portrait.lit) < 0.1),
      `a still board, its frames left out, is drawn again when the page turns (${fmt(portrait)}; ${fmt(landscape)}; ` +
      `${fmt(back)}) and at another pixel ratio (${fmt(ratio2)})`);
    await ctx.close();
  }

  // --- Frames drawn in part leave the picture of frames drawn whole ----------
  // The canvas keeps its picture and a changed frame is drawn only where it
  // changed (on the list, the pulsing ring around the first tile). The same
  // run on the virtual clock, once as it is and once with every frame drawn
  // whole, must leave the same drawing buffer, to the byte.
  {
    const LIST_FRAMES = 100;  // the logo, then some 60 frames of the list
    const run = async (whole) => {
      const ctx = await browser.createBrowserContext();
      const b = await phonePage(ctx);
      if (whole) await b.page.evaluateOnNewDocument(() => {
        const raf = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (f) => raf((t) => {
          if (window.Module && Module._loomtrail_redraw_whole) Module._loomtrail_redraw_whole();
          f(t);
        });
      });
      const sep = url.includes("?") ? "&" : "?";
      await b.page.goto(`${url}${sep}frames=${LIST_FRAMES}`, { waitUntil: "load" });
      // A page behind another gets no animation frames.
      await b.page.bringToFront();
      await until(b.page, () => window.loomtrail && window.loomtrail.messages.includes("stopped: "), { timeout: 120000 })
        .catch((e) => { throw new Error(`the list run drawn ${whole ? "whole" : "in part"} did not stop: ${e.message}`); });
      const got = await b.page.evaluate(() => {
        const gl = GLctx, w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
        const px = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
        let s = "", lit = 0;
        for (let i = 0; i < px.length; i += 32768) s += String.fromCharCode(...px.subarray(i, i + 32768));
        for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] > 30) lit++;
        return { size: [w, h], pixels: btoa(s), lit: lit / (w * h), inPart: Module._loomtrail_frames_in_part(),
                 process: Module._loomtrail_process() };
      });
      await ctx.close();
      got.pixels = Buffer.from(got.pixels, "base64");
      return got;
    };
    const part = await run(false), whole = await run(true);
    let bad = 0, box = [Infinity, Infinity, -1, -1];
    for (let i = 0; i < part.pixels.length; i += 4) {
      if (part.pixels.readUInt32LE(i) === whole.pixels.readUInt32LE(i)) continue;
      const x = (i / 4) % part.size[0], y = Math.floor(i / 4 / part.size[0]);
      bad++;
      box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
    }
    // A buffer cleared after it was shown would read back black both ways.
    check(part.process === PROC_TITLE && part.inPart >= 30 && whole.inPart === 0 && part.lit > 0.5 &&
          part.size.join() === whole.size.join() && part.pixels.length === whole.pixels.length && bad === 0,
      `${part.inPart} frames of the list drawn in part leave the canvas (${part.size.join(" x ")}, ` +
      `${Math.round(part.lit * 100)}% lit) as frames drawn ` +
      `whole do (${bad} pixels differ${bad ? ", within " + box.join(",") : ""})`);
  }

  // --- A new version takes over from the installed one -----------------------
  // Two builds of the site, the second differing in one file, served in turn
  // at one address of their own.
  {
    const work = mkdtempSync(join(tmpdir(), "loomtrail-update-"));
    const served = join(work, "site");
    const build = (dir, extra) => {
      cpSync(site, dir, { recursive: true, filter: (f) => !f.endsWith(".gz") && !f.endsWith("/sw.js") });
      if (extra) writeFileSync(join(dir, "index.html"), readFileSync(join(dir, "index.html"), "utf8") + extra);
      return execFileSync(join(ROOT, "scripts/web-seal"), [dir], { encoding: "utf8" }).trim();
    };
    const v1 = build(join(work, "v1")), v2 = build(join(work, "v2"), "<!-- newer -->\n");
    const serveVersion = (dir) => {
      rmSync(served, { recursive: true, force: true });
      cpSync(dir, served, { recursive: true });
    };
    serveVersion(join(work, "v1"));
    const port = await new Promise((done) => {
      const probe = createServer().listen(0, "127.0.0.1", () => { const n = probe.address().port; probe.close(() => done(n)); });
    });
    const server = spawn(process.execPath, [join(ROOT, "web/serve.mjs"), served, "--port", String(port)], { stdio: "pipe" });
    await new Promise((done) => server.stdout.on("data", done));
    const ctx = await browser.createBrowserContext();
    try {
      const u = await phonePage(ctx);
      const state = () => u.page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        const html = await (await fetch("./")).text();
        const page = [...document.childNodes].some((n) => n.nodeType === Node.COMMENT_NODE && n.data.includes("newer"));
        return { caches: (await caches.keys()).sort().join(), waiting: !!(reg && reg.waiting),
                 controlled: !!navigator.serviceWorker.controller, newer: html.includes("<!-- newer -->"), page };
      });
      const startOnce = async () => {
        await u.page.reload({ waitUntil: "load" });
        await started(u.page);
      };
      await u.page.goto(`http://127.0.0.1:${port}/`, { waitUntil: "load" });
      await started(u.page);
      await until(u.page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const first = await state();
      serveVersion(join(work, "v2"));
      // The start that finds the new version runs wholly on the old one; once
      // its game is loaded the new version installs and takes over.
      await startOnce();
      const only = (v) => until(u.page, async (c) => (await caches.keys()).join() === c, { timeout: 30000 },
        "loomtrail-" + v);
      await only(v2).catch(async (e) => { throw new Error(`${e.message}: no take-over (${JSON.stringify(await state())})`); });
      await waitFrames(u.page, 10);  // the running game goes on
      const during = await state();
      await startOnce();
      const next = await state();
      await u.page.setOfflineMode(true);
      await startOnce();
      const after = await state();
      await u.page.setOfflineMode(false);
      check(first.caches === "loomtrail-" + v1 && !first.newer && !first.page &&
            during.caches === "loomtrail-" + v2 && !during.page && during.newer && !during.waiting &&
            next.page && next.caches === "loomtrail-" + v2 &&
            after.caches === "loomtrail-" + v2 && !after.waiting && after.controlled && after.page && u.errors.length === 0,
        `a new version found at a start takes over once that start's game has loaded (${JSON.stringify(during)}); ` +
        `the next start runs on it and the old copy is gone (${after.caches}, served offline) ${u.errors.join(" | ")}`);
    } finally {
      await ctx.close();
      server.kill();
      rmSync(work, { recursive: true, force: true });
    }
  }

  // --- A browser restart on the same profile keeps the clear -----------------
  await browser.close();
  browser = await launch();
  const r = await phonePage(browser.defaultBrowserContext());
  await r.page.goto(url, { waitUntil: "load" });
  await started(r.page);
  const afterRestart = await saveBytes(r.page);
  check(afterRestart !== null && JSON.stringify(afterRestart) === JSON.stringify(keptSave),
    "a restarted browser reads the same save back");
  console.log(`browser: ${checks.length} checks passed`);
} catch (e) {
  console.error(e.message || e);
  process.exitCode = 1;
} finally {
  await browser.close();
  rmSync(profileDir, { recursive: true, force: true });
}
