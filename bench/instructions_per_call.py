#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Instructions a call of the functions named, from a callgrind output file.

    instructions_per_call.py CALLGRIND_OUT NAME...

For each function whose name contains one of NAME, the inclusive instruction count of all its
calls (the cost lines after each calls= line) divided by the number of calls.
"""
import re
import sys


def main():
    names, calls, cost = {}, {}, {}
    callee, pending = None, None
    with open(sys.argv[1], errors="replace") as data:
        for line in data:
            named = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
            if named:
                if named.group(2):
                    names[named.group(1)] = named.group(2).strip()
                if line.startswith("cfn="):
                    callee = named.group(1)
                continue
            counted = re.match(r"calls=(\d+)", line)
            if counted:
                pending = (callee, int(counted.group(1)))
                continue
            if pending:
                fields = line.split()
                if len(fields) >= 2:
                    function, n = pending
                    calls[function] = calls.get(function, 0) + n
                    cost[function] = cost.get(function, 0) + int(fields[1])
                pending = None
    for function, n in sorted(calls.items(), key=lambda item: names.get(item[0], "")):
        name = names.get(function, "?")
        if any(wanted in name for wanted in sys.argv[2:]):
            print(f"{cost[function] / n:10.1f} instructions a call, {n:8d} calls  {name[:90]}")


if __name__ == "__main__":
    main()
