// The browser build's figures, measured in Debian's headless Chromium on
// this machine (a measuring script, not a test: it prints, and fails only
// when the page cannot be measured).
//
//   node tests/web/bench.mjs [SITE] [--races N] [--cores N]
//
// SITE is the built page's folder (default build-web/site); the script
// serves it on 127.0.0.1 itself (serveSite), so it sees every byte fetched.
// --cores N runs Chromium on the first N cores only (taskset): SwiftShader's
// workers spin while they wait, so on a machine of many cores the CPU time
// of the same frames grows with the cores it may use (4 by default; the
// frame rate says whether they were enough).
//
// - size: every file the page loads, as served and as gzip -9 and brotli
//   would send it (the local server sends them as they are);
// - first frame: from the start of the page's load to the game's first
//   drawn picture, with nothing stored (a new player) and again with the
//   service worker's copies;
// - race frame CPU: the CPU time of all of Chromium's processes (page,
//   GPU process with SwiftShader, browser) per frame the page shows, over
//   the same stretch of a race held on the gas and of a page that only
//   clears and shows a WebGL 2 canvas of the same pixel size, in the same
//   run; their ratio;
// - memory over N races (default 20) in one page, each from the garage
//   to the result screen and back: the WebAssembly memory, the JavaScript
//   heap and its array buffers after a garbage collection, and the saves'
//   own size, after the first race and after the last.
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import {
  command, launchBrowser, must, newProfile, openGame, phone, runScript, serveSite, sleep, until,
} from "./lib/browser.mjs";

const options = { site: "build-web/site", races: 20, cores: 4 };
for (let args = process.argv.slice(2); args.length;) {
  const arg = args.shift();
  if (arg === "--races" || arg === "--cores") options[arg.slice(2)] = Number(args.shift());
  else options.site = arg;
}
const { site, races, cores } = options;
if (!(races >= 1 && cores >= 1)) throw new Error("usage: bench.mjs [SITE] [--races N] [--cores N]");
const faults = [];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// Clock ticks of CPU (user and system) of a process and all below it, in
// all and by Chromium's process type (renderer, gpu-process, ...).
function treeTicks(root) {
  const parent = new Map(), ticks = new Map(), kind = new Map();
  for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(pid), Number(fields[1]));
      ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
      const args = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      kind.set(Number(pid), /--type=([\w-]+)/.exec(args)?.[1] ?? "browser");
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) if (p === root) return true;
    return false;
  };
  const byKind = { all: 0 };
  for (const [pid, t] of ticks) {
    if (!inTree(pid)) continue;
    byKind.all += t;
    byKind[kind.get(pid)] = (byKind[kind.get(pid)] ?? 0) + t;
  }
  return byKind;
}
const tickMs = 10;  // USER_HZ is 100 on Linux

// Frames the page shows, counted by an animation-frame callback of its own.
const countFrames = () => {
  window.benchFrames = 0;
  const tick = () => { ++window.benchFrames; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
};

async function cpuPerFrame(browser, page, seconds) {
  const pid = browser.process().pid;
  const frames0 = await page.evaluate(() => window.benchFrames);
  const ticks0 = treeTicks(pid);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const ticks1 = treeTicks(pid);
  const frames = (await page.evaluate(() => window.benchFrames)) - frames0;
  const wall = (Date.now() - t0) / 1000;
  const perFrame = (k) => ((ticks1[k] - (ticks0[k] ?? 0)) * tickMs) / frames;
  const parts = Object.keys(ticks1).filter((k) => k !== "all")
    .map((k) => `${k} ${perFrame(k).toFixed(1)}`).join(", ");
  return { ms: perFrame("all"), fps: frames / wall, parts };
}

// What a new player's first visit fetches, the service worker's own copies
// included: every request the server answers, counted at the server.
async function size(browser, served) {
  served.length = 0;
  const profile = await newProfile(browser);
  const page = await openGame(profile, url, phone, faults);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1000);  // the last of the service worker's fetches
  await profile.close();
  let raw = 0, gz = 0, br = 0;
  const files = new Map();
  for (const { path, body } of served) {
    // A "not modified" answer has no body to count.
    const g = body.length ? gzipSync(body, { level: 9 }).length : 0;
    const b = body.length
      ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length : 0;
    raw += body.length;
    gz += g;
    br += b;
    const f = files.get(path) ?? { times: 0, unchanged: 0, bytes: 0, g: 0, b: 0 };
    if (body.length) {
      f.times += 1;
      Object.assign(f, { bytes: body.length, g, b });
    } else {
      f.unchanged += 1;
    }
    files.set(path, f);
  }
  for (const [path, f] of [...files].sort())
    console.log(`  ${path}: ${f.bytes} bytes, gzip ${f.g}, brotli ${f.b}, sent ${f.times}x` +
      (f.unchanged ? `, "not modified" ${f.unchanged}x` : ""));
  console.log(`size: ${mb(raw)} as served, ${mb(gz)} gzip, ${mb(br)} brotli ` +
    `(${served.length} requests of ${files.size} files)`);
}

async function firstFrame(browser) {
  const profile = await newProfile(browser);
  const times = [];
  for (const visit of ["new player", "second visit"]) {
    const page = await profile.newPage();
    await page.setViewport(phone);
    // performance.now() counts from the start of the page's load; the
    // observer is made before the page has its first element.
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((_, observer) => {
        if (document.documentElement?.dataset.firstFrame) {
          window.benchFirstFrame = performance.now();
          observer.disconnect();
        }
      }).observe(document, { attributes: true, subtree: true, childList: true });
    });
    await page.goto(url);
    await page.waitForFunction(() => window.benchFirstFrame, { timeout: 30000 });
    times.push(`${visit} ${Math.round(await page.evaluate(() => window.benchFirstFrame))} ms`);
    if (visit === "new player") await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
  }
  console.log(`first frame: ${times.join(", ")}`);
}

async function frameCost(browser) {
  const profile = await newProfile(browser);
  const page = await openGame(profile, url, phone, faults);
  await page.evaluate(countFrames);
  await must(page, "pref set FirstTutorialRun int 0");
  await must(page, "wait-scene ZK_Garage 10");
  await must(page, "load-scene ZK_City_Night");
  await must(page, "wait-scene ZK_City_Night 10");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("game");
    return { width: c.width, height: c.height };
  });
  await until("the car on the line", () => command(page, "race"), (r) => r.ok && r.state === "line");
  await must(page, "press RaceCanvas/Gas");
  await until("the race under way", () => command(page, "race"), (r) => r.state === "racing", 20);
  const race = await cpuPerFrame(browser, page, 4);
  const state = await command(page, "race");
  if (state.state !== "racing") faults.push(`the race ended while measured: ${state.state}`);
  await profile.close();

  // The floor: the least a page showing a WebGL 2 canvas of that size
  // costs per frame, with the game's context settings.
  const floorProfile = await newProfile(browser);
  const floor = await floorProfile.newPage();
  await floor.setViewport(phone);
  await floor.setContent("<body style='margin:0;background:#000'></body>");
  await floor.evaluate(({ width, height }) => {
    const c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    c.style.cssText = "display:block;position:fixed;inset:0;width:100vw;height:100vh";
    document.body.appendChild(c);
    const gl = c.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false,
      preserveDrawingBuffer: true, powerPreference: "high-performance" });
    const draw = () => {
      gl.clearColor(0.05, 0.06, 0.09, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      requestAnimationFrame(draw);
    };
    requestAnimationFrame(draw);
  }, canvas);
  await floor.evaluate(countFrames);
  await sleep(1000);
  const empty = await cpuPerFrame(browser, floor, 4);
  await floorProfile.close();
  console.log(`race frame CPU (${canvas.width}x${canvas.height}): ${race.ms.toFixed(1)} ms at ` +
    `${race.fps.toFixed(0)} frames/s (${race.parts}); clear-and-show floor ${empty.ms.toFixed(1)} ms at ` +
    `${empty.fps.toFixed(0)} frames/s (${empty.parts}); ratio ${(race.ms / empty.ms).toFixed(2)}`);
}

async function memory(browser) {
  const profile = await newProfile(browser);
  const page = await openGame(profile, url, phone, faults);
  const cdp = await page.createCDPSession();
  await must(page, "pref set FirstTutorialRun int 0");
  await must(page, "wait-scene ZK_Garage 10");
  const measure = async () => {
    // The messages of the page's console are kept for the DevTools that
    // drive it (its log lines among them), in the page's heap: a heap that
    // grows with them is not the game's.
    await cdp.send("Runtime.discardConsoleEntries");
    await cdp.send("HeapProfiler.collectGarbage");
    const js = await cdp.send("Runtime.getHeapUsage");
    const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
    // The saves live in the JavaScript heap (Emscripten's file system) and
    // grow with what they keep, the last runs' slips among it.
    const saves = await page.evaluate(() => {
      const size = (path) => {
        const stat = FS.stat(path);
        if (!FS.isDir(stat.mode)) return stat.size;
        return FS.readdir(path).filter((n) => n !== "." && n !== "..")
          .reduce((sum, n) => sum + size(`${path}/${n}`), 0);
      };
      return size("/data");
    });
    // Array buffers (the files' bytes among them) are kept outside the
    // heap proper; the WebAssembly memory is not among them.
    return { js: js.usedSize, buffers: js.backingStorageSize ?? 0, wasm, saves };
  };
  const seen = [];
  let won = 0;
  for (let n = 1; n <= races; ++n) {
    await must(page, "load-scene ZK_City_Night");
    await must(page, "wait-scene ZK_City_Night 10");
    const result = await must(page, "drive perfect 120");
    await must(page, "load-scene ZK_Garage");
    await must(page, "wait-scene ZK_Garage 10");
    await must(page, "frames 30");
    if (result.won) ++won;
    // Halfway too: what warms up (code compiled as it gets hot) grows in
    // the first half only; what leaks grows in both.
    if (n === 1 || n === Math.ceil(races / 2) || n === races) seen.push({ n, ...(await measure()) });
  }
  const [first, half, last] = seen.length === 3 ? seen : [seen[0], seen.at(-1), seen.at(-1)];
  const line = (m) => `wasm ${mb(m.wasm)}, JS heap ${mb(m.js)}, array buffers ${mb(m.buffers)}, ` +
    `saves ${m.saves} bytes`;
  const growth = (a, b) => `wasm ${b.wasm - a.wasm}, JS heap ${b.js - a.js}, array buffers ` +
    `${b.buffers - a.buffers}, saves ${b.saves - a.saves} bytes`;
  console.log(`memory after race ${first.n}: ${line(first)}; after race ${last.n}: ${line(last)}`);
  console.log(`  growth from race ${first.n} to ${half.n}: ${growth(first, half)}; from race ` +
    `${half.n} to ${last.n}: ${growth(half, last)} (${won} of ${races} races won)`);
  await profile.close();
}

const served = [];
const server = await serveSite(site, { served });
const url = server.url;

// Chromium on the first cores only, through a wrapper the launcher runs.
const wrapperDir = mkdtempSync(join(tmpdir(), "shiftpoint-bench-"));
const wrapper = join(wrapperDir, "chromium");
writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c 0-${cores - 1} ` +
  `${process.env.CHROMIUM ?? "/usr/bin/chromium"} "$@"\n`);
chmodSync(wrapper, 0o755);
process.env.CHROMIUM = wrapper;
console.log(`Chromium on ${cores} core(s)`);

const browser = await launchBrowser();
await runScript(faults, async () => {
  await size(browser, served);
  await firstFrame(browser);
  await frameCost(browser);
  await memory(browser);
}, () => browser.close(), () => server.stop(),
  () => rmSync(wrapperDir, { recursive: true, force: true }));
