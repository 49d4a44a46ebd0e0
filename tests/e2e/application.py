"""The running program, seen through the accessibility bus and worked with the pointer and the keyboard."""

import contextlib
import subprocess
import tempfile

# This connects to the accessibility bus, so the desktop must be up by now.
import pyatspi
from gi.repository import GLib

from desktop import PATIENCE_SECONDS, wait_for

LEFT_BUTTON = 1
WHEEL_DOWN = 5


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=PATIENCE_SECONDS)


def descendants(node):
    for child in filter(None, node):
        yield child
        yield from descendants(child)


def has(node, state):
    return node.getState().contains(state)


class Application:
    def __init__(self, process):
        self.process = process

    def nodes(self):
        assert self.process.poll() is None, f"the program ended with status {self.process.returncode}"
        return descendants(pyatspi.Registry.getDesktop(0))

    def lookup(self, role, name, *states):
        # A screen may be replaced while it is being read; the caller then asks again.
        with contextlib.suppress(GLib.Error):
            for node in self.nodes():
                if node.name == name and node.getRoleName() == role:
                    if all(has(node, state) for state in (pyatspi.STATE_SHOWING, *states)):
                        return node
        return None

    def find(self, role, name, *states):
        # In a list, because a node without children counts as false.
        def found():
            node = self.lookup(role, name, *states)
            return node is not None and [node]

        return wait_for(f"the {role} “{name}”", found)[0]

    def press(self, name, role="push button"):
        action = self.find(role, name, pyatspi.STATE_ENABLED).queryAction()
        assert action.getName(0) == "Press" and action.doAction(0), f"“{name}” cannot be pressed"

    def point_at(self, name, role="push button"):
        frame = self.find(role, name, pyatspi.STATE_ENABLED).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", frame.x + frame.width // 2, frame.y + frame.height // 2)

    def click(self, name, role="push button"):
        self.point_at(name, role)
        xdotool("click", LEFT_BUTTON)

    def scroll_down_from(self, name):
        self.point_at(name)
        xdotool("click", "--repeat", 20, "--delay", 1, WHEEL_DOWN)

    def keys(self, window, *keys):
        self.find("frame", window, pyatspi.STATE_ACTIVE)
        xdotool("key", *keys)

    def choose_in_file_dialog(self, path):
        self.find("text", "Directori:", pyatspi.STATE_FOCUSED)
        xdotool("type", path)
        xdotool("key", "Return")

    def outline(self):
        return "\n".join(f"{node.getRoleName()}: {node.name}" for node in self.nodes())


@contextlib.contextmanager
def running(program, end=lambda application: application.keys("nelm", "ctrl+q")):
    """Starts the program and ends it afterwards. It must end well and have printed nothing."""
    with tempfile.TemporaryFile("w+") as output:
        process = subprocess.Popen([program], stdout=output, stderr=output)
        application = Application(process)
        try:
            application.find("frame", "nelm", pyatspi.STATE_ACTIVE)
            yield application
            end(application)
            process.wait(PATIENCE_SECONDS)
        except Exception as error:
            if process.poll() is None:
                error.add_note(f"On screen:\n{application.outline()}")
            raise
        finally:
            process.kill()
            output.seek(0)
            printed = output.read()
            print(printed, end="")
    assert process.wait() == 0, f"the program ended with status {process.returncode}"
    assert not printed, "the program printed a warning"
