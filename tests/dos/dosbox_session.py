"""One run of a DOS program in DOSBox, under an X server of its own: the
machine, the clock and the program in; keys typed into DOSBox's window,
DOSBox's own screenshots (Ctrl+F5), the program's standard output and its
errorlevel out. A batch file runs the program with its output in OUT.TXT
(or on the screen), writes the errorlevel to STATUS.TXT and waits for Q, so
the screen after the program can be looked at before DOSBox is left. The
programs are on drive C:, or only on a floppy image mounted as drive A:."""

import glob
import os
import shutil
import signal
import subprocess
import time

from png_image import PngError, read_png

RUN_BATCH = "\r\n".join([
    "@ECHO OFF",
    "{before}{program}{output}",
    "IF ERRORLEVEL 255 GOTO E255",
    "IF ERRORLEVEL 1 GOTO EOTHER",
    "ECHO 0 > STATUS.TXT",
    "GOTO END",
    ":E255",
    "ECHO 255 > STATUS.TXT",
    "GOTO END",
    ":EOTHER",
    "ECHO other > STATUS.TXT",
    ":END",
    "{after}CHOICE /C:Q /N Press Q to leave",
    "EXIT",
    "",
])

CONFIG = """[sdl]
fullscreen=false
output=surface
[dosbox]
machine={machine}
captures={captures}
memsize=4
[render]
frameskip=0
aspect=false
scaler=none
[cpu]
core=normal
cycles=fixed {cycles}
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[autoexec]
mount c "{drive}"
{autoexec}
"""

# The checks run DOSBox fast: they look at what it shows, not how soon.
CHECK_CYCLES = 30000
POLL = 0.25


class SessionError(Exception):
    pass


def faketime_library():
    """libfaketime for threaded programs, loaded straight into DOSBox: the
    faketime command's own semaphores outlive runs that are ended."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1") + glob.glob("/usr/lib/faketime/libfaketimeMT.so.1"))
    if not found:
        raise SessionError("libfaketime is not installed")
    return found[0]


def dosbox_environment(display, home, clock):
    """The environment DOSBox runs in: its own X display and home, no sound,
    and libfaketime setting the host clock DOSBox reads at boot to `clock`
    (UTC); it runs on from there."""
    return dict(os.environ, DISPLAY=display, TZ="UTC", HOME=home, SDL_AUDIODRIVER="dummy",
                LD_PRELOAD=faketime_library(), FAKETIME="@" + clock)


def start_x_server(log):
    """An Xvfb on a free display: (process, display name)."""
    read_end, write_end = os.pipe()
    # -noreset: the server stays up between runs; a long autorepeat delay: a
    # key typed while the machine is busy is still typed once.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               "-noreset", "-ardelay", "10000"],
                              pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        raise SessionError("Xvfb did not start")
    return server, ":" + number


def stop(process, grace=5):
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def batch_lines(lines):
    return "".join(line + "\r\n" for line in lines)


class DosboxSession:
    """`command` is the program and its arguments; `before` and `after` are
    lines the batch runs before and after it. With `floppy`, the image
    mounted as A: holds the programs, run from there; with `to_screen`, the
    program's output goes to the screen, not to OUT.TXT."""

    def __init__(self, work, display, machine, command, programs_dir, clock, floppy=None, to_screen=False,
                 before=(), after=()):
        self.work = work
        self.display = display
        self.drive = os.path.join(work, "drive")
        self.captures = os.path.join(work, "captures")
        os.makedirs(self.drive)
        os.makedirs(self.captures)
        if floppy is None:
            for name in ("SAYINGS.COM", "SAYINGS7.COM"):
                shutil.copy(os.path.join(programs_dir, name), self.drive)
        batch = RUN_BATCH.format(program=("A:\\" if floppy else "") + command, output="" if to_screen else " > OUT.TXT",
                                 before=batch_lines(before), after=batch_lines(after))
        with open(os.path.join(self.drive, "RUN.BAT"), "w", newline="") as f:
            f.write(batch)
        config = os.path.join(work, "dosbox.conf")
        mount_floppy = f'imgmount a "{floppy}" -t floppy\n' if floppy else ""
        with open(config, "w") as f:
            f.write(CONFIG.format(machine=machine, captures=self.captures, cycles=CHECK_CYCLES, drive=self.drive,
                                  autoexec=f"{mount_floppy}c:\nCALL RUN.BAT"))
        env = dosbox_environment(display, work, clock)
        self.log = open(os.path.join(work, "dosbox.log"), "w")
        self.process = subprocess.Popen(["dosbox", "-conf", config], env=env, stdout=self.log, stderr=self.log,
                                        start_new_session=True)
        self.shots = 0

    def close(self):
        stop(self.process)
        self.log.close()

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display), capture_output=True,
                              text=True, timeout=10)

    def window(self):
        """DOSBox's window now (it makes a new one when the video mode changes), or None."""
        found = self._xdotool("search", "--name", "^DOSBox")
        ids = found.stdout.split()
        return ids[-1] if ids else None

    def title(self):
        w = self.window()
        return self._xdotool("getwindowname", w).stdout.strip() if w else ""

    def press(self, key):
        """Types the key as a person would: into DOSBox's window, given the focus."""
        w = self.window()
        if w is None:
            time.sleep(POLL)
            raise SessionError("DOSBox has no window")
        self._xdotool("windowfocus", "--sync", w)
        self._xdotool("key", key)

    def running(self):
        return self.process.poll() is None

    def screenshot(self, timeout=5):
        """DOSBox's own screenshot of what it shows now, read as (width, height, pixels)."""
        before = set(os.listdir(self.captures))
        self.press("ctrl+F5")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(POLL)
            new = sorted(set(os.listdir(self.captures)) - before)
            if not new:
                continue
            path = os.path.join(self.captures, new[0])
            try:
                image = read_png(path)
            except PngError:
                continue  # still being written
            self.shots += 1
            os.rename(path, os.path.join(self.work, f"shot-{self.shots:03d}.png"))
            return image
        raise SessionError("DOSBox took no screenshot")

    def file(self, name):
        """A file the batch or the program wrote on drive C:, or None."""
        path = os.path.join(self.drive, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def wait_for_status(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status = self.file("STATUS.TXT")
            if status and status.endswith(b"\n"):
                return status.decode("ascii").strip()
            if not self.running():
                break
            time.sleep(POLL)
        raise SessionError("the program did not end")

    def leave(self, timeout=15):
        """Answers the batch's wait, after which DOSBox exits."""
        self.press("q")
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise SessionError("DOSBox did not exit after the batch file") from None
