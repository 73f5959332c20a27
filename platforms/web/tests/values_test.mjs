// The numbers by which the page reads the running show, named twice: in the
// program (platforms/web/page_values.h, its enums) and in the page's script
// (platforms/web/script/values.js, its frozen objects). Each enum and the
// object of the same name (DemoValue: demoValue) must hold the same names
// with the same numbers. The comparison is tried on the real files, then on
// copies with a mismatch planted, each of which it must find.
//   node platforms/web/tests/values_test.mjs
// Ends with the line "N passed, N failed".
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import * as scriptValues from "../script/values.js";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const headerPath = join(web, "page_values.h");
const header = readFileSync(headerPath, "utf8");

// The header's enums: { Name: { entries: {name: number}, unnumbered: [names] } }.
// Each entry must give its number: one counted by the compiler is a number
// the page could miss.
function readEnums(text) {
  const code = text.replace(/\/\/[^\n]*/g, "").replace(/\/\*[\s\S]*?\*\//g, "");
  const enums = {};
  for (const [, name, body] of code.matchAll(/enum\s+class\s+(\w+)\s*:\s*int\s*\{([^}]*)\}/g)) {
    const found = { entries: {}, unnumbered: [] };
    for (const item of body.split(",").map((part) => part.trim()).filter(Boolean)) {
      const numbered = /^(\w+)\s*=\s*(-?\d+)$/.exec(item);
      if (numbered) found.entries[numbered[1]] = Number(numbered[2]);
      else found.unnumbered.push(item);
    }
    enums[name] = found;
  }
  return enums;
}

// The script's name for an enum: DemoValue is demoValue.
const scriptName = (enumName) => enumName[0].toLowerCase() + enumName.slice(1);

// Every way the two sides differ, one line each; none when they agree.
function differences(enums, script) {
  const found = [];
  const enumNames = Object.keys(enums);
  if (enumNames.length === 0) found.push("no enum class ... : int in the header");
  for (const enumName of enumNames) {
    const { entries, unnumbered } = enums[enumName];
    const objectName = scriptName(enumName);
    for (const item of unnumbered) found.push(`${enumName}: "${item}" gives no number`);
    const object = script[objectName];
    if (typeof object !== "object" || object === null) {
      found.push(`${enumName}: the script has no ${objectName}`);
      continue;
    }
    if (!Object.isFrozen(object)) found.push(`${objectName} is not frozen`);
    if (Object.keys(entries).length === 0) found.push(`${enumName} has no numbered entry`);
    for (const [name, number] of Object.entries(entries)) {
      if (!(name in object)) found.push(`${objectName} lacks ${name} (${enumName}::${name} = ${number})`);
      else if (object[name] !== number) {
        found.push(`${objectName}.${name} is ${object[name]}, ${enumName}::${name} is ${number}`);
      }
    }
    for (const name of Object.keys(object)) {
      if (!(name in entries)) found.push(`${enumName} lacks ${name} (${objectName}.${name} = ${object[name]})`);
    }
  }
  for (const [objectName, object] of Object.entries(script)) {
    const enumName = objectName[0].toUpperCase() + objectName.slice(1);
    if (typeof object === "object" && !(enumName in enums)) {
      found.push(`the header has no enum ${enumName} for ${objectName}`);
    }
  }
  return found;
}

// Replaces one piece of the header; null when the header has no such piece
// (then the plant itself fails).
const plantInHeader = (from, to) => (header.includes(from) ? header.replace(from, to) : null);

const frozenWith = (object, change) => Object.freeze(change({ ...object }));
const withScript = (name, change) => () => ({ ...scriptValues, [name]: frozenWith(scriptValues[name], change) });
const playerEnum = /enum class PlayerValue[^}]*\};/;

// Each planted mismatch and a word the report must name.
const plants = [
  { what: "a number changed in the header", header: () => plantInHeader("clock = 7", "clock = 9"), names: "clock" },
  {
    what: "two numbers swapped in the header",
    header: () => plantInHeader("spinX = 4,\n  spinY = 5", "spinX = 5,\n  spinY = 4"),
    names: "spinX",
  },
  { what: "an entry missing from the header", header: () => plantInHeader("  calm = 4,", ""), names: "calm" },
  {
    what: "an entry without its number",
    header: () => plantInHeader("displayCalls = 8", "displayCalls"),
    names: "displayCalls",
  },
  {
    what: "an enum missing from the header",
    header: () => (playerEnum.test(header) ? header.replace(playerEnum, "") : null),
    names: "PlayerValue",
  },
  {
    what: "a number changed in the script",
    script: withScript("demoValue", (o) => ({ ...o, frameCount: 0 })),
    names: "frameCount",
  },
  { what: "a name the header lacks", script: withScript("playerValue", (o) => ({ ...o, volume: 5 })), names: "volume" },
  {
    what: "a name missing from the script",
    script: withScript("playerValue", ({ looping, ...rest }) => rest),
    names: "looping",
  },
  {
    what: "an object that is not frozen",
    script: () => ({ ...scriptValues, demoValue: { ...scriptValues.demoValue } }),
    names: "frozen",
  },
  {
    what: "an object missing from the script",
    script: () => ({ demoValue: scriptValues.demoValue }),
    names: "playerValue",
  },
];

let passed = 0;
let failed = 0;
function report(ok, what, detail) {
  if (ok) passed += 1;
  else {
    failed += 1;
    console.log(`FAIL: ${what}${detail ? `\n  ${detail}` : ""}`);
  }
}

const real = differences(readEnums(header), scriptValues);
report(real.length === 0, `${headerPath} and script/values.js agree`, real.join("\n  "));
const realEnums = readEnums(header);
const readWhole = Object.keys(realEnums).length >= 2 &&
  Object.values(realEnums).every((read) => Object.keys(read.entries).length >= 5);
report(readWhole, "the header's enums are read whole", JSON.stringify(realEnums));

for (const plant of plants) {
  const planted = plant.header ? plant.header() : header;
  if (planted === null) {
    report(false, `the comparison finds ${plant.what}`, "the header has nothing to plant it in");
    continue;
  }
  const enums = readEnums(planted);
  const found = differences(enums, plant.script ? plant.script() : scriptValues);
  report(found.some((line) => line.includes(plant.names)), `the comparison finds ${plant.what}`,
    found.length === 0 ? "it found nothing" : `it found only: ${found.join("; ")}`);
}

console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed === 0 ? 0 : 1;
