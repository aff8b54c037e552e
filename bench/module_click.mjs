// SPDX-License-Identifier: GPL-3.0-or-later

// module_click.mjs BUILD_DIR: one click on "Lösung anzeigen" through the page's module under node,
// as the page makes it (module.click, embind; the entries are handed over as they are typed, not
// at each click) with the answer's operations as JavaScript values: the median and the least of
// 15 rounds of 2,000 clicks, after 2,000 to warm up.

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [buildDir] = process.argv.slice(2);
const moduleFile = path.resolve(buildDir, "web", "module.mjs");
// Emscripten's loader, run by node, expects what a CommonJS module has.
globalThis.__dirname = path.dirname(moduleFile);
globalThis.require = createRequire(moduleFile);
const createModule = (await import(pathToFileURL(moduleFile).href)).default;
const module = await createModule({
  wasmBinary: readFileSync(moduleFile.replace(/\.mjs$/, ".wasm")),
});
// What the page gives the module: its segmentation, decimal point and text measurement.
module.characters = (text) => [...text];
module.decimalPoint = ",";
module.resultFits = () => true;
module.start();

const click = () => module.click("Button1Click");
for (let i = 0; i < 2000; ++i) click();
const perClick = [];
for (let round = 0; round < 15; ++round) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < 2000; ++i) click();
  perClick.push(Number(process.hrtime.bigint() - start) / 2000 / 1000);
}
perClick.sort((a, b) => a - b);
console.log(
  `one solve click through the module: median ${perClick[7].toFixed(2)} µs, least ${perClick[0].toFixed(2)} µs`,
);
