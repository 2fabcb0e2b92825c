// Figures of the page on a local server, in headless chromium: how soon the
// first saying is on the canvas after the page's load event (a fresh browser
// context each time, so nothing is cached), how long a key takes to be
// drawn, against the animation frames, and how much the JavaScript heap
// grows over many keys, each drawn before the next.
//   node bench.mjs [LOADS] [KEYS] [HEAP_KEYS]
import { launchBrowser, openPage, pictureAfter, startServer, waitForPicture } from "./harness.mjs";

const LOADS = Number(process.argv[2] ?? 20);
const KEYS = Number(process.argv[3] ?? 50);
const HEAP_KEYS = Number(process.argv[4] ?? 10_000);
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
      shownPictures.first,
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
    window.benchPictures = [];
    window.benchFrames = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (picture, x, y) {
      put.call(this, picture, x, y);
      window.benchPictures.push(performance.now());
    };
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
    pictures: window.benchPictures,
    frames: window.benchFrames,
  }));
  const delays = keys.map((key, i) => pictures[i] - key);
  const withinFrame = keys.filter((key, i) => !frames.some((f) => f > key && f < pictures[i])).length;
  const intervals = frames.slice(1).map((f, i) => f - frames[i]);
  console.log(`key to picture on the canvas (${KEYS} keys): ${summary(delays)}`);
  console.log(`drawn before the next animation frame: ${withinFrame} of ${KEYS} keys ` +
              `(frames every ${summary(intervals).replace("median ", "")})`);
  await opened.close();

  console.log(`JavaScript heap over ${HEAP_KEYS} keys: ${await heapGrowth()}`);
} finally {
  await browser.close();
  server.close();
}

// The heap in use after a full garbage collection, before and after
// HEAP_KEYS keys typed in the page itself, each one's picture awaited.
async function heapGrowth() {
  const opened = await openPage(browser.browser, server.url, { time: TIME });
  const page = opened.page;
  await waitForPicture(page, 0);
  const session = await page.createCDPSession();
  const used = async () => {
    await session.send("HeapProfiler.collectGarbage");
    return (await session.send("Runtime.getHeapUsage")).usedSize;
  };
  const type = (keys) => page.evaluate(async (n) => {
    const canvas = document.getElementById("screen");
    for (let i = 0; i < n; ++i) {
      const seen = shownPictures.count;
      canvas.dispatchEvent(new KeyboardEvent("keydown", { key: "a", bubbles: true, cancelable: true }));
      while (shownPictures.count === seen) await new Promise((resolve) => setTimeout(resolve));
    }
  }, keys);
  // The first keys warm the page's code and the module's memory up.
  await type(2000);
  const before = await used();
  await type(HEAP_KEYS);
  const after = await used();
  await opened.close();
  return `${before} B before, ${after} B after, ${((after - before) / HEAP_KEYS).toFixed(2)} B per key`;
}
