#!/usr/bin/python3
"""Reference converter for the benchmark: the same conversion as
quillory-cli, written plainly with Python's standard library, so that the
two can be timed side by side and their outputs compared byte for byte.

Usage: reference_converter.py [--include-time] -o DIR FILE...
"""
import argparse
import calendar
import datetime
import json
import os
import re
import sys

DATE = re.compile(r"([0-9]{1,2})/([0-9]{1,2})/([0-9]+)")
TIME = re.compile(r"([0-9]{1,2}):([0-9]{1,2}):([0-9]{1,2})")


def read_date(text):
    """Month/day/year at the start of text; a year of one or two digits is
    2000-2099, four digits are the year itself."""
    match = DATE.match(text)
    if not match:
        return None
    month, day, year_text = int(match.group(1)), int(match.group(2)), match.group(3)
    if len(year_text) <= 2:
        year = 2000 + int(year_text)
    elif len(year_text) == 4:
        year = int(year_text)
    else:
        return None
    if not 1 <= month <= 12 or day < 1 or year < 1 or day > calendar.monthrange(year, month)[1]:
        return None
    return datetime.datetime(year, month, day)


def add_time(moment, text):
    match = TIME.match(text)
    if not match:
        return moment
    hour, minute, second = (int(group) for group in match.groups())
    if hour > 23 or minute > 59 or second > 61:
        return moment
    # Leap seconds carry into the next minute.
    return moment + datetime.timedelta(hours=hour, minutes=minute, seconds=second)


def number(record, name):
    value = record.get(name)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return 0.0
    return float(value)


def csv_lines(records, include_time):
    written = set()
    for record in records:
        if not isinstance(record, dict) or not isinstance(record.get("date"), str):
            continue
        moment = read_date(record["date"])
        if moment is None:
            continue
        if include_time and isinstance(record.get("time"), str):
            moment = add_time(moment, record["time"])
        key = moment.strftime("%Y-%m-%d %H:%M:%S" if include_time else "%Y-%m-%d")
        if key in written:
            continue
        written.add(key)
        yield "%s,%4.2f,%4.2f,%4.2f\r\n" % (
            key, number(record, "weight"), number(record, "bmi"), number(record, "fat"))


def convert(path, folder, include_time):
    with open(path, "rb") as source:
        records = json.loads(source.read().decode("utf-8-sig"))
    if not isinstance(records, list):
        return False
    name = os.path.splitext(os.path.basename(path))[0] + ".csv"
    with open(os.path.join(folder, name), "wb") as target:
        target.write(b"\xef\xbb\xbfBody\r\nDate,Weight,BMI,Fat\r\n")
        target.write("".join(csv_lines(records, include_time)).encode("ascii"))
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--include-time", action="store_true")
    parser.add_argument("-o", dest="folder", required=True)
    parser.add_argument("files", nargs="+")
    options = parser.parse_args()
    converted = sum(convert(path, options.folder, options.include_time) for path in options.files)
    print("Converted %i out of %i files." % (converted, len(options.files)))
    return 0 if converted == len(options.files) else 1


if __name__ == "__main__":
    sys.exit(main())
