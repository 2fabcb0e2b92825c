// Figures of the page on a local server, in headless chromium: how soon the
// first saying is on the canvas after the page's load event (a fresh browser
// context each time, so nothing is cached), and how long a key takes to be
// drawn, against the animation frames.
//   node bench.mjs [LOADS] [KEYS]
import { launchBrowser, openPage, pictureAfter, startServer, waitForPicture } from "./harness.mjs";

const LOADS = Number(process.argv[2] ?? 20);
const KEYS = Number(process.argv[3] ?? 50);
const TIME = 1234567;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, 90th percentile ${at(0.9).toFixed(1)} ms, worst ${sorted.at(-1).toFixed(1)} ms`;
}

const browser = await launchBrowser();
const server = await startServer();
try {
  const afterLoad = [], afterStart = [];
  for (let i = 0; i < LOADS; ++i) {
    const opened = await openPage(browser.browser, server.url, { time: TIME + i });
    await waitForPicture(opened.page, 0);
    const [load, picture] = await opened.page.evaluate(() => [
      performance.getEntriesByType("navigation")[0].loadEventStart,
      performance.getEntriesByName("sayings-picture")[0].startTime,
    ]);
    afterLoad.push(picture - load);
    afterStart.push(picture);
    await opened.close();
  }
  console.log(`first saying after the load event (${LOADS} loads): ${summary(afterLoad)}`);
  console.log(`first saying after navigation start: ${summary(afterStart)}`);

  const opened = await openPage(browser.browser, server.url, { time: TIME });
  const page = opened.page;
  await waitForPicture(page, 0);
  // Each key's keydown time, and the times at which animation frame callbacks ran.
  await page.evaluate(() => {
    window.benchKeys = [];
    window.benchFrames = [];
    window.addEventListener("keydown", () => window.benchKeys.push(performance.now()), true);
    const frame = () => {
      window.benchFrames.push(performance.now());
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  for (let i = 0; i < KEYS; ++i) {
    await pictureAfter(page, () => page.keyboard.press("a"));
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const { keys, pictures, frames } = await page.evaluate(() => ({
    keys: window.benchKeys,
    pictures: performance.getEntriesByName("sayings-picture").slice(1).map((entry) => entry.startTime),
    frames: window.benchFrames,
  }));
  const delays = keys.map((key, i) => pictures[i] - key);
  const withinFrame = keys.filter((key, i) => !frames.some((f) => f > key && f < pictures[i])).length;
  const intervals = frames.slice(1).map((f, i) => f - frames[i]);
  console.log(`key to picture on the canvas (${KEYS} keys): ${summary(delays)}`);
  console.log(`drawn before the next animation frame: ${withinFrame} of ${KEYS} keys ` +
              `(frames every ${summary(intervals).replace("median ", "")})`);
  await opened.close();
} finally {
  await browser.close();
  server.close();
}
