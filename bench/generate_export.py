#!/usr/bin/python3
"""Writes a synthetic Fitbit weight export for the benchmark.

history/: a 14-year history as files of 30 days each (weight-YYYY-MM-DD.json,
named after their first day), with 1 to 3 weigh-ins a day, shaped like a real
export: logId, weight in pounds with one decimal, bmi with two, fat now and
then with float noise, MM/DD/YY dates, HH:MM:SS times, hand entries at
23:59:59 from "API".
large/weight-large.json: one file of about 50 MB, the years 2000 to 2099
with many weigh-ins a day.

Usage: generate_export.py FOLDER
"""
import datetime
import json
import os
import random
import sys

HISTORY_START = datetime.date(2010, 1, 3)
HISTORY_FILES = 170
DAYS_PER_FILE = 30
LARGE_TARGET_BYTES = 50_000_000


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


def main():
    folder = sys.argv[1]
    rng = random.Random(2026)
    write_history(os.path.join(folder, "history"), rng)
    write_large(os.path.join(folder, "large"), rng)


if __name__ == "__main__":
    main()
