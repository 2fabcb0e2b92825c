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

// Marked by the page each time a picture reaches the canvas.
const PICTURE_MARK = "sayings-picture";

export const REFUSALS = {
  sayings: "EGA/VGA or Hercules video adaptor required",
  sayings7: "Video 7 Vega VGA video adaptor required",
};

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".md": "text/plain" };

// A static server of the page's folder on 127.0.0.1; `log` lists each request.
export async function startServer(dir = PAGE_DIR) {
  const log = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : path.normalize(name));
    log.push(name);
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(dir)) {
        response.writeHead(404).end();
      } else {
        response.writeHead(200, { "content-type": TYPES[path.extname(file)] ?? "application/octet-stream" });
        response.end(body);
      }
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, log, close: () => server.close() };
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sayings-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args });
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
// place than the page's own in `problems`.
export async function openPage(browser, url, { time, viewport = { width: 1024, height: 768 } }) {
  const context = await browser.createBrowserContext();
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
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  return { page, problems, close: () => context.close() };
}

export function pictureCount(page) {
  return page.evaluate((mark) => performance.getEntriesByName(mark).length, PICTURE_MARK);
}

// Waits for a picture after the first `seen` ones.
export async function waitForPicture(page, seen) {
  await page.waitForFunction((mark, n) => performance.getEntriesByName(mark).length > n, {}, PICTURE_MARK, seen);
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
