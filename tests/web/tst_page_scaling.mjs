// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures at every display scale: each canvas has one pixel per device pixel; at a whole
// ratio every picture pixel is an exact block (a one-pixel line stays one crisp block), at a
// fractional one each device pixel is the area-weighted mean of the picture pixels it covers,
// computed here independently from the pixels at ratio 1; and the window keeps its layout in
// CSS pixels, so that it grows with the ratio as a whole.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  assertNoTrouble,
  buildDir,
  canvasPixels,
  describedControl,
  launch,
  openPage,
  pageUrl,
} from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

// The page at that ratio after plotting both equations of the initial system, with Image3 and
// the first light as the window description gives them (their places, sizes and Image3's picture).
async function plotted(ratio) {
  const opened = await openPage(browser, pageUrl(buildDir), { deviceScaleFactor: ratio });
  await opened.page.click("#Button2");
  await opened.page.click("#Button3");
  await opened.page.click("#Button1");
  opened.image3 = await describedControl(opened.page, "Image3");
  opened.light = await describedControl(opened.page, "Image1");
  return opened;
}

// Screen pixel i of target covers [i·source, (i + 1)·source) on the common scale; picture pixel
// j covers [j·target, (j + 1)·target).
function taps(source, target) {
  const all = [];
  for (let i = 0; i < target; ++i) {
    const begin = i * source,
      end = (i + 1) * source;
    const list = [];
    for (let j = Math.floor(begin / target); j < Math.ceil(end / target); ++j)
      list.push([j, Math.min(end, (j + 1) * target) - Math.max(begin, j * target)]);
    all.push(list);
  }
  return all;
}

// The area-weighted mean of the picture (RGBA, width × height) at target size; halves round up.
function areaMean(picture, width, height, targetWidth, targetHeight) {
  const columns = taps(width, targetWidth),
    rows = taps(height, targetHeight);
  const total = width * height;
  const out = new Uint8Array(targetWidth * targetHeight * 4);
  for (let y = 0; y < targetHeight; ++y)
    for (let x = 0; x < targetWidth; ++x)
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (const [row, wy] of rows[y])
          for (const [column, wx] of columns[x])
            sum += wx * wy * picture[(row * width + column) * 4 + c];
        out[(y * targetWidth + x) * 4 + c] = Math.floor((2 * sum + total) / (2 * total));
      }
  return out;
}

const scaledLength = (length, ratio) => Math.max(1, Math.round(length * ratio));

// Image3's picture at ratio 1 (all of it, from the module), RGBA.
async function pictureAtOne(page, image3) {
  return page
    .evaluate(
      ({ id, width, height }) => {
        const page = window.determinanten;
        const data = page.module.render(id, 1, 0, 0, 1 << 20, 1 << 20).pixels;
        let text = "";
        for (let i = 0; i < data.length; i += 0x8000)
          text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return btoa(text);
      },
      { id: image3.picture, width: image3.pictureWidth, height: image3.pictureHeight },
    )
    .then((text) => Buffer.from(text, "base64"));
}

test("at ratio 1 the canvas is the picture itself", async () => {
  const { page, trouble, image3 } = await plotted(1);
  const canvas = await canvasPixels(page, "Image3");
  const picture = await pictureAtOne(page, image3);
  assert.deepEqual([canvas.width, canvas.height], [image3.width, image3.height]);
  const shownWidth = Math.min(image3.width, image3.pictureWidth);
  const shownHeight = Math.min(image3.height, image3.pictureHeight);
  let differing = 0;
  for (let y = 0; y < shownHeight; ++y)
    for (let x = 0; x < shownWidth; ++x)
      for (let c = 0; c < 3; ++c)
        if (
          canvas.data[(y * canvas.width + x) * 4 + c] !==
          picture[(y * image3.pictureWidth + x) * 4 + c]
        )
          ++differing;
  assert.equal(differing, 0);
  assertNoTrouble(assert, trouble);
});

for (const ratio of [1.25, 1.5, 2, 3]) {
  test(`at ratio ${ratio} each device pixel is the area-weighted mean of the picture`, async () => {
    const { page, trouble, image3, light: lightControl } = await plotted(ratio);
    const canvas = await canvasPixels(page, "Image3");
    assert.deepEqual(
      [canvas.width, canvas.height],
      [scaledLength(image3.width, ratio), scaledLength(image3.height, ratio)],
    );
    const picture = await pictureAtOne(page, image3);
    const { pictureWidth, pictureHeight } = image3;
    const width = scaledLength(pictureWidth, ratio),
      height = scaledLength(pictureHeight, ratio);
    const expected = areaMean(picture, pictureWidth, pictureHeight, width, height);
    let differing = 0;
    for (let y = 0; y < canvas.height; ++y)
      for (let x = 0; x < Math.min(width, canvas.width); ++x)
        for (let c = 0; c < 3; ++c)
          if (canvas.data[(y * canvas.width + x) * 4 + c] !== expected[(y * width + x) * 4 + c])
            ++differing;
    assert.equal(differing, 0);
    if (Number.isInteger(ratio)) {
      // A one-pixel line stays one crisp block: every block of ratio × ratio device pixels is
      // one colour, the colour of its picture pixel.
      let notBlock = 0;
      for (let y = 0; y < Math.min(image3.height, pictureHeight); ++y)
        for (let x = 0; x < Math.min(image3.width, pictureWidth); ++x)
          for (let dy = 0; dy < ratio; ++dy)
            for (let dx = 0; dx < ratio; ++dx) {
              const i = ((y * ratio + dy) * canvas.width + x * ratio + dx) * 4;
              if (canvas.data[i] !== picture[(y * pictureWidth + x) * 4]) ++notBlock;
            }
      assert.equal(notBlock, 0);
    }
    // The lights too.
    const light = await canvasPixels(page, "Image1");
    assert.deepEqual(
      [light.width, light.height],
      [scaledLength(lightControl.width, ratio), scaledLength(lightControl.height, ratio)],
    );
    // The layout is in CSS pixels: the controls keep their places.
    const box = await page.locator("#Image3").boundingBox();
    const client = await page.locator("#Form1").boundingBox();
    assert.deepEqual(
      [box.x - client.x, box.y - client.y, box.width, box.height],
      [image3.left, image3.top, image3.width, image3.height],
    );
    assertNoTrouble(assert, trouble);
  });
}

// As the browser's zoom to 200 % does: twice the ratio, half the viewport in CSS pixels (the one
// column, the coordinate system at its own size).
test("a change of the zoom repaints the pictures for it", async () => {
  const { page, trouble, image3 } = await plotted(1);
  const session = await page.context().newCDPSession(page);
  await session.send("Emulation.setDeviceMetricsOverride", {
    width: 410,
    height: 270,
    deviceScaleFactor: 2,
    mobile: false,
  });
  await page.waitForFunction(
    (width) => document.getElementById("Image3").width === width,
    2 * image3.width,
  );
  const canvas = await canvasPixels(page, "Image3");
  const picture = await pictureAtOne(page, image3);
  for (let y = 0; y < Math.min(image3.height, image3.pictureHeight); y += 7)
    for (let x = 0; x < Math.min(image3.width, image3.pictureWidth); x += 5)
      assert.equal(
        canvas.data[((2 * y + 1) * canvas.width + 2 * x + 1) * 4],
        picture[(y * image3.pictureWidth + x) * 4],
      );
  assertNoTrouble(assert, trouble);
});
