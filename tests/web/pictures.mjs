// The browser's pictures against the desktop window's: the same scene (a
// ranked race on the line, once the controls' hint has gone) drawn by the
// desktop build in a window on a virtual display and by the browser build
// in headless Chromium, at the same pixel size, and the mean difference of
// the two. Also saves the race and the menu as the browser draws them, at
// a phone's 844x390 CSS pixels (device pixel ratio 3, which the page caps at
// 2) and at 1024x768, and the two race pictures side by side.
//
//   node tests/web/pictures.mjs [SITE] [OUTDIR] [GAME]
//
// SITE is the built page's folder (default build-web/site) or the address
// of a page already served.
// GAME is the desktop build (default build/src/shiftpoint). Fails when the
// pictures differ by more than 2/255 on average.
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import {
  launchBrowser, must, newProfile, openGame, phone, runScript, serveSite, sleep, tablet,
} from "./lib/browser.mjs";
import { decodePng, difference, readPng, sideBySide, writePng } from "./pictures-png.mjs";

const [site = "build-web/site", outDir = "build-web/pictures", game = "build/src/shiftpoint"] =
  process.argv.slice(2);
const server = await serveSite(site);
const url = server.url;
const limit = 2;  // in 1/255 steps
mkdirSync(outDir, { recursive: true });

// The scene: a player past the tutorial on the line of a ranked race, long
// enough after the track is shown that nothing on the screen moves.
const raceLines = [
  "pref set FirstTutorialRun int 0",
  "wait-scene ZK_Garage 10",
  "load-scene ZK_City_Night",
  "wait-scene ZK_City_Night 10",
  "wait 9",
];
const menuLines = ["pref set FirstTutorialRun int 0", "wait-scene ZK_Garage 10", "wait 1.5"];

// The canvas's own pixels, as the game drew them (the page keeps the
// drawing buffer for this).
async function canvasPicture(page) {
  const data = await page.evaluate(() => document.getElementById("game").toDataURL("image/png"));
  return decodePng(Buffer.from(data.slice(data.indexOf(",") + 1), "base64"), "the canvas");
}

async function browserPicture(browser, viewport, lines, faults) {
  const page = await openGame(await newProfile(browser), url, viewport, faults);
  for (const line of lines) await must(page, line);
  await sleep(200);  // a frame of the page's own loop, drawn after the driver's
  const picture = await canvasPicture(page);
  await page.close();
  return picture;
}

function desktopPicture(width, height, lines) {
  const work = mkdtempSync(join(tmpdir(), "shiftpoint-pictures-"));
  try {
    const file = join(work, "desktop.png");
    const script = join(work, "scene.script");
    writeFileSync(script, [...lines, `screenshot ${file}`, "quit", ""].join("\n"));
    const run = spawnSync("xvfb-run",
      ["-a", "-s", `-screen 0 ${width + 64}x${height + 64}x24`, resolve(game), "--windowed",
        "--size", `${width}x${height}`, "--data-dir", join(work, "data"), "--script", script],
      { encoding: "utf8", timeout: 120000 });
    if (run.status !== 0) throw new Error(`the desktop build failed: ${run.stdout}${run.stderr}`);
    return readPng(file);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

const faults = [];
const browser = await launchBrowser();
await runScript(faults, async () => {
  for (const [name, viewport] of [["phone", phone], ["4x3", tablet]]) {
    const race = await browserPicture(browser, viewport, raceLines, faults);
    writePng(`${outDir}/web-${name}-race.png`, race);
    writePng(`${outDir}/web-${name}-menu.png`, await browserPicture(browser, viewport, menuLines, faults));
    const desktop = desktopPicture(race.width, race.height, raceLines);
    const { mean, apart } = difference(desktop, race);
    writePng(`${outDir}/web-${name}-beside-desktop.png`, sideBySide(desktop, race));
    console.log(`${name} ${race.width}x${race.height}: mean difference ${mean.toFixed(3)}/255, ` +
      `${(apart * 100).toFixed(2)}% of the pixels more than 8/255 apart`);
    if (mean > limit) faults.push(`${name}: the browser's race differs from the desktop's by ${mean.toFixed(3)}/255`);
  }
}, () => browser.close(), () => server.stop());
