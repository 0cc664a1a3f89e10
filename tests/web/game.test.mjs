// The browser build as a player meets it: headless Chromium on the built site, fingers through the
// DevTools protocol. Run with `npm test` in this folder after `scripts/web --build`.
import assert from "node:assert/strict";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import * as b from "./browser.mjs";

const shots = process.env.JETRUN_WEB_SHOTS || "";
const shotFile = (name) => (shots ? `${shots}/${name}.png` : undefined);

let server, chromium;
before(async () => {
  server = await b.serveSite();
  chromium = await b.launchBrowser();
});
after(async () => {
  await chromium?.close();
  await server?.close();
});

// The runner's blue shirt and cap (below the top bar of the screen): where it stands across.
function runnerColumn(d, w, h) {
  let sum = 0, n = 0;
  for (let y = Math.floor(h * 0.15); y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = (y * w + x) * 4;
      // NOTE: not the cyan of some boards (hardly any red, more green).
      if (d[i + 2] > 200 && d[i] > 30 && d[i] < 120 && d[i + 1] > 100 && d[i + 1] < 170) {
        sum += x;
        ++n;
      }
    }
  return { x: n ? sum / n : -1, n };
}

// Distinct colours at 4 bits a channel: a blank or one-colour frame has one or two.
function colourCount(d) {
  const seen = new Set();
  for (let i = 0; i < d.length; i += 4) seen.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
  return seen.size;
}

// The colour at one pixel.
function colourAt(d, w, h, [x, y]) {
  const i = (y * w + x) * 4;
  return [d[i], d[i + 1], d[i + 2]];
}

const readPrefs = (p) =>
  p.page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" }));
    } catch {
      return null;
    }
  });

// The saved vibration switch reads `on` (1) or off (0).
const vibrationSaved = (p, on) =>
  p.page.waitForFunction((want) => {
    try {
      return JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" })).int._b_Vibration === want;
    } catch {
      return false;
    }
  }, { timeout: b.PATIENCE_MS }, on);

// The saved progress as the browser's storage holds it (the copy of the data folder in IndexedDB),
// read there rather than by the game: null when nothing is stored.
const storedPrefs = (p) =>
  p.page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/data");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("FILE_DATA")) {
            db.close();
            return resolve(null);
          }
          const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get("/data/prefs.json");
          get.onerror = () => reject(get.error);
          get.onsuccess = () => {
            db.close();
            resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
          };
        };
      }),
  );

// The storage copy after the last write has finished.
const storageSettled = (p) => p.page.waitForFunction(() => window.jetrunStorage && !window.jetrunStorage.busy, { timeout: b.PATIENCE_MS });

// Taps the vibration switch of a page `width` × `height` pixels and waits until the switch's new
// state `on` is saved and copied to the browser's storage.
const toggleVibration = async (p, width, height, on) => {
  await b.tap(p, width * 0.15, height * 0.955);
  await vibrationSaved(p, on);
  await storageSettled(p);
};

async function openGame(options = {}, query = "") {
  const p = await b.openPage(chromium.browser, options);
  await p.page.goto(server.url + query);
  await b.waitForGame(p);
  return p;
}

// The first tap closes the how-to-play card (as on the desktop); the next one starts the run.
async function startRun(p, width, height) {
  await b.tap(p, width / 2, height / 2);
  const from = p.lines.length;
  await b.tap(p, width / 2, height / 2);
  await b.waitForLine(p, /^stat Run$/, from);
}

describe("the page", () => {
  test("loads with no console error and draws a first frame that is not blank", async () => {
    const p = await openGame();
    const png = await b.screenshot(p, shotFile("first-frame"));
    assert.ok((await b.analyseShot(p, png, colourCount)) > 40, "the first frame has the colours of a scene");
    assert.deepEqual(p.errors, []);
    assert.ok(p.lines.includes("stat Idle"), "the game started:\n" + p.lines.join("\n"));
    await p.ctx.close();
  });

  test("the canvas fills a portrait window at its device pixel ratio and follows a rotation", async () => {
    const p = await openGame({ width: 360, height: 640, scale: 2 });
    const size = () => p.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return [c.width, c.height, c.clientWidth, c.clientHeight, document.scrollingElement.scrollHeight];
    });
    // Sharp: a drawable pixel for each device pixel; and no page to scroll.
    assert.deepEqual(await size(), [720, 1280, 360, 640, 640]);
    // Turned to landscape: a portrait column as tall as the window, again at twice the pixels.
    await p.page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, hasTouch: true });
    await p.page.waitForFunction(() => document.getElementById("canvas").height === 720, { timeout: b.PATIENCE_MS });
    const [w, h, cw, ch] = await size();
    assert.ok(Math.abs(w - 2 * cw) <= 1 && h === 720 && ch === 360, `${w} x ${h} pixels for ${cw} x ${ch}`);
    assert.ok(cw < ch, `a portrait column (${cw} x ${ch})`);
    await b.frames(p, 2);
    assert.deepEqual(p.errors, []);
    await p.ctx.close();
  });

  // The browser calls no animation frame of a hidden page; the game's loop runs on nothing else.
  test("the game's frames stop while the page is hidden and go on when it is shown", async () => {
    const p = await openGame();
    const frames = () => p.page.evaluate(() => window.jetrunFrameTimes.frames);
    const other = await p.ctx.newPage();
    const otherFrame = () => other.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    await other.bringToFront();
    await p.page.waitForFunction(() => document.visibilityState === "hidden", { timeout: b.PATIENCE_MS });
    await otherFrame();
    const hidden = await frames();
    for (let i = 0; i < 60; ++i) await otherFrame();
    assert.equal(await frames(), hidden, "no frame of the game while its page was hidden");
    await p.page.bringToFront();
    await p.page.waitForFunction((n) => window.jetrunFrameTimes.frames > n + 2, { timeout: b.PATIENCE_MS }, hidden);
    assert.deepEqual(p.errors, []);
    await p.ctx.close();
  });

  test("without WebGL 2 a message says so instead of a blank page", async () => {
    const p = await b.openPage(chromium.browser);
    await p.page.evaluateOnNewDocument(() => {
      delete window.WebGL2RenderingContext;
    });
    await p.page.goto(server.url);
    await p.page.waitForFunction(() => !document.getElementById("message").hidden, { timeout: b.PATIENCE_MS });
    const text = await p.page.evaluate(() => document.getElementById("message").textContent);
    assert.match(text, /needs WebGL 2/);
    await p.ctx.close();
  });
});

describe("fingers", () => {
  const W = 270, H = 480;
  let p;
  before(async () => {
    p = await openGame({ width: W, height: H });
  });
  after(async () => {
    await p.ctx.close();
  });

  test("a tap on the vibration switch toggles it and neither starts nor steers the run", async () => {
    const from = p.lines.length;
    const face = (png) => b.analyseShot(p, png, colourAt, [Math.round(W * 0.15), Math.round(H * 0.955)]);
    const before = await face(await b.screenshot(p));
    await b.tap(p, W * 0.15, H * 0.955);
    await p.page.waitForFunction(() => {
      try {
        return JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" })).int._b_Vibration === 0;
      } catch {
        return false;
      }
    }, { timeout: b.PATIENCE_MS });
    await b.nextFrame(p);
    assert.notDeepEqual(await face(await b.screenshot(p, shotFile("vibration-off"))), before, "the switch shows its new state");
    await b.tap(p, W * 0.15, H * 0.955);
    await p.page.waitForFunction(() => JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" })).int._b_Vibration === 1, { timeout: b.PATIENCE_MS });
    assert.ok(!p.lines.slice(from).some((l) => /^stat (Run|Up)$/.test(l)), p.lines.slice(from).join("\n"));
  });

  test("a tap starts the run, a drag moves the runner to the side, a hold flies", async () => {
    // NOTE: the game plays in real time meanwhile, and a software renderer makes frames long: the
    // drag follows the start at once, before the runner meets the first hazards of the level.
    await startRun(p, W, H);
    const start = await b.analyseShot(p, await b.screenshot(p, shotFile("run-started")), runnerColumn);
    assert.ok(start.n > 50, "the runner is on screen");
    // A drag to the right, one step a frame, as a finger moves.
    await b.touch(p, "touchStart", [[W / 2, H * 0.75]]);
    for (let i = 1; i <= 6; ++i) {
      await b.touch(p, "touchMove", [[W / 2 + i * 10, H * 0.75]]);
      await b.nextFrame(p);
    }
    const moved = await b.analyseShot(p, await b.screenshot(p, shotFile("drag-right")), runnerColumn);
    assert.ok(moved.x > start.x + 10, `the runner moved right: from x ${start.x} to ${moved.x}`);
    // The finger still down: the runner flies.
    await b.waitForLine(p, /^stat Up$/);
    await b.touch(p, "touchEnd", []);
    await b.nextFrame(p);
    assert.deepEqual(p.errors, []);
  });
});

describe("saved progress and vibration", () => {
  // The bot wins level 1 headless in a page; a fresh page in the same browser profile goes on.
  test("a reload keeps the progress", async () => {
    const ctx = await chromium.browser.createBrowserContext();
    const first = await b.openPage(chromium.browser, { context: ctx });
    await first.page.goto(server.url + "?headless&bot&levels=1");
    await first.page.waitForFunction(() => window.jetrunExit !== undefined, { timeout: b.PATIENCE_MS });
    assert.equal(await first.page.evaluate(() => window.jetrunExit), 0);
    assert.ok(first.lines.some((l) => l.startsWith("n: 0 real: 0")), first.lines.join("\n"));
    await storageSettled(first);
    assert.equal((await readPrefs(first)).int._lvl_N, 1);
    const from = first.lines.length;
    await first.page.goto(server.url);
    await b.waitForGame(first);
    await b.waitForLine(first, /^n: 1 real: 1/, from);
    // The event logs came back with it.
    const events = await first.page.evaluate(() => Module.FS.readFile("/data/app_events.jsonl", { encoding: "utf8" }));
    assert.ok(events.split("\n").some((l) => l && JSON.parse(l).name === "Level_Complete"), events);
    await ctx.close();
  });

  // The copy to IndexedDB is cut short at its first write, as a full quota or a closed tab does: the
  // stored progress is the last one copied whole, and the game's next save is copied again.
  test("a copy to the browser's storage cut short keeps the last whole save", async () => {
    const ctx = await chromium.browser.createBrowserContext();
    const W = 540, H = 960;
    const p = await openGame({ context: ctx, width: W, height: H });
    const toggle = (on) => toggleVibration(p, W, H, on);
    // NOTE: read straight from IndexedDB, not by a fresh page's game: a second game in this
    // profile waits for this one to close (the reload test shows the game reads back what is stored).
    const stored = () => storedPrefs(p);
    await toggle(0);
    await p.page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        IDBObjectStore.prototype.put = put;
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    });
    await toggle(1);
    assert.equal((await stored()).int._b_Vibration, 0, "the save before the cut copy");
    await toggle(0);
    await toggle(1);
    assert.equal((await stored()).int._b_Vibration, 1, "the save after it");
    assert.deepEqual(p.errors, []);
    await ctx.close();
  });

  // Vibration requests reach navigator.vibrate, and none do once the switch is off.
  test("vibration goes to navigator.vibrate, and the switch silences it", async () => {
    const ctx = await chromium.browser.createBrowserContext();
    const counts = {};
    for (const vibration of ["on", "off"]) {
      const p = await b.openPage(chromium.browser, { context: ctx });
      await p.page.evaluateOnNewDocument(() => {
        window.vibrations = [];
        navigator.vibrate = (ms) => window.vibrations.push(ms) > 0;
      });
      if (vibration === "off") {
        await p.page.goto(server.url);
        await b.waitForGame(p);
        await b.tap(p, 540 * 0.15, 960 * 0.955);
        await p.page.waitForFunction(() => JSON.parse(Module.FS.readFile("/data/prefs.json", { encoding: "utf8" })).int._b_Vibration === 0, { timeout: b.PATIENCE_MS });
        await storageSettled(p);
      }
      await p.page.goto(server.url + "?headless&bot&levels=1&log-haptics");
      await p.page.waitForFunction(() => window.jetrunExit !== undefined, { timeout: b.PATIENCE_MS });
      const asked = p.lines.filter((l) => /^haptic \d+ ms$/.test(l)).map((l) => Number(l.split(" ")[1]));
      const played = await p.page.evaluate(() => window.vibrations);
      assert.deepEqual(played, asked, `${vibration}: every request the game made reaches the browser`);
      counts[vibration] = played.length;
      await p.page.close();
    }
    assert.ok(counts.on > 0, "the bot's level vibrates");
    assert.equal(counts.off, 0);
    await ctx.close();
  });
});

describe("the bot's level 1", () => {
  const native = fs.existsSync(b.nativeBinary);
  test("logs the same lines as the native build", { skip: !native && `no native build at ${b.nativeBinary}` }, async () => {
    const p = await b.openPage(chromium.browser);
    await p.page.goto(server.url + "?headless&bot&levels=1&log-frames");
    await p.page.waitForFunction(() => window.jetrunExit !== undefined, { timeout: b.PATIENCE_MS });
    const web = p.lines.filter((l) => /^\d+\t/.test(l));
    const expected = b.nativeLog(["--headless", "--bot", "--levels", "1", "--log-frames"]).trimEnd().split("\n");
    assert.deepEqual(web, expected);
    assert.deepEqual(p.errors, []);
    await p.ctx.close();
  });
});

describe("two tabs", () => {
  const W = 540, H = 960;
  const messageShown = (p) => p.page.waitForFunction(() => !document.getElementById("message").hidden, { timeout: b.PATIENCE_MS });

  // Both tabs share one browser storage: the second must neither run over the first one's saves nor
  // write anything itself, and once the first tab is closed it plays on from what that one saved.
  test("a second tab waits with a message, writes nothing, and takes over when the first closes", async () => {
    const ctx = await chromium.browser.createBrowserContext();
    const first = await openGame({ context: ctx, width: W, height: H });
    const toggle = (on) => toggleVibration(first, W, H, on);
    await toggle(0);

    const second = await b.openPage(chromium.browser, { context: ctx, width: W, height: H });
    // Every write the page makes to IndexedDB, counted.
    await second.page.evaluateOnNewDocument(() => {
      window.storeWrites = [];
      for (const name of ["put", "add", "delete", "clear"]) {
        const write = IDBObjectStore.prototype[name];
        IDBObjectStore.prototype[name] = function (...args) {
          window.storeWrites.push(name);
          return write.apply(this, args);
        };
      }
    });
    await second.page.goto(server.url);
    await messageShown(second);
    const text = await second.page.evaluate(() => document.getElementById("message").textContent);
    assert.match(text, /already open in another tab/);
    assert.match(text, /close it: the game then starts here/);
    await b.screenshot(second, shotFile("second-tab"));

    // The first tab, in front again, plays on and saves, and what it saves is what is stored.
    await first.page.bringToFront();
    await startRun(first, W, H);
    await toggle(1);
    assert.equal((await storedPrefs(first)).int._b_Vibration, 1);
    await toggle(0);
    assert.equal((await storedPrefs(first)).int._b_Vibration, 0);
    assert.deepEqual(
      await second.page.evaluate(() => [window.storeWrites, typeof Module, window.jetrunLock, document.getElementById("message").hidden]),
      [[], "undefined", "waiting", false],
      "the second tab loaded no game and wrote nothing",
    );

    // The first tab closed: the second starts the game with the progress the first saved last.
    await first.page.close();
    await second.page.bringToFront();
    await b.waitForGame(second);
    assert.equal((await readPrefs(second)).int._b_Vibration, 0);
    assert.deepEqual(await second.page.evaluate(() => [window.jetrunLock, document.getElementById("message").hidden]), ["held", true]);
    assert.ok(second.lines.includes("stat Idle"), second.lines.join("\n"));
    assert.deepEqual([...first.errors, ...second.errors], []);
    await ctx.close();
  });

  test("a reload of the only tab starts the game again", async () => {
    const p = await openGame();
    const from = p.lines.length;
    await p.page.reload();
    await b.waitForLine(p, /^stat Idle$/, from);
    assert.equal(await p.page.evaluate(() => window.jetrunLock), "held");
    assert.deepEqual(p.errors, []);
    await p.ctx.close();
  });

  // The player reloads the tab in play while a second one waits out of view: the game stays in the
  // tab the player looks at, and the second one takes it only once it is in view with the first gone.
  test("a reload of the tab in play keeps the game there while a second tab waits behind it", async () => {
    const ctx = await chromium.browser.createBrowserContext();
    const first = await b.openPage(chromium.browser, { context: ctx, width: W, height: H });
    await first.page.goto(server.url);
    await b.waitForGame(first);
    const second = await b.openPage(chromium.browser, { context: ctx, width: W, height: H });
    await second.page.goto(server.url);
    await messageShown(second);
    await first.page.bringToFront();
    await second.page.waitForFunction(() => document.visibilityState === "hidden", { timeout: b.PATIENCE_MS });

    const from = first.lines.length;
    await first.page.reload();
    await b.waitForLine(first, /^stat Idle$/, from);
    assert.deepEqual(await first.page.evaluate(() => [window.jetrunLock, document.getElementById("message").hidden]), ["held", true]);
    assert.deepEqual(await second.page.evaluate(() => [typeof Module, window.jetrunLock]), ["undefined", "waiting"], "the tab behind still waits");

    await first.page.close();
    await second.page.bringToFront();
    await b.waitForGame(second);
    assert.equal(await second.page.evaluate(() => window.jetrunLock), "held");
    assert.deepEqual([...first.errors, ...second.errors], []);
    await ctx.close();
  });

  // Without the Web Locks API (an old browser, or a page served over plain http from another
  // machine), or with one that refuses the lock (a sandboxed frame on a games portal), the game runs
  // as before and says on the console what it cannot guard against.
  const unguarded = [
    ["without navigator.locks", () => delete Navigator.prototype.locks],
    ["when navigator.locks refuses", () => (LockManager.prototype.request = () => Promise.reject(new DOMException("The request was denied.", "SecurityError")))],
  ];
  for (const [name, strip] of unguarded)
    test(`${name} the game starts and warns`, async () => {
      const p = await b.openPage(chromium.browser);
      await p.page.evaluateOnNewDocument(strip);
      await p.page.goto(server.url);
      await b.waitForGame(p);
      assert.ok(p.lines.some((l) => /a second tab of jetrun would overwrite/.test(l)), p.lines.join("\n"));
      assert.ok(p.lines.includes("stat Idle"), p.lines.join("\n"));
      assert.deepEqual(p.errors, []);
      await p.ctx.close();
    });
});
