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
const fullScreenButton = document.getElementById("fullscreen");

// Marked each time a picture reaches the canvas (for the benchmark).
const PICTURE_MARK = "sayings-picture";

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

// The largest 4:3 size the stage holds: a whole number of (CSS) pixels per
// screen pixel across where the screen fits at all, the height stretched to
// 4:3; on a smaller stage (a phone) all of its width.
function fit() {
  const room = Math.min(stage.clientWidth, stage.clientHeight * 4 / 3);
  const across = room >= canvas.width ? Math.floor(room / canvas.width) * canvas.width : room;
  canvas.style.width = across + "px";
  canvas.style.height = across * 3 / 4 + "px";
}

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
  escButton.disabled = true;
  again.focus();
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
      performance.mark(PICTURE_MARK);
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
  const run = { keys: [], waiter: null, over: false, output: "" };
  current = run;
  ended.hidden = true;
  escButton.disabled = false;
  say([]);
  darken();
  const factory = await loadProgram(edition.value);
  if (run === current) await factory({ arguments: [adapter.value], page: pageFor(run) });
}

function startNow() {
  start().catch((error) => console.error(error));
  canvas.focus();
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

canvas.addEventListener("click", () => deliver({ key: " " }));
escButton.addEventListener("click", () => {
  deliver({ key: "Escape" });
  canvas.focus();
});
again.addEventListener("click", startNow);
edition.addEventListener("change", startNow);
adapter.addEventListener("change", startNow);

fullScreenButton.hidden = !document.fullscreenEnabled;
fullScreenButton.addEventListener("click", () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen();
  canvas.focus();
});

new ResizeObserver(fit).observe(stage);
fit();
startNow();
