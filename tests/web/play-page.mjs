// What the browser play tests and the benchmark share: Debian's Chromium
// through puppeteer-core (never a downloaded browser), the game's page
// opened in a profile of its own, the script driver's JavaScript entry, and
// fingers on the screen through the DevTools protocol's touch events, which
// reach the game as a phone's touches do.
import puppeteer from "puppeteer-core";
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const tablet = { width: 1024, height: 768, deviceScaleFactor: 1 };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png", ".webmanifest": "application/manifest+json" };

// The built page's folder served on 127.0.0.1, on a port the system picks,
// as scripts/web's server answers: the file's date, and "not modified" for
// a copy the browser already holds. Each answer is also put in `served`
// (its path and the bytes sent), for whoever counts them. Given the
// address of a page already served, it is used as it is.
export async function serveSite(site, served = []) {
  if (/^https?:/.test(site)) return { url: site, close: async () => {} };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(site, path.endsWith("/") ? `${path}index.html` : path);
    let body, modified;
    try {
      if (path.includes("..")) throw new Error("outside the site");
      body = readFileSync(file);
      modified = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (Date.parse(request.headers["if-modified-since"] ?? "") >= modified.getTime()) {
      served.push({ path, body: Buffer.alloc(0) });
      response.writeHead(304).end();
      return;
    }
    served.push({ path, body });
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Last-Modified": modified.toUTCString() });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    close: () => new Promise((done) => server.close(done)),
  };
}

export function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: "new",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extraArgs],
  });
}

// A new player's browser: nothing stored from an earlier run.
export function newProfile(browser) {
  return browser.createBrowserContext
    ? browser.createBrowserContext()
    : browser.createIncognitoBrowserContext();
}

// The page's own faults fail the run: an error thrown in it, or a request
// to any host but the one it came from.
export async function openGame(profile, url, viewport, faults) {
  const page = await profile.newPage();
  await page.setViewport(viewport);
  const origin = new URL(url).origin;
  page.on("pageerror", (e) => faults.push(`page error: ${e.message}`));
  page.on("request", (r) => {
    if (new URL(r.url()).origin !== origin && !r.url().startsWith("data:"))
      faults.push(`request to another host: ${r.url()}`);
  });
  await page.goto(url);
  await waitStarted(page);
  return page;
}

export async function waitStarted(page) {
  await page.waitForFunction(
    () => document.documentElement.dataset.firstFrame || document.documentElement.dataset.failure,
    { timeout: 30000 });
  const failure = await page.evaluate(() => document.documentElement.dataset.failure);
  if (failure) throw new Error(`the game cannot start: ${failure}`);
}

// One script-driver line in the page; its JSON result.
export async function command(page, line) {
  const reply = await page.evaluate(
    (l) => Module.ccall("shiftpoint_command", "string", ["string"], [l]), line);
  return JSON.parse(reply);
}

// The same, failing the run when the game says no.
export async function must(page, line) {
  const result = await command(page, line);
  if (!result.ok) throw new Error(`${line}: ${JSON.stringify(result)}`);
  return result;
}

export const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls until check(value) holds for what read() gives; that value.
export async function until(what, read, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < end) {
    value = await read();
    if (check(value)) return value;
    await pause(50);
  }
  throw new Error(`${what}: still ${JSON.stringify(value)} after ${seconds} s`);
}

// Fingers on the glass. Each finger has an id of its own and stays where it
// landed; every touch event lists all the fingers still down, as a phone
// reports them.
export class Hand {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }

  async open() {
    this.cdp = await this.page.createCDPSession();
    return this;
  }

  // The centre of a widget in CSS pixels from the top-left corner: the
  // driver gives its rect in screen pixels from the bottom-left one.
  async centre(path) {
    const widget = await must(this.page, `get ${path}`);
    if (!widget.rect) throw new Error(`${path} has no rect`);
    const [x, y, w, h] = widget.rect;
    const canvas = await this.page.evaluate(() => {
      const c = document.getElementById("game");
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
    });
    const scale = canvas.width / canvas.css;
    return { x: (x + w / 2) / scale, y: (canvas.height - (y + h / 2)) / scale };
  }

  points() {
    return [...this.down.entries()].map(([id, at]) => ({ id, x: at.x, y: at.y }));
  }

  async send(type) {
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: this.points() });
  }

  // A finger lands on the widget; its id, to lift it by.
  async press(path) {
    // The smallest free id, as a touch screen numbers its fingers.
    let id = 0;
    while (this.down.has(id)) ++id;
    this.down.set(id, await this.centre(path));
    await this.send("touchStart");
    return id;
  }

  // Chromium ends the fingers a touchEnd lists, and only those.
  async lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send("Input.dispatchTouchEvent",
      { type: "touchEnd", touchPoints: [{ id, x: at.x, y: at.y }] });
  }

  async tap(path) {
    const id = await this.press(path);
    await this.lift(id);
  }
}
