#!/usr/bin/python3
"""Times quillory-cli on a synthetic Apple Health export against the floor, a
bare Expat pass over the same XML (quillory-xml-floor), and prints the CPU
time ratio and peak memory of each case against the targets.

Usage: apple_health_bench.py BUILD_FOLDER DATA_FOLDER [ROUNDS]
DATA_FOLDER holds apple_health_export/ and export.zip
(generate_apple_health.py). Every program runs ROUNDS times (default 3)
under /usr/bin/time -v; the CPU time (user and system) of a case is its best
run, the machine being shared, and its peak memory the highest. quillory-cli
writes into a fresh folder in memory (/dev/shm) each run, so that flushing
its outputs to disk is not part of the time. The folder and the archive must
give the same files, byte for byte. Exits with 1 when a target is missed,
2 when a run fails or the outputs differ.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

CPU_TARGET = 1.3
MEMORY_TARGET = 32 * 1024 * 1024


def fail(message):
    """A run that failed or a wrong result: exit status 2, apart from a
    missed target (1)."""
    print(message, file=sys.stderr)
    sys.exit(2)


def measured(command):
    """Runs a command under /usr/bin/time -v; returns its wall and CPU
    seconds, its peak resident memory in bytes and its standard output."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as stats:
        process = subprocess.run(["/usr/bin/time", "-v", "-o", stats.name, *command],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        fields = dict(line.strip().rsplit(": ", 1) for line in stats.read().splitlines() if ": " in line)
    if process.returncode != 0:
        fail(f"failed ({process.returncode}): {' '.join(command)}\n{process.stdout}{process.stderr}")
    wall = 0.0
    for part in fields["Elapsed (wall clock) time (h:mm:ss or m:ss)"].split(":"):
        wall = wall * 60 + float(part)
    cpu = float(fields["User time (seconds)"]) + float(fields["System time (seconds)"])
    return wall, cpu, int(fields["Maximum resident set size (kbytes)"]) * 1024, process.stdout


def best(rounds, command, before=None):
    runs = []
    for _ in range(rounds):
        if before:
            before()
        runs.append(measured(command))
    return {"wall": min(run[0] for run in runs), "cpu": min(run[1] for run in runs),
            "cpus": [run[1] for run in runs], "peak": max(run[2] for run in runs), "output": runs[-1][3]}


def same_files(first, second):
    names = sorted(os.listdir(first))
    return bool(names) and names == sorted(os.listdir(second)) and all(
        filecmp.cmp(os.path.join(first, name), os.path.join(second, name), shallow=False) for name in names)


def main():
    if len(sys.argv) not in (3, 4):
        fail(__doc__)
    build, data = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    cli = os.path.join(build, "quillory-cli")
    floor = os.path.join(build, "quillory-xml-floor")
    folder = os.path.join(data, "apple_health_export")
    xml = os.path.join(folder, "export.xml")
    archive = os.path.join(data, "export.zip")
    memory = "/dev/shm" if os.access("/dev/shm", os.W_OK) else data
    work = tempfile.mkdtemp(prefix="quillory-apple-bench-", dir=memory)
    try:
        print(f"export.xml {os.path.getsize(xml) / 1e6:.0f} MB, export.zip {os.path.getsize(archive) / 1e6:.0f} MB,"
              f" best of {rounds}")
        floors = {"folder": best(rounds, [floor, xml]), "zip": best(rounds, [floor, archive])}
        if floors["folder"]["output"] != floors["zip"]["output"]:
            fail(f"the floor counts differently: {floors['folder']['output']} / {floors['zip']['output']}")
        print(f"floor: {floors['folder']['output'].strip()}")
        for name, result in floors.items():
            print(f"  floor, {name:6}  {result['cpu']:7.2f} s CPU  {result['wall']:7.2f} s wall"
                  f"  peak {result['peak'] / 2**20:5.1f} MB")
        rows = []
        outputs = {}
        for fmt in ("csv", "fit"):
            for name, source in (("folder", folder), ("zip", archive)):
                out = os.path.join(work, f"{fmt}-{name}")

                def fresh(out=out):
                    shutil.rmtree(out, ignore_errors=True)
                    os.makedirs(out)

                result = best(rounds, [cli, f"--format={fmt}", "-o", out, source], fresh)
                written = len(os.listdir(out))
                if written == 0:
                    fail(f"quillory-cli wrote nothing for {source}:\n{result['output']}")
                outputs[(fmt, name)] = out
                ratio = result["cpu"] / floors[name]["cpu"]
                rows.append((fmt, name, result, ratio, written))
                print(f"  {fmt} from the {name:6}  {result['cpu']:7.2f} s CPU"
                      f" ({', '.join(f'{cpu:.2f}' for cpu in result['cpus'])})"
                      f"  {result['wall']:7.2f} s wall  peak {result['peak'] / 2**20:5.1f} MB"
                      f"  {ratio:.2f} x floor  {written} files")
            if not same_files(outputs[(fmt, "folder")], outputs[(fmt, "zip")]):
                fail(f"the folder and the zip give different {fmt} files")
        print()
        print("| case | quillory-cli CPU | floor CPU | ratio (target <= 1.3x) | peak memory (target <= 32 MB) |")
        print("|---|---|---|---|---|")
        for fmt, name, result, ratio, _ in rows:
            print(f"| {fmt.upper()} from the {name} | {result['cpu']:.2f} s | {floors[name]['cpu']:.2f} s"
                  f" | {ratio:.2f}x {'met' if ratio <= CPU_TARGET else 'NOT met'}"
                  f" | {result['peak'] / 2**20:.1f} MB {'met' if result['peak'] <= MEMORY_TARGET else 'NOT met'} |")
        print(f"\nquillory-cli's summary (last run):\n{rows[-1][2]['output'].strip()}")
        met = all(ratio <= CPU_TARGET and result["peak"] <= MEMORY_TARGET for _, _, result, ratio, _ in rows)
        return 0 if met else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
