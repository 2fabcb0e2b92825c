// The page in Debian's chromium, headless, served from this machine, and the
// capture tool's screens to hold it against.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

import { decodePng } from "./png.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const PAGE_DIR = process.env.SAYINGS_WEB_DIR ?? path.join(ROOT, "build/web");
const CAPTURE = process.env.SAYINGS_CAPTURE ?? path.join(ROOT, "build/test/tools/sayings-capture");
const CHROMIUM = process.env.CHROMIUM ?? "/usr/bin/chromium";

export const REFUSALS = {
  sayings: "EGA/VGA or Hercules video adaptor required",
  sayings7: "Video 7 Vega VGA video adaptor required",
};

// The types tools/web's server gives.
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".svg": "image/svg+xml; charset=utf-8",
  ".png": "image/png",
  ".gz": "application/gzip",
};

// A static server of the page's folder on 127.0.0.1, as tools/web serves it.
// `close` takes the network away: the server stops and drops every
// connection.
export async function startServer(dir = PAGE_DIR) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : path.normalize(name));
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(dir)) {
        response.writeHead(404).end();
      } else {
        response.writeHead(200, {
          "content-type": TYPES[path.extname(file)] ?? "application/octet-stream",
          "cache-control": "no-cache",
        });
        response.end(body);
      }
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close() {
      server.close();
      server.closeAllConnections();
    },
  };
}

// `display` ({width, height, scale}) gives the browser a window of that size
// on a display of that pixel ratio, as a real one has (not emulated), for
// pages opened with no viewport.
export async function launchBrowser(display) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sayings-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  ];
  if (display) args.push(`--force-device-scale-factor=${display.scale}`, `--window-size=${display.width},${display.height}`);
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args, defaultViewport: null });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page with the clock pinned to `time` (seconds), noting every
// console error, uncaught exception, failed request and request to another
// place than the page's own in `problems`; in a private context of its own
// unless `privately` is false (then in the browser's ordinary one).
export async function openPage(browser, url, { time, viewport = { width: 1024, height: 768 }, privately = true }) {
  const context = privately ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  const home = url.startsWith("file:") ? "file://" : new URL(url).origin + "/";
  page.on("request", (request) => {
    if (!request.url().startsWith(home) && !request.url().startsWith("data:")) problems.push(`elsewhere: ${request.url()}`);
  });
  page.on("requestfailed", (request) => problems.push(`failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
  // The pictures that reach the canvas are counted, and the time of the first
  // noted, from outside the page.
  await page.evaluateOnNewDocument(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const pictures = { count: 0, first: 0 };
    Object.defineProperty(globalThis, "shownPictures", { value: pictures });
    CanvasRenderingContext2D.prototype.putImageData = function (picture, x, y) {
      put.call(this, picture, x, y);
      if (!pictures.count) pictures.first = performance.now();
      ++pictures.count;
    };
  });
  await page.evaluateOnNewDocument((millis) => {
    const RealDate = Date;
    globalThis.Date = class extends RealDate {
      constructor(...given) {
        if (given.length) super(...given);
        else super(millis);
      }
      static now() {
        return millis;
      }
    };
  }, time * 1000);
  if (viewport) await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  return { page, problems, close: () => (privately ? context.close() : page.close()) };
}

export function pictureCount(page) {
  return page.evaluate(() => shownPictures.count);
}

// Waits for a picture after the first `seen` ones.
export async function waitForPicture(page, seen) {
  await page.waitForFunction((n) => shownPictures.count > n, {}, seen);
}

// Does `act` and waits for the picture it brings.
export async function pictureAfter(page, act) {
  const seen = await pictureCount(page);
  await act();
  await waitForPicture(page, seen);
}

// Picks the program and the adapter as a visitor does, once the first run
// has shown its picture (each choice starts a new run).
export async function choose(page, { edition, adapter }) {
  await waitForPicture(page, 0);
  await page.select("#edition", edition);
  await page.select("#adapter", adapter);
}

// The canvas's pixels at its own resolution.
export async function canvasPixels(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = "";
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  return { width, height, rgba: Buffer.from(base64, "base64") };
}

// How the run ended, once the page shows it.
export async function ending(page) {
  await page.waitForSelector("#ended:not([hidden])");
  return page.evaluate(() => ({
    output: document.getElementById("output").textContent,
    status: document.getElementById("status").textContent,
  }));
}

// Differences between two pictures, as a short description ("" if equal).
export function pictureDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  let differing = 0, first = -1;
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (actual.rgba.readUInt32BE(i) !== expected.rgba.readUInt32BE(i)) {
      if (first < 0) first = i / 4;
      ++differing;
    }
  }
  if (!differing) return "";
  return `${differing} pixels differ, the first at (${first % expected.width}, ${Math.floor(first / expected.width)})`;
}

// The capture tool's run of the same program, at this clock or at the first
// clock that shows this saying first: its screens, output, status and clock.
export function capture({ edition, adapter, time, saying, keys }) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "sayings-capture-"));
  try {
    const when = saying === undefined ? ["--time", String(time)] : ["--saying", String(saying)];
    const printed = execFileSync(CAPTURE, ["--edition", edition === "sayings7" ? "video7" : "standard",
      "--adapter", adapter, ...when, "--keys", keys, "--out", out], { encoding: "utf8" });
    const screens = fs.readdirSync(out).sort().map((name) => decodePng(fs.readFileSync(path.join(out, name))));
    const lines = printed.split("\n").filter((line) => line && !line.startsWith(out) && !/^screen-/.test(line));
    const clock = lines[0].startsWith("clock ") ? Number(lines.shift().slice(6)) : time;
    const status = Number(lines.pop().replace("exit ", ""));
    return { screens, output: lines.map((line) => line + "\n").join(""), status, clock };
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
}

// The lines in the page's live region.
export function spokenLines(page) {
  return page.$$eval("#spoken p", (paragraphs) => paragraphs.map((p) => p.textContent));
}

// The screen as the display shows it: a screenshot in device pixels, cut to
// the canvas's box.
export async function shownScreen(page) {
  const box = await page.$eval("#screen", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, ratio: devicePixelRatio };
  });
  const shot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const [left, top, width, height] = [box.x, box.y, box.width, box.height].map((v) => Math.round(v * box.ratio));
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y)
    shot.rgba.copy(rgba, y * width * 4, ((top + y) * shot.width + left) * 4, ((top + y) * shot.width + left + width) * 4);
  return { width, height, rgba };
}

// A picture `scale` times as large each way, each pixel a square of them.
export function scaledUp(picture, scale) {
  const width = picture.width * scale, height = picture.height * scale;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      picture.rgba.copy(rgba, (y * width + x) * 4, (Math.floor(y / scale) * picture.width + Math.floor(x / scale)) * 4,
                        (Math.floor(y / scale) * picture.width + Math.floor(x / scale)) * 4 + 4);
  return { width, height, rgba };
}
