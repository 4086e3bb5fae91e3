"""Performance figures of the real program under Xvfb, measured as a user would run it.

Starts the program on a private X server with a window manager, runs the animation for 20 seconds
and a turn and turn back of the scene during it, then prints: orbit ticks handled per second (the
program counts them), CPU share of one core while running and during the turn animation, time from
process start to the first painted window, and peak resident memory; then, on a 3840 × 2160 screen,
ticks per second and CPU share while running in full screen at 300 %. Each figure is compared with
its target; the exit status is 1 when one is missed.
"""

import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from desktop import CONTROLS, Desktop, Program, centre  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def cpu_share(pid, seconds):
    """Share of one core that the process used over the next `seconds`, in per cent."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def peak_resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def full_screen_at_300(options):
    """Orbit ticks per second and CPU share while running in full screen at 300 %, the step that
    fills a 3840 × 2160 screen; the program starts in full screen as it remembered."""
    with tempfile.TemporaryDirectory(prefix="measure-zoom-") as work, \
            Desktop(work, screen="3840x2160") as desktop:
        os.makedirs(os.path.join(desktop.config_dir, "Binaerpulsar"))
        with open(os.path.join(desktop.config_dir, "Binaerpulsar", "Binaerpulsar.conf"), "w") as file:
            file.write("[Ansicht]\nVollbild=true\nZoom=100\n")
        program = Program(desktop, options.program, os.path.join(work, "program.log"),
                          {"BINAERPULSAR_STATISTICS": "1"})
        time.sleep(1)

        def click(name):  # the 100 % layout, 1017 × 713, scaled by 3 and centred
            x, y = centre(CONTROLS[name])
            program.click((3840 - 3051) // 2 + 3 * x, (2160 - 2139) // 2 + 3 * y)

        click("Start")
        time.sleep(1)
        running = cpu_share(program.pid, options.seconds)
        click("ENDE")
        program.wait_for_exit(20)
        figures = dict(line.split(" ", 1) for line in program.log().splitlines() if " " in line)
    return [
        ("ticks per second, full screen at 300 %", float(figures["ticks-per-second"]), ">=", 99, ""),
        ("CPU share while running, full screen 300 %", running, "<=", 10, " %"),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seconds", type=float, default=20)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="measure-") as work, Desktop(work) as desktop:
        started = time.time()
        program = Program(desktop, options.program, os.path.join(work, "program.log"),
                          {"BINAERPULSAR_STATISTICS": "1"})
        time.sleep(1)  # the first activation draws the tracks
        program.click_control("Start")
        time.sleep(1)  # warm-up
        running = cpu_share(program.pid, options.seconds)
        program.click_control("Drehen")
        turning = cpu_share(program.pid, 2.5)  # 50 ticks of 50 ms
        time.sleep(0.3)
        program.click_control("Drehen/Zurückdrehen")
        turning = (turning + cpu_share(program.pid, 2.55)) / 2  # 51 ticks
        peak = peak_resident_mib(program.pid)
        program.click_control("ENDE")
        status = program.wait_for_exit(20)
        figures = dict(line.split(" ", 1) for line in program.log().splitlines() if " " in line)

    first_paint = int(figures["first-paint-epoch-ms"]) / 1000 - started
    rows = [
        ("orbit ticks handled per second", float(figures["ticks-per-second"]), ">=", 99, ""),
        ("CPU share of one core while running", running, "<=", 3, " %"),
        ("CPU share of one core during a turn", turning, "<=", 10, " %"),
        ("process start to first painted window", first_paint * 1000, "<=", 300, " ms"),
        ("peak resident memory", peak, "<=", 80, " MiB"),
    ]
    rows += full_screen_at_300(options)
    missed = False
    for name, value, relation, target, unit in rows:
        met = value >= target if relation == ">=" else value <= target
        missed |= not met
        print(f"{name:40} {value:8.2f}{unit:4}  target {relation} {target}{unit}  {'met' if met else 'MISSED'}")
    print(f"exit status of the program: {status}")
    return 1 if missed or status != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
