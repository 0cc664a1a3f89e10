// The page around the game: checks for WebGL 2, loads the wasm and the packed content with a
// progress bar, mounts the browser's storage as the game's data folder, and starts the game.
// Options come from the address: ?headless&bot&levels=1 plays the bot headless, the log lines on the
// console (for tests).
"use strict";

(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const canvas = document.getElementById("canvas");

  function showMessage(text) {
    loading.hidden = true;
    canvas.hidden = true;
    const box = document.getElementById("message");
    box.textContent = text;
    box.hidden = false;
  }
  function hideMessage() {
    document.getElementById("message").hidden = true;
    loading.hidden = false;
    canvas.hidden = false;
  }

  // NOTE: only whether the browser knows WebGL 2 at all: a trial context costs a software renderer
  // a good part of a second. A browser that knows it but cannot start it (a refused GPU) is caught
  // when the game's own context fails: the game exits before its first frame, with its message.
  const webgl2Missing = () => typeof WebGL2RenderingContext === "undefined";
  const NO_WEBGL2 = "jetrun needs WebGL 2, which this browser does not offer or has turned off. " +
    "A current Chrome, Firefox, Safari or Edge has it.";

  // Only the options that make sense in a page; anything else in the address is left out.
  const PAGE_OPTIONS = { headless: false, bot: false, "log-frames": false, "log-haptics": false, levels: true, frames: true };
  function gameArguments(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!(key in PAGE_OPTIONS)) {
        console.warn("jetrun: unknown page option \"" + key + "\" left out");
        continue;
      }
      args.push("--" + key);
      if (PAGE_OPTIONS[key]) args.push(value);
    }
    return args;
  }

  // Downloads with progress, all files feeding one bar.
  const progress = {};
  function updateBar() {
    let got = 0, total = 0;
    for (const p of Object.values(progress)) {
      got += p.got;
      total += p.total;
    }
    const percent = total > 0 ? Math.min(100, Math.round((100 * got) / total)) : 0;
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    const total = Number(response.headers.get("Content-Length")) || 0;
    progress[url] = { got: 0, total };
    if (!response.body || !total) {
      const buffer = await response.arrayBuffer();
      progress[url] = { got: buffer.byteLength, total: buffer.byteLength };
      updateBar();
      return buffer;
    }
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (got + value.length > bytes.length) throw new Error(url + ": longer than announced");
      bytes.set(value, got);
      got += value.length;
      progress[url].got = got;
      updateBar();
    }
    return bytes.buffer.slice(0, got);
  }

  // The data folder lives in memory and is copied to IndexedDB after each completed write. One
  // copy runs at a time; writes during it are taken by one more copy afterwards.
  function storage(Module) {
    let running = false, again = false;
    // Copies finished, and whether one runs or waits: a test waits for the storage to settle.
    const state = (window.jetrunStorage = { copies: 0, busy: false });
    function persist() {
      state.busy = true;
      if (running) {
        again = true;
        return;
      }
      running = true;
      Module.FS.syncfs(false, (err) => {
        running = false;
        state.copies += 1;
        state.busy = again;
        if (err) console.warn("jetrun: the browser's storage refused the save: " + err);
        if (again) {
          again = false;
          persist();
        }
      });
    }
    // NOTE: a copy is one IndexedDB transaction holding every changed file whole, so a copy cut
    // short (the tab closed, the quota reached) leaves the stored files as they were. But when the
    // browser aborts that transaction, emscripten's IDBFS never calls back (it waits for a complete
    // that does not come), and no later copy would start: its abort ends the copy here instead.
    function reportAborts(IDBFS) {
      const reconcile = IDBFS.reconcile;
      IDBFS.reconcile = (src, dst, callback) => {
        let answered = false;
        const once = (err) => {
          if (answered) return;
          answered = true;
          callback(err);
        };
        const open = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (...args) {
          const transaction = open.apply(this, args);
          transaction.addEventListener("abort", () => once(transaction.error || new Error("the copy was aborted")));
          return transaction;
        };
        try {
          reconcile(src, dst, once);
        } finally {
          IDBDatabase.prototype.transaction = open;
        }
      };
    }
    function mount() {
      reportAborts(Module.IDBFS);
      Module.FS.mkdir("/data");
      Module.FS.mount(Module.IDBFS, {}, "/data");
      Module.addRunDependency("jetrun-storage");
      Module.FS.syncfs(true, (err) => {
        if (err) console.warn("jetrun: the saved progress cannot be read from the browser's storage: " + err);
        Module.removeRunDependency("jetrun-storage");
      });
    }
    return { persist, mount };
  }

  // One game per data folder: the browser's storage is one folder for every tab of this site, and
  // each tab copies its whole folder over it, so a second game there would put its older progress
  // over the first one's. The first tab holds the lock for its life; another one waits without
  // loading the game, and starts it when the lock comes free (the other tab closed), reading the
  // progress that tab saved last.
  // NOTE: a waiting tab queues for the lock only while it is in view: queued from behind, it would
  // take the game from the tab the player reloads, and the reloaded tab would say that the game is
  // open elsewhere, in a tab the player does not see.
  const LOCK = "jetrun-data";
  const ALREADY_OPEN = "jetrun is already open in another tab of this browser.\n\n" +
    "Play on in that tab, or close it: the game then starts here, where you left it.";
  const UNGUARDED = "a second tab of jetrun would overwrite this one's progress";
  function holdDataFolder() {
    if (!navigator.locks) {
      console.warn("jetrun: this browser cannot lock the saved progress (no navigator.locks): " + UNGUARDED);
      return Promise.resolve();
    }
    return new Promise((granted) => {
      let queued = null;
      const hold = () => {
        document.removeEventListener("visibilitychange", queue);
        window.jetrunLock = "held";
        granted();
        // NOTE: the lock is released only when the page goes away: the promise never settles.
        return new Promise(() => {});
      };
      const queue = () => {
        if (document.visibilityState !== "visible") {
          queued?.abort();
          queued = null;
          return;
        }
        if (queued) return;
        queued = new AbortController();
        navigator.locks.request(LOCK, { mode: "exclusive", signal: queued.signal }, () => {
          hideMessage();
          return hold();
        }).catch((e) => {
          if (e.name !== "AbortError") console.warn("jetrun: the saved progress cannot be locked: " + e);
        });
      };
      navigator.locks.request(LOCK, { mode: "exclusive", ifAvailable: true }, (lock) => {
        if (lock) return hold();
        window.jetrunLock = "waiting";
        showMessage(ALREADY_OPEN);
        document.addEventListener("visibilitychange", queue);
        queue();
      }).catch((e) => {
        // NOTE: a sandboxed frame (some games portals) has the API but may refuse it: play unguarded.
        console.warn("jetrun: the saved progress cannot be locked (" + e + "): " + UNGUARDED);
        granted();
      });
    });
  }

  async function start() {
    if (webgl2Missing()) {
      showMessage(NO_WEBGL2);
      return;
    }
    await holdDataFolder();
    let wasm, data;
    try {
      [wasm, data] = await Promise.all([download("jetrun.wasm"), download("jetrun.data")]);
    } catch (e) {
      showMessage("jetrun could not be loaded: " + e.message);
      return;
    }
    performance.mark("jetrun-downloaded");
    const Module = {
      canvas,
      arguments: gameArguments(location.search),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => console.log(line),
      printErr: (line) => {
        console.warn(line);
        if (/cannot open a window/.test(line)) showMessage(NO_WEBGL2 + "\n\n(" + line + ")");
      },
      onAbort: (what) => showMessage("jetrun stopped: " + what),
      onRuntimeInitialized: () => {
        performance.mark("jetrun-started");
        loading.hidden = true;
        canvas.focus();
      },
    };
    const store = storage(Module);
    Module.preRun = [store.mount];
    Module.jetrunPersist = store.persist;
    window.Module = Module;
    const script = document.createElement("script");
    script.src = "jetrun.js";
    script.onerror = () => showMessage("jetrun could not be loaded: jetrun.js is missing");
    document.body.appendChild(script);
  }

  // The page itself never scrolls or zooms: a pinch or a double tap on it belongs to the game.
  for (const type of ["touchmove", "gesturestart", "dblclick"])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  start();
})();
