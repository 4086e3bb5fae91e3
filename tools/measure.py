# SPDX-License-Identifier: GPL-3.0-or-later
"""Performance figures of the real program under Xvfb, measured as a user would run it.

Starts the program on a private X server with a window manager, runs the animation for 20 seconds
and a turn and turn back of the scene during it, then prints: orbit ticks handled per second (the
program counts them), CPU share of one core while running and during the turn animation, time from
process start to the first correct picture of the scene (the median of several starts), and peak
resident memory; then, on a 3840 × 2160 screen, ticks per second and CPU share while running in
full screen at 300 %. With --yardstick, the plain Qt program of bench/ is measured the same way in
every round, its starts taken by turns with the program's, and the ratios of the two are printed.
Each figure and ratio is compared with its target; the exit status is 1 when one is missed.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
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


def printed_figures(program):
    """What the program printed on exit with BINAERPULSAR_STATISTICS set."""
    return dict(line.split(" ", 1) for line in program.log().splitlines() if " " in line)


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
        figures = printed_figures(program)
    return [
        ("ticks per second, full screen at 300 %", float(figures["ticks-per-second"]), ">=", 99, ""),
        ("CPU share while running, full screen 300 %", running, "<=", 10, " %"),
    ]


def first_pictures(binaries, starts, work):
    """Seconds from process start to the first correct picture, the median of `starts` start-ups of
    each program, taken by turns on one desktop so that both meet the same load of the machine."""
    os.makedirs(work)
    seconds = [[] for _ in binaries]
    with Desktop(work) as desktop:
        for start in range(starts):
            for index, binary in enumerate(binaries):
                started = time.time()
                program = Program(desktop, binary, os.path.join(work, f"start{start}-{index}.log"),
                                  {"BINAERPULSAR_STATISTICS": "1"})
                time.sleep(0.8)  # the first activation draws the tracks
                program.click_control("ENDE")
                program.wait_for_exit(20)
                seconds[index].append(int(printed_figures(program)["first-paint-epoch-ms"]) / 1000 - started)
    return [statistics.median(each) for each in seconds]


def measure(binary, seconds, work):
    """A long run of a program on a fresh desktop: the figures as a dict, and the exit status."""
    os.makedirs(work)
    with Desktop(work) as desktop:
        program = Program(desktop, binary, os.path.join(work, "program.log"), {"BINAERPULSAR_STATISTICS": "1"})
        time.sleep(1)  # the first activation draws the tracks
        program.click_control("Start")
        time.sleep(1)  # warm-up
        running = cpu_share(program.pid, seconds)
        program.click_control("Drehen")
        turning = cpu_share(program.pid, 2.5)  # 50 ticks of 50 ms
        time.sleep(0.3)
        program.click_control("Drehen/Zurückdrehen")
        turning = (turning + cpu_share(program.pid, 2.55)) / 2  # 51 ticks
        peak = peak_resident_mib(program.pid)
        program.click_control("ENDE")
        status = program.wait_for_exit(20)
        printed = printed_figures(program)
    figures = {"running": running, "turning": turning, "peak": peak}
    if "ticks-per-second" in printed:
        figures["ticks"] = float(printed["ticks-per-second"])
    return figures, status


# The program's own figures: (name, key, relation, target, unit, scale).
TARGETS = [
    ("orbit ticks handled per second", "ticks", ">=", 99, "", 1),
    ("CPU share of one core while running", "running", "<=", 3, " %", 1),
    ("CPU share of one core during a turn", "turning", "<=", 10, " %", 1),
    ("process start to first correct picture", "first", "<=", 300, " ms", 1000),
    ("peak resident memory", "peak", "<=", 80, " MiB", 1),
]
# Ratios to the plain Qt program in bench/, measured in the same run: (name, key, most).
RATIO_TARGETS = [
    ("running CPU", "running", 1.10),
    ("turn CPU", "turning", 1.20),
    ("peak memory", "peak", 1.15),
    ("first correct picture", "first", 1.20),
]


def met(value, relation, target):
    return value >= target if relation == ">=" else value <= target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--yardstick", help="the plain Qt program of bench/ to compare with, round by round")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--starts", type=int, default=9, help="start-ups whose median is the first-picture figure")
    options = parser.parse_args()

    missed = False
    ratios = {key: [] for _, key, _ in RATIO_TARGETS}
    with tempfile.TemporaryDirectory(prefix="measure-") as work:
        for round_number in range(1, options.rounds + 1):
            print(f"round {round_number}")
            programs = [options.program] + ([options.yardstick] if options.yardstick else [])
            firsts = first_pictures(programs, options.starts, os.path.join(work, f"starts{round_number}"))
            figures, status = measure(options.program, options.seconds, os.path.join(work, f"program{round_number}"))
            figures["first"] = firsts[0]
            for name, key, relation, target, unit, scale in TARGETS:
                value = figures[key] * scale
                missed |= not met(value, relation, target)
                print(f"  {name:40} {value:8.2f}{unit:4}  target {relation} {target}{unit}  "
                      f"{'met' if met(value, relation, target) else 'MISSED'}")
            print(f"  exit status of the program: {status}")
            missed |= status != 0
            if not options.yardstick:
                continue
            plain, _ = measure(options.yardstick, options.seconds, os.path.join(work, f"plain{round_number}"))
            plain["first"] = firsts[1]
            for name, key, most in RATIO_TARGETS:
                ratios[key].append(figures[key] / plain[key])
                print(f"  {name:24} program {figures[key]:8.3f}  plain Qt {plain[key]:8.3f}  "
                      f"ratio {ratios[key][-1]:5.2f}")
    for name, value, relation, target, unit in full_screen_at_300(options):
        missed |= not met(value, relation, target)
        print(f"{name:42} {value:8.2f}{unit:4}  target {relation} {target}{unit}  "
              f"{'met' if met(value, relation, target) else 'MISSED'}")
    if options.yardstick:
        print("ratios to the plain Qt program, round by round")
        for name, key, most in RATIO_TARGETS:
            worst = max(ratios[key])
            missed |= worst > most
            rounds = "  ".join(f"{r:5.2f}" for r in ratios[key])
            print(f"  {name:24} {rounds}   target <= {most:.2f}  {'met' if worst <= most else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
