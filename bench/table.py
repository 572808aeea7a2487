#!/usr/bin/env python3
"""Runs the benchmark programs one after another and prints the comparison table.

Rows are named <row>/<who>[/<arguments>]: "ours" is the library, any other <who> a peer.
Each benchmark runs --repetitions times; the table shows the medians, ours beside each peer,
and the ratio of ours to the peer (above 1: ours is faster).

With --before LIBDIR each program also runs, first, with the library found in LIBDIR (through
LD_LIBRARY_PATH, which the programs' run path gives way to): a copy of an earlier build's
shared libraries. The table then shows both runs of ours, each with its own run's peer.

With --json FILE the medians of every row, both runs' where there are two, are written to FILE
with the machine they ran on (its processor and the vector instruction sets it has), for
bench/chart.py.

    python3 bench/table.py build/perf/bench [--repetitions 5] [--min-time 0.5] [--filter REGEX] [--before LIBDIR] [--json FILE] [program...]
"""
import argparse
import json
import os
import subprocess
import sys


def run_program(path, repetitions, benchmark_filter, min_time, library_folder=None):
    command = [path, f"--benchmark_repetitions={repetitions}",
               f"--benchmark_min_time={min_time}",
               "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]
    if benchmark_filter:
        command.append(f"--benchmark_filter={benchmark_filter}")
    environment = dict(os.environ)
    if library_folder:
        environment["LD_LIBRARY_PATH"] = os.path.abspath(library_folder)
    output = subprocess.run(command, check=True, capture_output=True, text=True,
                            env=environment).stdout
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


def print_before_after(before, after):
    print("| Row | Peer | Before: ours | Peer's | Ours / peer | After: ours | Peer's | Ours / peer |")
    print("|---|---|---|---|---|---|---|---|")

    def ratio(table, row, who):
        ours, peer = table.get((row, "ours")), table.get((row, who))
        if not (ours and peer and ours[0] and peer[0]):
            return "-"
        return f"{ours[0] / peer[0]:.2f}"

    def cell(table, key):
        return shown(*table[key]) if key in table else "-"

    rows = list(dict.fromkeys(row for row, _ in after))
    for row in rows:
        peers = [who for (r, who) in after if r == row and who != "ours"] or ["-"]
        for who in peers:
            print(f"| {row} | {who} | {cell(before, (row, 'ours'))} | {cell(before, (row, who))} "
                  f"| {ratio(before, row, who)} | {cell(after, (row, 'ours'))} "
                  f"| {cell(after, (row, who))} | {ratio(after, row, who)} |")


VECTOR_FLAGS = ("sse2", "avx", "avx2", "bmi2", "popcnt", "avx512", "gfni", "vaes", "asimd", "sve")


def machine():
    """The processor's name and its vector instruction sets, as /proc/cpuinfo has them."""
    model, flags = "unknown", []
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                key, _, value = line.partition(":")
                key = key.strip()
                if key == "model name" and model == "unknown":
                    model = value.strip()
                elif key in ("flags", "Features"):
                    flags = sorted(flag for flag in value.split() if flag.startswith(VECTOR_FLAGS))
                    break
    except OSError:
        pass
    return {"processor": model, "cores": os.cpu_count(), "vector_instruction_sets": flags}


def json_rows(table):
    return [{"row": row, "who": who, "throughput": value, "kind": kind}
            for (row, who), (value, kind) in table.items()]


def write_json(path, after, before):
    results = {"machine": machine(), "after": json_rows(after)}
    if before:
        results["before"] = json_rows(before)
    with open(path, "w") as out:
        json.dump(results, out, indent=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the build's bench folder")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--filter", default="")
    parser.add_argument("--min-time", default="0.5", help="seconds a repetition runs at least")
    parser.add_argument("--before", help="a folder of earlier shared libraries to run first")
    parser.add_argument("--json", help="a file to write the medians and the machine to")
    parser.add_argument("programs", nargs="*", help="only these programs (default: all)")
    arguments = parser.parse_intermixed_args()

    names = arguments.programs or sorted(
        name for name in os.listdir(arguments.folder)
        if os.access(os.path.join(arguments.folder, name), os.X_OK)
        and os.path.isfile(os.path.join(arguments.folder, name)))
    table, before = {}, {}
    for name in names:
        path = os.path.join(arguments.folder, name)
        if arguments.before:
            print(f"running {name} with the earlier library", file=sys.stderr)
            before.update(medians(run_program(path, arguments.repetitions, arguments.filter,
                                              arguments.min_time, arguments.before)))
        print(f"running {name}", file=sys.stderr)
        table.update(medians(run_program(path, arguments.repetitions, arguments.filter,
                                         arguments.min_time)))
    if arguments.before:
        print_before_after(before, table)
    else:
        print_table(table)
    if arguments.json:
        write_json(arguments.json, table, before)


if __name__ == "__main__":
    main()
