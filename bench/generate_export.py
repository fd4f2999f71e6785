#!/usr/bin/python3
"""Writes a synthetic Fitbit weight export for the benchmark.

history/: a 14-year history as files of 30 days each (weight-YYYY-MM-DD.json,
named after their first day), with 1 to 3 weigh-ins a day, shaped like a real
export: logId, weight in pounds with one decimal, bmi with two, fat now and
then with float noise, MM/DD/YY dates, HH:MM:SS times, hand entries at
23:59:59 from "API".
large/weight-large.json: one file of about 50 MB, the years 2000 to 2099
with many weigh-ins a day.
many/: 10,000 small files of about 3.4 KB (two weeks, two weigh-ins a day),
as a script converting many exports meets them.
takeout/takeout-001.zip: the history's 170 files among 20,000 other entries,
as in a Google Takeout archive; takeout/takeout-rubbish.zip: the same with
every other entry's header and data overwritten, which reads as the first
only if those entries are never unpacked.
huge/weight-huge.json, only with --huge: one file of about 370 MB, 3,000,000
weigh-ins from 1990 on, about 230 a day, for the window's preview of a large
file (bench/preview_run.sh).
Parts that exist already are kept.

Usage: generate_export.py FOLDER [--huge]
"""
import datetime
import json
import os
import random
import struct
import sys
import zipfile

HISTORY_START = datetime.date(2010, 1, 3)
HISTORY_FILES = 170
DAYS_PER_FILE = 30
LARGE_TARGET_BYTES = 50_000_000
HUGE_RECORDS = 3_000_000
HUGE_PER_DAY = 230
MANY_FILES = 10_000
MANY_DAYS_PER_FILE = 14
TAKEOUT_OTHER_ENTRIES = 20_000
TAKEOUT_WEIGHT_FOLDER = "Takeout/Fitbit/Global Export Data/"
# Other kinds of data a Takeout archive holds beside the weight files.
TAKEOUT_OTHER_KINDS = ["steps", "heart_rate", "calories", "distance", "sleep", "altitude", "estimated_oxygen_variation",
                       "time_in_heart_rate_zones", "swim_lengths_data", "lightly_active_minutes"]


def weigh_in(day, seconds, weight, height_factor, rng):
    by_hand = rng.random() < 0.1
    if by_hand:
        seconds = 23 * 3600 + 59 * 60 + 59
    moment = datetime.datetime.combine(day, datetime.time()) + datetime.timedelta(seconds=seconds)
    record = {
        "logId": int((moment - datetime.datetime(1970, 1, 1)).total_seconds() * 1000),
        "weight": round(weight, 1),
        "bmi": round(weight * height_factor, 2),
    }
    if not by_hand and rng.random() < 0.4:
        # Stored as a 32-bit float, exported as a double.
        record["fat"] = float(f"{round(rng.uniform(18, 28), 1):.1f}") + rng.choice([0.000000381469727, -0.00000038146973])
    record["date"] = moment.strftime("%m/%d/%y")
    record["time"] = moment.strftime("%H:%M:%S")
    record["source"] = "API" if by_hand else "Aria"
    return record


def day_records(day, count, state, rng):
    state["weight"] += rng.uniform(-0.6, 0.6)
    state["weight"] = min(max(state["weight"], 140.0), 230.0)
    times = sorted(rng.randint(5 * 3600, 22 * 3600) for _ in range(count))
    return [weigh_in(day, seconds, state["weight"] + rng.uniform(-0.5, 0.5), 0.1435, rng) for seconds in times]


def write_history(folder, rng):
    os.makedirs(folder, exist_ok=True)
    state = {"weight": 185.0}
    for index in range(HISTORY_FILES):
        first = HISTORY_START + datetime.timedelta(days=index * DAYS_PER_FILE)
        records = []
        for offset in range(DAYS_PER_FILE):
            day = first + datetime.timedelta(days=offset)
            records += day_records(day, rng.randint(1, 3), state, rng)
        with open(os.path.join(folder, f"weight-{first.isoformat()}.json"), "w") as out:
            json.dump(records, out)


def write_large(folder, rng):
    os.makedirs(folder, exist_ok=True)
    state = {"weight": 185.0}
    days = (datetime.date(2099, 12, 31) - datetime.date(2000, 1, 1)).days + 1
    per_day = max(1, LARGE_TARGET_BYTES // (days * 120))  # about 120 bytes a record
    with open(os.path.join(folder, "weight-large.json"), "w") as out:
        out.write("[")
        first = True
        for offset in range(days):
            day = datetime.date(2000, 1, 1) + datetime.timedelta(days=offset)
            for record in day_records(day, rng.randint(per_day - 2, per_day + 2), state, rng):
                out.write(("" if first else ", ") + json.dumps(record))
                first = False
        out.write("]")


def write_huge(folder, rng):
    os.makedirs(folder, exist_ok=True)
    state = {"weight": 185.0}
    written = 0
    with open(os.path.join(folder, "weight-huge.json"), "w") as out:
        out.write("[")
        day = datetime.date(1990, 1, 1)
        while written < HUGE_RECORDS:
            count = min(HUGE_PER_DAY, HUGE_RECORDS - written)
            out.write(("" if written == 0 else ", ") +
                      ", ".join(json.dumps(record) for record in day_records(day, count, state, rng)))
            written += count
            day += datetime.timedelta(days=1)
        out.write("]")


def write_many(folder, rng):
    os.makedirs(folder, exist_ok=True)
    state = {"weight": 185.0}
    for index in range(MANY_FILES):
        first = datetime.date(1990, 1, 1) + datetime.timedelta(days=index * MANY_DAYS_PER_FILE)
        records = []
        for offset in range(MANY_DAYS_PER_FILE):
            records += day_records(first + datetime.timedelta(days=offset), 2, state, rng)
        with open(os.path.join(folder, f"weight-{first.isoformat()}.json"), "w") as out:
            json.dump(records, out)


def other_entry(index, rng):
    """A name and contents like those of the rest of a Takeout archive."""
    kind = TAKEOUT_OTHER_KINDS[index % len(TAKEOUT_OTHER_KINDS)]
    day = datetime.date(2010, 1, 1) + datetime.timedelta(days=index // len(TAKEOUT_OTHER_KINDS))
    values = [{"dateTime": f"{day.strftime('%m/%d/%y')} {hour:02d}:00:00", "value": str(rng.randint(0, 200))}
              for hour in range(rng.randint(10, 40) % 24)]
    return TAKEOUT_WEIGHT_FOLDER + f"{kind}-{day.isoformat()}.json", json.dumps(values)


def write_takeout(folder, history, rng):
    os.makedirs(folder, exist_ok=True)
    archive = os.path.join(folder, "takeout-001.zip")
    weight_files = sorted(os.listdir(history))
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        # The weight files spread among the others, as sorted names put them.
        step = TAKEOUT_OTHER_ENTRIES // len(weight_files)
        for index in range(TAKEOUT_OTHER_ENTRIES):
            if index % step == 0 and index // step < len(weight_files):
                name = weight_files[index // step]
                out.write(os.path.join(history, name), TAKEOUT_WEIGHT_FOLDER + name)
            out.writestr(*other_entry(index, rng))
    write_rubbish_copy(archive, os.path.join(folder, "takeout-rubbish.zip"))


def write_rubbish_copy(archive, copy):
    """Overwrites the local header and data of every entry that is not a
    weight file; the central directory stays as it was."""
    with open(archive, "rb") as source:
        data = bytearray(source.read())
    with zipfile.ZipFile(archive) as listing:
        for info in listing.infolist():
            if os.path.basename(info.filename).startswith("weight-"):
                continue
            start = info.header_offset
            name_length, extra_length = struct.unpack("<HH", data[start + 26:start + 30])
            end = start + 30 + name_length + extra_length + info.compress_size
            data[start:end] = b"\xAA" * (end - start)
    with open(copy, "wb") as out:
        out.write(data)


def main():
    folder = sys.argv[1]
    history = os.path.join(folder, "history")
    if not os.path.isdir(os.path.join(folder, "large")):
        rng = random.Random(2026)
        write_history(history, rng)
        write_large(os.path.join(folder, "large"), rng)
    if not os.path.isdir(os.path.join(folder, "many")):
        write_many(os.path.join(folder, "many"), random.Random(2028))
    if not os.path.isdir(os.path.join(folder, "takeout")):
        write_takeout(os.path.join(folder, "takeout"), history, random.Random(2027))
    if "--huge" in sys.argv[2:] and not os.path.isdir(os.path.join(folder, "huge")):
        write_huge(os.path.join(folder, "huge"), random.Random(2029))


if __name__ == "__main__":
    main()
