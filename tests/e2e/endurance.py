#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lesson's worth of use: the real program on a private X server with the animation running and a
pupil clicking a control every few seconds, in an order drawn from a fixed seed. Every 10 seconds the
resident memory and the CPU time of the program are sampled.

The run fails when the program ends by itself, when a second window of it appears (an error box),
when a paste of the chart does not give the chart, when its resident memory grows by more than a few
MiB after the warm-up, when it never handles an orbit tick, or when "ENDE" does not end it with
status 0.
"""

import argparse
import os
import random
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
from desktop import CONTROLS, Desktop, Program, centre, random_point, scroll_bar_thumb

SAMPLE_SECONDS = 10
GROWTH_LIMIT_KIB = 4 * 1024
SCROLL_BARS = ("Inklination", "Exzentrizität", "Periastron")


class Lesson:
    """The program under random use, and what was measured of it."""

    def __init__(self, program, rng):
        self.program = program
        self.rng = rng
        self.actions = {}
        self.stopped_seconds = 0.0
        self.errors = []
        # Every action once first, so that what each needs the first time is held before the warm-up ends.
        self.tour = [action for action, _ in self.ACTIONS]
        self.toured_at = None  # time.monotonic() when the tour was over

    def pause(self, low, high):
        time.sleep(self.rng.uniform(low, high))

    # ---- what the pupil does; each action leaves the animation running and the page closed ----

    def start(self):
        self.program.click_control("Start")

    def stop_and_go_on(self):
        self.program.click_control("Stop")
        stopped = time.monotonic()
        self.pause(0.5, 3)
        self.program.click_control("Stop")  # now "Weiter"
        self.stopped_seconds += time.monotonic() - stopped

    def copy_and_paste(self):
        self.program.click_control("Clipboard")
        try:
            pasted = self.program.paste_png()
            if (pasted.width, pasted.height) != (488, 408):
                self.errors.append(f"pasted a {pasted.width} × {pasted.height} picture instead of the chart")
        except Exception as error:  # a paste that fails is what the run is looking for
            self.errors.append(f"pasting the chart failed: {error}")

    def read_the_info_page(self):
        self.program.click_control("Info")
        self.pause(1, 4)
        self.program.click_control("Zurück")

    def turn(self):
        self.program.click_control("Drehen/Zurückdrehen")

    def clear_chart(self):
        self.program.click_control("Löschen")

    def frame_radio_button(self):
        self.program.click_control(self.rng.choice(["sichtbar", "unsichtbar"]))

    def click_scroll_bar(self):
        self.program.click(*random_point(self.rng, CONTROLS[self.rng.choice(SCROLL_BARS)], inset=1))

    def drag_thumb(self):
        bar = CONTROLS[self.rng.choice(SCROLL_BARS)]
        thumb = scroll_bar_thumb(self.program.screenshot(), bar)
        y = centre(bar)[1]
        target = self.rng.randint(bar[0], bar[0] + bar[2] - 1)
        self.program.drag(((thumb[0] + thumb[1]) // 2, y), (target, y))

    ACTIONS = [  # (what, weight)
        (start, 2), (stop_and_go_on, 2), (copy_and_paste, 2), (read_the_info_page, 1), (turn, 2),
        (clear_chart, 1), (frame_radio_button, 2), (click_scroll_bar, 3), (drag_thumb, 2),
    ]

    def act(self):
        if self.tour:
            action = self.tour.pop(0)
        else:
            action = self.rng.choices([a for a, _ in self.ACTIONS], [w for _, w in self.ACTIONS])[0]
        self.actions[action.__name__] = self.actions.get(action.__name__, 0) + 1
        action(self)
        if not self.tour and self.toured_at is None:
            self.toured_at = time.monotonic()


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def statistics(log):
    figures = {}
    for line in log.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in ("ticks", "ticks-seconds", "ticks-per-second", "measurements"):
            figures[parts[0]] = float(parts[1])
    return figures


def run_lesson(program, lesson, duration, table_path):
    """Clicks and samples until the time is up; returns the samples, what went wrong and when the
    tour of every action was over, in seconds since the start."""
    samples, failures = [], []  # samples: (seconds since the start, resident KiB, CPU seconds)
    began = time.monotonic()
    next_sample, next_action = began, began + lesson.rng.uniform(1, 5)
    with open(table_path, "w") as table:
        table.write("seconds,vmrss_kib,cpu_seconds\n")
        try:
            program.click_control("Start")
            while True:
                now = time.monotonic()
                if program.process.poll() is not None:
                    failures.append(f"the program ended by itself with status {program.process.returncode}")
                    break
                if now >= next_sample:
                    sample = (now - began, resident_kib(program.pid), cpu_seconds(program.pid))
                    samples.append(sample)
                    table.write("%.1f,%d,%.2f\n" % sample)
                    table.flush()
                    print("%7.1f s  VmRSS %7d KiB  CPU %8.2f s" % sample, flush=True)
                    windows = program.visible_windows()
                    if len(windows) > 1:
                        failures.append(f"a second window appeared: {[program.window_name(w) for w in windows]}")
                        break
                    next_sample += SAMPLE_SECONDS
                    if now - began >= duration:
                        break
                if now >= next_action:
                    lesson.act()
                    next_action = time.monotonic() + lesson.rng.uniform(1, 5)
                time.sleep(max(0.0, min(next_sample, next_action) - time.monotonic()))
        except Exception as error:  # whatever stops the run is a finding, reported with the figures so far
            failures.append(f"the run broke off: {error!r}")
    toured = lesson.toured_at - began if lesson.toured_at else duration
    return samples, failures + lesson.errors, toured


def memory_growth(samples, warm_up):
    """What went wrong with the resident memory after the warm-up, and its reference sample."""
    after_warm_up = [s for s in samples if s[0] >= warm_up]
    if not after_warm_up:
        return [], None
    reference = after_warm_up[0][1]
    peak = max(s[1] for s in after_warm_up)
    if peak - reference > GROWTH_LIMIT_KIB:
        return [f"resident memory grew from {reference} KiB after the warm-up to {peak} KiB"], reference
    return [], reference


def print_figures(samples, reference, figures, lesson, failures):
    wall = samples[-1][0] - samples[0][0] if len(samples) > 1 else 0.0
    print("endurance figures:")
    print(f"  minutes run          {wall / 60:.1f}")
    print(f"  actions              {sum(lesson.actions.values())}: "
          + ", ".join(f"{name} {count}" for name, count in sorted(lesson.actions.items())))
    if figures:
        running = figures["ticks-seconds"] - lesson.stopped_seconds
        print(f"  ticks handled        {figures['ticks']:.0f}, {figures['ticks-per-second']:.1f} per second "
              f"from the first to the last, {figures['ticks'] / running:.1f} per second of running "
              f"({lesson.stopped_seconds:.0f} s stopped)")
    if "measurements" in figures:
        print(f"  measurements kept    {figures['measurements']:.0f} rows at the end")
    if samples:
        print(f"  VmRSS                {samples[0][1]} KiB at the start, {reference or '-'} KiB after the warm-up, "
              f"{samples[-1][1]} KiB at the end, {max(s[1] for s in samples)} KiB at most")
    if wall > 0:
        print(f"  CPU share            {100 * (samples[-1][2] - samples[0][2]) / wall:.1f} % of one core")
    print(f"  errors               {len(failures)}")
    for failure in failures:
        print(f"  FAILED: {failure}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the program binary")
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seed", type=int, default=1913)
    parser.add_argument("--work-dir", help="for logs and the samples (default: a new temporary folder)")
    arguments = parser.parse_args()
    work_dir = arguments.work_dir or tempfile.mkdtemp(prefix="binaerpulsar-endurance-")
    os.makedirs(work_dir, exist_ok=True)
    duration = arguments.minutes * 60
    warm_up = min(120.0, duration / 3)  # at least until the sample after the tour of every action
    print(f"endurance: {arguments.minutes:g} minutes, seed {arguments.seed}, warm-up {warm_up:g} s, "
          f"logs in {work_dir}", flush=True)

    with Desktop(work_dir) as desktop:
        program = Program(desktop, os.path.abspath(arguments.program), os.path.join(work_dir, "program.log"),
                          {"BINAERPULSAR_STATISTICS": "1"})
        lesson = Lesson(program, random.Random(arguments.seed))
        samples, failures, toured = run_lesson(program, lesson, duration, os.path.join(work_dir, "samples.csv"))
        if program.process.poll() is None and not failures:
            program.click_control("ENDE")
            status = program.wait_for_exit(30)
            if status != 0:
                failures.append(f"ENDE ended the program with status {status}")
        program.kill()
        figures = statistics(program.log())

    growth, reference = memory_growth(samples, max(warm_up, toured + SAMPLE_SECONDS))
    failures += growth
    if not failures and figures.get("ticks", 0) < 1:
        failures.append("no orbit tick was handled")
    print_figures(samples, reference, figures, lesson, failures)
    if failures:
        print(f"program log ({work_dir}/program.log):\n{program.log()}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
