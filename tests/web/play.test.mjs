// A new player's phone, in Debian's headless Chromium: the browser build
// played through its first races with fingers on the glass, as a person
// plays it. The fingers are the DevTools protocol's touch events, so they
// take the page's own way in (its touch listeners, the game's pointers);
// the script driver only reads the game, to see what a player sees.
//
//   node tests/web/play.test.mjs [SITE]
//
// SITE is the built page's folder (default build-web/site), served here on
// 127.0.0.1, or the address of a page already served.
//
// 1. The tutorial race is won from a fresh profile: the gas thumb held, the
//    other thumb shifting where the world stops for it and firing the nitro.
// 2. The first ranked race is won with two thumbs after buying a car and its
//    nitro with taps in the menus: one holds the gas from the line to the
//    finish, the other taps GearUp while the shift lights show the perfect
//    band and taps Nitro once in second gear.
// 3. No file a save replaced is still held in the page's memory, and the
//    money and the beaten enemy are there after the page is reloaded.
import {
  command, launchBrowser, must, newProfile, openGame, phone, runScript, serveSite, sleep, until, waitForGame,
} from "./lib/browser.mjs";
import { Hand } from "./lib/touch.mjs";

const server = await serveSite(process.argv[2] ?? "build-web/site");
const url = server.url;
const faults = [];

const M = "MenuCanvas/Menu";
const shown = async (page, path) => (await command(page, `get ${path}`)).activeInHierarchy === true;

async function raceOnTheLine(page) {
  return until("a race on the line", () => command(page, "race"),
    (r) => r.ok && r.state === "line", 30);
}

// What the player sees of the race in one look, read in one go so that no
// frame passes between its parts: the race, the shift lights (the middle
// one lights above the perfect band's bottom, the last above its top), the
// tutorial's shift hint.
async function look(page) {
  return page.evaluate(() => {
    const run = (line) => JSON.parse(Module.ccall("shiftpoint_command", "string", ["string"], [line]));
    const lit = (path) => run(`get ${path}`).activeInHierarchy === true;
    const lamp = (n) => lit(`RaceCanvas/Dashboard/ShiftLights/Lamp${n}/signalLigts`);
    return {
      race: run("race"),
      inBand: lamp(1) && !lamp(2),
      asked: lit("TutorialCanvas/RaceHint2"),
    };
  });
}

// Two thumbs through one race: the left one on the pedal from the line to
// the finish, the right one tapping the controls when the dashboard says.
// In the tutorial race the first shift is the one the frozen world waits
// for. The race's result.
async function race(page, hand, { tutorial }) {
  await raceOnTheLine(page);
  const gas = await hand.press("RaceCanvas/Gas");
  // A second finger landing and lifting on the line (Nitro does nothing
  // before the start) leaves the first one on the pedal: the revs stay up.
  const revs = async () => (await command(page, "race")).player.rpm;
  await until("the revs to rise under the gas thumb", revs, (rpm) => rpm > 3000, 5);
  await hand.tap("RaceCanvas/Nitro");
  await sleep(400);
  const held = await revs();
  if (!(held > 3000)) throw new Error(`the gas let go when a second finger tapped: ${held} rpm`);
  let tappedInGear = -1;
  let tappedAt = 0;
  let nitroFired = false;
  let armed = true;
  const trace = [];
  let seen;
  for (const end = Date.now() + 90000; Date.now() < end;) {
    seen = await look(page);
    const car = seen.race.player;
    if (seen.race.state === "finished") break;
    if (!car || !car.launched) {
      await sleep(20);
      continue;
    }
    // The lights of the gear before may still be lit in the first look
    // after a shift: a new gear's band counts once the revs have been
    // below it. A shift the game has not taken (a tap refused below the
    // band) may be tapped again a little later.
    if (!armed && (car.gear > tappedInGear ? !seen.inBand : Date.now() - tappedAt > 250)) armed = true;
    const waiting = !armed;
    // The tutorial's first gear waits for the world to stop.
    if (!waiting && (seen.asked || (seen.inBand && !(tutorial && car.gear === 1)))) {
      await hand.tap("RaceCanvas/GearUp");
      trace.push(`gear ${car.gear} at ${Math.round(car.rpm)} rpm`);
      tappedInGear = car.gear;
      tappedAt = Date.now();
      armed = false;
    } else if (!nitroFired && car.gear >= 2) {
      await hand.tap("RaceCanvas/Nitro");
      trace.push(`nitro in gear ${car.gear}`);
      nitroFired = true;
    }
  }
  await hand.lift(gas);
  console.log(`  taps: ${trace.join(", ")}`);
  if (seen.race.state !== "finished") throw new Error(`the race did not end: ${JSON.stringify(seen.race)}`);
  return seen.race;
}

const times = (r) => `${r.playerTime.toFixed(3)} s, the opponent ` +
  (r.opponentTime == null ? "still on its way" : `${r.opponentTime.toFixed(3)} s`);

// A tap on a menu control once it can be pressed, then until the game has
// done what the tap is for.
async function tap(page, hand, path, done, what) {
  await until(`${path} to be pressable`, () => command(page, `get ${path}`),
    (w) => w.ok && w.activeInHierarchy && w.interactable !== false, 10);
  await sleep(300);  // panels slide in: a tap lands where the control rests
  await hand.tap(path);
  if (done) await until(what, done, (ok) => ok, 10);
}

const prefValue = async (page, key) => (await command(page, `pref get ${key}`)).value;

async function tutorialRace(page, hand) {
  await until("the tutorial race", () => command(page, "race"), (r) => r.ok, 30);
  const result = await race(page, hand, { tutorial: true });
  if (!result.won) throw new Error(`the tutorial race was lost: ${JSON.stringify(result)}`);
  const keys = [await prefValue(page, "FirstTutorialRun"), await prefValue(page, "MENU_CAR")];
  if (keys.join() !== "0,Eclipse")
    throw new Error(`after the tutorial race: FirstTutorialRun, MENU_CAR = ${keys}`);
  console.log(`tutorial race won in ${times(result)}`);
}

// From the result screen through the menus to the ranked race's start, all
// by taps: the first car, its nitro, the race panel.
async function toRankedRace(page, hand) {
  const money = () => prefValue(page, "PlayerMoney");
  await tap(page, hand, "RaceCanvas/WinnerScreen/ResultPanel/Menu",
    async () => (await command(page, "wait-scene ZK_Garage 0.1")).ok, "the garage");
  await sleep(1000);
  const start = await money();
  await tap(page, hand, `${M}/MainPanel/storeButton`,
    () => shown(page, `${M}/salonPanel/SalonCard/BuyCarButton`), "the salon");
  await tap(page, hand, `${M}/salonPanel/SalonCard/BuyCarButton`,
    () => shown(page, "PurchaseCanvas/Question/Card/ConfirmBuy"), "the question");
  await tap(page, hand, "PurchaseCanvas/Question/Card/ConfirmBuy",
    async () => (await money()) < start, "the car bought");
  await tap(page, hand, `${M}/salonPanel/backButton`,
    () => shown(page, `${M}/MainPanel/workshopButton`), "the main panel");
  await tap(page, hand, `${M}/MainPanel/workshopButton`,
    () => shown(page, `${M}/workshopPanel/WorkshopCard/NextPartButton`), "the workshop");
  const part = async () => (await command(page, `get ${M}/workshopPanel/WorkshopCard/mainText`)).text;
  for (let i = 0; i < 8 && (await part()) !== "Nitro"; ++i) {
    const before = await part();
    await tap(page, hand, `${M}/workshopPanel/WorkshopCard/NextPartButton`,
      async () => (await part()) !== before, "the next part");
  }
  if ((await part()) !== "Nitro") throw new Error("the workshop offers no nitro");
  const withCar = await money();
  await tap(page, hand, `${M}/workshopPanel/WorkshopCard/buyButton`,
    () => shown(page, "PurchaseCanvas/Question/Card/ConfirmBuy"), "the question");
  await tap(page, hand, "PurchaseCanvas/Question/Card/ConfirmBuy",
    async () => (await money()) < withCar, "the nitro bought");
  await tap(page, hand, `${M}/workshopPanel/backButton`,
    () => shown(page, `${M}/MainPanel/raceButton`), "the main panel");
  await tap(page, hand, `${M}/MainPanel/raceButton`,
    () => shown(page, `${M}/racePanel/Chapter0/Career/RankingButton`), "the race panel");
  await tap(page, hand, `${M}/racePanel/Chapter0/Career/RankingButton`,
    () => shown(page, `${M}/racePanel/Chapter0/bottomPanel/StartButton`), "the ranked race");
  await tap(page, hand, `${M}/racePanel/Chapter0/bottomPanel/StartButton`,
    async () => (await command(page, "wait-scene ZK_City_Night 0.1")).ok, "the race track");
  return money();
}

// The beaten enemies as the saves hold them, read from the page's files.
async function defeated(page) {
  const text = await page.evaluate(() => FS.readFile("/data/ProgressData.json", { encoding: "utf8" }));
  return JSON.parse(text).chapterEnemies.flat().filter((e) => e.Defeated).map((e) => e.Ranking);
}

const browser = await launchBrowser();
await runScript(faults, async () => {
  const profile = await newProfile(browser);
  const page = await openGame(profile, url, phone, faults);
  const hand = await new Hand(page).open();

  await tutorialRace(page, hand);

  const before = await toRankedRace(page, hand);
  const result = await race(page, hand, { tutorial: false });
  if (!result.won) throw new Error(`the ranked race was lost: ${JSON.stringify(result)}`);
  const after = await prefValue(page, "PlayerMoney");
  if (!(after > before)) throw new Error(`no prize: ${before} before the race, ${after} after`);
  console.log(`ranked race won in ${times(result)}; money ${before} -> ${after}`);

  // Every save so far renamed a new file over the old one: none of the
  // files it replaced is still held in the page's memory.
  const replaced = await page.evaluate(() => {
    const held = [];
    for (const first of FS.nameTable) {
      for (let node = first; node; node = node.name_next) {
        const path = FS.getPath(node);
        if (!path.startsWith("/data/")) continue;
        let current = null;
        try {
          current = FS.lookupNode(node.parent, node.name);
        } catch {
          // gone from its folder
        }
        if (current !== node) held.push(path);
      }
    }
    return held;
  });
  if (replaced.length) throw new Error(`files replaced by saves are still held: ${replaced.join(", ")}`);

  // Kept in the browser: what the game saved on leaving is there after a
  // reload.
  await must(page, "focus lost");
  const flushes = await page.evaluate(() => Number(document.documentElement.dataset.savesFlushed || 0));
  await page.waitForFunction(
    (n) => Number(document.documentElement.dataset.savesFlushed || 0) > n, { timeout: 10000 }, flushes);
  const beaten = await defeated(page);
  if (beaten.length !== 1) throw new Error(`beaten enemies before the reload: ${beaten}`);
  await page.reload();
  await waitForGame(page);
  await must(page, "wait-scene ZK_Garage 10");
  const kept = [await prefValue(page, "PlayerMoney"), (await defeated(page)).join()];
  if (kept.join() !== [after, beaten.join()].join())
    throw new Error(`after the reload: money, beaten = ${kept}; wanted ${after}, ${beaten}`);
  console.log(`after a reload: money ${kept[0]}, enemy ${kept[1]} beaten`);
}, () => browser.close(), () => server.stop());
