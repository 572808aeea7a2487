#!/usr/bin/env python3
"""Runs the benchmark programs one after another and prints the comparison table.

Rows are named <row>/<who>[/<arguments>]: "ours" is the library, any other <who> a peer.
Each benchmark runs --repetitions times; the table shows the medians, ours beside each peer,
and the ratio of ours to the peer (above 1: ours is faster).

    python3 bench/table.py build/perf/bench [--repetitions 5] [--min-time 0.5] [--filter REGEX] [program...]
"""
import argparse
import json
import os
import subprocess
import sys


def run_program(path, repetitions, benchmark_filter, min_time):
    command = [path, f"--benchmark_repetitions={repetitions}",
               f"--benchmark_min_time={min_time}",
               "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]
    if benchmark_filter:
        command.append(f"--benchmark_filter={benchmark_filter}")
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return json.loads(output)["benchmarks"]


def throughput(entry):
    if "bytes_per_second" in entry:
        return entry["bytes_per_second"], "bytes"
    if "items_per_second" in entry:
        return entry["items_per_second"], "items"
    return 1e9 / entry["real_time"] if entry.get("time_unit") == "ns" else None, "runs"


def shown(value, kind):
    if value is None:
        return "skipped"
    if kind == "bytes":
        return f"{value / 2**30:.2f} GiB/s" if value >= 2**30 else f"{value / 2**20:.0f} MiB/s"
    suffix = {"items": "/s", "runs": " runs/s"}[kind]
    return f"{value / 1e6:.1f} M{suffix}" if value >= 1e6 else f"{value / 1e3:.1f} k{suffix}"


def medians(entries):
    """{(row, who): (throughput, kind)} from the median aggregates; errors stand as None."""
    table = {}
    for entry in entries:
        name = entry.get("run_name", entry["name"])
        parts = name.split("/")
        if len(parts) < 2:
            continue
        row = "/".join([parts[0]] + parts[2:])
        who = parts[1]
        if entry.get("error_occurred"):
            table[(row, who)] = (None, "bytes")
        elif entry.get("aggregate_name") == "median":
            table[(row, who)] = throughput(entry)
    return table


def print_table(table):
    print("| Row | Ours | Peer | Peer's | Ours / peer |")
    print("|---|---|---|---|---|")
    rows = list(dict.fromkeys(row for row, _ in table))
    for row in rows:
        ours = table.get((row, "ours"))
        peers = [who for (r, who) in table if r == row and who != "ours"]
        ours_text = shown(*ours) if ours else "-"
        if not peers:
            print(f"| {row} | {ours_text} | - | - | - |")
        for who in peers:
            peer = table[(row, who)]
            ratio = (f"{ours[0] / peer[0]:.2f}" if ours and ours[0] and peer[0] else "-")
            print(f"| {row} | {ours_text} | {who} | {shown(*peer)} | {ratio} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the build's bench folder")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--filter", default="")
    parser.add_argument("--min-time", default="0.5", help="seconds a repetition runs at least")
    parser.add_argument("programs", nargs="*", help="only these programs (default: all)")
    arguments = parser.parse_intermixed_args()

    names = arguments.programs or sorted(
        name for name in os.listdir(arguments.folder)
        if os.access(os.path.join(arguments.folder, name), os.X_OK)
        and os.path.isfile(os.path.join(arguments.folder, name)))
    table = {}
    for name in names:
        print(f"running {name}", file=sys.stderr)
        entries = run_program(os.path.join(arguments.folder, name), arguments.repetitions,
                              arguments.filter, arguments.min_time)
        table.update(medians(entries))
    print_table(table)


if __name__ == "__main__":
    main()
