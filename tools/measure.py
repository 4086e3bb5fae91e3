# SPDX-License-Identifier: GPL-3.0-or-later
"""Performance figures of the real program under Xvfb beside the plain Qt program of bench/.

Both programs go through the same phases, worked through their windows as a user would: start-up
to the first picture, the orbit running (Start), one turn of the scene with the orbit stopped
(Stop, Drehen), the orbit running in the turned scene (Weiter). Each round measures both, pinned
to one core and taken by turns: the CPU share of each phase, the peak resident memory, and the
time from process start to the first correct picture (the median of several starts). Then both
run once more under valgrind's callgrind, which counts the instructions of each phase and repeats
them closely: per 1000 orbit ticks, per turn and for the start-up. Printed: each figure of both,
their ratio and its target, and the program's own figures against theirs; the exit status is 1
when one is missed.
"""

import argparse
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keeps the source tree clean of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from desktop import CONTROLS, Desktop, Program, centre  # noqa: E402

# The phases in the order both programs go through them.
PHASES = ["start-up", "1000 ticks", "one turn", "1000 ticks turned"]
# The functions that run one orbit tick and one turn frame, whose calls callgrind counts, in the
# program and in the yardstick.
TICK_FUNCTION = re.compile(r"TForm1::Timer4Timer\(|MinimalWindow::OrbitTick\(")
TURN_FUNCTION = re.compile(r"TForm1::Timer2Timer\(|MinimalWindow::TurnTick\(")
MOST_RATIO = 1.10
# Callgrind counts every byte of a "rep movsb" as an instruction, which glibc's memcpy and memset
# use for large blocks; kept on their vector loops, copies count as the work they are.
VECTOR_COPIES = "glibc.cpu.x86_rep_movsb_threshold=1073741824:glibc.cpu.x86_rep_stosb_threshold=1073741824"


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the scheduler's own count; utime and
    stime count in clock ticks of 10 ms, too coarse for a share of a few per cent)."""
    total = 0
    for task in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(task) as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that has just ended
    return total / 1e9


def cpu_share(pid, seconds):
    """Share of one core that the process used over the next `seconds`, in per cent."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def wait_until_idle(pid, most_share=5, interval=0.5, timeout=300):
    """Returns once the process has used less than most_share per cent of a core over an interval."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if cpu_share(pid, interval) < most_share:
            return
    raise AssertionError(f"process {pid} did not come to rest within {timeout} s")


def peak_resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def printed_figures(program):
    """What the program printed on exit with BINAERPULSAR_STATISTICS set."""
    return dict(line.split(" ", 1) for line in program.log().splitlines() if " " in line)


def pinned(binary, cpu):
    return ["taskset", "-c", str(cpu), binary]


def first_pictures(binaries, starts, work, cpu):
    """Seconds from process start to the first correct picture, the median of `starts` start-ups of
    each program, taken by turns on one desktop so that both meet the same load of the machine."""
    os.makedirs(work)
    seconds = [[] for _ in binaries]
    with Desktop(work) as desktop:
        for start in range(starts):
            for index, binary in enumerate(binaries):
                started = time.time()
                program = Program(desktop, pinned(binary, cpu), os.path.join(work, f"start{start}-{index}.log"),
                                  {"BINAERPULSAR_STATISTICS": "1"})
                time.sleep(0.8)  # the first activation draws the tracks
                program.click_control("ENDE")
                program.wait_for_exit(20)
                seconds[index].append(int(printed_figures(program)["first-paint-epoch-ms"]) / 1000 - started)
    return [statistics.median(each) for each in seconds]


def go_through_phases(program, seconds, at_phase_end, settle):
    """Works the window through the phases; at_phase_end(phase) runs at the end of each, settle()
    before each phase starts (to leave out the clicks between them)."""
    settle(None)
    at_phase_end("start-up")
    program.click_control("Start")
    time.sleep(1)
    settle("1000 ticks")
    time.sleep(seconds)
    at_phase_end("1000 ticks")
    program.click_control("Stop")
    settle("one turn")
    program.click_control("Drehen")
    at_phase_end("one turn")
    program.click_control("Weiter")
    time.sleep(1)
    settle("1000 ticks turned")
    time.sleep(seconds)
    at_phase_end("1000 ticks turned")
    program.click_control("ENDE")
    return program.wait_for_exit(60)


def measure_cpu(binary, seconds, work, cpu):
    """CPU share of each phase (per cent of one core; the start-up in CPU seconds), peak memory in MiB
    and the exit status, on a fresh desktop."""
    os.makedirs(work)
    figures = {}
    with Desktop(work) as desktop:
        program = Program(desktop, pinned(binary, cpu), os.path.join(work, "program.log"))
        marks = {}

        def settle(phase):
            if phase is None:
                time.sleep(1)  # the first activation draws the tracks
            marks["cpu"], marks["time"] = cpu_seconds(program.pid), time.monotonic()

        def at_phase_end(phase):
            if phase == "start-up":
                figures[phase] = cpu_seconds(program.pid)
                return
            if phase == "one turn":
                time.sleep(2.8)  # 51 frames of 50 ms
            used = cpu_seconds(program.pid) - marks["cpu"]
            figures[phase] = 100 * used / (time.monotonic() - marks["time"])
            figures["peak"] = peak_resident_mib(program.pid)

        status = go_through_phases(program, seconds, at_phase_end, settle)
    return figures, status


def callgrind_dump(path):
    """Instructions of one callgrind dump, and the calls of the tick and the turn function in it."""
    names, counts, callee = {}, {"tick": 0, "turn": 0}, None
    instructions = 0
    with open(path, errors="replace") as dump:
        for line in dump:
            if line.startswith(("fn=", "cfn=")):
                match = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
                if not match:
                    continue
                if match.group(2):
                    names[match.group(1)] = match.group(2)
                callee = names.get(match.group(1), "") if line.startswith("cfn=") else None
            elif line.startswith("calls=") and callee is not None:
                calls = int(line[6:].split()[0])
                if TICK_FUNCTION.search(callee):
                    counts["tick"] += calls
                elif TURN_FUNCTION.search(callee):
                    counts["turn"] += calls
            elif line.startswith(("summary:", "totals:")):
                instructions = int(line.split()[1])
    return instructions, counts


def measure_instructions(binary, seconds, work):
    """Millions of instructions of each phase under callgrind: the start-up, a turn, and 1000 ticks
    (the phase's count scaled by the ticks it ran). Also the ticks and turn frames counted."""
    os.makedirs(work)
    out = os.path.join(work, "callgrind")
    command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p", "--dump-instr=no", binary]
    figures, frames = {}, {}
    with Desktop(work) as desktop:
        program = Program(desktop, command, os.path.join(work, "program.log"), {"GLIBC_TUNABLES": VECTOR_COPIES})

        def dump():
            subprocess.run(["callgrind_control", "--dump", str(program.pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            latest = max(glob.glob(f"{out}.{program.pid}.*"), key=lambda path: int(path.rsplit(".", 1)[1]))
            return callgrind_dump(latest)

        def settle(phase):
            wait_until_idle(program.pid) if phase in (None, "one turn") else None
            if phase is not None:
                dump()  # what came before the phase

        def at_phase_end(phase):
            if phase == "one turn":
                time.sleep(1)
                wait_until_idle(program.pid)
            instructions, counts = dump()
            if "ticks" in phase:
                frames[phase] = counts["tick"]
                instructions = instructions * 1000 / max(counts["tick"], 1)
            elif phase == "one turn":
                frames[phase] = counts["turn"]
            figures[phase] = instructions / 1e6

        go_through_phases(program, seconds, at_phase_end, settle)
    return figures, frames


def machine_load():
    with open("/proc/loadavg") as load:
        return " ".join(load.read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--yardstick", required=True, help="the plain Qt program of bench/")
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=10, help="of each running phase, 1000 ticks at 100 a second")
    parser.add_argument("--starts", type=int, default=9, help="start-ups whose median is the first-picture figure")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the core both are pinned to")
    parser.add_argument("--callgrind-seconds", type=float, default=20,
                        help="of each running phase under callgrind, which scales it to 1000 ticks")
    parser.add_argument("--no-callgrind", action="store_true")
    options = parser.parse_args()

    names = ["program", "plain Qt"]
    binaries = [options.program, options.yardstick]
    cpu = {name: {key: [] for key in PHASES + ["peak", "first"]} for name in names}
    missed = False
    print(f"pinned to core {options.cpu}; load average at the start {machine_load()}")
    with tempfile.TemporaryDirectory(prefix="measure-") as work:
        for round_number in range(1, options.rounds + 1):
            firsts = first_pictures(binaries, options.starts, os.path.join(work, f"starts{round_number}"),
                                    options.cpu)
            order = [0, 1] if round_number % 2 else [1, 0]
            for index in order:
                figures, status = measure_cpu(binaries[index], options.seconds,
                                              os.path.join(work, f"cpu{round_number}-{index}"), options.cpu)
                if status != 0:
                    print(f"  exit status of {names[index]}: {status}")
                    missed = True
                figures["first"] = firsts[index]
                for key in cpu[names[index]]:
                    cpu[names[index]][key].append(figures[key])
            print(f"round {round_number} done, load average {machine_load()}")
        instructions = {}
        if not options.no_callgrind:
            for index, name in enumerate(names):
                instructions[name] = measure_instructions(binaries[index], options.callgrind_seconds,
                                                          os.path.join(work, f"callgrind-{index}"))
    print(f"load average at the end {machine_load()}")

    def median(name, key):
        return statistics.median(cpu[name][key])

    def verdict(ratio):
        return "met" if ratio <= MOST_RATIO else "MISSED"

    print(f"\nmedians of {options.rounds} rounds, pinned; target for every ratio <= {MOST_RATIO:.2f}")
    print(f"  {'':34} {'program':>10} {'plain Qt':>10} {'ratio':>7}")
    rows = [("start-up CPU", "start-up", " s"), ("CPU while running", "1000 ticks", " %"),
            ("CPU during a turn", "one turn", " %"), ("CPU while running turned", "1000 ticks turned", " %"),
            ("peak resident memory (VmHWM)", "peak", " MiB"), ("first correct picture", "first", " s")]
    for label, key, unit in rows:
        ours, theirs = median("program", key), median("plain Qt", key)
        ratio = ours / theirs
        each = "  ".join(f"{a / b:.2f}" for a, b in zip(cpu["program"][key], cpu["plain Qt"][key]))
        missed |= ratio > MOST_RATIO
        print(f"  {label + unit:34} {ours:10.3f} {theirs:10.3f} {ratio:7.2f}  {verdict(ratio):6}  rounds {each}")
    if instructions:
        print("\ninstructions under callgrind, millions")
        print(f"  {'':34} {'program':>10} {'plain Qt':>10} {'ratio':>7}")
        for phase in PHASES:
            ours, theirs = instructions["program"][0][phase], instructions["plain Qt"][0][phase]
            ratio = ours / theirs
            missed |= ratio > MOST_RATIO
            counted = ""
            if phase != "start-up":
                counted = f"  ({instructions['program'][1][phase]} and {instructions['plain Qt'][1][phase]} " + \
                    ("ticks" if "ticks" in phase else "frames") + " counted)"
            print(f"  {phase:34} {ours:10.1f} {theirs:10.1f} {ratio:7.2f}  {verdict(ratio):6}{counted}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
