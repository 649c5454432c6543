#!/usr/bin/env python3
"""Times two engine builds against each other by paired whole-process runs.

    tools/engine/paired_runs.py [--pairs N] [--cpu K] NEW OLD -- ARG...

runs "NEW ARG..." and "OLD ARG..." in turn (after one warm-up run of each),
each pair on processor K, reads each child's user + system CPU time from the
kernel, and prints the median of the per-pair ratios NEW / OLD with a 95%
interval for that median (from the order statistics of the ratios, which
needs no assumption about how the noise is spread). Pairing keeps the ratio
meaningful while a shared machine's speed drifts; an interval that does not
hold 1.0 is a difference outside the noise. Both programs must print the
same node count, or the comparison is refused.
"""
import argparse
import math
import os
import re
import subprocess
import sys


def run(cmd, cpu):
    """CPU seconds of one run of cmd and the node count it prints."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            preexec_fn=(lambda: os.sched_setaffinity(0, {cpu})) if cpu is not None else None)
    out = proc.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit(f"{cmd[0]} failed with status {status}")
    # The bench's total, or perft's count at its last depth.
    counts = re.findall(r"nodes \d+|perft \d+: \d+ leaves", out)
    return usage.ru_utime + usage.ru_stime, counts[-1] if counts else ""


def median_interval(values):
    """Median and the 95% distribution-free interval of the median."""
    xs = sorted(values)
    n = len(xs)
    median = (xs[(n - 1) // 2] + xs[n // 2]) / 2
    # Ranks n/2 -+ 1.96 sqrt(n)/2 (normal approximation of the binomial).
    half = 1.96 * math.sqrt(n) / 2
    lo = max(0, int(math.floor(n / 2 - half)))
    hi = min(n - 1, int(math.ceil(n / 2 + half)) - 1)
    return median, xs[lo], xs[hi]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pairs", type=int, default=30)
    parser.add_argument("--cpu", type=int, default=None, help="processor to run every run on")
    parser.add_argument("new")
    parser.add_argument("old")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    opts = parser.parse_args()
    args = opts.args[1:] if opts.args[:1] == ["--"] else opts.args
    new, old = [opts.new] + args, [opts.old] + args
    _, sig_new = run(new, opts.cpu)
    _, sig_old = run(old, opts.cpu)
    if sig_new != sig_old:
        sys.exit(f"the builds do not do the same work: {sig_new!r} against {sig_old!r}")
    ratios, t_new, t_old = [], [], []
    for _ in range(opts.pairs):
        a, _ = run(new, opts.cpu)
        b, _ = run(old, opts.cpu)
        t_new.append(a)
        t_old.append(b)
        ratios.append(a / b)
    median, lo, hi = median_interval(ratios)
    print(f"{' '.join(args)}: {opts.pairs} pairs, {sig_new}")
    print(f"new  median {sorted(t_new)[len(t_new) // 2]:.3f} s (min {min(t_new):.3f})")
    print(f"old  median {sorted(t_old)[len(t_old) // 2]:.3f} s (min {min(t_old):.3f})")
    print(f"new / old  median {median:.3f}  95% interval {lo:.3f} .. {hi:.3f}  "
          f"(pairs {min(ratios):.3f} .. {max(ratios):.3f})  speed {1 / median:.2f}x")


if __name__ == "__main__":
    main()
