#!/usr/bin/python3
"""Writes a synthetic Apple Health export of about 1 GB for the benchmark.

FOLDER/apple_health_export/export.xml: four years (2021 to 2024) of an
iPhone's and an Apple Watch's data in Berlin time, shaped like the Health
app's export: the internal DTD, the export date, Me, then the records by
type, each type in time order: heart rate (with its motion metadata),
steps, active and basal energy (most of the file, with the device
description the watch writes, full of &lt; and &gt;), and among them about
3,000 weigh-ins from a scale's app ("Withings", with metadata), a copy of
most of them from a second app ("MyFitnessPal", 10 to 90 s apart), a few
entered by hand in pounds, and the BMI and fat of the scale's weigh-ins at
the same instant; then a workout and an activity summary a day.
FOLDER/apple_health_export/export_cda.xml: the clinical document the Health
app writes beside it (never read).
FOLDER/export.zip: both, deflated, as the Health app shares them.

The size is set by --megabytes (default 1000); the weigh-ins stay the same.
Parts that exist already are kept.

Usage: generate_apple_health.py FOLDER [--megabytes N]
"""
import datetime
import os
import random
import sys
import zipfile
import zoneinfo

START = datetime.date(2021, 1, 1)
DAYS = 1461
ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
WEIGH_INS = 3000
HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE HealthData [
<!-- HealthKit Export Version: 13 -->
<!ELEMENT HealthData (ExportDate,Me,(Record|Correlation|Workout|ActivitySummary)*)>
<!ATTLIST HealthData
  locale CDATA #REQUIRED
>
<!ELEMENT ExportDate EMPTY>
<!ATTLIST ExportDate
  value CDATA #REQUIRED
>
<!ELEMENT Me EMPTY>
<!ATTLIST Me
  HKCharacteristicTypeIdentifierDateOfBirth         CDATA #REQUIRED
  HKCharacteristicTypeIdentifierBiologicalSex       CDATA #REQUIRED
  HKCharacteristicTypeIdentifierBloodType           CDATA #REQUIRED
  HKCharacteristicTypeIdentifierFitzpatrickSkinType CDATA #REQUIRED
  HKCharacteristicTypeIdentifierCardioFitnessMedicationsUse CDATA #REQUIRED
>
<!ELEMENT Record ((MetadataEntry|HeartRateVariabilityMetadataList)*)>
<!ATTLIST Record
  type          CDATA #REQUIRED
  unit          CDATA #IMPLIED
  value         CDATA #IMPLIED
  sourceName    CDATA #REQUIRED
  sourceVersion CDATA #IMPLIED
  device        CDATA #IMPLIED
  creationDate  CDATA #IMPLIED
  startDate     CDATA #REQUIRED
  endDate       CDATA #REQUIRED
>
<!-- Note: Any Records that appear as children of a correlation also appear as top-level records in this document. -->
<!ELEMENT Correlation ((MetadataEntry|Record)*)>
<!ATTLIST Correlation
  type          CDATA #REQUIRED
  sourceName    CDATA #REQUIRED
  sourceVersion CDATA #IMPLIED
  device        CDATA #IMPLIED
  creationDate  CDATA #IMPLIED
  startDate     CDATA #REQUIRED
  endDate       CDATA #REQUIRED
>
<!ELEMENT Workout ((MetadataEntry|WorkoutEvent|WorkoutRoute|WorkoutStatistics)*)>
<!ATTLIST Workout
  workoutActivityType   CDATA #REQUIRED
  duration              CDATA #IMPLIED
  durationUnit          CDATA #IMPLIED
  sourceName            CDATA #REQUIRED
  sourceVersion         CDATA #IMPLIED
  device                CDATA #IMPLIED
  creationDate          CDATA #IMPLIED
  startDate             CDATA #REQUIRED
  endDate               CDATA #REQUIRED
>
<!ELEMENT MetadataEntry EMPTY>
<!ATTLIST MetadataEntry
  key   CDATA #REQUIRED
  value CDATA #REQUIRED
>
<!ELEMENT ActivitySummary EMPTY>
<!ATTLIST ActivitySummary
  dateComponents           CDATA #IMPLIED
  activeEnergyBurned       CDATA #IMPLIED
  activeEnergyBurnedGoal   CDATA #IMPLIED
  activeEnergyBurnedUnit   CDATA #IMPLIED
  appleExerciseTime        CDATA #IMPLIED
  appleExerciseTimeGoal    CDATA #IMPLIED
  appleStandHours          CDATA #IMPLIED
  appleStandHoursGoal      CDATA #IMPLIED
>
]>
<HealthData locale="de_DE">
 <ExportDate value="2025-01-02 20:15:09 +0100"/>
 <Me HKCharacteristicTypeIdentifierDateOfBirth="1984-06-02" HKCharacteristicTypeIdentifierBiologicalSex="HKBiologicalSexFemale" HKCharacteristicTypeIdentifierBloodType="HKBloodTypeNotSet" HKCharacteristicTypeIdentifierFitzpatrickSkinType="HKFitzpatrickSkinTypeNotSet" HKCharacteristicTypeIdentifierCardioFitnessMedicationsUse="None"/>
"""
FOOTER = "</HealthData>\n"
WATCH = ('sourceName="Anna\u2019s Apple Watch" sourceVersion="9.1" device="&lt;&lt;HKDevice: 0x2830f4a00&gt;, '
         'name:Apple Watch, manufacturer:Apple Inc., model:Watch, hardware:Watch6,1, software:9.1&gt;"')
PHONE = ('sourceName="Anna\u2019s iPhone" sourceVersion="16.1" device="&lt;&lt;HKDevice: 0x283f5c3c0&gt;, '
         'name:iPhone, manufacturer:Apple Inc., model:iPhone, hardware:iPhone12,1, software:16.1&gt;"')
HEIGHT_CM = 171


class Clock:
    """Local date and time texts of seconds since the start of a day, with
    the Berlin offset of that moment (the clock changes twice a year)."""

    def __init__(self, day):
        self.prefix = day.isoformat() + " "
        midnight = datetime.datetime.combine(day, datetime.time(), ZONE)
        self.day = day
        self.same_offset = midnight.utcoffset() == (midnight + datetime.timedelta(hours=23, minutes=59)).utcoffset()
        self.offset = self.text_offset(midnight)

    @staticmethod
    def text_offset(moment):
        minutes = int(moment.utcoffset().total_seconds()) // 60
        return f" {'+' if minutes >= 0 else '-'}{abs(minutes) // 60:02d}{abs(minutes) % 60:02d}"

    def at(self, seconds):
        seconds = min(seconds, 86399)
        hours, rest = divmod(seconds, 3600)
        if self.same_offset:
            return f"{self.prefix}{hours:02d}:{rest // 60:02d}:{rest % 60:02d}{self.offset}"
        # The day the clocks change: the time as the clock showed it (an hour
        # of spring's night never shown, autumn's shown twice).
        moment = datetime.datetime.combine(self.day, datetime.time(hours, rest // 60, rest % 60), ZONE)
        moment = moment.astimezone(datetime.timezone.utc).astimezone(ZONE)
        return moment.strftime("%Y-%m-%d %H:%M:%S") + self.text_offset(moment)


def record(kind, source, unit, start, end, value, created=None, children=""):
    text = (f' <Record type="HKQuantityTypeIdentifier{kind}" {source} unit="{unit}" '
            f'creationDate="{created or end}" startDate="{start}" endDate="{end}" value="{value}"')
    return text + (f">\n{children} </Record>\n" if children else "/>\n")


def app_source(name, version):
    return f'sourceName="{name}" sourceVersion="{version}"'


def heart_rate(clock, count, rng):
    lines = []
    step = 86400 // max(count, 1)
    for i in range(count):
        at = clock.at(i * step + rng.randrange(step))
        lines.append(record("HeartRate", WATCH, "count/min", at, at, rng.randrange(52, 150),
                            children=f'  <MetadataEntry key="HKMetadataKeyHeartRateMotionContext" value="{rng.randrange(3)}"/>\n'))
    return lines


def interval_records(kind, source, unit, clock, count, rng, low, high, decimals):
    lines = []
    step = 86400 // max(count, 1)
    for i in range(count):
        begin = i * step + rng.randrange(max(step - 60, 1))
        value = f"{rng.uniform(low, high):.{decimals}f}" if decimals else rng.randrange(low, high)
        lines.append(record(kind, source, unit, clock.at(begin), clock.at(begin + 60), value,
                            created=clock.at(begin + 300)))
    return lines


def weigh_in_plan(rng):
    """About WEIGH_INS weigh-ins over the four years: the days and second of
    each, a weight that drifts, and whether it was entered by hand in pounds."""
    plan = []
    weight = 84.0
    for day in range(DAYS):
        count = rng.choices([0, 1, 2, 3], weights=[0.05, 0.15, 0.35, 0.45])[0]
        for slot in range(count):
            # Morning, afternoon, evening: hours apart, never one weigh-in.
            weight = min(max(weight + rng.uniform(-0.3, 0.29), 68.0), 96.0)
            seconds = 6 * 3600 + slot * 5 * 3600 + rng.randrange(3 * 3600)
            plan.append((day, seconds, round(weight, 1), rng.random() < 0.03))
    rng.shuffle(plan)
    plan = sorted(plan[:WEIGH_INS])
    return plan


def weigh_in_records(plan, clocks, rng):
    masses, bmis, fats = [], [], []
    for day, seconds, kilograms, by_hand in plan:
        clock = clocks(day)
        at = clock.at(seconds)
        if by_hand:
            masses.append(record("BodyMass", app_source("Health", "16.1"), "lb", at, at, round(kilograms / 0.45359237, 1)))
            continue
        masses.append(record("BodyMass", app_source("Withings", "6.1"), "kg", at, at, kilograms,
                             children='  <MetadataEntry key="HKWasUserEntered" value="0"/>\n'))
        if rng.random() < 0.7:
            copy = clock.at(seconds + rng.randrange(10, 90))
            masses.append(record("BodyMass", app_source("MyFitnessPal", "23.1"), "kg", copy, copy, kilograms))
        bmis.append(record("BodyMassIndex", app_source("Withings", "6.1"), "count", at, at,
                           f"{kilograms / (HEIGHT_CM / 100) ** 2:.2f}"))
        if rng.random() < 0.9:
            fats.append(record("BodyFatPercentage", app_source("Withings", "6.1"), "%", at, at,
                               f"{rng.uniform(0.18, 0.28):.3f}"))
    return masses, bmis, fats


def write_export(path, megabytes):
    rng = random.Random(2027)
    clock_cache = {}

    def clocks(day):
        if day not in clock_cache:
            clock_cache[day] = Clock(START + datetime.timedelta(days=day))
        return clock_cache[day]

    masses, bmis, fats = weigh_in_records(weigh_in_plan(rng), clocks, rng)
    # Records a day at 1000 MB, shared out among the four kinds so that the
    # watch's energy records are most of the file, as in a real export.
    scale = megabytes / 1000
    per_day = {"heart": int(330 * scale), "steps": int(120 * scale), "active": int(700 * scale),
               "basal": int(640 * scale)}

    def kind_by_day(make):
        for day in range(DAYS):
            yield "".join(make(clocks(day), rng))

    sections = [
        [record("Height", app_source("Health", "16.1"), "cm", clocks(0).at(30000), clocks(0).at(30000), HEIGHT_CM)],
        masses,
        kind_by_day(lambda clock, r: heart_rate(clock, per_day["heart"], r)),
        kind_by_day(lambda clock, r: interval_records("StepCount", PHONE, "count", clock, per_day["steps"], r, 5, 900, 0)),
        bmis,
        kind_by_day(lambda clock, r: interval_records("ActiveEnergyBurned", WATCH, "kcal", clock, per_day["active"], r,
                                                      0.05, 9.0, 3)),
        fats,
        kind_by_day(lambda clock, r: interval_records("BasalEnergyBurned", WATCH, "kcal", clock, per_day["basal"], r,
                                                      0.8, 1.3, 3)),
    ]
    partial = path + ".partial"
    with open(partial, "w", encoding="utf-8", newline="\n") as out:
        out.write(HEADER)
        for section in sections:
            for text in section:
                out.write(text)
        for day in range(DAYS):
            clock = clocks(day)
            minutes = rng.uniform(20, 60)
            begin = rng.randrange(7 * 3600, 19 * 3600)
            out.write(f' <Workout workoutActivityType="HKWorkoutActivityTypeWalking" duration="{minutes:.4f}" '
                      f'durationUnit="min" {WATCH} creationDate="{clock.at(begin + int(minutes * 60) + 20)}" '
                      f'startDate="{clock.at(begin)}" endDate="{clock.at(begin + int(minutes * 60))}"/>\n')
            out.write(f' <ActivitySummary dateComponents="{clock.day.isoformat()}" '
                      f'activeEnergyBurned="{rng.uniform(200, 800):.3f}" activeEnergyBurnedGoal="500" '
                      f'activeEnergyBurnedUnit="Cal" appleExerciseTime="{rng.randrange(5, 90)}" '
                      f'appleExerciseTimeGoal="30" appleStandHours="{rng.randrange(6, 16)}" appleStandHoursGoal="12"/>\n')
        out.write(FOOTER)
    os.replace(partial, path)
    weigh_ins = sum(1 for text in masses if "MyFitnessPal" not in text)
    print(f"{path}: {os.path.getsize(path) / 1e6:.0f} MB, {len(masses)} body mass records"
          f" ({weigh_ins} weigh-ins), {len(bmis)} BMI, {len(fats)} fat")


def main():
    args = sys.argv[1:]
    megabytes = 1000
    if "--megabytes" in args:
        where = args.index("--megabytes")
        megabytes = float(args[where + 1])
        del args[where:where + 2]
    if len(args) != 1:
        sys.exit(__doc__)
    folder = args[0]
    export = os.path.join(folder, "apple_health_export")
    os.makedirs(export, exist_ok=True)
    xml = os.path.join(export, "export.xml")
    cda = os.path.join(export, "export_cda.xml")
    archive = os.path.join(folder, "export.zip")
    if not os.path.exists(xml):
        write_export(xml, megabytes)
    if not os.path.exists(cda):
        with open(cda, "w", encoding="utf-8") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n<ClinicalDocument xmlns="urn:hl7-org:v3"/>\n')
    if not os.path.exists(archive):
        partial = archive + ".partial"
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as out:
            out.write(xml, "apple_health_export/export.xml")
            out.write(cda, "apple_health_export/export_cda.xml")
        os.replace(partial, archive)
        print(f"{archive}: {os.path.getsize(archive) / 1e6:.0f} MB")


if __name__ == "__main__":
    main()
