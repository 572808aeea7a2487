#!/usr/bin/env python3
"""Counts the instructions one call of a function costs in a benchmark, under callgrind.

Runs one benchmark of a program under valgrind's callgrind with collection switched on only
inside FUNCTION (and what it calls), and divides the instructions counted by the calls of
FUNCTION that callgrind recorded (the benchmark's trial rounds included, so that the count is
per call and not per reported iteration; FUNCTION must not call itself). Instruction counts
repeat from run to run on a loaded machine, where times do not.
With --before LIBDIR the program first runs with the library found in LIBDIR, as in table.py.

    python3 bench/callgrind_per_call.py build/perf/bench/stream_typed_io 'PutInt_LittleEndian/ours' 'Korrin::CWriteStream::PutInt(int)' [--before LIBDIR]
"""
import argparse
import os
import re
import subprocess
import tempfile


def per_call(program, benchmark, function, library_folder=None):
    environment = dict(os.environ)
    if library_folder:
        environment["LD_LIBRARY_PATH"] = os.path.abspath(library_folder)
    with tempfile.TemporaryDirectory() as folder:
        counts = os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={counts}",
                   f"--toggle-collect={function}", program,
                   f"--benchmark_filter=^{re.escape(benchmark)}$",
                   "--benchmark_min_time=0.05"]
        subprocess.run(command, check=True, capture_output=True, env=environment)
        with open(counts) as file:
            lines = file.read().splitlines()
    totals = [line for line in lines if line.startswith(("summary:", "totals:"))]
    instructions = int(totals[-1].split()[1])
    # Callgrind names a function once, "fn=(id) name" or "cfn=(id) name", then by its id alone;
    # a call is a "cfn=(id)" line followed by "calls=count ...".
    ids = {match.group(1) for line in lines
           if (match := re.match(r"c?fn=\((\d+)\) (.*)$", line)) and match.group(2) == function}
    calls = 0
    for line, following in zip(lines, lines[1:]):
        match = re.match(r"cfn=\((\d+)\)", line)
        if match and match.group(1) in ids and following.startswith("calls="):
            calls += int(following.split()[0].split("=")[1])
    if calls == 0:
        raise SystemExit(f"no call of {function} was recorded")
    return instructions / calls


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("benchmark", help="the benchmark's full name")
    parser.add_argument("function", help="the function as callgrind names it, e.g. 'fwrite'")
    parser.add_argument("--before", help="a folder of earlier shared libraries to run first")
    arguments = parser.parse_args()
    if arguments.before:
        before = per_call(arguments.program, arguments.benchmark, arguments.function,
                          arguments.before)
        print(f"before: {before:.1f} instructions a call")
    after = per_call(arguments.program, arguments.benchmark, arguments.function)
    print(f"{'after: ' if arguments.before else ''}{after:.1f} instructions a call")


if __name__ == "__main__":
    main()
