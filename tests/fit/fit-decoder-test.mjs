// Decodes the FIT files quillory-cli writes with Garmin's own decoder
// (@garmin/fitsdk) and checks each one: header and file CRC, file type,
// and every weigh-in's time and values, for a Fitbit export of several
// years in New York time (two daylight-saving changes a year), in pounds
// and in kilograms; weigh-ins in ascending time, time_created the last
// one's, the same bytes on a second run, one file a year of at most 500
// weigh-ins, and the monthly files of an Apple Health export.
//
//   node fit-decoder-test.mjs SDK-FOLDER [--wine] CLI...
//
// SDK-FOLDER holds node_modules/@garmin/fitsdk; CLI is the command that
// runs quillory-cli (with --wine, a Windows build under Wine: its paths
// are given as Windows paths).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [sdkFolder, ...rest] = process.argv.slice(2);
const wine = rest[0] === "--wine";
const cli = wine ? rest.slice(1) : rest;
const sdk = await import(pathToFileURL(path.join(sdkFolder, "node_modules/@garmin/fitsdk/src/index.js")).href);
const { Decoder, Stream, CrcCalculator } = sdk;

const zone = "America/New_York";
let failures = 0;
function fail(message) {
    console.log("FAIL: " + message);
    ++failures;
}

// The offset of New York's clock from UTC at `ms`, by ICU's zone data (not
// the system's, which the program uses).
const clock = new Intl.DateTimeFormat("en-US", {
    timeZone: zone, hourCycle: "h23", year: "numeric", month: "numeric", day: "numeric",
    hour: "numeric", minute: "numeric", second: "numeric",
});
function offsetAt(ms) {
    const p = Object.fromEntries(clock.formatToParts(new Date(ms)).map((x) => [x.type, Number(x.value)]));
    return Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second) - ms;
}
// Local time to UTC: of two moments the clock shows it at, the first; a
// time the clock skips, read with the offset before the change.
function localToUtc(y, mo, d, h, mi, s) {
    const wall = Date.UTC(y, mo - 1, d, h, mi, s);
    const before = offsetAt(wall - 86400000);
    const after = offsetAt(wall + 86400000);
    const candidates = [wall - Math.max(before, after), wall - Math.min(before, after)];
    for (const c of candidates) if (c + offsetAt(c) === wall) return c / 1000;
    return (wall - before) / 1000;
}

// The export: a weigh-in about every third day from 2019 to 2023 at
// changing times, with fat on some, BMI on others; and the days that test
// the rules.
const pad = (n) => String(n).padStart(2, "0");
const records = [];
for (let day = Date.UTC(2019, 0, 1), i = 0; day < Date.UTC(2024, 0, 1); day += 3 * 86400000, ++i) {
    const date = new Date(day);
    const lb = 150 + (i % 97) * 0.37 + 0.005 * (i % 3);
    const record = {
        logId: 1000 + i,
        weight: Math.round(lb * 1000) / 1000,
        date: `${pad(date.getUTCMonth() + 1)}/${pad(date.getUTCDate())}/${String(date.getUTCFullYear()).slice(2)}`,
        time: `${pad(5 + (i % 17))}:${pad((i * 7) % 60)}:${pad((i * 13) % 60)}`,
        source: "Aria",
    };
    if (i % 4 === 1) record.fat = 20 + (i % 50) * 0.123;
    if (i % 5 === 2) record.bmi = 22 + (i % 40) * 0.137;
    records.push(record);
}
const special = [
    // Spring 2021: 02:00 became 03:00; 02:30 never showed.
    { date: "03/14/21", time: "02:30:00", weight: 170.2, utc: Date.UTC(2021, 2, 14, 7, 30) / 1000 },
    // Autumn 2021: 01:30 showed twice; the first, in daylight time.
    { date: "11/07/21", time: "01:30:00", weight: 171.4, fat: 21.5, utc: Date.UTC(2021, 10, 7, 5, 30) / 1000 },
    // Autumn 2022, just after the repeated hour.
    { date: "11/06/22", time: "02:00:00", weight: 168.8, bmi: 24.3, utc: Date.UTC(2022, 10, 6, 7, 0) / 1000 },
    // No time of day: local noon, in standard time.
    { date: "12/25/22", weight: 169.9, utc: Date.UTC(2022, 11, 25, 17, 0) / 1000 },
    // A second weigh-in later the same day: only with times.
    { date: "12/25/22", time: "18:00:00", weight: 172.0, utc: Date.UTC(2022, 11, 25, 23, 0) / 1000, second: true },
    // In summer time.
    { date: "07/04/23", time: "12:00:00", weight: 165.55, fat: 19.99, bmi: 23.45, utc: Date.UTC(2023, 6, 4, 16, 0) / 1000 },
];
const specialDates = new Set(special.map((r) => r.date));
const ordinary = records.filter((r) => !specialDates.has(r.date));

function parseRecordTime(r) {
    const [mo, d, y] = r.date.split("/").map(Number);
    const [h, mi, s] = r.time ? r.time.split(":").map(Number) : [12, 0, 0];
    return localToUtc(2000 + y, mo, d, h, mi, s);
}

// Every record, in the order of the files; the expected weigh-ins of a file.
// The value as the CSV file writes it, with `decimals` decimals, as an
// integer: the exact decimal value of the double (toFixed(100) writes it
// whole) rounded to nearest, ties to even, not the product rounded
// (29.615 is the double 29.61499..., so 2961; 178.125 is 17812).
function scaled(value, decimals) {
    const [whole, fraction] = value.toFixed(100).split(".");
    const kept = BigInt(whole + fraction.slice(0, decimals));
    const rest = fraction.slice(decimals);
    const half = "5" + "0".repeat(rest.length - 1);
    const up = rest > half || (rest === half && kept % 2n === 1n);
    return Number(up ? kept + 1n : kept);
}

function expected(list, unit, withTime) {
    const seen = new Set();
    const out = [];
    for (const r of list) {
        const key = withTime ? r.date + " " + (r.time || "00:00:00") : r.date;
        if (seen.has(key)) continue;
        seen.add(key);
        const kg = unit === "kg" ? r.weight : r.weight * 0.45359237;
        out.push({
            utc: r.utc ?? parseRecordTime(r),
            weight: scaled(kg, 2),
            fat: r.fat > 0 ? scaled(r.fat, 2) : undefined,
            bmi: r.bmi > 0 ? scaled(r.bmi, 1) : undefined,
        });
    }
    // A FIT file holds its weigh-ins in ascending time.
    return out.sort((a, b) => a.utc - b.utc);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "quillory-fit-"));
const files = {};
for (const r of ordinary) {
    const [mo, , y] = r.date.split("/");
    const name = `weight-20${y}-${mo}-01.json`;
    (files[name] ??= []).push(r);
}
files["weight-2021-12-01.json"] = special.map(({ utc, second, ...r }, i) => ({ logId: 9000 + i, ...r }));
const specialExpected = special;
const input = path.join(work, "in");
fs.mkdirSync(input);
for (const [name, list] of Object.entries(files)) fs.writeFileSync(path.join(input, name), JSON.stringify(list));

function native(p) {
    return wine ? execFileSync("winepath", ["-w", p], { encoding: "utf8" }).trim() : p;
}

function decode(file) {
    const bytes = fs.readFileSync(file);
    const stream = Stream.fromByteArray([...bytes]);
    const decoder = new Decoder(stream);
    if (!decoder.isFIT() || !decoder.checkIntegrity()) return fail(`${file}: not a FIT file of intact CRC`);
    const headerCrc = bytes.readUInt16LE(12);
    if (bytes[0] !== 14 || headerCrc === 0 || headerCrc !== CrcCalculator.calculateCRC(bytes, 0, 12))
        return fail(`${file}: header CRC missing or wrong`);
    if (bytes.length !== 14 + bytes.readUInt32LE(4) + 2) return fail(`${file}: bytes after the file CRC`);
    const { messages, errors } = decoder.read();
    if (errors.length) return fail(`${file}: ${errors.join("; ")}`);
    const ids = messages.fileIdMesgs ?? [];
    if (ids.length !== 1 || ids[0].type !== "weight" || ids[0].manufacturer !== "development")
        return fail(`${file}: file_id ${JSON.stringify(ids)}`);
    const weighIns = messages.weightScaleMesgs ?? [];
    for (let i = 1; i < weighIns.length; ++i)
        if (weighIns[i].timestamp < weighIns[i - 1].timestamp) return fail(`${file}: #${i} before #${i - 1}`);
    const last = weighIns.length ? weighIns[weighIns.length - 1].timestamp.getTime() : undefined;
    if (ids[0].timeCreated?.getTime() !== last)
        return fail(`${file}: time_created ${ids[0].timeCreated?.toISOString()}, not the last weigh-in's`);
    return weighIns;
}

// Runs quillory-cli into a new folder named `label`; false when it failed.
function run(label, args, from = input) {
    const output = path.join(work, label);
    fs.mkdirSync(output);
    try {
        execFileSync(cli[0], [...cli.slice(1), ...args, "-o", native(output), native(from)],
                     { env: { ...process.env, TZ: zone }, stdio: "pipe" });
    } catch (error) {
        fail(`${label}: quillory-cli failed: ${error.stderr}`);
        return false;
    }
    return output;
}

function check(label, unit, withTime) {
    const args = ["--format=fit", `--weight-unit=${unit}`];
    if (withTime) args.unshift("--include-time");
    const output = run(label, args);
    if (!output) return;
    // The same input and options give the same bytes.
    const again = run(label + "-again", args);
    if (!again) return;
    for (const name of fs.readdirSync(output))
        if (!fs.readFileSync(path.join(output, name)).equals(fs.readFileSync(path.join(again, name))))
            fail(`${label}: ${name} differs on a second run`);
    let count = 0;
    for (const [name, list] of Object.entries(files)) {
        const fit = path.join(output, name.replace(/\.json$/, ".fit"));
        if (!fs.existsSync(fit)) { fail(`${label}: no ${path.basename(fit)}`); continue; }
        const got = decode(fit);
        if (!got) continue;
        const source = name === "weight-2021-12-01.json" ? specialExpected : list;
        const want = expected(source, unit, withTime);
        if (got.length !== want.length) { fail(`${label} ${name}: ${got.length} weigh-ins, not ${want.length}`); continue; }
        want.forEach((w, i) => {
            const g = got[i];
            const actual = {
                utc: g.timestamp.getTime() / 1000,
                weight: Math.round(g.weight * 100),
                fat: g.percentFat === undefined ? undefined : Math.round(g.percentFat * 100),
                bmi: g.bmi === undefined ? undefined : Math.round(g.bmi * 10),
            };
            if (JSON.stringify(actual) !== JSON.stringify(w))
                fail(`${label} ${name} #${i}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(w)}`);
        });
        count += got.length;
    }
    console.log(`${label}: ${count} weigh-ins in ${Object.keys(files).length} files decoded and compared`);
}

// The special cases' instants, as ICU's zone data gives them too.
for (const r of special)
    if (parseRecordTime(r) !== r.utc) fail(`test data: ${r.date} ${r.time} is not ${new Date(r.utc * 1000).toISOString()}`);
// One file a year: every weigh-in of the export once, none over 500 a file.
function checkYears() {
    const output = run("years", ["--format=fit", "--weight-unit=lb", "--include-time", "--per=year"]);
    if (!output) return;
    const want = expected(Object.values(files).flat(), "lb", true);
    const got = [];
    for (const name of fs.readdirSync(output).sort()) {
        if (!/^weight-\d{4}(-\d+)?\.fit$/.test(name)) { fail(`years: ${name}`); continue; }
        const weighIns = decode(path.join(output, name)) || [];
        if (weighIns.length > 500) fail(`years: ${name} holds ${weighIns.length} weigh-ins`);
        got.push(...weighIns.map((g) => g.timestamp.getTime() / 1000));
    }
    if (JSON.stringify(got) !== JSON.stringify(want.map((w) => w.utc)))
        fail(`years: ${got.length} weigh-ins in time order, not the ${want.length} expected`);
    console.log(`years: ${got.length} weigh-ins in ${fs.readdirSync(output).length} files`);
}

// An Apple Health export: each record's time carries its own offset, so the
// instants come from the text alone; copies of a weigh-in from another
// source are one, its BMI and fat from either copy's instant, a BMI from
// the height where none was written, and both weigh-ins of the hour that
// came twice when the clock went back.
function checkAppleHealth() {
    const record = (type, unit, value, date, source = "Scale") =>
        ` <Record type="HKQuantityTypeIdentifier${type}" sourceName="${source}" unit="${unit}" ` +
        `startDate="${date}" endDate="${date}" value="${value}"/>\n`;
    const xml = `<?xml version="1.0" encoding="UTF-8"?>\n<HealthData locale="en_US">\n` +
        record("Height", "in", "70", "2021-01-01 09:00:00 -0500") +
        record("BodyMass", "lb", "175", "2022-01-05 08:00:00 -0500") +
        record("BodyMass", "kg", "80.0", "2021-03-13 07:00:00 -0500") +
        record("BodyMass", "lb", "176.37", "2021-03-13 07:01:30 -0500", "App") +
        record("BodyMassIndex", "count", "25.31", "2021-03-13 07:00:00 -0500") +
        record("BodyFatPercentage", "%", "0.205", "2021-03-13 07:01:30 -0500", "App") +
        record("BodyMass", "g", "79800", "2021-03-14 03:30:00 -0400") +
        record("BodyMass", "kg", "79.5", "2021-11-07 01:30:00 -0400") +
        record("BodyMass", "kg", "79.4", "2021-11-07 01:30:00 -0500") + "</HealthData>\n";
    const folder = path.join(work, "apple", "apple_health_export");
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, "export.xml"), xml);
    const output = run("apple-health", ["--format=fit", "--include-time"], path.dirname(folder));
    if (!output) return;
    const metres = 70 * 0.0254;
    const want = {
        "apple-health-2021-03.fit": [
            { utc: Date.UTC(2021, 2, 13, 12, 0) / 1000, weight: 8000, fat: 2050, bmi: 253 },
            { utc: Date.UTC(2021, 2, 14, 7, 30) / 1000, weight: 7980, bmi: scaled(79.8 / metres / metres, 1) },
        ],
        "apple-health-2021-11.fit": [
            { utc: Date.UTC(2021, 10, 7, 5, 30) / 1000, weight: 7950, bmi: scaled(79.5 / metres / metres, 1) },
            { utc: Date.UTC(2021, 10, 7, 6, 30) / 1000, weight: 7940, bmi: scaled(79.4 / metres / metres, 1) },
        ],
        // More than a year after the height: no BMI.
        "apple-health-2022-01.fit": [{ utc: Date.UTC(2022, 0, 5, 13, 0) / 1000, weight: scaled(175 * 0.45359237, 2) }],
    };
    const names = fs.readdirSync(output).sort();
    if (JSON.stringify(names) !== JSON.stringify(Object.keys(want))) fail(`apple-health: files ${names.join(" ")}`);
    for (const [name, expectedWeighIns] of Object.entries(want)) {
        const got = decode(path.join(output, name)) || [];
        const actual = got.map((g) => ({
            utc: g.timestamp.getTime() / 1000,
            weight: Math.round(g.weight * 100),
            fat: g.percentFat === undefined ? undefined : Math.round(g.percentFat * 100),
            bmi: g.bmi === undefined ? undefined : Math.round(g.bmi * 10),
        }));
        if (JSON.stringify(actual) !== JSON.stringify(expectedWeighIns))
            fail(`apple-health ${name}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expectedWeighIns)}`);
    }
    console.log(`apple-health: ${names.length} files decoded and compared`);
}

check("pounds-by-day", "lb", false);
check("kilograms-with-times", "kg", true);
checkYears();
checkAppleHealth();
fs.rmSync(work, { recursive: true, force: true });
if (failures) {
    console.log(`${failures} failures`);
    process.exit(1);
}
console.log("all FIT files decoded as expected");
