// The web page in a real browser, as a visitor uses it: program, adapter,
// clock and keys in; the canvas, the page's words and the exit status out.
// The canvas must hold exactly the capture tool's screens for the same run.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";

import {
  PAGE_DIR, REFUSALS, canvasPixels, capture, choose, ending, launchBrowser, openPage, pictureAfter,
  pictureDifference, scaledUp, shownScreen, spokenLines, startServer, waitForPicture,
} from "./harness.mjs";
import { readSayings } from "./sayings.mjs";

const TIME = 1234567;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let browser, server;
before(async () => {
  browser = await launchBrowser();
  server = await startServer();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Runs `body` with a fresh page, then checks that nothing went wrong on it.
async function withPage(options, body) {
  const opened = await openPage(browser.browser, options.url ?? server.url, { time: TIME, ...options });
  try {
    await body(opened.page);
    assert.deepEqual(opened.problems, []);
  } finally {
    await opened.close();
  }
}

async function assertCanvasShows(page, expected, what) {
  assert.equal(pictureDifference(await canvasPixels(page), expected), "", what);
}

describe("sayings in the page", { timeout: 120_000 }, () => {
  const accepted = [
    { edition: "sayings", adapter: "vga" },
    { edition: "sayings", adapter: "ega" },
    { edition: "sayings", adapter: "ega64" },
    { edition: "sayings", adapter: "herc" },
    { edition: "sayings7", adapter: "vga" },
  ];
  for (const run of accepted) {
    test(`${run.edition} on ${run.adapter}: the first saying, the next after a key, then Esc`, async () => {
      const expected = capture({ ...run, time: TIME, keys: "a,Esc" });
      await withPage({}, async (page) => {
        if (run.edition !== "sayings" || run.adapter !== "vga") await pictureAfter(page, () => choose(page, run));
        else await waitForPicture(page, 0);
        await assertCanvasShows(page, expected.screens[0], "the first saying");
        await pictureAfter(page, () => page.keyboard.press("a"));
        await assertCanvasShows(page, expected.screens[1], "the saying after a key");
        await page.keyboard.press("Escape");
        assert.deepEqual(await ending(page), { output: "", status: "0" });
        const dark = await canvasPixels(page);
        assert.ok(dark.rgba.every((byte, i) => i % 4 === 3 || byte === 0), "the canvas goes dark in text mode");
      });
    });
  }

  const refused = [
    ...["egamono", "cga", "none"].map((adapter) => ({ edition: "sayings", adapter })),
    ...["ega", "ega64", "egamono", "herc", "cga", "none"].map((adapter) => ({ edition: "sayings7", adapter })),
  ];
  test("every refused adapter shows the refusal line and 255", async () => {
    await withPage({}, async (page) => {
      for (const run of refused) {
        const expected = capture({ ...run, time: TIME, keys: "Esc" });
        assert.deepEqual(expected, { screens: [], output: REFUSALS[run.edition] + "\n", status: 255, clock: TIME });
        await choose(page, run);
        assert.deepEqual(await ending(page), { output: expected.output, status: "255" }, `${run.edition} ${run.adapter}`);
        await page.select("#edition", "sayings");
        await page.select("#adapter", "vga");
      }
    });
  });

  test("Run again starts the program afresh", async () => {
    const expected = capture({ edition: "sayings", adapter: "vga", time: TIME, keys: "Esc" });
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      await page.keyboard.press("Escape");
      await ending(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), "again");
      await pictureAfter(page, () => page.keyboard.press("Enter"));
      await assertCanvasShows(page, expected.screens[0], "the first saying again");
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    });
  });

  test("the screen is 4:3, an integer scale across, and has the keys' focus on load", async () => {
    await withPage({ viewport: { width: 1400, height: 1100 } }, async (page) => {
      await waitForPicture(page, 0);
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      const box = async () => page.$eval("#screen", (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { width: r.width, height: r.height };
      });
      assert.deepEqual(await box(), { width: 1280, height: 960 });
      await pictureAfter(page, () => choose(page, { edition: "sayings", adapter: "ega" }));
      assert.deepEqual(await box(), { width: 1280, height: 960 }, "640 x 350 stretched to 4:3");
    });
  });

  test("full screen is the whole page, controls included; Esc there ends the run, then full screen", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      assert.ok(await page.$eval("#esc", (esc) => esc.getBoundingClientRect().bottom <= innerHeight), "Esc in view");
      assert.equal(await page.$eval("#fullscreen", (button) => button.textContent), "Leave full screen");
      // Chromium lets the page keep Esc, so the page says what Esc does as anywhere.
      assert.equal(await page.$eval("#esc-says", (words) => words.textContent), "Esc: the end.");
      await pictureAfter(page, () => page.keyboard.press("a"));
      await page.keyboard.press("Escape");
      assert.deepEqual(await ending(page), { output: "", status: "0" });
      await page.waitForFunction(() => !document.fullscreenElement);
      assert.equal(await page.$eval("#fullscreen", (button) => button.textContent), "Full screen");
    });
  });

  test("where the browser keeps Esc in full screen, the page says what the first Esc does", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      await page.evaluate(() => Object.defineProperty(navigator, "keyboard", { value: undefined }));
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
      assert.equal(await page.$eval("#esc-says", (words) => words.textContent),
                   "Esc: first leaves full screen, then the end.");
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => document.getElementById("esc-says").textContent === "Esc: the end.");
    });
  });

  test("the selects start a run on a committed choice only, and keep the keys' focus", async () => {
    const expected = capture({ edition: "sayings", adapter: "ega64", time: TIME, keys: "Esc" });
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      const state = () => page.evaluate(() => ({
        focus: document.activeElement.id,
        label: document.getElementById("screen").getAttribute("aria-label").split(":")[0],
      }));
      for (let i = 0; i < 3; ++i) await page.keyboard.press("Tab");
      assert.deepEqual(await state(), { focus: "adapter", label: "The PC's screen, sayings on VGA" });
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.$eval("#adapter", (select) => select.value), "ega64");
      assert.deepEqual(await state(), { focus: "adapter", label: "The PC's screen, sayings on VGA" }, "only stepped");
      await pictureAfter(page, () => page.keyboard.press("Enter"));
      assert.deepEqual(await state(), { focus: "adapter", label: "The PC's screen, sayings on EGA, 64K" });
      await assertCanvasShows(page, expected.screens[0], "the first saying on the chosen card");
      // Stepping on and leaving the select is a choice too; a refusal leaves the focus where it is.
      for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Tab");
      assert.deepEqual(await ending(page), { output: REFUSALS.sayings + "\n", status: "255" });
      assert.deepEqual(await state(), { focus: "esc", label: "The PC's screen, sayings on CGA" });
    });
  });

  test("the canvas shows a focus ring when the keys' focus comes back to it", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      await page.keyboard.press("Tab");
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      const ring = await page.$eval("#screen", (canvas) => ({
        focused: canvas.matches(":focus-visible"),
        outline: getComputedStyle(canvas).outlineStyle,
      }));
      assert.deepEqual(ring, { focused: true, outline: "solid" });
    });
  });

  test("keys the PC keyboard lacks give a saying too", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      for (const key of ["F13", "AudioVolumeUp", "MediaPlayPause", "ContextMenu", "Pause", "PrintScreen", "ScrollLock"])
        await pictureAfter(page, () => page.keyboard.press(key));
    });
  });

  test("the browser keeps its shortcuts; every other key is the program's", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      const prevented = (init) => page.evaluate((i) => {
        const event = new KeyboardEvent("keydown", { ...i, bubbles: true, cancelable: true });
        document.getElementById("screen").dispatchEvent(event);
        return event.defaultPrevented;
      }, init);
      const kept = [
        { key: "r", ctrlKey: true }, { key: "w", ctrlKey: true }, { key: "t", ctrlKey: true },
        { key: "T", ctrlKey: true, shiftKey: true }, { key: "F5" }, { key: "F11" }, { key: "F12" },
        { key: "Tab" }, { key: "PageDown", ctrlKey: true }, { key: "F4", altKey: true }, { key: "r", metaKey: true },
      ];
      for (const init of kept) assert.equal(await prevented(init), false, JSON.stringify(init));
      const taken = [{ key: "c", ctrlKey: true }, { key: "F1" }, { key: "ArrowUp" }, { key: " " }, { key: "x", altKey: true }];
      for (const init of taken) assert.equal(await prevented(init), true, JSON.stringify(init));
    });
  });
});

describe("in whole device pixels", { timeout: 60_000 }, () => {
  const expected = capture({ edition: "sayings", adapter: "vga", time: TIME, keys: "Esc" });
  // Each emulated pixel is the same square of device pixels: the largest
  // whole multiple that fits the screen area. The browser runs on a display
  // of that pixel ratio (an emulated ratio lays the page out in CSS pixels,
  // which no real display does).
  const displays = [
    { what: "a laptop at 125 %", display: { width: 1100, height: 1000, scale: 1.25 }, scale: 2 },
    { what: "a smaller window at 125 %", display: { width: 1024, height: 768, scale: 1.25 }, scale: 1 },
    { what: "a phone's ratio, upright", display: { width: 500, height: 844, scale: 3 }, scale: 2 },
    { what: "a phone's ratio, sideways", display: { width: 844, height: 390, scale: 3 }, scale: 1 },
  ];
  for (const { what, display, scale } of displays) {
    test(`${what} (${display.width} x ${display.height} at ${display.scale}): ${scale}x`, async () => {
      const own = await launchBrowser(display);
      const opened = await openPage(own.browser, server.url, { time: TIME, viewport: null });
      try {
        await waitForPicture(opened.page, 0);
        const shown = await shownScreen(opened.page);
        assert.equal(shown.width, expected.screens[0].width * scale);
        assert.equal(pictureDifference(shown, scaledUp(expected.screens[0], scale)), "");
        assert.deepEqual(opened.problems, []);
      } finally {
        await own.close();
      }
    });
  }

  test("a screen area too small for even 1x shows the whole screen, 4:3", async () => {
    await withPage({ viewport: { width: 400, height: 400 } }, async (page) => {
      await waitForPicture(page, 0);
      const { canvas, stage } = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        return { canvas: box("screen").toJSON(), stage: box("stage").toJSON() };
      });
      assert.equal(canvas.width, stage.width);
      assert.equal(canvas.height, stage.width * 3 / 4);
      assert.ok(canvas.top >= stage.top && canvas.bottom <= stage.bottom);
    });
  });
});

describe("for screen readers", { timeout: 60_000 }, () => {
  const sayings = readSayings();

  test("the live region holds each saying's words as drawn", async () => {
    assert.equal(sayings.length, 95);
    // 35 and 83 keep trailing spaces, which are drawn and so are said.
    for (const entry of [0, 35, 83, 94]) {
      const { clock } = capture({ edition: "sayings", adapter: "vga", saying: entry, keys: "Esc" });
      await withPage({ time: clock }, async (page) => {
        assert.equal(await page.$eval("#spoken", (region) => region.getAttribute("aria-live")), "polite");
        await waitForPicture(page, 0);
        assert.deepEqual(await spokenLines(page), sayings[entry], `entry ${entry}`);
        await pictureAfter(page, () => page.keyboard.press("a"));
        const next = await spokenLines(page);
        assert.ok(sayings.some((lines) => JSON.stringify(lines) === JSON.stringify(next)), `one saying: ${next}`);
      });
    }
  });

  test("the live region holds the refusal line and the exit status", async () => {
    await withPage({}, async (page) => {
      await choose(page, { edition: "sayings7", adapter: "herc" });
      await ending(page);
      assert.deepEqual(await spokenLines(page), [REFUSALS.sayings7, "exit status 255"]);
    });
  });
});

describe("on a phone", { timeout: 60_000 }, () => {
  test("a tap is the space key and the Esc button ends the run; nothing scrolls", async () => {
    const expected = capture({ edition: "sayings", adapter: "vga", time: TIME, keys: "Space,Esc" });
    await withPage({ viewport: PHONE }, async (page) => {
      await waitForPicture(page, 0);
      const fits = await page.evaluate(() => {
        const inView = (id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
        };
        const root = document.scrollingElement;
        return root.scrollHeight <= innerHeight && root.scrollWidth <= innerWidth && inView("screen") && inView("esc");
      });
      assert.ok(fits, "the page fits the phone's screen");
      await pictureAfter(page, () => page.tap("#screen"));
      await assertCanvasShows(page, expected.screens[1], "the saying after a tap");
      await page.tap("#esc");
      assert.deepEqual(await ending(page), { output: "", status: "0" });
    });
  });

  test("a tap anywhere on the screen area counts; every control is at least 44 px each way", async () => {
    await withPage({ viewport: PHONE }, async (page) => {
      await waitForPicture(page, 0);
      const { canvas, stage } = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        return { canvas: box("screen").toJSON(), stage: box("stage").toJSON() };
      });
      assert.ok(canvas.top - stage.top > 100, "room above the screen");
      await pictureAfter(page, () => page.touchscreen.tap(stage.width / 2, (stage.top + canvas.top) / 2));
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      const small = await page.$$eval("footer button:not([hidden]), footer select, footer a", (targets) => targets
        .map((target) => ({ target: target.id || target.textContent, box: target.getBoundingClientRect() }))
        .filter(({ box }) => box.width < 44 || box.height < 44).map(({ target }) => target));
      assert.deepEqual(small, []);
    });
  });

  test("held sideways, the footer is one line and the page still fits", async () => {
    await withPage({ viewport: { ...PHONE, width: 844, height: 390 } }, async (page) => {
      await waitForPicture(page, 0);
      const { footer, tops, fits } = await page.evaluate(() => {
        const footer = document.querySelector("footer");
        const parts = [document.getElementById("about"), ...document.querySelectorAll("#controls > :not([hidden])")];
        return {
          footer: footer.getBoundingClientRect().height,
          tops: new Set(parts.map((part) => Math.round(part.getBoundingClientRect().top + part.offsetHeight / 2))).size,
          fits: footer.getBoundingClientRect().bottom <= innerHeight && footer.scrollWidth <= innerWidth,
        };
      });
      assert.deepEqual({ oneLine: tops === 1, fits }, { oneLine: true, fits: true });
      assert.ok(footer <= 52, `footer ${footer} px tall`);
    });
  });
});

describe("the about page", { timeout: 60_000 }, () => {
  test("is linked from the page, in UTF-8, and links to the source archive made beside it", async () => {
    await withPage({}, async (page) => {
      await waitForPicture(page, 0);
      const [response] = await Promise.all([page.waitForNavigation(), page.click("#about a")]);
      assert.equal(response.headers()["content-type"], "text/html; charset=utf-8");
      const about = await page.evaluate(() => ({
        title: document.title,
        charset: document.characterSet,
        sizes: document.body.textContent.includes("800 × 600"),
        source: [...document.links].map((link) => link.getAttribute("href")).filter((href) => href.endsWith(".tar.gz")),
      }));
      assert.deepEqual(about, { title: "About sayings", charset: "UTF-8", sizes: true, source: ["sayings-source.tar.gz"] });
      const archive = await page.evaluate(async () => {
        const response = await fetch("sayings-source.tar.gz");
        const bytes = new Uint8Array(await response.arrayBuffer());
        let binary = "";
        for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return { type: response.headers.get("content-type"), base64: btoa(binary) };
      });
      assert.equal(archive.type, "application/gzip");
      const names = gunzipSync(Buffer.from(archive.base64, "base64")).toString("latin1");
      for (const name of ["sayings/README.md", "sayings/src/platform/hosts/browser/page/page.js", "sayings/tools/web"])
        assert.ok(names.includes(name + "\0"), name);
    });
  });
});

// The page's service worker, with the page served from a folder of this
// test's own, whose server can be stopped (the network off) and whose files
// can be changed (a rebuild).
async function withOwnServer(body) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "sayings-web-"));
  fs.cpSync(PAGE_DIR, dir, { recursive: true });
  const own = await startServer(dir);

  try {
    await withPage({ url: own.url }, (page) => body(page, { dir, offline: () => own.close() }));
  } finally {
    own.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Waits until the page's service worker controls it.
function controlled(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
  });
}

describe("installable and offline", { timeout: 60_000 }, () => {
  test("the page meets the browser's install criteria", async () => {
    // A browser installs nothing from a private window: this one is an ordinary one.
    await withPage({ privately: false }, async (page) => {
      await waitForPicture(page, 0);
      await controlled(page);
      const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
      assert.deepEqual([manifest.name, manifest.display, manifest.theme_color], ["sayings", "standalone", "#000000"]);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
    });
  });

  test("with the network off, a reload shows a saying", async () => {
    const expected = capture({ edition: "sayings", adapter: "vga", time: TIME, keys: "a,Esc" });
    await withOwnServer(async (page, { offline }) => {
      await waitForPicture(page, 0);
      await controlled(page);
      offline();
      await page.reload({ waitUntil: "load" });
      await waitForPicture(page, 0);
      await assertCanvasShows(page, expected.screens[0], "the first saying");
      await pictureAfter(page, () => page.keyboard.press("a"));
      await assertCanvasShows(page, expected.screens[1], "the next");
    });
  });

  test("after a rebuild the next load is the new build, and the old copy is dropped", async () => {
    await withOwnServer(async (page, { dir, offline }) => {
      await waitForPicture(page, 0);
      await controlled(page);
      const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
      const build = worker.match(/"sayings-([0-9a-f]+)"/)[1];
      assert.deepEqual(await page.evaluate(() => caches.keys()), [`sayings-${build}`]);
      fs.writeFileSync(path.join(dir, "sw.js"), worker.replace(build, "rebuilt"));
      const html = fs.readFileSync(path.join(dir, "index.html"), "utf8");
      fs.writeFileSync(path.join(dir, "index.html"), html.replace("<title>sayings</title>", "<title>sayings, rebuilt</title>"));
      await page.reload({ waitUntil: "load" });
      assert.equal(await page.title(), "sayings, rebuilt");
      await page.waitForFunction(async () => JSON.stringify(await caches.keys()) === '["sayings-rebuilt"]');
      offline();
      await page.reload({ waitUntil: "load" });
      assert.equal(await page.title(), "sayings, rebuilt");
      await waitForPicture(page, 0);
    });
  });
});

describe("from a file", { timeout: 60_000 }, () => {
  test("the page opened as a file runs as served, with no service worker or manifest", async () => {
    const expected = capture({ edition: "sayings", adapter: "vga", time: TIME, keys: "a,Esc" });
    const url = pathToFileURL(path.join(PAGE_DIR, "index.html")).href;
    await withPage({ url }, async (page) => {
      await waitForPicture(page, 0);
      await assertCanvasShows(page, expected.screens[0], "the first saying");
      await pictureAfter(page, () => page.keyboard.press("a"));
      await assertCanvasShows(page, expected.screens[1], "the next");
      assert.deepEqual(await page.evaluate(() => ({
        worker: !!navigator.serviceWorker?.controller,
        manifest: !!document.querySelector("link[rel=manifest]"),
      })), { worker: false, manifest: false });
      await page.keyboard.press("Escape");
      assert.deepEqual(await ending(page), { output: "", status: "0" });
    });
  });
});
