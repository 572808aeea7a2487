#!/usr/bin/env python3
"""Counts the instructions one call of a benchmark row costs on each vector path, under qemu-user.

For processors this machine is not (the NEON path on aarch64), where times under an emulator
mean nothing: runs bench/path_calls under qemu, which logs every block of guest code it
translates (with its instructions) and every block it executes, and adds up the instructions
executed. The program makes the row's input the same way whatever the number of calls, so that
the difference between a run of 1 call and one of 1 + CALLS calls, divided by CALLS, is the cost
of one call alone (the first call, which also binds the library's symbols, is left out).
Instruction counts repeat exactly from run to run.

    python3 bench/qemu_per_call.py build/aarch64/bench/path_calls/path_calls --qemu qemu-aarch64 --paths portable NEON
"""
import argparse
import re
import subprocess

ROWS = ["UTF8to16_Ascii", "UTF16to8_Ascii", "UTF8to16_Mixed", "UTF16to8_Mixed",
        "UTF8to16_RandomMix", "UTF16to8_RandomMix", "Base64Encode_1MiB", "Base64Decode_1MiB"]

GUEST_INSTRUCTION = re.compile(r"^0x[0-9a-f]+:\s")
EXECUTED_BLOCK = re.compile(r"^Trace \d+: 0x[0-9a-f]+ \[[0-9a-f]+/([0-9a-f]+)/([0-9a-f]+)/")


def instructions(qemu, program, row, path, calls):
    """The guest instructions a whole run of `program` executes."""
    command = [qemu, "-d", "in_asm,exec,nochain", "-D", "/dev/stdout", program, row, path,
               str(calls)]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, bufsize=1 << 20)
    sizes = {}  # a translated block's first address -> its instructions
    translating = None
    total = 0
    for line in process.stdout:
        if line.startswith("IN:"):
            translating = 0
        elif translating is not None and GUEST_INSTRUCTION.match(line):
            if translating == 0:
                start = int(line.split(":", 1)[0], 16)
            translating += 1
            sizes[start] = translating
        elif line.startswith("Trace"):
            translating = None
            match = EXECUTED_BLOCK.match(line)
            total += sizes[int(match.group(1), 16)]
    if process.wait() != 0:
        raise SystemExit(f"{' '.join(command)} failed")
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="bench/path_calls built for the guest")
    parser.add_argument("--qemu", default="qemu-aarch64")
    parser.add_argument("--paths", nargs="+", default=["portable", "NEON"])
    parser.add_argument("--rows", nargs="+", default=ROWS)
    parser.add_argument("--calls", type=int, default=2)
    options = parser.parse_args()
    print("| row | " + " | ".join(f"{path} (instructions a call)" for path in options.paths) +
          f" | {options.paths[0]} / {options.paths[-1]} |")
    print("| --- |" + " ---: |" * (len(options.paths) + 1))
    for row in options.rows:
        counts = []
        for path in options.paths:
            first = instructions(options.qemu, options.program, row, path, 1)
            more = instructions(options.qemu, options.program, row, path, 1 + options.calls)
            counts.append((more - first) / options.calls)
        cells = " | ".join(f"{round(count):,}" for count in counts)
        print(f"| {row} | {cells} | {counts[0] / counts[-1]:.2f} |", flush=True)


if __name__ == "__main__":
    main()
