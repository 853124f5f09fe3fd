// Loads the browser build in Debian's headless Chromium (WebGL 2 through
// SwiftShader), waits for the game's first picture and takes screenshots of
// the screens it reaches.
//
//   node tests/web/screenshots.mjs [SITE] [OUTDIR]
//
// SITE is the built page's folder (default build-web/site), served here on
// a free port of 127.0.0.1, or the address of a page already served.
// Fails when the page does not draw, when the game reports that it cannot
// start, or when the page asks any host but its own for anything.
import { mkdirSync } from "node:fs";
import {
  command, launchBrowser, newProfile, openGame, runScript, serveSite, sleep, waitForGame,
} from "./lib/browser.mjs";

const [site = "build-web/site", outDir = "build-web/screenshots"] = process.argv.slice(2);
const sizes = [[844, 390], [1024, 768]];
mkdirSync(outDir, { recursive: true });

const server = await serveSite(site);
const url = server.url;
const browser = await launchBrowser();
// Every page's own faults, which fail the run.
const faults = [];

async function openAt(width, height, profile) {
  const started = Date.now();
  const page = await openGame(profile, url, { width, height }, faults);
  page.on("console", (m) => console.log(`page[${width}x${height}]: ${m.text()}`));
  console.log(`${width}x${height}: first frame after ${Date.now() - started} ms`);
  return page;
}

async function shoot(page, name, width, height) {
  const file = `${outDir}/${name}-${width}x${height}.png`;
  await page.screenshot({ path: file });
  console.log(`wrote ${file}`);
}

async function offline() {
  const profile = await newProfile(browser);
  let page = await openAt(844, 390, profile);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Installable: the manifest is read without errors.
  const manifest = await (await page.createCDPSession()).send("Page.getAppManifest");
  if (manifest.errors.length || !/"Shiftpoint"/.test(manifest.data ?? "")) {
    throw new Error(`the manifest is not read: ${JSON.stringify(manifest.errors)}`);
  }
  await page.close();
  page = await profile.newPage();
  await page.setOfflineMode(true);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame, { timeout: 30000 });
  console.log("starts offline");
  await page.close();
}

async function twoFingers() {
  const profile = await newProfile(browser);
  const page = await openGame(profile, url, { width: 844, height: 390, hasTouch: true, isMobile: true },
    faults);
  let race = null;
  for (let i = 0; i < 60 && !(race && race.ok && race.state === "line"); ++i) {
    await sleep(250);
    race = await command(page, "race");
  }
  const cdp = await page.createCDPSession();
  const gas = { x: 80, y: 300, id: 1 }, other = { x: 420, y: 120, id: 2 };
  const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  const rpm = async () => (await command(page, "race")).player.rpm;
  const idle = await rpm();
  await touch("touchStart", [gas]);
  await command(page, "frames 60");
  await touch("touchStart", [gas, other]);
  await command(page, "frames 10");
  await touch("touchEnd", [gas]);
  await command(page, "frames 30");
  const held = await rpm();
  await touch("touchEnd", []);
  await command(page, "frames 90");
  const released = await rpm();
  console.log(`two fingers: rpm ${idle} at rest, ${held} with the gas finger held, ${released} after it lifts`);
  if (!(held > idle + 500 && released < held - 500)) throw new Error("the gas finger does not work beside a second finger");
  await page.close();
}

await runScript(faults, async () => {
  for (const [width, height] of sizes) {
    // A fresh profile starts in the first (tutorial) race.
    let page = await openAt(width, height, await newProfile(browser));
    let race = null;
    for (let i = 0; i < 60 && !(race && race.ok && race.state === "line"); ++i) {
      await sleep(250);
      race = await command(page, "race");
    }
    if (!race || race.state !== "line") throw new Error(`no race on the line: ${JSON.stringify(race)}`);
    await shoot(page, "race", width, height);
    await page.close();

    // With the tutorial done, start-up goes to the garage menu.
    page = await openAt(width, height, await newProfile(browser));
    console.log(JSON.stringify(await command(page, "pref set FirstTutorialRun int 0")));
    const menu = await command(page, "wait-scene ZK_Garage 10");
    if (!menu.ok) throw new Error(`no menu: ${JSON.stringify(menu)}`);
    await command(page, "frames 30");
    await shoot(page, "menu", width, height);
    await page.close();
  }
  // Progress lives in IndexedDB: what the game saved on focus loss is
  // there after the page is loaded again.
  const profile = await newProfile(browser);
  const page = await openAt(844, 390, profile);
  await command(page, "pref set FirstTutorialRun int 0");
  await command(page, "pref set WebReloadCheck int 4242");
  await command(page, "focus lost");
  const flushed = await page.evaluate(() => Number(document.documentElement.dataset.savesFlushed || 0));
  await page.waitForFunction(
    (n) => Number(document.documentElement.dataset.savesFlushed || 0) > n, { timeout: 10000 }, flushed);
  // The same tab loaded again: the lock on the saves goes with the old page.
  await page.reload();
  await waitForGame(page);
  const kept = await command(page, "pref get WebReloadCheck");
  if (!kept.ok || kept.value !== 4242) throw new Error(`the save did not survive a reload: ${JSON.stringify(kept)}`);
  const garage = await command(page, "wait-scene ZK_Garage 10");
  if (!garage.ok) throw new Error(`after the reload start-up did not reach the menu: ${JSON.stringify(garage)}`);
  console.log("saves survive a reload");
  // A second page of the game in the same browser is refused; the first
  // plays on with its progress.
  const second = await profile.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.documentElement.dataset.failure, { timeout: 30000 });
  const refusal = await second.evaluate(() => document.getElementById("status").textContent);
  if (!/another tab/.test(refusal)) throw new Error(`the second page says: ${refusal}`);
  const still = await command(page, "pref get WebReloadCheck");
  if (still.value !== 4242) throw new Error(`the first page lost its progress: ${JSON.stringify(still)}`);
  console.log(`a second tab is refused: "${refusal}"`);
  await second.close();
  await page.close();

  // Two thumbs: a finger holding the gas pedal keeps it held while a
  // second finger lands and lifts elsewhere; lifting the first lets go.
  await twoFingers();

  // Offline: once the page has been opened, it starts with no network.
  await offline();
}, () => browser.close(), () => server.stop());
