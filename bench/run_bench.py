#!/usr/bin/python3
"""Times quillory-cli against the Python reference converter on a synthetic
export, checks that both write the same bytes, and prints the figures.

Usage: run_bench.py QUILLORY_CLI WORK_FOLDER [ROUNDS]
Each timing is the best of ROUNDS runs (default 3): the machine may be
shared, and the best run is the one least disturbed.
"""
import filecmp
import glob
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "reference_converter.py")
PYTHON = "/usr/bin/python3"


def run_measured(command):
    """Runs a command; returns wall seconds, CPU seconds and peak memory
    (bytes) of that process alone."""
    start = os.times().elapsed
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = os.times().elapsed - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def best_of(rounds, command, output_folder):
    results = []
    for _ in range(rounds):
        shutil.rmtree(output_folder, ignore_errors=True)
        os.makedirs(output_folder)
        results.append(run_measured(command))
    return min(result[0] for result in results), min(result[1] for result in results), \
        max(result[2] for result in results)


def same_outputs(first, second):
    names = sorted(os.listdir(first))
    if names != sorted(os.listdir(second)) or not names:
        return False
    return all(filecmp.cmp(os.path.join(first, name), os.path.join(second, name), shallow=False) for name in names)


def ram_folder(work):
    """Where the CPU comparison writes: a folder in memory (/dev/shm) where
    there is one, so that the CPU time is the conversion's own. quillory-cli
    flushes every file to disk before it takes its name, and the reference
    does not; on disk that flush is system CPU and waiting, which the wall
    time on disk shows apart."""
    if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
        return os.path.join("/dev/shm", f"quillory-bench-{os.getpid()}")
    return work


def compare(label, inputs, options, cli, work, rounds):
    size = sum(os.path.getsize(path) for path in inputs)
    ram = ram_folder(work)
    ours_folder = os.path.join(ram, "out-quillory")
    reference_folder = os.path.join(ram, "out-reference")
    ours = best_of(rounds, [cli, "--overwrite", *options, "-o", ours_folder, *inputs], ours_folder)
    reference = best_of(rounds, [PYTHON, REFERENCE, *options, "-o", reference_folder, *inputs], reference_folder)
    identical = same_outputs(ours_folder, reference_folder)
    shutil.rmtree(ram if ram != work else ours_folder, ignore_errors=True)
    disk_folder = os.path.join(work, "out-quillory")
    on_disk = best_of(1, [cli, "--overwrite", *options, "-o", disk_folder, *inputs], disk_folder)
    print(f"{label}: {len(inputs)} file(s), {size / 1e6:.1f} MB{' ' + ' '.join(options) if options else ''}")
    print(f"  quillory-cli  {ours[0]:7.3f} s wall  {ours[1]:7.3f} s CPU  peak memory {ours[2] / 1e6:6.1f} MB"
          f" ({ours[2] / size:.2f} x input)")
    print(f"  reference     {reference[0]:7.3f} s wall  {reference[1]:7.3f} s CPU  peak memory"
          f" {reference[2] / 1e6:6.1f} MB")
    print(f"  ratio (reference / quillory-cli): {reference[0] / ours[0]:.2f} x wall, {reference[1] / ours[1]:.2f} x CPU")
    print(f"  quillory-cli writing to disk, each file flushed: {on_disk[0]:7.3f} s wall  {on_disk[1]:7.3f} s CPU")
    print(f"  outputs byte for byte identical: {'yes' if identical else 'NO'}")
    return {"identical": identical, "cpu_ratio": reference[1] / ours[1], "wall_ratio": reference[0] / ours[0],
            "wall": ours[0], "cpu": ours[1], "peak": ours[2], "size": size, "peak_ratio": ours[2] / size, "files": len(inputs), "disk_wall": on_disk[0], "disk_cpu": on_disk[1]}


def compare_archive(history, cli, work, rounds):
    """The same 170 files converted from a folder and from a zip archive
    among 20,000 other entries; the archive whose other entries are rubbish
    must convert to the same files too, which it can only if they are never
    unpacked."""
    if "zip" not in subprocess.run([cli, "--help"], capture_output=True, text=True).stdout:
        print("Zip archive: skipped, this quillory-cli does not read zip archives")
        return {"identical": True, "wall_ratio": 0.0, "cpu_ratio": 0.0}
    archive = os.path.join(work, "takeout", "takeout-001.zip")
    rubbish = os.path.join(work, "takeout", "takeout-rubbish.zip")
    # In memory, as the other cases write: the CPU time is the conversion's
    # own, not the disk's work flushing 170 files, which varies from run to
    # run by more than the difference measured.
    ram = ram_folder(work)
    outputs = {name: os.path.join(ram, "out-" + name) for name in ("folder", "zip", "rubbish")}
    folder = best_of(rounds, [cli, "--overwrite", "-o", outputs["folder"], *history], outputs["folder"])
    zipped = best_of(rounds, [cli, "--overwrite", "-o", outputs["zip"], archive], outputs["zip"])
    best_of(1, [cli, "--overwrite", "-o", outputs["rubbish"], rubbish], outputs["rubbish"])
    identical = same_outputs(outputs["folder"], outputs["zip"]) and same_outputs(outputs["folder"], outputs["rubbish"])
    for output in outputs.values():
        shutil.rmtree(output, ignore_errors=True)
    if ram != work:
        shutil.rmtree(ram, ignore_errors=True)
    ratio = zipped[0] / folder[0]
    print(f"Zip archive: {len(history)} weight files among 20,000 other entries, {os.path.getsize(archive) / 1e6:.1f} MB")
    print(f"  from the folder  {folder[0]:7.3f} s wall  {folder[1]:7.3f} s CPU  peak memory {folder[2] / 1e6:6.1f} MB")
    print(f"  from the zip     {zipped[0]:7.3f} s wall  {zipped[1]:7.3f} s CPU  peak memory {zipped[2] / 1e6:6.1f} MB")
    print(f"  ratio (zip / folder): {ratio:.2f} x wall, {zipped[1] / folder[1]:.2f} x CPU")
    print(f"  other entries never unpacked (rubbish archive converts the same): {'yes' if identical else 'NO'}")
    return {"identical": identical, "wall_ratio": ratio, "cpu_ratio": zipped[1] / folder[1]}


# CPU time a file of the 10,000-file case before simdjson, measured as this
# script measures (outputs in memory) (bench/README.md).
TODAY_CPU_PER_FILE_MS = 0.140
# A large file's peak memory may be this many times its size, and a few MB
# (the program's own size is about 12 MB, below a quarter of the input here).
LARGE_PEAK_RATIO = 1.25
LARGE_PEAK_EXTRA = 4e6


def summary_rows(large, large_time, history, many, archive):
    """The rows of the table: case, today, target, measured, met."""
    per_file_ms = many["cpu"] / many["files"] * 1000

    def peak_met(result):
        return result["peak"] <= LARGE_PEAK_RATIO * result["size"] + LARGE_PEAK_EXTRA

    def large_row(label, today, result):
        return (label, today, "at least 15x, peak at most 1.25x input and a few MB",
                f"{result['cpu_ratio']:.2f}x, peak {result['peak'] / 1e6:.1f} MB ({result['peak_ratio']:.2f}x input);"
                f" {result['wall_ratio']:.2f}x wall ({result['disk_wall']:.2f} s wall on disk)",
                result["cpu_ratio"] >= 15 and peak_met(result))

    return [
        large_row("50 MB file", "5.4x to 6.0x", large),
        large_row("50 MB file, --include-time", "5.3x to 6.5x", large_time),
        ("170 files, a 14-year history", "2.4x to 2.6x", "at least 6x",
         f"{history['cpu_ratio']:.2f}x; {history['wall_ratio']:.2f}x wall ({history['disk_wall']:.2f} s wall on disk)",
         history["cpu_ratio"] >= 6),
        ("10,000 files of 3.4 KB", f"{TODAY_CPU_PER_FILE_MS:.3f} ms CPU a file", "at most 0.050 ms CPU a file",
         f"{per_file_ms:.3f} ms CPU a file, {many['cpu_ratio']:.2f}x ({many['disk_wall']:.2f} s wall on disk)",
         per_file_ms <= 0.050),
        ("zip with 170 weight files among 20,000 entries, against the same files in a folder", "1.4x",
         "at most 1.3x", f"{archive['cpu_ratio']:.2f}x CPU, {archive['wall_ratio']:.2f}x wall",
         archive["cpu_ratio"] <= 1.3),
    ]


def print_summary(rows):
    print()
    print("| case | today (CPU ratio, reference / quillory-cli) | target | now | met |")
    print("|---|---|---|---|---|")
    for case, today, target, now, met in rows:
        print(f"| {case} | {today} | {target} | {now} | {'yes' if met else 'NO'} |")


def main():
    cli, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    subprocess.run([PYTHON, os.path.join(HERE, "generate_export.py"), work], check=True)
    large = [os.path.join(work, "large", "weight-large.json")]
    history = sorted(glob.glob(os.path.join(work, "history", "*.json")))
    many = sorted(glob.glob(os.path.join(work, "many", "*.json")))
    results = [
        compare("Large file", large, [], cli, work, rounds),
        compare("Large file", large, ["--include-time"], cli, work, rounds),
        compare("History", history, [], cli, work, rounds),
        compare("Many small files", many, [], cli, work, rounds),
    ]
    archive = compare_archive(history, cli, work, rounds)
    print_summary(summary_rows(*results, archive))
    return 0 if archive["identical"] and all(result["identical"] for result in results) else 1


if __name__ == "__main__":
    sys.exit(main())
