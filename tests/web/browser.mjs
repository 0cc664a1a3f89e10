// Headless Chromium on the built site: a static server on the loopback, a browser with a profile of
// its own, console lines collected per page, touches through the DevTools protocol. Everything here
// waits for a condition (a console line, a page state, an animation frame), never for a time.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.JETRUN_WEB_SITE || path.join(root, "build-web/site");
export const nativeBinary = process.env.JETRUN_NATIVE || path.join(root, "build/jetrun");

// How long a condition may take before the test fails with what it saw. Generous: a shared
// 2-core CI machine renders WebGL on the CPU.
export const PATIENCE_MS = Number(process.env.JETRUN_WEB_PATIENCE_MS || 120000);

export function findChromium() {
  if (process.env.JETRUN_CHROMIUM) return process.env.JETRUN_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (set JETRUN_CHROMIUM to its path)");
}

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// The site as any static host serves it; the address is 127.0.0.1 with a port the system picks.
export async function serveSite() {
  if (!fs.existsSync(path.join(site, "jetrun.wasm"))) throw new Error(`no site in ${site}: build it with scripts/web --build`);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const name = url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname.slice(1));
    const file = path.resolve(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Content-Length": body.length });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "jetrun-chromium-"));
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    // A closed network: nothing but the loopback, no background traffic.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    "--disable-default-apps",
    `--user-data-dir=${profile}`,
  ];
  // NOTE: Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile, dumpio: !!process.env.JETRUN_WEB_DUMPIO });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page in a context of its own (its own storage), with every console line and page error kept.
export async function openPage(browser, { width = 540, height = 960, scale = 1, context = null } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true, isMobile: false });
  const lines = [];
  const errors = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
  const cdp = await page.createCDPSession();
  return { page, ctx, cdp, lines, errors };
}

// Waits until a console line matches (counting from line `from`); returns its index.
export async function waitForLine(p, pattern, from = 0) {
  const found = () => p.lines.findIndex((l, i) => i >= from && pattern.test(l));
  const deadline = Date.now() + PATIENCE_MS;
  for (;;) {
    const i = found();
    if (i >= 0) return i;
    if (Date.now() > deadline) throw new Error(`no console line ${pattern} in:\n${p.lines.slice(from).join("\n")}`);
    await nextFrame(p);
  }
}

// One animation frame of the page, which is one frame of the game.
export function nextFrame(p) {
  return p.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

export async function frames(p, n) {
  for (let i = 0; i < n; ++i) await nextFrame(p);
}

// The game is on screen: the loading bar gone and a frame drawn.
export async function waitForGame(p) {
  await p.page.waitForFunction(() => window.jetrunFirstFrame !== undefined || window.jetrunExit !== undefined, { timeout: PATIENCE_MS });
}

// Touches in CSS pixels of the page, through the DevTools protocol as a phone's finger would come.
export async function touch(p, type, points) {
  await p.cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y, id = 0]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// A short tap: the finger stays down for a few frames, as a person's does (the game starts a run
// on a finger held through a frame, not on one that comes and goes between two frames).
export async function tap(p, x, y, held = 3) {
  await touch(p, "touchStart", [[x, y]]);
  await frames(p, held);
  await touch(p, "touchEnd", []);
  await nextFrame(p);
}

// Colours of a screenshot region, as a count of distinct coarse colours (4 bits a channel).
export async function screenshot(p, file) {
  const png = await p.page.screenshot({ type: "png", path: file });
  return png;
}

// The native build's headless log for the same options, for comparison.
export function nativeLog(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "jetrun-native-"));
  try {
    return execFileSync(nativeBinary, [...args, "--data-dir", data], { encoding: "utf8", maxBuffer: 64 << 20 });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Reads a PNG screenshot's pixels in the page and hands them to `analyse(data, width, height, arg)`,
// which runs there (its result comes back).
export async function analyseShot(p, png, analyse, arg = null) {
  return p.page.evaluate(
    async (b64, fnText, a) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext("2d");
      ctx.drawImage(bitmap, 0, 0);
      const { data } = ctx.getImageData(0, 0, bitmap.width, bitmap.height);
      return new Function("return " + fnText)()(data, bitmap.width, bitmap.height, a);
    },
    Buffer.from(png).toString("base64"),
    analyse.toString(),
    arg,
  );
}
