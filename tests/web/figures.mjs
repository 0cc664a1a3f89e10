// The browser build's figures beside the native build's, measured in one run on this machine:
//   node figures.mjs            (after scripts/web --build and the native build in build/)
// Prints a line per figure; the README's table holds them. Not a test: nothing here passes or fails.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import * as b from "./browser.mjs";

const RUNS = Number(process.env.JETRUN_FIGURE_RUNS || 5);
// NOTE: all fourteen levels: the browser compiles wasm twice, a quick first build at once and an
// optimised one of the busy functions later, so a short run measures mostly the quick build.
const LEVELS = Number(process.env.JETRUN_FIGURE_LEVELS || 14);
const median = (xs) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];

// The native run's seconds, and its last frame when it logs frames.
function nativeRun(args, env = {}) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "jetrun-figures-"));
  const start = process.hrtime.bigint();
  const r = spawnSync(b.nativeBinary, [...args, "--data-dir", data], { env: { ...process.env, ...env }, encoding: "utf8", maxBuffer: 64 << 20 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${b.nativeBinary} ${args.join(" ")}: status ${r.status}`);
  const last = r.stdout.trimEnd().split("\n").pop();
  return { seconds, frames: Number(last.split("\t")[0]) || 0 };
}
const nativeSeconds = (args, env) => nativeRun(args, env).seconds;

// The site: every file, raw and gzip-compressed (as a web server or portal would send it).
let raw = 0, gz = 0;
for (const name of fs.readdirSync(b.site)) {
  const body = fs.readFileSync(path.join(b.site, name));
  raw += body.length;
  gz += zlib.gzipSync(body, { level: 9 }).length;
}
console.log(`site: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzip-compressed`);

const server = await b.serveSite();
const chromium = await b.launchBrowser();
try {
  // NOTE: each browser run is followed by its native counterpart, so that the two meet the same load
  // of this shared machine; the medians of each.
  // Navigation to the first frame shown, each load in a fresh context (nothing cached).
  const firstFrame = [], nativeFirst = [];
  for (let i = 0; i < RUNS; ++i) {
    const p = await b.openPage(chromium.browser);
    await p.page.goto(server.url);
    await b.waitForGame(p);
    firstFrame.push(await p.page.evaluate(() => window.jetrunFirstFrame));
    await p.ctx.close();
    nativeFirst.push(nativeSeconds(["--frames", "1"], { SDL_VIDEODRIVER: "offscreen" }) * 1000);
  }
  console.log(`navigation to first frame: browser ${median(firstFrame).toFixed(0)} ms (runs ${firstFrame.map((x) => x.toFixed(0)).join(", ")}); ` +
    `native start to first frame ${median(nativeFirst).toFixed(0)} ms (runs ${nativeFirst.map((x) => x.toFixed(0)).join(", ")})`);

  // A frame of play: the bot's levels headless, their frames' time over their count. The native
  // run's frames are its whole time less a one-frame run's (start-up, content, the first level),
  // over its own count: from level 2 on the two builds' runs part (see the README) and their
  // lengths differ.
  const webFrame = [], nativeFrame = [];
  let frames = 0, nativeFrames = 0;
  for (let i = 0; i < RUNS; ++i) {
    const p = await b.openPage(chromium.browser);
    await p.page.goto(server.url + `?headless&bot&levels=${LEVELS}&log-frames`);
    await p.page.waitForFunction(() => window.jetrunHeadless !== undefined, { timeout: b.PATIENCE_MS });
    const h = await p.page.evaluate(() => window.jetrunHeadless);
    frames = h.frames;
    webFrame.push(h.ms / h.frames);
    await p.ctx.close();
    const whole = nativeRun(["--headless", "--bot", "--levels", String(LEVELS), "--log-frames"]);
    const one = nativeSeconds(["--headless", "--bot", "--frames", "1"]);
    nativeFrames = whole.frames;
    nativeFrame.push(((whole.seconds - one) * 1000) / (whole.frames - 1));
  }
  const w = median(webFrame), n = median(nativeFrame);
  const ms = (xs) => xs.map((x) => x.toFixed(3)).join(", ");
  console.log(`a frame of play (bot, ${LEVELS} levels, headless, ${frames} / ${nativeFrames} frames): browser ${w.toFixed(3)} ms (${ms(webFrame)}), ` +
    `native ${n.toFixed(3)} ms (${ms(nativeFrame)}), ${(w / n).toFixed(2)}x`);
  console.log(`load average ${os.loadavg().map((x) => x.toFixed(0)).join(" ")} on ${os.cpus().length} cores`);
} finally {
  await chromium.close();
  await server.close();
}
console.log(`chromium ${execFileSync(b.findChromium(), ["--version"], { encoding: "utf8" }).trim()}`);
