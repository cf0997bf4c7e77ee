#!/usr/bin/env python3
"""The program driven through a real display.

Each case starts its own Xvfb (no window manager), the device simulator on 127.0.0.1 with
the demo tuning and a log, and the built program against it; it moves the pointer, presses
buttons and types through the X server (xdotool, XTest), then checks what the simulator
received and where the main window is. Every wait is bounded and every process started is
ended, whatever happens.

    display_tests.py CASE --program P --sim S --layout L [--file-tool F] [--close-request C]
                     [--scale N]
    display_tests.py --list

The layout tool prints where things are in the main window (drawn offscreen against an
in-process simulator with the same tuning), in logical pixels; the window's place on the
screen comes from the X server. With --scale N the X server says the desktop is scaled by N
(Xft.dpi, as a desktop scaled by 2 sets it) on a screen large enough for the window: the
window takes N screen pixels to a logical pixel, and the pointer goes N times as far.
"""

import argparse
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

WINDOW_SIZE = (1282, 732)
CONNECT_SECONDS = 60  # the read of a whole device on the real clock, on a loaded machine
SEND_SECONDS = 10  # a change reaches the device within a few idle steps, on a busy machine
LOSS_SECONDS = 30  # a lost device is seen within a few seconds (receive waits, retries)
SILENT_SECONDS = 60  # a device that accepts the connection and answers nothing, watched

CLASS_SYSTEM = 9
CLASS_OUTPUT = 4
ITEM_POLL = 3
ITEM_HANDSHAKE = 0xCC
GROUP_MAIN = 31
GROUP_CROSSOVER = 32
OUTPUT_BANDS = 31


class Failure(Exception):
    pass


QUIT_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def default_quit_signals():
    """In the program's process before it starts: the signals that end it take their default
    actions, as from a terminal (a shell may have started the tests with SIGINT ignored)."""
    for number in QUIT_SIGNALS:
        signal.signal(number, signal.SIG_DFL)


def wait_for(what, predicate, seconds, step=0.05):
    """Polls predicate until it returns a true value or the time is up (then fails)."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        time.sleep(step)


class Frame:
    """One frame the simulator received (a "Recv:" line of its log)."""

    def __init__(self, data):
        self.data = data
        self.opcode = data[4]
        self.preset = data[6]
        self.cls = data[7]
        self.item = data[8]
        self.group = data[9]
        length = data[12] | (data[13] << 8)
        self.payload = data[14 : 14 + length]

    def is_write(self):
        return self.opcode == 0xA1

    def is_handshake(self):
        return self.cls == CLASS_SYSTEM and self.item == ITEM_HANDSHAKE

    def is_poll(self):
        return self.cls == CLASS_SYSTEM and self.item == ITEM_POLL

    def u16(self, offset):
        return self.payload[offset] | (self.payload[offset + 1] << 8)

    def __repr__(self):
        return f"{{{self.opcode:02X} c{self.cls} i{self.item} g{self.group} {self.payload.hex()}}}"


class Session:
    """Xvfb, the simulator and the program, started in that order and ended in reverse."""

    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.procs = []
        self.display = None
        self.sim = None
        self.program = None
        self.log_path = os.path.join(workdir, "sim.log")
        self.log_read = 0
        self.received = []
        self.window = None
        self.sim_options = []
        self.framebuffer = os.path.join(workdir, "Xvfb_screen0")

    # ---- processes

    def _spawn(self, argv, **kwargs):
        proc = subprocess.Popen(argv, start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def start_display(self):
        read_fd, write_fd = os.pipe()
        screen = "1600x900x24" if self.args.scale == 1 else "2600x1500x24"
        self._spawn(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-dpi", "96",
             "-nolisten", "tcp", "-noreset", "-fbdir", self.workdir],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() >= deadline:
                raise Failure("Xvfb gave no display number")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise Failure("Xvfb ended before it gave a display number")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        if self.args.scale != 1:
            # The desktop's scale as the X resources carry it (read by the program at start).
            subprocess.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                            "RESOURCE_MANAGER", f"Xft.dpi:\t{96 * self.args.scale}\n"],
                           env={**os.environ, "DISPLAY": self.display}, check=True, timeout=20)

    def start_sim(self):
        self.sim = self._spawn(
            [self.args.sim, "--port", "0", "--tuned", "--log", self.log_path,
             "--max-seconds", "600", *self.sim_options],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.sim.stdout.readline()
        match = re.search(r"listening on 127\.0\.0\.1:(\d+)", line)
        if not match:
            raise Failure(f"the simulator did not start: {line!r}")
        self.port = int(match.group(1))

    def start_program(self):
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "VXM350_TIME_SCALE", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "VXM350_LOOPBACK_ONLY": "1",
            "VXM350_DEVICE_ADDRESS": "127.0.0.1",
            "VXM350_DEVICE_PORT": str(self.port),
            "VXM350_CONFIG": os.path.join(self.workdir, "vxm350.ini"),
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "config"),
            "XDG_RUNTIME_DIR": self.workdir,
        })
        self.program = self._spawn([self.args.program], env=env,
                                   stdout=open(os.path.join(self.workdir, "program.log"), "a"),
                                   stderr=subprocess.STDOUT, preexec_fn=default_quit_signals)

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait(timeout=10)
            if proc.stdout:
                proc.stdout.close()

    def end_sim(self):
        """Ends the simulator's process: the system closes its sockets."""
        os.killpg(self.sim.pid, signal.SIGKILL)
        self.sim.wait(timeout=10)

    # ---- the X server

    def xdotool(self, *argv, check=True):
        result = subprocess.run(["xdotool", *map(str, argv)], env={**os.environ,
                                "DISPLAY": self.display}, capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, argv))}: {result.stderr.strip()}")
        return result.stdout

    def visible_windows(self):
        out = self.xdotool("search", "--onlyvisible", "--pid", self.program.pid, check=False)
        return [int(w) for w in out.split()]

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window, check=False)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        if not {"X", "Y", "WIDTH", "HEIGHT"} <= values.keys():
            return None
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def window_named(self, name):
        out = self.xdotool("search", "--onlyvisible", "--name", f"^{name}$", check=False)
        return [int(w) for w in out.split()]

    def stacking(self):
        """The top-level windows, the topmost first (xwininfo lists the root's children so)."""
        result = subprocess.run(["xwininfo", "-root", "-children"],
                                env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=20)
        return [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) ", result.stdout,
                                                          re.MULTILINE)]

    def main_window(self):
        size = tuple(n * self.args.scale for n in WINDOW_SIZE)
        for window in self.visible_windows():
            geometry = self.geometry(window)
            if geometry and geometry[2:] == size:
                return window
        return None

    def to_screen(self, point):
        """Screen pixels from the window's corner to the middle of a logical pixel."""
        return tuple(n * self.args.scale + self.args.scale // 2 for n in point)

    def place(self):
        geometry = self.geometry(self.window)
        if geometry is None:
            raise Failure("the main window is gone")
        return geometry[:2]

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def pixels(self, rect):
        """The (r, g, b) of every pixel of a rectangle of the screen (x, y, width, height),
        read from the frame buffer Xvfb keeps in its -fbdir file (XWD layout)."""
        with open(self.framebuffer, "rb") as fb:
            header = fb.read(100)
            fields = struct.unpack(">25I", header)
            header_size, ncolors = fields[0], fields[19]
            byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
            if bits_per_pixel != 32:
                raise Failure(f"a frame buffer of {bits_per_pixel} bits per pixel")
            start = header_size + 12 * ncolors
            x, y, width, height = rect
            result = []
            for row in range(y, y + height):
                fb.seek(start + row * bytes_per_line + 4 * x)
                line = fb.read(4 * width)
                for i in range(0, len(line), 4):
                    b0, b1, b2, b3 = line[i:i + 4]
                    result.append((b2, b1, b0) if byte_order == 0 else (b1, b2, b3))
            return result

    def move_to(self, x, y):
        # Not xdotool's --sync: it polls the pointer in steps of about 0.2 s, and when the
        # pointer already stands at the target it waits 15 s for a move that never comes.
        # The server has placed the pointer once the command returns; asking it confirms.
        self.xdotool("mousemove", x, y)
        wait_for(f"the pointer at {x}, {y}", lambda: self.pointer() == (x, y), 10, step=0.01)

    def move_in_window(self, point):
        x, y = self.place()
        dx, dy = self.to_screen(point)
        self.move_to(x + dx, y + dy)

    # ---- the simulator's log

    def frames(self):
        """Every frame received so far; the log is read on from where the last look ended
        (a long case logs a poll every few milliseconds)."""
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self.log_read)
                text = log.read()
        except FileNotFoundError:
            return self.received
        whole = text[:text.rfind(b"\n") + 1]  # a line still being written waits
        self.log_read += len(whole)
        for line in whole.decode(errors="replace").splitlines():
            if line.startswith("Recv: "):
                data = bytes(int(b, 16) for b in line[6:].split())
                if len(data) >= 16:
                    self.received.append(Frame(data))
        return self.received

    def writes_since(self, mark, cls=None):
        return [f for f in self.frames()[mark:]
                if f.is_write() and not f.is_poll() and (cls is None or f.cls == cls)]

    # ---- start and connect

    def start(self, connect=True):
        self.start_display()
        self.start_sim()
        self.start_program()
        self.window = wait_for("the main window", self.main_window, 30)
        if not connect:
            return
        # Connected and read, and the progress window gone.
        wait_connected(self, 0)
        wait_for("the progress window to go", lambda: len(self.visible_windows()) == 1, 30)
        time.sleep(0.5)


def wait_connected(session, mark):
    """From the mark-th frame on, the program read the device (the read's last frame is the
    preset name's write) and polls after it."""
    def read_and_polling():
        frames = session.frames()[mark:]
        names = [i for i, f in enumerate(frames)
                 if f.is_write() and f.cls == CLASS_SYSTEM and f.item == 0]
        return names and sum(f.is_poll() for f in frames[names[0]:]) >= 3
    wait_for("the device read and polled", read_and_polling, CONNECT_SECONDS)


def marker_apart(bands, plot, minimum):
    """The first band whose marker lies inside the plot, at least minimum pixels from every
    other marker."""
    left, top, width, height = plot
    for band in bands:
        x, y = band["marker"]
        if not (left + 20 < x < left + width - 20 and top + 20 < y < top + height - 20):
            continue
        if all(abs(x - o["marker"][0]) + abs(y - o["marker"][1]) >= minimum
               for o in bands if o is not band):
            return band
    raise Failure("no marker stands apart from the others")


def empty_point(bands, plot):
    """A point of the plot at least 40 pixels from every marker."""
    left, top, width, height = plot
    for y in range(top + 30, top + height - 30, 10):
        for x in range(left + 30, left + width - 30, 10):
            if all(abs(x - b["marker"][0]) + abs(y - b["marker"][1]) >= 60 for b in bands):
                return (x, y)
    raise Failure("no empty point on the plot")


def drag(session, start, offsets, pause=0.05):
    """Left press at start (window pixels), moves through start + each offset, release."""
    session.move_in_window((start[0] - 3, start[1]))
    session.move_in_window(start)
    time.sleep(0.2)
    session.xdotool("mousedown", 1)
    x0, y0 = session.place()
    for dx, dy in offsets:
        # Screen pixels from the window's place at the press: if the window moved with the
        # pointer, the pointer still goes where a user's hand would.
        sx, sy = session.to_screen((start[0] + dx, start[1] + dy))
        session.move_to(x0 + sx, y0 + sy)
        time.sleep(pause)
    session.xdotool("mouseup", 1)


def band_writes(session, mark, output):
    return [f for f in session.writes_since(mark, CLASS_OUTPUT)
            if f.item == output and f.group < OUTPUT_BANDS + 2]


# ---- the cases


def case_marker_drag(session, layout):
    """A marker dragged and let go: it changes on the device while the button is down, and
    not once after the release however the pointer moves; the window stays where it is."""
    output = layout["output"]
    band = marker_apart(layout["bands"][:OUTPUT_BANDS], layout["plot"], 30)
    place = session.place()
    mark = len(session.frames())
    drag(session, band["marker"], [(6 * i, -5 * i) for i in range(1, 9)])
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()} with the drag")
    wait_for(f"band {band['band']} written", lambda: band_writes(session, mark, output),
             SEND_SECONDS)
    time.sleep(1.5)  # the last steps of the band drain
    after_release = len(session.frames())
    final = band_writes(session, mark, output)[-1]
    # Away and across the plot with no button held, over the band's new place too.
    left, top, width, height = layout["plot"]
    path = [(band["marker"][0] + 48, band["marker"][1] - 40)]
    path += [(left + width * i // 10, top + height * (i % 3 + 1) // 4) for i in range(1, 10)]
    for point in path:
        session.move_in_window(point)
        time.sleep(0.05)
    time.sleep(1.5)
    later = band_writes(session, after_release, output)
    if later:
        raise Failure(f"{len(later)} band writes after the release: {later}")
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()}")
    print(f"band {band['band']}: last value at the device {final}, nothing after the release")


def case_crossover_drag(session, layout):
    """The high-pass marker dragged and let go: the same rules as a band's."""
    output = layout["output"]
    hp = layout["bands"][OUTPUT_BANDS]
    place = session.place()
    mark = len(session.frames())
    drag(session, hp["marker"], [(8 * i, 0) for i in range(1, 8)])
    wait_for("the crossover written",
             lambda: [f for f in band_writes(session, mark, output) if f.group == GROUP_CROSSOVER],
             SEND_SECONDS)
    time.sleep(1.5)
    after_release = len(session.frames())
    left, top, width, height = layout["plot"]
    for i in range(1, 10):
        session.move_in_window((left + width * i // 10, top + height // 2))
        time.sleep(0.05)
    time.sleep(1.5)
    later = band_writes(session, after_release, output)
    if later:
        raise Failure(f"{len(later)} writes after the release: {later}")
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()}")


def case_plot_drag(session, layout):
    """A drag on the plot between the markers changes nothing and moves no window."""
    point = empty_point(layout["bands"], layout["plot"])
    place = session.place()
    mark = len(session.frames())
    drag(session, point, [(10 * i, 6 * i) for i in range(1, 8)])
    time.sleep(0.3)
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()} with the drag")
    left, top, width, height = layout["plot"]
    for i in range(1, 10):
        session.move_in_window((left + width * i // 10, top + height // 3))
        time.sleep(0.05)
    time.sleep(1.5)
    writes = session.writes_since(mark, CLASS_OUTPUT)
    if writes:
        raise Failure(f"a drag on the empty plot wrote {writes}")
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()}")


def case_window_drag(session, layout):
    """A press on the window's bare background drags the window: it follows the pointer
    step by step, screen pixel for screen pixel, and stays where the button came up."""
    start = layout["bare_point"]
    place = session.place()
    steps = [(-15 * i, 10 * i) for i in range(1, 6)]
    mark = len(session.frames())
    drag(session, start, steps)
    time.sleep(0.3)
    dx, dy = steps[-1]
    expected = (place[0] + dx * session.args.scale, place[1] + dy * session.args.scale)
    wait_for(f"the window at {expected}", lambda: session.place() == expected, 10)
    x, y = session.pointer()
    ox, oy = session.to_screen(start)
    if (x - ox, y - oy) != expected:
        raise Failure(f"the pointer at {x}, {y} is not over the point pressed")
    later = session.writes_since(mark, CLASS_OUTPUT)
    if later:
        raise Failure(f"a window drag wrote {later}")


def type_into(session, point, text):
    session.move_in_window(point)
    session.xdotool("click", 1)
    time.sleep(0.2)
    session.xdotool("key", "ctrl+a")
    session.xdotool("type", "--delay", 30, "--", text)
    session.xdotool("key", "Return")


def case_typed_fields(session, layout):
    """A band's gain and the high-pass frequency typed into their fields reach the device."""
    output = layout["output"]
    band = 7
    mark = len(session.frames())
    type_into(session, layout["gain_edits"][band], "4.5")
    # The band record's gain code: 600 is 0 dB, ten to a decibel.
    written = wait_for(
        f"band {band} with +4.5 dB",
        lambda: [f for f in band_writes(session, mark, output)
                 if f.group == band and f.u16(2) == 645], SEND_SECONDS)
    print(f"band {band}: {written[-1]}")
    mark = len(session.frames())
    type_into(session, layout["hp_freq"], "120")
    written = wait_for(
        "the high-pass at 120 Hz",
        lambda: [f for f in band_writes(session, mark, output)
                 if f.group == GROUP_CROSSOVER and f.u16(0) == 120], SEND_SECONDS)
    print(f"crossover: {written[-1]}")


def case_strip_mute(session, layout):
    """Output strip 0's mute button: the output goes off on the device, and on again."""
    for on in (0, 1):
        mark = len(session.frames())
        session.move_in_window(layout["strip0_mute"])
        session.xdotool("click", 1)
        wait_for(f"output 0 {'off' if on == 0 else 'on'}",
                 lambda: [f for f in session.writes_since(mark, CLASS_OUTPUT)
                          if f.item == 0 and f.group == GROUP_MAIN and f.payload[0] == on],
                 SEND_SECONDS)


def case_transfer_block(session, layout):
    """During the connect's read of a slow device the window takes no click and keeps its
    look: the top bar's connect button and output strip 0's mute clicked change nothing and
    nothing but the read reaches the device; once the read is loaded the mute's click does.
    Started again, the program ends at the window manager's close in the middle of a read."""
    progress = "Data transmission"
    wait_for("the progress window", lambda: session.window_named(progress), 30)
    for step in ("before", "after"):
        face = mute_face(session, layout)
        if face != "on":
            raise Failure(f"the mute shows {face}, not on, while blocked ({step} the clicks)")
        if step == "before":
            for point in (middle(layout["connect_button"]), layout["strip0_mute"]):
                session.move_in_window(point)
                session.xdotool("click", 1)
    if not session.window_named(progress):
        raise Failure("the read was over before the clicks: nothing shown blocked")
    wait_connected(session, 0)
    wait_for("the progress window to go", lambda: not session.window_named(progress), 30)
    writes = session.writes_since(0)
    if [(f.cls, f.item) for f in writes] != [(CLASS_SYSTEM, 0)]:
        raise Failure(f"written during the read: {writes}")
    mark = len(session.frames())
    session.move_in_window(layout["strip0_mute"])
    session.xdotool("click", 1)
    wait_for("output 0 off after the read",
             lambda: [f for f in session.writes_since(mark, CLASS_OUTPUT)
                      if f.item == 0 and f.group == GROUP_MAIN and f.payload[0] == 0],
             SEND_SECONDS)
    close_by_window_manager(session)
    program_ends(session, "the window manager's close")
    session.start_program()
    session.window = wait_for("the main window", session.main_window, 30)
    wait_for("the progress window", lambda: session.window_named(progress), 30)
    close_by_window_manager(session)
    program_ends(session, "the window manager's close during the read")


def mean_colour(session, rect):
    """The mean red, green and blue of a rectangle of the main window on the screen."""
    x, y = session.place()
    rx, ry, rw, rh = rect
    result = subprocess.run(
        [session.args.layout, "--grab", f"{x + rx},{y + ry},{rw},{rh}"],
        env={**os.environ, "DISPLAY": session.display, "QT_QPA_PLATFORM": "xcb"},
        capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        raise Failure(f"no picture of the screen: {result.stderr.strip()}")
    return tuple(int(v) for v in result.stdout.split())


def mute_face(session, layout):
    """What output strip 0's mute button shows on the screen now: "muted" (a red face),
    "on" (a green one) or None."""
    red, green, _ = mean_colour(session, layout["strip0_mute_rect"])
    if red > green + 30:
        return "muted"
    if green > red + 30:
        return "on"
    return None


def mix_face(session, layout):
    """What the header's Mix toggle shows on the screen now: "on" (a blue face), "off" (a
    grey one, lighter under the pointer) or None."""
    red, _, blue = mean_colour(session, layout["mix_toggle_rect"])
    if blue > red + 100:
        return "on"
    if blue < red + 70:
        return "off"
    return None


def toggle_face_stays(session, face, states):
    """The toggle under the pointer, clicked once for each of states, shows that state at
    once and keeps showing it while the pointer rests."""
    pointer = session.pointer()
    for state in states:
        session.xdotool("click", 1)
        wait_for(f"the {state} face under the pointer", lambda: face() == state, 2)
        time.sleep(1)
        if face() != state:
            raise Failure(f"the {state} face went while the pointer rested")
        if session.pointer() != pointer:
            raise Failure("the pointer moved")


def case_strip_mute_face(session, layout):
    """Output strip 0's mute button clicked and left under the pointer shows its new state
    at once, its hover face included, and keeps showing it while the pointer rests."""
    session.move_in_window(layout["strip0_mute"])
    wait_for("the sounding face", lambda: mute_face(session, layout) == "on", 10)
    toggle_face_stays(session, lambda: mute_face(session, layout), ("muted", "on"))


def case_mix_toggle_face(session, layout):
    """The header's Mix toggle, a click opening and closing the mix panel, shows its new
    state at once under the pointer and keeps it while the pointer rests."""
    rx, ry, rw, rh = layout["mix_toggle_rect"]
    session.move_in_window([rx + rw // 2, ry + rh // 2])
    wait_for("the Mix toggle off", lambda: mix_face(session, layout) == "off", 10)
    toggle_face_stays(session, lambda: mix_face(session, layout), ("on", "off"))


def case_link_loss(session, layout):
    """The simulator's process ends (the system closes its socket): the program says
    "Connection failure!" in its prompt box once, and the box goes by itself. While the box
    is up the connect button already shows the device lost."""
    session.move_to(2, 2)  # off the connect button: hovering shows its other face
    left, top, width, height = layout["connect_button"]

    def button_online():
        x, y = session.place()
        return shows_online(session.pixels((x + left, y + top, width, height)))
    if not button_online():
        raise Failure("the connect button does not show the device online before the loss")
    session.end_sim()
    start = time.monotonic()
    box = wait_for("the connection failure box", lambda: session.window_named("Prompting"),
                   LOSS_SECONDS)[0]
    print(f"the box showed {time.monotonic() - start:.1f} s after the simulator ended")
    time.sleep(0.3)  # drawn into the frame buffer
    if session.window_named("Prompting") and button_online():
        raise Failure("the connect button showed the device online while the box was up")
    # Seen by the user: above the main window, not hidden behind it.
    order = session.stacking()
    if box in order and session.window in order and order.index(box) > order.index(session.window):
        raise Failure("the box is behind the main window")
    wait_for("the box to close by itself", lambda: not session.window_named("Prompting"), 10)
    # No second box for the same loss.
    deadline = time.monotonic() + 6
    while time.monotonic() < deadline:
        if session.window_named("Prompting"):
            raise Failure("a second box for the same loss")
        time.sleep(0.1)


def shows_online(pixels):
    """The connect button's face shows the device online: its body is green."""
    green = sum(1 for r, g, b in pixels if g > 110 and g > r + 50 and g > b + 30)
    return green * 4 > len(pixels)


def case_silent_device(session, layout):
    """A device that accepts the connection and answers no frame, watched for a minute on
    the real clock: the connect button never shows it online and at most one failure box
    comes up. Prints what the minute held: the boxes, the connections the simulator
    accepted, the handshake reads it received and what the connect button showed."""
    session.move_to(2, 2)  # off the connect button: hovering shows its other face
    left, top, width, height = layout["connect_button"]
    boxes = set()
    looks = online = 0
    start = time.monotonic()
    while time.monotonic() - start < SILENT_SECONDS:
        boxes.update(session.window_named("Prompting"))
        x, y = session.place()
        looks += 1
        if shows_online(session.pixels((x + left, y + top, width, height))):
            online += 1
        time.sleep(0.1)
    with open(session.log_path) as log:
        connections = sum(1 for line in log if re.search(r"tcp connection \d+ opened", line))
    handshakes = sum(1 for f in session.frames() if f.is_handshake())
    print(f"{SILENT_SECONDS} s of a silent device: {len(boxes)} failure box(es), "
          f"{connections} connections accepted, {handshakes} handshake reads, "
          f"the connect button online in {online} of {looks} looks")
    if online:
        raise Failure(f"the connect button showed the silent device online ({online} looks)")
    if len(boxes) > 1:
        raise Failure(f"{len(boxes)} failure boxes for one outage")


GROUP_NAME = 36  # an output's name group: bytes 288-295, the lock mark at 289


def lock_through_dialog(session, layout, password):
    """Locks the tuning through its button and the password dialog, as a user locks it, and
    waits until the lock marks of the twelve outputs have reached the device."""
    mark = len(session.frames())
    session.move_in_window(layout["lock_button"])
    session.xdotool("click", 1)
    dialog = wait_for("the password dialog", lambda: session.window_named("Prompted"), 10)[0]
    # No window manager: the keys go to the window under the pointer.
    x, y, width, height = wait_for("the dialog's place", lambda: session.geometry(dialog), 10)
    session.move_to(x + width // 2, y + height // 4)
    session.xdotool("type", "--delay", 30, password)
    session.xdotool("key", "Return")
    wait_for("the password dialog to close", lambda: not session.window_named("Prompted"), 10)

    def marks_sent():
        outputs = {f.item for f in session.writes_since(mark, CLASS_OUTPUT)
                   if f.group == GROUP_NAME and f.payload[1:2] == b"!"}
        return outputs >= set(range(12))
    wait_for("the lock marks of the twelve outputs at the device", marks_sent, SEND_SECONDS)
    time.sleep(1.0)  # the last name group answered


def expect_nothing_after(session, windows, place, mark, what):
    """No window opened, the main window where it was, no write at the device."""
    opened = set(session.visible_windows()) - windows
    if opened:
        raise Failure(f"{what} opened {len(opened)} window(s) while locked")
    writes = session.writes_since(mark)
    if writes:
        raise Failure(f"{len(writes)} writes reached the device while locked: {writes}")
    if session.place() != place:
        raise Failure(f"the window moved from {place} to {session.place()}")


def case_locked_delay(session, layout):
    """The tuning locked through its button and the password dialog, as a user locks it:
    once the marks reached the device, a click where the Delay button stood opens no
    window and writes nothing to the device."""
    lock_through_dialog(session, layout, "123456")
    windows = set(session.visible_windows())
    place = session.place()
    mark = len(session.frames())
    session.move_in_window(layout["delay_button"])
    session.xdotool("click", 1)
    time.sleep(3.0)  # a delay window would be up in well under a second
    expect_nothing_after(session, windows, place, mark, "the click")


# The menu items a locked tuning greys: the preset menu's machine-preset load, save and
# delete and the loads of one-preset and all-presets files; the settings menu's factory
# reset.
LOCKED_ITEMS = {
    "preset_menu": (720, 721, 722, 723, 724),
    "settings_menu": (32775,),
}


def case_locked_menus(session, layout):
    """The tuning locked as a user locks it, then both menus walked: each opens below its
    button, and every item the lock greys is clicked (as a user would try it), the menu
    opened again for each; Escape closes a menu the click left open. No window opens,
    nothing is written to the device, and a click where the hidden delay button stood opens
    nothing either."""
    lock_through_dialog(session, layout, "123456")
    windows = set(session.visible_windows())
    place = session.place()
    mark = len(session.frames())
    for menu, ids in LOCKED_ITEMS.items():
        size = tuple(n * session.args.scale for n in layout[menu]["size"])
        items = dict((item_id, rect) for item_id, rect in layout[menu]["items"])

        def popup():
            for window in set(session.visible_windows()) - windows:
                geometry = session.geometry(window)
                if geometry and geometry[2:] == size:
                    return window, geometry
            return None
        for item_id in ids:
            session.move_in_window(layout[menu + "_button"])
            session.xdotool("click", 1)
            window, (x, y, _, _) = wait_for(f"the {menu} popup of {size[0]} x {size[1]}",
                                            popup, 10)
            rect = items[item_id]
            dx, dy = session.to_screen((rect[0] + rect[2] // 2, rect[1] + rect[3] // 2))
            session.move_to(x + dx, y + dy)
            session.xdotool("click", 1)
            time.sleep(0.5)  # a dialog would be up by now
            opened = set(session.visible_windows()) - windows - {window}
            if opened:
                raise Failure(f"item {item_id} of the {menu} opened {len(opened)} window(s) "
                              "while locked")
            if popup() is not None:
                session.xdotool("key", "Escape")
            wait_for(f"the {menu} popup to close", lambda: popup() is None, 10)
    session.move_in_window(layout["delay_button"])
    session.xdotool("click", 1)
    time.sleep(3.0)  # a dialog, a file dialog or a transfer would be under way by now
    expect_nothing_after(session, windows, place, mark, "the menus")


# What a user tries on a window that shows the tuning locked, at each spot: the focus walked
# both ways, values stepped and paged, a space, numbers typed and entered.
LOCKED_KEYS = [("key", "Tab"), ("key", "Up", "Up", "Prior"), ("key", "Tab", "Tab"),
               ("key", "Down", "Right", "Left", "Next"), ("key", "shift+Tab", "Up"),
               ("key", "space"), ("type", "72"), ("key", "Return"), ("key", "Tab"),
               ("type", "5"), ("key", "KP_Enter")]


def press_keys(session, strokes):
    for kind, *keys in strokes:
        session.xdotool(kind, "--delay", 30, *keys)
        time.sleep(0.1)


def wait_settled(session, quiet=2.0):
    """Waits until the device has received nothing but polls for quiet seconds (the last
    writes of a lock, a load or a connect); the number of frames then."""
    deadline = time.monotonic() + CONNECT_SECONDS
    count = sum(1 for f in session.frames() if not f.is_poll())
    since = time.monotonic()
    while time.monotonic() - since < quiet:
        if time.monotonic() >= deadline:
            raise Failure(f"the device still received frames after {CONNECT_SECONDS} s")
        time.sleep(0.25)
        now = sum(1 for f in session.frames() if not f.is_poll())
        if now != count:
            count, since = now, time.monotonic()
    return len(session.frames())


def middle(rect):
    x, y, width, height = rect
    return (x + width // 2, y + height // 2)


def expect_keys_write_nothing(session, layout, how):
    """Once the lock has settled, the keys of LOCKED_KEYS first where the focus was left,
    then after a click on the locked panel (where the pages were), on the strip area and on
    the header's bare background, then a click where the Delay button stood (a window that
    does not show the tuning locked opens the delay window there): no window opens and no
    write reaches the device."""
    mark = wait_settled(session)
    windows = set(session.visible_windows())
    place = session.place()
    spots = [middle(layout["page_area"]), middle(layout["strip_area"]), layout["bare_point"]]
    session.move_in_window(spots[0])
    press_keys(session, LOCKED_KEYS)
    for spot in spots:
        session.move_in_window(spot)
        session.xdotool("click", 1)
        time.sleep(0.2)
        press_keys(session, LOCKED_KEYS)
    session.move_in_window(layout["delay_button"])
    session.xdotool("click", 1)
    time.sleep(3.0)  # the keys' edits would have reached the device by now
    expect_nothing_after(session, windows, place, mark, f"the keys after {how}")
    print(f"locked by {how}: {len(LOCKED_KEYS) * (len(spots) + 1)} key strokes, "
          f"{len(session.frames()) - mark} frames received since, all of them polls")


def keys_reach_the_page(session, layout):
    """With the output page shown, Tab from the header walks into the page's fields and Up
    steps the first band's frequency on the device (the keys do reach the program)."""
    mark = wait_settled(session)
    session.move_in_window(layout["bare_point"])
    session.xdotool("click", 1)
    time.sleep(0.2)
    press_keys(session, [("key", "Tab"), ("key", "Up")])
    wait_for("the first band stepped from the keyboard",
             lambda: [f for f in band_writes(session, mark, layout["output"]) if f.group == 0],
             SEND_SECONDS)


def case_locked_keys_button(session, layout):
    """Tab and Up reach the shown output page; then, with a field of the page focused, the
    tuning locked through its button: no key reaches the device from any spot."""
    keys_reach_the_page(session, layout)
    lock_through_dialog(session, layout, "123456")
    expect_keys_write_nothing(session, layout, "the Lock button")


def case_locked_keys_mix(session, layout):
    """With the mix panel in place of the output page the page takes no key (Escape gives the
    window the focus first); then, with a field of output strip 0 focused, the tuning locked
    through its button: no key reaches the device from any spot."""
    session.move_in_window(middle(layout["mix_toggle_rect"]))
    session.xdotool("click", 1)
    wait_for("the mix panel shown", lambda: mix_face(session, layout) == "on", 10)
    mark = wait_settled(session)
    session.move_in_window(layout["bare_point"])
    session.xdotool("click", 1)
    press_keys(session, [("key", "Escape")] + LOCKED_KEYS)
    time.sleep(2.0)
    writes = session.writes_since(mark)
    if writes:
        raise Failure(f"the hidden output page took keys: {len(writes)} writes {writes}")
    session.move_in_window(layout["strip0_gain"])
    session.xdotool("click", 1)
    time.sleep(0.2)
    lock_through_dialog(session, layout, "123456")
    expect_keys_write_nothing(session, layout, "the Lock button over the mix panel")


def case_locked_keys_started(session, layout):
    """The tuning locked on the device, the program ended and started again: it reads the
    device locked, and no key reaches the device from any spot."""
    lock_through_dialog(session, layout, "123456")
    os.kill(session.program.pid, signal.SIGTERM)
    program_ends(session, "SIGTERM")
    mark = len(session.frames())
    session.start_program()
    session.window = wait_for("the main window", session.main_window, 30)
    wait_connected(session, mark)
    wait_for("the progress window to go", lambda: len(session.visible_windows()) == 1, 30)
    expect_keys_write_nothing(session, layout, "the device read at the start")


LOCKED_FILE = "locked.kzas"
ID_LOAD_PRESET_FILE = 723
# In a one-preset file: output 0's block starts at 17 + 1448; its byte 288 is the device's
# lock marker, 289 (in every output's block, 296 bytes apart) the lock mark, and 290-295
# hold the password.
LOCK_MARKER_OFFSET = 17 + 1448 + 288


def prepare_locked_file(args, workdir):
    """A one-preset file locked with "123456" in the scratch folder, which the program's
    settings name as the folder of one-preset files."""
    path = os.path.join(workdir, LOCKED_FILE)
    subprocess.run([args.file_tool, "save", "preset", path], check=True, timeout=60,
                   capture_output=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        for output in range(12):
            data[LOCK_MARKER_OFFSET + 296 * output + 1] = ord("!")
        data[LOCK_MARKER_OFFSET] = ord("!")
        data[LOCK_MARKER_OFFSET + 2:LOCK_MARKER_OFFSET + 8] = b"123456"
        f.seek(0)
        f.write(data)
    with open(os.path.join(workdir, "vxm350.ini"), "w") as ini:
        ini.write("[Software%5CRKV 20417 B-AV1.00_GB2312.exe%5CPC_File]\n"
                  f"File_Path={workdir}\n")


def case_locked_keys_file(session, layout):
    """With a field of the output page focused, a locked one-preset file loaded through the
    preset menu and the file dialog (its name typed): no key reaches the device from any
    spot once the loaded tuning has been sent."""
    session.move_in_window(layout["hp_freq"])
    session.xdotool("click", 1)
    windows = set(session.visible_windows())
    size = tuple(n * session.args.scale for n in layout["preset_menu"]["size"])
    session.move_in_window(layout["preset_menu_button"])
    session.xdotool("click", 1)

    def opened(check):
        for window in set(session.visible_windows()) - windows:
            geometry = session.geometry(window)
            if geometry and check(geometry):
                return window, geometry
        return None
    _, (x, y, _, _) = wait_for("the preset menu", lambda: opened(lambda g: g[2:] == size), 10)
    rect = dict((i, r) for i, r in layout["preset_menu"]["items"])[ID_LOAD_PRESET_FILE]
    dx, dy = session.to_screen(middle(rect))
    session.move_to(x + dx, y + dy)
    session.xdotool("click", 1)
    _, (x, y, width, height) = wait_for("the file dialog",
                                        lambda: opened(lambda g: g[2:] != size), 10)
    # No window manager: the keys go to the window under the pointer.
    session.move_to(x + width // 2, y + height // 2)
    time.sleep(0.5)
    mark = len(session.frames())
    session.xdotool("type", "--delay", 30, LOCKED_FILE)
    session.xdotool("key", "Return")

    def marks_sent():
        return [f for f in session.writes_since(mark, CLASS_OUTPUT)
                if f.item == 0 and f.payload[288:289] == b"!"]
    wait_for("the locked tuning sent to the device", marks_sent, SEND_SECONDS)
    expect_keys_write_nothing(session, layout, "the file loaded")


def links_closed(session):
    """Every TCP connection the simulator accepted has been closed by the program (a link
    closed with a reply still unread is reset: the simulator's receive or its next send
    fails)."""
    with open(session.log_path) as log:
        text = log.read()
    opened = len(re.findall(r"tcp connection \d+ opened", text))
    ended = re.findall(r"tcp connection \d+ (?:closed by the peer|failed|closed)$", text, re.M)
    return opened > 0 and len(ended) == opened


def program_ends(session, what):
    """Waits at most 5 s for the program's process to end; its exit status."""
    start = time.monotonic()
    wait_for(f"the program to end after {what}", lambda: session.program.poll() is not None, 5)
    status = session.program.returncode
    print(f"{what}: the program ended after {time.monotonic() - start:.2f} s, status {status}")
    if status < 0:
        raise Failure(f"the program ended by signal {-status} after {what}")
    wait_for(f"the simulator to see the link close after {what}", lambda: links_closed(session), 5)
    return status


def case_x_server_gone(session, layout):
    """The X server goes away under the connected program (a logout, a display forwarding
    that drops): the program ends within 5 s and closes its link to the device."""
    for proc in session.procs:
        if proc.args[0] == "Xvfb":
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait(timeout=10)
    program_ends(session, "the X server ended")


def restart_program(session):
    """The program started again against the same simulator, connected and read."""
    mark = len(session.frames())
    session.start_program()
    session.window = wait_for("the main window", session.main_window, 30)
    wait_connected(session, mark)
    wait_for("the progress window to go", lambda: len(session.visible_windows()) == 1, 30)


def case_quit_signals(session, layout):
    """SIGTERM, SIGINT and SIGHUP each end the connected program in order within 5 s: exit
    status 0 and its link to the device closed."""
    for number in QUIT_SIGNALS:
        if number != QUIT_SIGNALS[0]:
            restart_program(session)
        os.kill(session.program.pid, number)
        status = program_ends(session, signal.Signals(number).name)
        if status != 0:
            raise Failure(f"exit status {status} after {signal.Signals(number).name}")


def close_by_window_manager(session):
    """What a window manager sends the window for its close button and for Alt+F4 (the X
    server runs none): a WM_DELETE_WINDOW message."""
    subprocess.run([session.args.close_request, str(session.window)],
                   env={**os.environ, "DISPLAY": session.display}, check=True, timeout=20)


def case_end_writes(session, layout):
    """Against a device that answers every frame 250 ms late: gains typed into three output
    strips one after another, Enter after each, and the program ended at once, by its exit
    button, by the window manager's close (its close button, Alt+F4), by SIGTERM, SIGINT and
    SIGHUP. Each time the program ends within 5 s, and every gain typed is on the device."""
    def click_exit():
        session.move_in_window(layout["exit_button"])
        session.xdotool("click", 1)

    def signal_ending(number):
        return lambda: os.kill(session.program.pid, number)

    ways = [("the exit button", click_exit),
            ("the window manager's close", lambda: close_by_window_manager(session))]
    ways += [(signal.Signals(n).name, signal_ending(n)) for n in QUIT_SIGNALS]
    for turn, (what, end) in enumerate(ways):
        if turn:
            restart_program(session)
        # Whole decibels, other ones each turn and none the tuning has.
        gains = {strip: -(4 + turn + 3 * strip) for strip in range(3)}
        mark = len(session.frames())
        for strip, decibels in gains.items():
            type_into(session, layout["strip_gains"][strip], str(decibels))
        end()
        program_ends(session, what)
        for strip, decibels in gains.items():
            # The gain code: 600 is 0 dB, ten to a decibel; it is in the output's main group.
            writes = [f for f in session.writes_since(mark, CLASS_OUTPUT)
                      if f.item == strip and f.group == GROUP_MAIN]
            if not writes or writes[-1].u16(2) != 600 + 10 * decibels:
                raise Failure(f"after {what}: output {strip} at {decibels} dB not written "
                              f"({writes[-1] if writes else 'no write'})")
        print(f"{what}: the three gains on the device")


CASES = {
    "marker_drag": case_marker_drag,
    "crossover_drag": case_crossover_drag,
    "plot_drag": case_plot_drag,
    "typed_fields": case_typed_fields,
    "strip_mute": case_strip_mute,
    "strip_mute_face": case_strip_mute_face,
    "mix_toggle_face": case_mix_toggle_face,
    "link_loss": case_link_loss,
    "locked_delay": case_locked_delay,
    "locked_menus": case_locked_menus,
    "locked_keys_button": case_locked_keys_button,
    "locked_keys_mix": case_locked_keys_mix,
    "locked_keys_started": case_locked_keys_started,
    "locked_keys_file": case_locked_keys_file,
    "window_drag": case_window_drag,
    "silent_device": case_silent_device,
    "x_server_gone": case_x_server_gone,
    "quit_signals": case_quit_signals,
    "end_writes": case_end_writes,
    "transfer_block": case_transfer_block,
}

# How a case starts, where it differs from a tuned simulator that the program connects to:
# the simulator's options, and whether the start waits for the device to be read.
STARTS = {
    "silent_device": (["--silent"], False),
    "end_writes": (["--delay-ms", "250"], True),
    "transfer_block": (["--delay-ms", "150"], False),
}

# What a case needs in its scratch folder before the program starts.
PREPARES = {
    "locked_keys_file": prepare_locked_file,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", nargs="?")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--program")
    parser.add_argument("--sim")
    parser.add_argument("--layout")
    parser.add_argument("--file-tool", help="vxm350-file, for the cases that need a PC file")
    parser.add_argument("--close-request", help="close_request, for the window manager's close")
    parser.add_argument("--scale", type=int, default=1, choices=(1, 2),
                        help="the desktop's scale factor")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if args.case not in CASES or not (args.program and args.sim and args.layout):
        parser.error("a case of --list, --program, --sim and --layout")
    if args.case in PREPARES and not args.file_tool:
        parser.error(f"{args.case} needs --file-tool")
    if args.case == "end_writes" and not args.close_request:
        parser.error(f"{args.case} needs --close-request")
    for tool in ("Xvfb", "xdotool", "xwininfo"):
        if shutil.which(tool) is None:
            print(f"display_tests: {tool} is not installed", file=sys.stderr)
            return 1

    layout_env = {**os.environ, "QT_QPA_PLATFORM": "offscreen"}
    layout = json.loads(subprocess.run([args.layout], env=layout_env, capture_output=True,
                                       text=True, timeout=60, check=True).stdout)
    workdir = tempfile.mkdtemp(prefix="vxm350-display-")
    session = Session(args, workdir)
    session.sim_options, connect = STARTS.get(args.case, ([], True))
    try:
        if args.case in PREPARES:
            PREPARES[args.case](args, workdir)
        session.start(connect)
        CASES[args.case](session, layout)
    except Failure as failure:
        print(f"FAILED {args.case}: {failure}", file=sys.stderr)
        print(f"(program output and simulator log in {workdir})", file=sys.stderr)
        args.keep = True
        return 1
    finally:
        session.stop()
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)
    print(f"passed {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
