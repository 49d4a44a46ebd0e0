"""A throw-away desktop: a home folder, a display with a window manager, and the two buses."""

import contextlib
import os
import subprocess
import tempfile
import time
from pathlib import Path

PATIENCE_SECONDS = 30


def wait_for(what, condition):
    """Returns the condition's first true value."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"waited in vain for {what}")
        time.sleep(0.02)
    return value


@contextlib.contextmanager
def service(*command):
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as process:
        try:
            yield process
        finally:
            process.terminate()


def first_line(process):
    line = process.stdout.readline().strip()
    assert line, f"{process.args[0]} did not start"
    return line


@contextlib.contextmanager
def desktop():
    """Moves this process and its children to the new desktop, and yields its home folder."""
    with contextlib.ExitStack() as stack:
        # nelm protects /var and /run, where TMPDIR may point.
        root = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="nelm-", dir="/tmp")))
        home, runtime = root / "home", root / "runtime"
        home.mkdir()
        runtime.mkdir(mode=0o700)
        os.environ.clear()
        os.environ.update(PATH=os.defpath, LANG="C.UTF-8", HOME=str(home), XDG_RUNTIME_DIR=str(runtime),
                          GSETTINGS_BACKEND="memory", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

        def start(*command):
            return first_line(stack.enter_context(service(*command)))

        os.environ["DISPLAY"] = ":" + start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24",
                                            "-nolisten", "tcp", "-noreset")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = start("dbus-daemon", "--session", "--print-address",
                                                       f"--address=unix:dir={runtime}")
        start("openbox", "--startup", "echo ready")
        # The first question starts the accessibility bus, which ends with the session's.
        subprocess.run(["dbus-send", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
        yield home
