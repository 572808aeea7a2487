#!/usr/bin/env python3
"""Draws the benchmarks' medians as an SVG chart: one panel a family of rows, ours beside each
peer, with ours before a change too where the results have it, and the copy of the same bytes
(the `memcpy` rows) drawn as the limit.

    python3 bench/table.py build/default/bench ... --json results.json [--before LIBDIR]
    python3 bench/chart.py results.json [more.json ...] bench/chart.svg [--rows REGEX]

Given the results of several rounds, each bar is the median of the rounds.

A family is the part of a row's name before its first underscore (UTF16to8, Base64Encode...).
Needs matplotlib (Debian's python3-matplotlib, which tools/setup installs with the benchmarks).
"""
import argparse
import json
import math
import re
import statistics
import textwrap

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (the back end is chosen first)

UNITS = {"bytes": (2**30, "GiB/s"), "items": (1e6, "M/s"), "runs": (1e3, "k runs/s")}
COLOURS = {"ours": "#1f6fb4", "ours before": "#9cc3e6", "memcpy": "#777777"}
PEER_COLOURS = ["#e08a2c", "#3f9c4a", "#b84a9c", "#c9b22c", "#4ab8b0"]


def bars_of(rounds, pattern):
    """{family: [(row, who, throughput, kind)]} in the order of the results, each throughput
    the median of the rounds'."""
    values, kinds = {}, {}
    for results in rounds:
        runs = [("ours before", results.get("before", []))] + [("", results["after"])]
        for label, entries in runs:
            for entry in entries:
                row, who, value = entry["row"], entry["who"], entry["throughput"]
                if value is None or not re.search(pattern, row):
                    continue
                if label:
                    if who != "ours":
                        continue  # the peers of the earlier run are drawn once, from the later
                    who = label
                values.setdefault((row, who), []).append(value)
                kinds[(row, who)] = entry["kind"]
    families = {}
    for (row, who), measured in values.items():
        family = row.split("_")[0]
        families.setdefault(family, []).append((row, who, statistics.median(measured),
                                                kinds[(row, who)]))
    return families


def draw(families, machine, path):
    heights = [len({row for row, *_ in bars}) * (len({who for _, who, *_ in bars}) * 0.22 + 0.3)
               for bars in families.values()]
    figure, axes = plt.subplots(len(families), 1, figsize=(10, sum(heights) + 1.4),
                                gridspec_kw={"height_ratios": heights}, squeeze=False)
    peers = []
    for axis, (family, bars) in zip(axes[:, 0], families.items()):
        rows = list(dict.fromkeys(row for row, *_ in bars))
        whos = list(dict.fromkeys(who for _, who, *_ in bars))
        order = sorted(whos, key=lambda who: (who != "ours", who != "ours before",
                                              who == "memcpy", who))
        scale, unit = UNITS[bars[0][3]]
        step = 1.0 / (len(order) + 1)
        for index, who in enumerate(order):
            if who not in COLOURS and who not in peers:
                peers.append(who)
            colour = COLOURS.get(who) or PEER_COLOURS[peers.index(who) % len(PEER_COLOURS)]
            values = {row: value for row, w, value, _ in bars if w == who}
            positions = [rows.index(row) + index * step for row in values]
            axis.barh(positions, [value / scale for value in values.values()], height=step,
                      color=colour, hatch="//" if who == "memcpy" else None,
                      label="memcpy (the limit)" if who == "memcpy" else who)
        axis.set_yticks([index + (len(order) - 1) * step / 2 for index in range(len(rows))])
        axis.set_yticklabels([row[len(family) + 1:] or row for row in rows])
        axis.invert_yaxis()
        axis.set_xscale("log")
        smallest = min(value for *_, value, _ in bars) / scale
        axis.set_xlim(left=10 ** math.floor(math.log10(smallest)))
        axis.set_xlabel(unit)
        axis.set_title(family, loc="left", fontsize=10, fontweight="bold")
        axis.legend(fontsize=7, loc="upper left", bbox_to_anchor=(1.01, 1))
        axis.grid(axis="x", which="both", alpha=0.3)
    sets = textwrap.fill(" ".join(flag for flag in machine.get("vector_instruction_sets", [])
                                  if flag.startswith(("avx2", "avx512", "asimd", "sve"))), 110)
    figure.suptitle(f"{machine.get('processor', '?')}, {machine.get('cores', '?')} cores\n{sets}",
                    fontsize=8)
    figure.tight_layout()
    figure.savefig(path, format="svg", metadata={"Date": None})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="JSON files bench/table.py --json wrote")
    parser.add_argument("chart", help="the SVG file to write")
    parser.add_argument("--rows", default="", help="only the rows whose names match this")
    arguments = parser.parse_args()
    rounds = []
    for path in arguments.results:
        with open(path) as results_file:
            rounds.append(json.load(results_file))
    draw(bars_of(rounds, arguments.rows), rounds[0].get("machine", {}), arguments.chart)


if __name__ == "__main__":
    main()
