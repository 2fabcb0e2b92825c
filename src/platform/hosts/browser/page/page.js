// The page around the program: starts a run of the chosen program on an
// emulated PC with the chosen adapter, shows its screen on the canvas, hands
// it the keys and taps, and shows how it ended. Each program is a script of
// its own ("sayings.js", "sayings7.js") defining the factory SayingsProgram;
// every run is a fresh instance of it, which talks to this page through the
// `page` object it is given (see page.cpp).
"use strict";

const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const context = canvas.getContext("2d");
const ended = document.getElementById("ended");
const spoken = document.getElementById("spoken");
const output = document.getElementById("output");
const statusShown = document.getElementById("status");
const again = document.getElementById("again");
const edition = document.getElementById("edition");
const adapter = document.getElementById("adapter");
const escButton = document.getElementById("esc");
const escSays = document.getElementById("esc-says");
const fullScreenButton = document.getElementById("fullscreen");

// The screen is shown 4:3, as a monitor of the card's day showed it.
const ASPECT = 4 / 3;

const factories = new Map();
let current = null;

function loadProgram(name) {
  if (!factories.has(name)) {
    factories.set(name, new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = name + ".js";
      // Each script defines the same name: take it before another loads.
      script.onload = () => resolve(window.SayingsProgram);
      script.onerror = () => reject(new Error("cannot load " + script.src));
      document.head.append(script);
    }));
  }
  return factories.get(name);
}

// The stage's size in device pixels, as the resize observer last saw it (it
// sees the stage before the page is first drawn).
let room = { width: 0, height: 0 };

// Places the screen in the stage in whole device pixels: the largest whole
// multiple of its width that fits, 4:3 (the 350-, 348- and 200-line
// screens stretched row by row), centred; only a stage too small for even one device
// pixel per pixel shrinks it, as large as fits.
function fit() {
  const ratio = devicePixelRatio;
  const { width, height } = room;
  const scale = Math.floor(Math.min(width / canvas.width, height * ASPECT / canvas.width));
  const across = scale >= 1 ? scale * canvas.width : Math.floor(Math.min(width, height * ASPECT));
  const down = Math.round(across / ASPECT);
  const style = canvas.style;
  style.width = across / ratio + "px";
  style.height = down / ratio + "px";
  style.left = Math.floor((width - across) / 2) / ratio + "px";
  style.top = Math.floor((height - down) / 2) / ratio + "px";
}

// The observer's own count of device pixels where it has one that agrees
// with the pixel ratio (a ratio set by emulation it does not know of),
// otherwise the size in CSS pixels times the ratio.
new ResizeObserver(([entry]) => {
  const ratio = devicePixelRatio;
  const css = entry.contentRect;
  const device = entry.devicePixelContentBoxSize?.[0];
  const agrees = device && Math.abs(device.inlineSize - css.width * ratio) <= 1 &&
                 Math.abs(device.blockSize - css.height * ratio) <= 1;
  room = agrees ? { width: device.inlineSize, height: device.blockSize }
                : { width: Math.round(css.width * ratio), height: Math.round(css.height * ratio) };
  fit();
}).observe(stage);

function darken() {
  context.fillStyle = "#000";
  context.fillRect(0, 0, canvas.width, canvas.height);
}

// Puts lines in the live region, one paragraph each, for screen readers to
// announce.
function say(lines) {
  spoken.replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    return paragraph;
  }));
}

function showEnd(run, status) {
  output.textContent = run.output;
  statusShown.textContent = status;
  say([...run.output.split("\n").filter((line) => line), `exit status ${status}`]);
  ended.hidden = false;
  // Marked, not disabled: a disabled button would drop the keys' focus.
  escButton.setAttribute("aria-disabled", "true");
  if (document.fullscreenElement) document.exitFullscreen();
  // A visitor at the controls stays there; one at the screen is offered the next run.
  if (!document.activeElement?.closest("footer")) again.focus();
}

// What one run's program may ask of the page; a run that was replaced by
// another is heard no more.
function pageFor(run) {
  const live = () => run === current;
  return {
    showPicture(picture) {
      if (!live()) return;
      if (canvas.width !== picture.width || canvas.height !== picture.height) {
        canvas.width = picture.width;
        canvas.height = picture.height;
        fit();
      }
      context.putImageData(picture, 0, 0);
    },
    showWords(lines) {
      if (live()) say(lines ? lines.split("\n") : []);
    },
    showTextMode() {
      if (live()) darken();
    },
    showOutput(text) {
      run.output += text;
    },
    showExit(status) {
      run.over = true;
      if (live()) showEnd(run, status);
    },
    keyWaiting() {
      return run.keys.length > 0;
    },
    nextKey() {
      if (run.keys.length) return Promise.resolve(run.keys.shift());
      return new Promise((resolve) => { run.waiter = resolve; });
    },
  };
}

async function start() {
  const run = { edition: edition.value, adapter: adapter.value, keys: [], waiter: null, over: false, output: "" };
  current = run;
  canvas.setAttribute("aria-label", `The PC's screen, ${run.edition} on ${adapter.selectedOptions[0].text}: ` +
                      "a key or a tap shows another saying");
  ended.hidden = true;
  escButton.removeAttribute("aria-disabled");
  say([]);
  darken();
  const factory = await loadProgram(run.edition);
  if (run === current) await factory({ arguments: [run.adapter], page: pageFor(run) });
}

// Starts a new run; the keyboard's focus stays where it is.
function startNow() {
  start().catch((error) => console.error(error));
}

// A key for the program, as a keyboard event gives it ({key, shiftKey,
// ctrlKey, altKey}).
function deliver(key) {
  const run = current;
  if (!run || run.over) return;
  if (run.waiter) {
    const wake = run.waiter;
    run.waiter = null;
    wake(key);
  } else {
    run.keys.push(key);
  }
}

// The browser's own shortcuts a visitor needs stay the browser's (the
// program does not hear them): reload, close, new tab or window, switching
// tabs, the address bar, zoom, full screen, developer tools, back and
// forward, and Tab to reach the controls.
function browserKeeps(event) {
  const key = event.key;
  if (event.metaKey || key === "Tab" || key === "F5" || key === "F11" || key === "F12") return true;
  if (event.altKey && !event.ctrlKey) return key === "F4" || key === "ArrowLeft" || key === "ArrowRight";
  if (event.ctrlKey && !event.altKey) {
    if (key === "PageUp" || key === "PageDown" || key === "F4") return true;
    if (key.length === 1) return "rwtnqlij0123456789+-=".includes(key.toLowerCase());
  }
  return false;
}

document.addEventListener("keydown", (event) => {
  if (event.target.closest("button, select, a")) return;
  if (event.isComposing || browserKeeps(event)) return;
  event.preventDefault();
  // AltGr types a character; the browser reports it as Ctrl and Alt held.
  const altGraph = event.getModifierState("AltGraph");
  deliver({
    key: event.key,
    shiftKey: event.shiftKey,
    ctrlKey: event.ctrlKey && !altGraph,
    altKey: event.altKey && !altGraph,
  });
});

// A tap or click anywhere on the screen area is a key, and gives the screen
// the keys' focus.
stage.addEventListener("click", (event) => {
  if (event.target.closest("#ended")) return;
  canvas.focus({ preventScroll: true });
  deliver({ key: " " });
});
escButton.addEventListener("click", () => {
  deliver({ key: "Escape" });
  canvas.focus();
});
again.addEventListener("click", () => {
  startNow();
  canvas.focus();
});

// A select starts a new run only on a committed choice: one picked from its
// list, or a step with the arrow keys (or a letter) once Enter is pressed or
// the select is left. Stepping through the choices keeps the focus there.
for (const select of [edition, adapter]) {
  let keyed = false;
  let pending = false;
  const commit = () => {
    pending = false;
    if (edition.value !== current?.edition || adapter.value !== current?.adapter) startNow();
  };
  select.addEventListener("keydown", (event) => {
    // Enter takes a stepped choice (and then opens no list).
    if (event.key === "Enter") {
      if (!pending) return;
      event.preventDefault();
      commit();
      return;
    }
    // A closed select changes as part of the key's own handling, before the
    // next task runs.
    keyed = true;
    setTimeout(() => { keyed = false; });
  });
  select.addEventListener("change", () => {
    if (keyed) pending = true;
    else commit();
  });
  select.addEventListener("blur", () => {
    if (pending) commit();
  });
}

// Full screen is the whole page, controls included. Where the browser lets
// the page keep Esc (the Keyboard Lock API), Esc ends the run there as
// anywhere and the page then leaves full screen; elsewhere the first Esc
// leaves full screen, and the page says so.
let escKept = false;
async function enterFullScreen() {
  await document.documentElement.requestFullscreen({ navigationUI: "hide" });
  canvas.focus();
  try {
    await navigator.keyboard?.lock(["Escape"]);
    escKept = !!navigator.keyboard;
  } catch {
    escKept = false;
  }
  showFullScreen();
}

function showFullScreen() {
  const full = !!document.fullscreenElement;
  if (!full) escKept = false;
  fullScreenButton.textContent = full ? "Leave full screen" : "Full screen";
  escSays.textContent = full && !escKept ? "Esc: first leaves full screen, then the end." : "Esc: the end.";
}

fullScreenButton.hidden = !document.fullscreenEnabled;
fullScreenButton.addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else enterFullScreen().catch((error) => console.error(error));
});
document.addEventListener("fullscreenchange", showFullScreen);

// Installable and usable offline where the page comes from a web server;
// opened as a file it runs as it is.
if (location.protocol === "http:" || location.protocol === "https:") {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  navigator.serviceWorker?.register("sw.js").catch((error) => console.error(error));
}

startNow();
canvas.focus();
