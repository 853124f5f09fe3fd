// The browser build keeps the player's progress in IndexedDB: what a save
// wrote is there after a reload, a page closed in the middle of a save
// leaves a whole save, a second tab cannot write over the first one's
// progress, the game starts with no network once opened, a damaged stored
// file is kept aside as on the desktop, and a flush the browser refuses is
// the game's own "could not be saved" notice.
//
//   node tests/web/saves.test.mjs [SITE]     SITE: build-web/site by default
import {
  command, flushSaves, killProcesses, launchBrowser, must, newProfile, openGame, openPage, runSuite,
  rendererIds, serveSite, sleep, storedFiles, storeFile, waitForGame,
} from "./lib/browser.mjs";

const site = process.argv[2] ?? "build-web/site";
const NOTICE = "SaveNoticeCanvas/noticePanel/noticeText";
const server = await serveSite(site);
const browser = await launchBrowser();

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function noProblems(page) {
  check(page.problems.length === 0, page.problems.join("\n"));
}

// The menu, as a player who has done the tutorial sees it.
async function toMenu(page) {
  await must(page, "pref set FirstTutorialRun int 0");
  await must(page, "wait-scene ZK_Garage 10");
}

// The notice on screen now, or null when none shows.
async function notice(page) {
  const shown = await command(page, `get ${NOTICE}`);
  return shown.ok && shown.activeInHierarchy ? shown.text : null;
}

function parsed(files, name) {
  try {
    return JSON.parse(files[name]);
  } catch (error) {
    throw new Error(`${name} as stored is not whole JSON: ${error.message}`);
  }
}

async function reloadSurvival() {
  const profile = await newProfile(browser);
  let page = await openGame(profile, server.url);
  await toMenu(page);
  await must(page, "wait 1");
  const before = (await must(page, "pref get PlayerMoney")).value;
  await must(page, "load-scene ZK_City_Night");
  await must(page, "wait-scene ZK_City_Night");
  const race = await must(page, "drive perfect");
  check(race.won, `perfect driving did not win: ${JSON.stringify(race)}`);
  check(await flushSaves(page), "the flush after the race was refused");
  const progress = parsed(await storedFiles(page), "ProgressData.json");
  const enemy = progress.chapterEnemies[0].find((e) => e.Ranking === 25);
  check(enemy.Defeated, "the beaten enemy is not in the stored progress");

  await page.reload();
  await waitForGame(page);
  const money = (await must(page, "pref get PlayerMoney")).value;
  check(money === before + enemy.Reward,
        `money after the reload ${money}, expected ${before} + prize ${enemy.Reward}`);
  // Saved again from what the game read back: the enemy is still beaten,
  // so it came back with the reload and not only from the old record.
  await must(page, "focus lost");
  check(await flushSaves(page), "the flush after the reload was refused");
  const again = parsed(await storedFiles(page), "ProgressData.json");
  check(again.chapterEnemies[0].find((e) => e.Ranking === 25).Defeated,
        "the enemy beaten before the reload is not beaten after it");
  noProblems(page);
  await profile.close();
  return `money ${before} -> ${money}, rank 25 beaten`;
}

// Each round the page loads what the last one left, checks it is one whole
// save, then saves a new one and goes at a random moment of it: closed, or
// its renderer killed as a phone's system kills a tab it wants the memory
// of. The round is in the game's preferences and in two more files of the
// data folder, written beside the game's save, which must always agree: a
// save is the whole folder of one moment. The filler makes the files large,
// so a save takes long enough to be cut in the middle.
async function closedMidSave() {
  const rounds = Number(process.env.SHIFTPOINT_SAVE_ROUNDS ?? 50);
  const profile = await newProfile(browser);
  const filler = (round) => `round ${round} `.repeat(60000);
  const marker = (round, file) => `${file} of round ${round}\n`.repeat(20000);
  const MARKERS = ["check/a.txt", "check/b.txt"];
  let confirmed = -1;  // the newest round whose flush the page reported done
  let started = -1;    // the newest round whose save was begun
  let flushMs = 0;
  const landed = { earlier: 0, later: 0 };
  for (let round = 0; round < rounds; ++round) {
    // A browser that has just lost a renderer may refuse the first new tab.
    const page = await openGame(profile, server.url)
      .catch(() => sleep(500).then(() => openGame(profile, server.url)));
    if (round === 0) await must(page, "pref set FirstTutorialRun int 0");
    const files = await storedFiles(page);
    for (const name of Object.keys(files)) {
      check(!/\.corrupt/.test(name), `round ${round}: a damaged file was kept aside: ${name}`);
      if (name.endsWith(".json")) parsed(files, name);
    }
    const kept = await command(page, "pref get SaveRound");
    const found = kept.exists ? kept.value : -1;
    check(found >= confirmed && found <= started,
          `round ${round}: the stored save is round ${found}, expected ${confirmed} to ${started}`);
    for (const file of MARKERS) {
      const expected = found >= 0 ? marker(found, file) : undefined;
      check(files[file] === expected, `round ${round}: the stored ${file} is not round ${found}'s`);
      const read = await page.evaluate((name) => {
        try {
          return Module.FS.readFile(`/data/${name}`, { encoding: "utf8" });
        } catch {
          return undefined;
        }
      }, file);
      check(read === expected, `round ${round}: the game's ${file} is not round ${found}'s`);
    }
    if (found >= 0) {
      const text = await command(page, "pref get SaveFiller");
      check(text.value === filler(found), `round ${round}: the filler is not round ${found}'s`);
      const money = await command(page, "pref get PlayerMoney");
      check(money.value === 1000 + found, `round ${round}: money ${money.value} is not round ${found}'s`);
    }
    if (round > 0) landed[found === started ? "later" : "earlier"] += 1;
    noProblems(page);

    await must(page, `pref set SaveRound int ${round}`);
    await must(page, `pref set PlayerMoney int ${1000 + round}`);
    await must(page, `pref set SaveFiller string "${filler(round)}"`);
    const kill = round >= 3 && round % 2 === 1;
    const renderers = kill ? await rendererIds(browser) : [];
    // The save and its flush begun, in one command; then the page is told
    // when it has landed.
    started = round;
    // The markers are made in the page: a megabyte sent along would reach
    // it long after the moment chosen for the cut.
    const took = page.evaluate((files, current) => {
      const begun = performance.now();
      window.saveStored = false;
      Module.FS.mkdirTree("/data/check");
      for (const name of files) {
        // The text of marker() above.
        Module.FS.writeFile(`/data/${name}`, `${name} of round ${current}\n`.repeat(20000));
      }
      Module.ccall("shiftpoint_command", "string", ["string"], ["focus lost"]);
      return Module.saves.flush().then((ok) => {
        window.saveStored = ok;
        return performance.now() - begun;
      });
    }, MARKERS, round);
    if (round < 3) {
      // The first rounds measure how long a save takes, for the moments.
      flushMs = Math.max(flushMs, await took);
      confirmed = round;
    } else {
      took.catch(() => {});
      await sleep(Math.random() * flushMs * 1.5);
      if (kill) {
        // The page is closed only once the browser knows its renderer died.
        const crashed = new Promise((done) => page.once("error", done));
        killProcesses(renderers);
        await Promise.race([crashed, sleep(5000)]);
      } else if (await page.evaluate(() => window.saveStored)) confirmed = round;
    }
    await page.close().catch(() => {});
  }
  await profile.close();
  return `${rounds} rounds, a save takes up to ${flushMs.toFixed(1)} ms; ` +
         `the next load had the earlier save ${landed.earlier} times, the later ${landed.later}`;
}

async function secondTab() {
  const profile = await newProfile(browser);
  const first = await openGame(profile, server.url);
  await toMenu(first);
  await must(first, "pref set TabCheck int 777");
  await must(first, "focus lost");
  check(await flushSaves(first), "the first tab's flush was refused");

  const second = await openPage(profile, server.url);
  await second.waitForFunction(() => document.documentElement.dataset.failure, { timeout: 30000 });
  const refusal = await second.evaluate(() => document.getElementById("status").textContent);
  check(/open in another tab or window/.test(refusal), `the second tab says: ${refusal}`);
  const idle = await command(second, "pref get TabCheck");
  check(!idle.ok, `the second tab runs the game: ${JSON.stringify(idle)}`);
  const kept = await must(first, "pref get TabCheck");
  check(kept.value === 777, `the first tab's progress changed: ${JSON.stringify(kept)}`);

  // The first plays on and closes; the waiting tab then starts with what
  // the first one saved last.
  await must(first, "pref set TabCheck int 778");
  await must(first, "focus lost");
  check(await flushSaves(first), "the first tab's second flush was refused");
  await first.close();
  await waitForGame(second);
  const taken = await must(second, "pref get TabCheck");
  check(taken.value === 778, `the second tab started with ${JSON.stringify(taken)}, not 778`);
  noProblems(second);
  await profile.close();
  return `"${refusal}"`;
}

async function offline() {
  // A server of its own: this one is stopped.
  const own = await serveSite(site);
  const profile = await newProfile(browser);
  try {
    const page = await openGame(profile, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 10000 })
      .catch(() => {});
    await must(page, "pref set OfflineCheck int 5");
    await must(page, "focus lost");
    check(await flushSaves(page), "the flush before going offline was refused");
    await own.stop();
    await page.reload();
    await waitForGame(page);
    const kept = await must(page, "pref get OfflineCheck");
    check(kept.value === 5, `offline the game has ${JSON.stringify(kept)}`);
    noProblems(page);
  } finally {
    await own.stop();
    await profile.close();
  }
}

// Damaged stored files: what the game reads them as does not matter here,
// only that the text is kept aside whole and the player told.
const DAMAGES = [
  ["CarData.json", "cut short", (text) => text.slice(0, Math.floor(text.length / 2))],
  ["CarData.json", "a stray byte", (text) => text.replace('"CarStatus"', '"CarStatus" \u0001')],
  ["CarData.json", "not JSON at all", () => "\u0000\u0000 not a save"],
  ["ProgressData.json", "cut short", (text) => text.slice(0, Math.floor(text.length / 3))],
  ["prefs.json", "a stray byte", (text) => text.replace('"PlayerMoney"', '"PlayerMoney" \u0001')],
];

async function damagedFileKeptAside() {
  const notes = [];
  for (const [file, kind, spoil] of DAMAGES) {
    const damage = `${file} ${kind}`;
    const profile = await newProfile(browser);
    let page = await openGame(profile, server.url);
    await toMenu(page);
    await must(page, "focus lost");
    check(await flushSaves(page), `${damage}: the first flush was refused`);
    const sound = (await storedFiles(page))[file];
    await page.close();

    // Spoiled while no game runs, from a page of the same site.
    page = await openPage(profile, new URL("manifest.webmanifest", server.url).href);
    const damaged = spoil(sound);
    await storeFile(page, file, damaged);
    await page.close();

    page = await openGame(profile, server.url);
    await must(page, "frames 5");
    const shown = await notice(page);
    check(shown === `Damaged save data was kept aside as ${file}.corrupt in /data`,
          `${damage}: the notice says ${JSON.stringify(shown)}`);
    check(await flushSaves(page), `${damage}: the flush after the start was refused`);
    let files = await storedFiles(page);
    check(files[`${file}.corrupt`] === damaged, `${damage}: the copy kept aside is not the damaged text`);
    // Left as it is until a save writes a sound one.
    check(files[file] === damaged, `${damage}: the damaged file was replaced before a save`);
    await must(page, "focus lost");
    check(await flushSaves(page), `${damage}: the flush after the save was refused`);
    files = await storedFiles(page);
    parsed(files, file);
    check(files[`${file}.corrupt`] === damaged, `${damage}: the copy went with the save`);
    noProblems(page);
    await page.close();

    // The next start finds a sound file: no new copy, no notice.
    page = await openGame(profile, server.url);
    await must(page, "frames 5");
    check(await notice(page) === null, `${damage}: a sound file is reported: ${await notice(page)}`);
    check(!(`${file}.corrupt.2` in (await storedFiles(page))), `${damage}: a second copy was made`);
    await profile.close();
    notes.push(damage);
  }
  return notes.join(", ");
}

// A record the page never writes: not the bytes of a file at all.
async function recordThatIsNoFile() {
  const profile = await newProfile(browser);
  let page = await openPage(profile, new URL("manifest.webmanifest", server.url).href);
  await storeFile(page, "ProgressData.json", { some: "object" });
  await storeFile(page, "../outside.json", "{}");
  await page.close();
  page = await openGame(profile, server.url);
  await must(page, "frames 5");
  const shown = await notice(page);
  check(shown === "Damaged save data was kept aside as ProgressData.json.corrupt in /data",
        `the notice says ${JSON.stringify(shown)}`);
  await toMenu(page);
  await must(page, "focus lost");
  check(await flushSaves(page), "the flush was refused");
  const files = await storedFiles(page);
  check(files["ProgressData.json.corrupt"] === '{"some":"object"}',
        `the copy kept aside holds ${JSON.stringify(files["ProgressData.json.corrupt"])}`);
  parsed(files, "ProgressData.json");
  // A name that would reach outside the data folder is neither read nor
  // removed.
  check(files["../outside.json"] === "{}", "the record with an unsafe name was touched");
  await profile.close();
}

// The two ways a browser refuses a flush: a write it will not take (its
// storage for the site is full) and a transaction it aborts on its own.
const REFUSALS = [
  ["the storage is full", "no space left on device", () => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("the site's storage is full", "QuotaExceededError");
    };
  }],
  ["the transaction is aborted", "the browser did not store it", () => {
    const put = IDBObjectStore.prototype.put;
    const aborted = new WeakSet();
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      if (!aborted.has(transaction)) {
        aborted.add(transaction);
        queueMicrotask(() => transaction.abort());
      }
      return request;
    };
  }],
];

async function refusedFlushIsNoticed() {
  for (const [refusal, cause, refuse] of REFUSALS) {
    const profile = await newProfile(browser);
    const page = await openGame(profile, server.url);
    await toMenu(page);
    await page.evaluate(() => { window.realPut = IDBObjectStore.prototype.put; });
    await page.evaluate(refuse);
    await must(page, "pref set RefusalCheck int 1");
    await must(page, "focus lost");
    check(!(await flushSaves(page)), `${refusal}: the refused flush was reported as stored`);
    await must(page, "frames 2");
    const shown = await notice(page);
    check(shown === `Progress could not be saved: ${cause} in /data`,
          `${refusal}: the notice says ${JSON.stringify(shown)}`);
    const prefs = (await storedFiles(page))["prefs.json"];
    check(!prefs || !("RefusalCheck" in JSON.parse(prefs)), `${refusal}: the refused save is stored`);

    // The browser takes writes again: the next flush stores the newest
    // files and the notice goes.
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await must(page, "pref set RefusalCheck int 2");
    await must(page, "focus lost");
    check(await flushSaves(page), `${refusal}: the flush with the browser willing was refused`);
    await must(page, "frames 2");
    check(await notice(page) === null, `${refusal}: the notice stays: ${await notice(page)}`);
    await page.reload();
    await waitForGame(page);
    const kept = await must(page, "pref get RefusalCheck");
    check(kept.value === 2, `${refusal}: after a reload the game has ${JSON.stringify(kept)}`);
    noProblems(page);
    await profile.close();
  }
}

// The page going away is focus loss: the game saves, and the save is
// flushed, in the same task as the event, before any frame could write
// anything behind. A new game writes its save files at the first focus
// change, so they appear only through it.
const GOING_AWAY = ["pagehide", "visibilitychange"];

async function goingAwaySaves() {
  for (const event of GOING_AWAY) {
    const profile = await newProfile(browser);
    const page = await openGame(profile, server.url);
    await toMenu(page);
    check(await flushSaves(page), `${event}: the first flush was refused`);
    const before = await storedFiles(page);
    check(!("CarData.json" in before), `${event}: a new game has saved before any focus change`);
    const stored = await page.evaluate((type) => {
      Module.ccall("shiftpoint_command", "string", ["string"], ["pref set AwayCheck int 3"]);
      if (type === "pagehide") {
        window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
      } else {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        Object.defineProperty(document, "hidden", { value: true, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }
      return Module.saves.flush();
    }, event);
    check(stored, `${event}: the flush was refused`);
    const files = await storedFiles(page);
    for (const name of ["CarData.json", "ProgressData.json"]) parsed(files, name);
    check(JSON.parse(files["prefs.json"]).AwayCheck?.value === 3,
          `${event}: the preference set just before it is not stored`);
    noProblems(page);
    await profile.close();
  }
}

// No IndexedDB to be had (a browser that keeps nothing for the page): the
// game plays in memory, says its progress could not be read, and stores
// nothing.
async function noStorage() {
  const profile = await newProfile(browser);
  const page = await profile.newPage();
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () {
      throw new DOMException("no storage in this window", "InvalidStateError");
    };
  });
  await page.goto(server.url);
  await waitForGame(page);
  await must(page, "frames 5");
  const shown = await notice(page);
  check(shown === "Saved progress could not be read: the browser refused (InvalidStateError) in /data",
        `the notice says ${JSON.stringify(shown)}`);
  await toMenu(page);
  await must(page, "focus lost");
  check(!(await flushSaves(page)), "a flush with no storage was reported as stored");
  await profile.close();
}

// A player of the builds that kept the folder with Emscripten's IDBFS: the
// saves there are taken over once, and their database left as it was.
async function earlierBuildsSaves() {
  const profile = await newProfile(browser);
  let page = await openPage(profile, new URL("manifest.webmanifest", server.url).href);
  const prefs = JSON.stringify({
    FirstTutorialRun: { type: "int", value: 0 },
    PlayerMoney: { type: "int", value: 4321 },
  });
  await page.evaluate((text) => new Promise((done, fail) => {
    const request = indexedDB.open("/data", 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
    };
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction(["FILE_DATA"], "readwrite");
      const store = transaction.objectStore("FILE_DATA");
      store.put({ timestamp: new Date(), mode: 0o40777 }, "/data");
      store.put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) },
                "/data/prefs.json");
      transaction.oncomplete = () => { db.close(); done(); };
      transaction.onabort = () => fail(transaction.error);
    };
  }), prefs);
  await page.close();

  page = await openGame(profile, server.url);
  const money = await must(page, "pref get PlayerMoney");
  check(money.value === 4321, `the earlier build's money is not taken over: ${JSON.stringify(money)}`);
  check(await flushSaves(page), "the flush of the taken-over saves was refused");
  const stored = JSON.parse((await storedFiles(page))["prefs.json"]);
  check(stored.PlayerMoney.value === 4321, "the taken-over preferences are not stored");
  const left = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  check(left.includes("/data"), "the earlier build's database was removed");
  // Taken over once: the store's own files count from now on.
  await must(page, "pref set PlayerMoney int 99");
  await must(page, "focus lost");
  check(await flushSaves(page), "the flush after the change was refused");
  await page.reload();
  await waitForGame(page);
  check((await must(page, "pref get PlayerMoney")).value === 99, "the earlier build's saves came back");
  noProblems(page);
  await profile.close();
}

try {
  await runSuite("saves", [
    ["money and a beaten enemy survive a reload", reloadSurvival],
    ["a page closed in the middle of a save leaves a whole save", closedMidSave],
    ["a second tab is refused and waits", secondTab],
    ["the game starts with the server gone", offline],
    ["a damaged stored file is kept aside", damagedFileKeptAside],
    ["a stored record that is no file is kept aside", recordThatIsNoFile],
    ["a flush the browser refuses is the game's notice", refusedFlushIsNoticed],
    ["the page going away saves", goingAwaySaves],
    ["with no storage the game says so and stores nothing", noStorage],
    ["the saves of earlier builds are taken over", earlierBuildsSaves],
  ]);
} finally {
  await browser.close();
  await server.stop();
}
