// SPDX-License-Identifier: GPL-3.0-or-later

// The module's pictures, drawn by the code that made the desktop's picture files, against those
// files (ui/pictures/*.bmp) pixel by pixel, at one device pixel per picture pixel, under node.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { test } from "node:test";

const buildDir = process.env.DETERMINANTEN_BUILD_DIR;
const picturesDir = process.env.DETERMINANTEN_PICTURES_DIR;

// An 8-bit BMP file as RGBA, top row first.
function readBmp(file) {
  const bytes = readFileSync(file);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const offset = view.getUint32(10, true);
  const header = view.getUint32(14, true);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  assert.equal(view.getUint16(28, true), 8, `${file}: 8 bits per pixel`);
  const table = 14 + header;
  const stride = (width + 3) & ~3;
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const index = bytes[offset + (height - 1 - y) * stride + x];
      const entry = table + 4 * index;
      rgba.set([bytes[entry + 2], bytes[entry + 1], bytes[entry], 255], (y * width + x) * 4);
    }
  return { width, height, rgba };
}

test("the module's three pictures are the desktop's picture files", async () => {
  const moduleFile = path.join(buildDir, "web", "module.mjs");
  // Emscripten's loader, run by node, expects what a CommonJS module has.
  globalThis.__dirname = path.dirname(moduleFile);
  globalThis.require = createRequire(moduleFile);
  const createModule = (await import(pathToFileURL(moduleFile).href)).default;
  const module = await createModule({
    wasmBinary: readFileSync(moduleFile.replace(/\.mjs$/, ".wasm")),
  });
  const description = module.description();
  const images = description.controls.filter((control) => control.type === "Image");
  assert.deepEqual(
    images.map((image) => image.name),
    ["Image1", "Image2", "Image3"],
  );
  for (const image of images) {
    const file = path.join(picturesDir, path.basename(image.text));
    const expected = readBmp(file);
    assert.ok(image.picture >= 0, `${image.name} has a picture`);
    assert.deepEqual([image.pictureWidth, image.pictureHeight], [expected.width, expected.height]);
    const rendered = module.render(image.picture, 1, 0, 0, 1 << 20, 1 << 20);
    assert.deepEqual([rendered.width, rendered.height], [expected.width, expected.height]);
    const shown = rendered.pixels;
    assert.equal(shown.length, expected.width * expected.height * 4);
    let differing = 0;
    for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected.rgba[i]) ++differing;
    assert.equal(differing, 0, `${image.name} against ${file}`);
  }
});
