// The web app's budgets in the system's Chromium (headless, SwiftShader):
// first-load transfer, the logo's first frame after navigation, a later start
// from the service worker, per screen the worst and mean main-thread time
// of a frame while the walk (walk.sh) is played by touch events and how much
// of the canvas its frames drew, and what the browser's display compositor
// spends swapping each composited frame (headless, it reads the whole frame
// back to the CPU).
//   node budget.mjs URL WALK_FILE > rows.tsv   (rows: screen, figure, value)
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(process.env.LOOMTRAIL_NODE_MODULES + "/");
const puppeteer = require("puppeteer-core");
const [url, walkFile] = process.argv.slice(2);
const SCREENS = { 0: "logo", 2: "title", 4: "play" };
const walk = readFileSync(walkFile, "utf8").split("\n").filter((l) => /^\d+ (down|move|up) /.test(l)).map((l) => l.split(/\s+/));

const browser = await puppeteer.launch({
  executablePath: process.env.LOOMTRAIL_CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run"],
});
const rows = [];
const row = (screen, figure, value) => rows.push([screen, figure, value].join("\t"));
try {
  const page = await browser.newPage();
  // BENCH_DPR sets another pixel ratio (the rasterizer's share of a frame grows with its pixels).
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: Number(process.env.BENCH_DPR || 3),
    isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  let transfer = 0;
  cdp.on("Network.loadingFinished", (e) => { transfer += e.encodedDataLength; });
  await page.evaluateOnNewDocument(() => { window.loomtrailProfile = []; });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.loomtrail && window.loomtrail.firstFrameMs >= 0, { timeout: 60000 });
  row("start", "logo's first frame after navigation (ms)", (await page.evaluate(() => window.loomtrail.firstFrameMs)).toFixed(0));

  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  await page.tracing.start({ categories: ["viz"] });
  for (const [f, kind, id, x, y] of walk) {
    await page.waitForFunction((n) => Module._loomtrail_frame() >= n, { timeout: 300000, polling: 5 }, Number(f));
    const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[kind];
    const px = box.x + (Number(x) / 640) * box.w, py = box.y + (Number(y) / 1138) * box.h;
    await cdp.send("Input.dispatchTouchEvent", { type,
      touchPoints: type === "touchEnd" ? [] : [{ x: px, y: py, id: Number(id), radiusX: 4, radiusY: 4, force: 1 }] });
  }
  const last = Number(walk[walk.length - 1][0]) + 140;
  await page.waitForFunction((n) => Module._loomtrail_frame() >= n, { timeout: 300000 }, last);
  const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
  const swaps = trace.filter((e) => e.ph === "X" && e.name === "SkiaOutputSurfaceImplOnGpu::SwapBuffers").map((e) => e.dur / 1000);
  const stamps = trace.filter((e) => e.ts > 0).map((e) => e.ts);
  const span = (stamps.reduce((a, b) => Math.max(a, b), 0) - stamps.reduce((a, b) => Math.min(a, b), Infinity)) / 1000;
  if (swaps.length) {
    const swapping = swaps.reduce((a, b) => a + b, 0);
    row("display", "frames swapped during the walk", swaps.length);
    row("display", "mean swap of a frame (ms)", (swapping / swaps.length).toFixed(1));
    row("display", "share of the walk the GPU process spent swapping (%)", (100 * swapping / span).toFixed(0));
  }
  // Transfer counted before the service worker's own fetches of the same files.
  row("start", "first-load transfer, compressed (MB)", (transfer / 1048576).toFixed(2));
  const profile = await page.evaluate(() => window.loomtrailProfile.slice(1));  // frame 0 loads everything
  const canvasPixels = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return c.width * c.height;
  });
  // As the desktop's figures: a frame that ends in a process switch (the new
  // screen's Init loads its files) is shown on its own, not in the screen's worst.
  // The time between two game frames is what the player sees: it holds the
  // compositor and the rasterizer (SwiftShader's threads) as well.
  // What the rasterizer got: frames drawn whole, in part (over the kept
  // picture) or left out, and the share of the canvas a drawn frame covered.
  const by = {}, gaps = {}, drawn = {};
  let previous = 0, previousEnd = -1;
  for (const [proc, ms, end, pixels] of profile) {
    if (proc !== previous) row(SCREENS[proc] || "process " + proc, "frame switching into it (ms)", ms.toFixed(2));
    else {
      (by[proc] = by[proc] || []).push(ms);
      if (previousEnd >= 0) (gaps[proc] = gaps[proc] || []).push(end - previousEnd);
      if (pixels !== undefined) {  // older builds do not say
        const d = (drawn[proc] = drawn[proc] || { whole: 0, part: 0, none: 0, share: 0 });
        if (pixels < 0) { d.whole++; d.share += 1; }
        else if (pixels > 0) { d.part++; d.share += pixels / canvasPixels; }
        else d.none++;
      }
    }
    previous = proc;
    previousEnd = end;
  }
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  for (const [proc, list] of Object.entries(by)) {
    const name = SCREENS[proc] || "process " + proc;
    if (gaps[proc]) {
      row(name, "median time between frames (ms)", median(gaps[proc]).toFixed(1));
      row(name, "worst time between frames (ms)", Math.max(...gaps[proc]).toFixed(1));
    }
    row(name, "worst main-thread frame (ms)", Math.max(...list).toFixed(2));
    row(name, "mean main-thread frame (ms)", (list.reduce((a, b) => a + b, 0) / list.length).toFixed(3));
    row(name, "frames", list.length);
    const d = drawn[proc];
    if (d) row(name, "frames drawn whole / in part / left out", `${d.whole} / ${d.part} / ${d.none}`);
    if (d && d.whole + d.part) row(name, "mean share of the canvas a drawn frame covers (%)", (100 * d.share / (d.whole + d.part)).toFixed(1));
  }

  // A later start: the service worker serves every file.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.loomtrail && window.loomtrail.firstFrameMs >= 0, { timeout: 60000 });
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.loomtrail && window.loomtrail.firstFrameMs >= 0, { timeout: 60000 });
  row("start", "later start's first frame, from the service worker (ms)",
    (await page.evaluate(() => window.loomtrail.firstFrameMs)).toFixed(0));
} finally {
  await browser.close();
}
console.log(rows.join("\n"));
