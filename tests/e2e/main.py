"""Usage: main.py PROGRAM

Drives the real program from outside, as an ordinary user on a desktop of its own.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from desktop import desktop

NOBODY = 65_534


def run_as_nobody(program):
    # From copies, because the checkout may lie where only root can read.
    with tempfile.TemporaryDirectory(prefix="nelm-", dir="/tmp") as copies:
        os.chmod(copies, 0o755)
        for file in (program, *Path(__file__).parent.glob("*.py")):
            os.chmod(shutil.copy(file, copies), 0o755)
        return subprocess.call([sys.executable, Path(__file__).name, program.name], cwd=copies,
                               user=NOBODY, group=NOBODY, extra_groups=[])


def main():
    program = Path(sys.argv[1]).resolve()
    if os.geteuid() == 0:
        return run_as_nobody(program)
    with desktop() as home:
        import journey  # Only now is there an accessibility bus for it to connect to.

        journey.travel(program, home)
    return 0


if __name__ == "__main__":
    sys.exit(main())
