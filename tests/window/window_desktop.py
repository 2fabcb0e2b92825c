"""A desktop for the window programs: an Xvfb with openbox managing it, runs
of a window program on it under a fixed clock, and the picture a window
should show for a screen the capture tool took."""

import calendar
import glob
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dos"))

from png_image import read_png  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402

CLOCK = "2024-05-01 12:00:00"
CLOCK_SECONDS = calendar.timegm((2024, 5, 1, 12, 0, 0, 0, 0, 0))
DESKTOP = (1920, 1080)
# Bounds on waiting for something that is bound to happen: generous, as the
# machine may be busy.
WAIT_SECONDS = 60

class CheckError(Exception):
    pass


def wait_until(what, test, seconds=WAIT_SECONDS):
    """test()'s first true value, looked for until the bound."""
    deadline = time.monotonic() + seconds
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckError(f"gave up waiting for {what}")
        time.sleep(0.05)


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1"))
    if not found:
        raise CheckError("libfaketime is missing")
    return found[0]


class Desktop:
    """An Xvfb of DESKTOP's size with openbox managing it."""

    def __init__(self, work):
        self.log = open(os.path.join(work, "x.log"), "w")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{DESKTOP[0]}x{DESKTOP[1]}x24", "-nolisten",
             "tcp", "-ardelay", "10000"], pass_fds=(write_end,), stdout=self.log, stderr=self.log,
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise CheckError("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name, SDL_VIDEODRIVER="x11")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.x = xdisplay.Display(self.name)
        self.manager = subprocess.Popen(["openbox"], env=self.env, stdout=self.log, stderr=self.log,
                                        start_new_session=True)
        root = self.x.screen().root
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until("openbox to manage the desktop", lambda: root.get_full_property(check, X.AnyPropertyType))

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=WAIT_SECONDS)

    def close(self):
        for process in (self.manager, self.server):
            stop(process)
        self.log.close()


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


class WindowRun:
    """One run of a window program, its window once it is mapped."""

    def __init__(self, desktop, work, programs, program, adapter, extra_env=None):
        self.desktop = desktop
        env = dict(desktop.env, TZ="UTC", LD_PRELOAD=faketime_library(), FAKETIME=CLOCK,
                   FAKETIME_DONT_FAKE_MONOTONIC="1", **(extra_env or {}))
        self.process = subprocess.Popen([os.path.join(programs, program), "--adapter", adapter], env=env, cwd=work,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.program = program
        self.window = None

    def find_window(self):
        def mapped():
            found = self.desktop.xdotool("search", "--onlyvisible", "--name", f"^{self.program}$").stdout.split()
            return found[0] if found else None
        self.window = wait_until(f"the {self.program} window", mapped)
        return self.window

    def size(self):
        w = self.desktop.x.create_resource_object("window", int(self.window))
        geometry = w.get_geometry()
        return geometry.width, geometry.height

    def picture(self):
        """The window's content: (width, height, RGB bytes)."""
        width, height = self.size()
        shot = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.desktop.env,
                              capture_output=True, timeout=WAIT_SECONDS)
        return width, height, shot.stdout

    def wait_for_picture(self, what, expected):
        last = []

        def equal():
            shot = self.picture()
            last[:] = [shot]
            return shot == expected
        try:
            wait_until(what, equal)
        except CheckError as e:
            raise CheckError(f"{e}: {describe_difference(last[0], expected)}") from None

    def type(self, key):
        self.desktop.xdotool("windowfocus", "--sync", self.window)
        self.desktop.xdotool("key", key)

    def ending(self):
        try:
            out, err = self.process.communicate(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            stop(self.process)
            raise CheckError(f"{self.program} did not end") from None
        return self.process.returncode, out, err

    def close(self):
        stop(self.process)


def describe_difference(shot, expected):
    (w1, h1, a), (w2, h2, b) = shot, expected
    if (w1, h1) != (w2, h2):
        return f"the window is {w1} x {h1}, expected {w2} x {h2}"
    if len(a) != len(b):
        return f"the screenshot has {len(a)} bytes, expected {len(b)}"
    first = next(i for i in range(len(a)) if a[i] != b[i]) // 3
    return f"first differing pixel at ({first % w1}, {first // w1})"


def expected_window(screen, window_size):
    """The window's content for a screen (from the capture tool): the 4:3
    picture at the largest whole scale, centred, black around."""
    width, height, pixels = screen
    window_width, window_height = window_size
    scale = max(1, min(window_width // width, window_height // (width * 3 // 4)))
    picture_width, picture_height = scale * width, scale * width * 3 // 4
    left, top = (window_width - picture_width) // 2, (window_height - picture_height) // 2
    black = bytes(3)
    rows = [b"".join(bytes(p) * scale for p in pixels[y * width:(y + 1) * width]) for y in range(height)]
    margin_left, margin_right = black * left, black * (window_width - picture_width - left)
    blank = black * window_width
    out = [blank] * top
    out += [margin_left + rows[y * height // picture_height] + margin_right for y in range(picture_height)]
    out += [blank] * (window_height - picture_height - top)
    return window_width, window_height, b"".join(out), scale


def captured_screens(capture, work, edition, adapter, keys):
    out = os.path.join(work, f"capture-{edition}-{adapter}-{keys}")
    subprocess.run([capture, "--edition", edition, "--adapter", adapter, "--time", str(CLOCK_SECONDS), "--keys", keys,
                    "--out", out], check=True, capture_output=True)
    return [read_png(os.path.join(out, name)) for name in sorted(os.listdir(out))]
