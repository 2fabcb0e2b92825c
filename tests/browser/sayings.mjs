// The built-in sayings, read from the table's source, to hold the page's
// words against.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TABLE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../src/sayings/saying_table.cpp");
const ESCAPES = { n: "\n", '"': '"', "'": "'", "\\": "\\" };

// Each entry as its lines: adjacent string literals make one entry, commas
// part them; comments are left out.
export function readSayings() {
  const source = fs.readFileSync(TABLE, "utf8");
  const body = source.slice(source.indexOf("= {") + 3, source.lastIndexOf("};"));
  const entries = [""];
  for (const [token] of body.matchAll(/\/\/.*|"(?:[^"\\]|\\.)*"|,/g)) {
    if (token.startsWith("//")) continue;
    if (token === ",") entries.push("");
    else entries[entries.length - 1] += token.slice(1, -1).replace(/\\(.)/g, (_, c) => ESCAPES[c]);
  }
  if (entries.at(-1) === "") entries.pop();
  return entries.map((entry) => entry.split("\n"));
}
