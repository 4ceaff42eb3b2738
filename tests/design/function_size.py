#!/usr/bin/env python3
"""The design check on src/: clang-tidy's function size and cognitive
complexity over every source file of src/ in compile_commands.json.

    function_size.py BUILD_DIR SOURCE_DIR CONFIG EXCEPTIONS [JOBS]

CONFIG is the clang-tidy configuration (its checks and thresholds);
EXCEPTIONS lists the functions let through, one a line: the file (from the
project's top), the function's name and the reason. Fails on any other
function over a threshold, and on an exception that no longer needs to be
one (so the list stays true). Exits 77 (skipped) when clang-tidy is missing.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SKIPPED = 77
WARNING = re.compile(r"^(?P<file>[^:\s]+):\d+:\d+: warning: function '(?P<name>[^']+)' "
                     r"(?P<what>.*) \[(?P<check>readability-function-[a-z-]+)\]$")


def exceptions_of(path):
    """{(file, function): reason} from the exceptions file."""
    found = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            file, name, reason = (line.split(None, 2) + ["", ""])[:3]
            if not reason:
                sys.exit(f"{path}: {file} {name}: an exception needs its reason")
            found[(file, name)] = reason
    return found


def main():
    build, source, config, exceptions_file = sys.argv[1:5]
    jobs = int(sys.argv[5]) if len(sys.argv) > 5 else os.cpu_count() or 2
    tidy = shutil.which("clang-tidy")
    if tidy is None:
        print("skipped: clang-tidy is not installed (scripts/setup installs it)")
        return SKIPPED
    database = os.path.join(build, "compile_commands.json")
    if not os.path.exists(database):
        print(f"{database} is missing: configure with CMAKE_EXPORT_COMPILE_COMMANDS")
        return 1
    source = os.path.realpath(source)
    top = os.path.dirname(source)
    with open(database, encoding="utf-8") as db:
        files = sorted({os.path.realpath(os.path.join(e["directory"], e["file"]))
                        for e in json.load(db)})
    files = [f for f in files if f.startswith(source + os.sep) and f.endswith(".cpp")]
    with open(config, encoding="utf-8") as c:
        settings = c.read()
    header_filter = "^" + re.escape(source + os.sep)

    def run(path):
        done = subprocess.run([tidy, "-p", build, "--quiet", f"--config={settings}",
                               f"--header-filter={header_filter}", path],
                              capture_output=True, text=True)
        return done.stdout

    over = {}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for output in pool.map(run, files):
            for line in output.splitlines():
                match = WARNING.match(line)
                if not match:
                    continue
                file = os.path.relpath(os.path.realpath(match["file"]), top)
                over.setdefault((file, match["name"]), set()).add(
                    f"{match['what']} [{match['check']}]")

    allowed = exceptions_of(exceptions_file)
    faults = 0
    for (file, name), what in sorted(over.items()):
        if (file, name) not in allowed:
            for text in sorted(what):
                print(f"{file}: function '{name}' {text}")
            faults += 1
    for (file, name) in sorted(allowed.keys() - over.keys()):
        print(f"{file}: function '{name}' is within the thresholds now: take it off "
              f"{os.path.basename(exceptions_file)}")
        faults += 1
    print(f"{len(files)} files checked, {len(over)} functions over a threshold, "
          f"{len(over.keys() & allowed.keys())} of them listed exceptions")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
