// What every browser suite and script shares: a server for the built page
// on a free port of 127.0.0.1, Debian's Chromium through puppeteer-core, the
// game's script driver in a page, the files the page keeps in IndexedDB,
// and a small runner that reports each case by name.
import http from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";
import puppeteer from "puppeteer-core";

// A new player's phone held sideways, and a 4:3 tablet.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const tablet = { width: 1024, height: 768, deviceScaleFactor: 1 };

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Serves `root` on 127.0.0.1 at a port the system picks, so two runs never
// meet, and answers as scripts/web's server does: the file's date, and "not
// modified" for a copy the browser already holds. Each answer is also put
// in `served` (its path and the bytes sent), for whoever counts them.
// Given the address of a page already served, that address is used as it
// is. `stop()` closes every connection too, as a server that has gone.
export async function serveSite(root, { served = [] } = {}) {
  if (/^https?:/.test(root)) {
    return { url: root, origin: new URL(root).origin, stop: async () => {} };
  }
  const base = path.resolve(root);
  const sockets = new Set();
  const server = http.createServer(async (request, response) => {
    try {
      const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
      const file = path.resolve(base, "." + (name.endsWith("/") ? name + "index.html" : name));
      if (request.method !== "GET" || !file.startsWith(base + path.sep)) throw new Error("refused");
      const modified = Math.floor((await stat(file)).mtimeMs / 1000) * 1000;
      if (Date.parse(request.headers["if-modified-since"] ?? "") >= modified) {
        served.push({ path: name, body: Buffer.alloc(0) });
        response.writeHead(304).end();
        return;
      }
      const body = await readFile(file);
      served.push({ path: name, body });
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
        "Last-Modified": new Date(modified).toUTCString(),
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", done);
  });
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  let stopped = null;
  return {
    url,
    origin: new URL(url).origin,
    stop: () =>
      (stopped ??= new Promise((done) => {
        for (const socket of sockets) socket.destroy();
        server.close(() => done());
      })),
  };
}

// Debian's Chromium, headless, WebGL 2 through SwiftShader. Nothing is
// downloaded: puppeteer-core brings no browser of its own. `args` come
// after the ones every run needs.
export async function launchBrowser({ args = [], ...options } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: "new",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...args],
    ...options,
  });
}

// The process ids of every renderer of `browser` now.
export async function rendererIds(browser) {
  const cdp = await browser.target().createCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  await cdp.detach();
  return processInfo.filter((p) => p.type === "renderer").map((p) => p.id);
}

// Kills them at once, as a phone's system kills a tab: no unload, no last
// word from the page.
export function killProcesses(ids) {
  for (const id of ids) {
    try {
      process.kill(id, "SIGKILL");
    } catch {
      // gone already
    }
  }
}

// A fresh profile, as a new player's browser: its own IndexedDB, service
// workers and locks, kept while the context lives.
export async function newProfile(browser) {
  return browser.createBrowserContext
    ? browser.createBrowserContext()
    : browser.createIncognitoBrowserContext();
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls until check(value) holds for what read() gives; that value.
export async function until(what, read, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < end) {
    value = await read();
    if (check(value)) return value;
    await sleep(50);
  }
  throw new Error(`${what}: still ${JSON.stringify(value)} after ${seconds} s`);
}

// A page of `profile` at `url` in `viewport` (puppeteer's: CSS pixels, and
// the pixel ratio and touch of a phone), its errors and requests to any
// other host collected in `page.problems`: the array given, for a run that
// gathers the faults of all its pages. Does not wait for the game.
export async function openPage(profile, url, viewport = { width: 844, height: 390 }, problems = []) {
  const page = await profile.newPage();
  const origin = new URL(url).origin;
  page.problems = problems;
  page.on("pageerror", (error) => page.problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    const target = request.url();
    if (!target.startsWith("data:") && new URL(target).origin !== origin) {
      page.problems.push(`request to another host: ${target}`);
    }
  });
  if (process.env.SHIFTPOINT_WEB_VERBOSE) {
    page.on("console", (message) => console.log(`  page: ${message.text()}`));
  }
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// Waits for the game's first picture. A failure the page shows is only
// given as the reason when no picture comes: a second tab's refusal goes
// away once the first one closes.
export async function waitForGame(page, timeout = 30000) {
  try {
    await page.waitForFunction(() => document.documentElement.dataset.firstFrame, { timeout });
  } catch {
    const failure = await page.evaluate(() => document.documentElement.dataset.failure);
    throw new Error(`the game did not start: ${failure ?? "no picture and no reason"}`);
  }
}

export async function openGame(profile, url, viewport, problems) {
  const page = await openPage(profile, url, viewport, problems);
  await waitForGame(page);
  return page;
}

// One line of the game's script driver; its JSON result.
export async function command(page, line) {
  const reply = await page.evaluate(
    (l) => Module.ccall("shiftpoint_command", "string", ["string"], [l]), line);
  return JSON.parse(reply);
}

// The same, failing with the command and its answer unless it is ok.
export async function must(page, line) {
  const result = await command(page, line);
  if (!result.ok) throw new Error(`${line.slice(0, 80)}: ${JSON.stringify(result).slice(0, 400)}`);
  return result;
}

// Every file the page has stored in IndexedDB now, by name: its text, or
// `{ notBytes: value }` for a record that is no file's bytes.
export async function storedFiles(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open("shiftpoint", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const store = db.transaction(["files"], "readonly").objectStore("files");
      const keys = store.getAllKeys();
      const values = store.getAll();
      store.transaction.oncomplete = () => {
        const files = {};
        keys.result.forEach((key, i) => {
          const value = values.result[i];
          files[key] = value instanceof Uint8Array ? new TextDecoder().decode(value)
                                                   : { notBytes: value };
        });
        db.close();
        done(files);
      };
      store.transaction.onabort = () => fail(store.transaction.error);
    };
  }));
}

// Puts `value` under `name` in the page's store, as a damaged disk or another
// program might have left it: text is stored as its UTF-8 bytes, anything
// else as it is.
export async function storeFile(page, name, value) {
  await page.evaluate((key, record) => new Promise((done, fail) => {
    const request = indexedDB.open("shiftpoint", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction(["files"], "readwrite");
      transaction.objectStore("files").put(
        typeof record === "string" ? new TextEncoder().encode(record) : record, key);
      transaction.oncomplete = () => { db.close(); done(); };
      transaction.onabort = () => fail(transaction.error);
    };
  }), name, value);
}

// Flushes what the game has written to IndexedDB and waits for the commit;
// false when the browser refused it.
export async function flushSaves(page) {
  return page.evaluate(() => Module.saves.flush());
}

// Runs a script's `work`, then each of `ends` however it went; prints every
// fault, the error `work` threw among them, and exits 1 when there is any.
export async function runScript(faults, work, ...ends) {
  try {
    await work();
  } catch (error) {
    faults.push(error.stack ?? String(error));
  } finally {
    for (const end of ends) await end();
  }
  for (const fault of faults) console.error(fault);
  process.exit(faults.length ? 1 : 0);
}

// Runs the cases in order, each reported by name with its time; a failing
// case does not stop the others. Exits 1 when any failed.
export async function runSuite(title, cases) {
  let failures = 0;
  const started = Date.now();
  for (const [name, run] of cases) {
    const begin = Date.now();
    try {
      const note = await run();
      console.log(`ok    ${title}: ${name} (${Date.now() - begin} ms)${note ? ": " + note : ""}`);
    } catch (error) {
      failures += 1;
      console.log(`FAIL  ${title}: ${name} (${Date.now() - begin} ms)\n      ${error.stack ?? error}`);
    }
  }
  console.log(`${title}: ${cases.length - failures} of ${cases.length} passed in ` +
              `${((Date.now() - started) / 1000).toFixed(1)} s`);
  process.exitCode = failures ? 1 : 0;
}
