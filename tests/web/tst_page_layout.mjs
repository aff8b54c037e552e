// SPDX-License-Identifier: GPL-3.0-or-later

// The page's two layouts and where each applies: the one column on a narrow screen and on a touch
// screen in either orientation (no sideways scroll, every control inside the viewport and large
// enough to touch, text of 16 px and more, the coordinate system whole and crisp, the tab order
// the visual order), the desktop's window from 810 CSS px.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  assertNoTrouble,
  buildDir,
  focusedId,
  launch,
  openPage,
  pageUrl,
  setEntries,
} from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

// The controls a user works with, as shown: their boxes, font sizes and whether each is inside
// the viewport; the document's scroll width.
async function geometry(page) {
  return page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0;
    const controls = [...document.querySelectorAll("#Form1 input, #Form1 button, #Form1 canvas")]
      .filter(shown)
      .map((element) => {
        const box = element.getBoundingClientRect();
        return {
          id: element.id,
          tag: element.tagName,
          left: box.left,
          right: box.right,
          top: box.top + window.scrollY,
          width: box.width,
          height: box.height,
        };
      });
    const texts = [
      ...document.querySelectorAll("#Form1 .label, #Form1 input, #Form1 button, .title-bar"),
    ]
      .filter(
        (element) => shown(element) && element.textContent.trim() + (element.value || "") !== "",
      )
      .map((element) => ({
        id: element.id || element.className,
        size: parseFloat(getComputedStyle(element).fontSize),
      }));
    return {
      controls,
      texts,
      scrollWidth: document.documentElement.scrollWidth,
      clientWidth: document.documentElement.clientWidth,
    };
  });
}

async function tabSequence(page) {
  await page.focus("#Edita");
  const order = ["Edita"];
  for (;;) {
    await page.keyboard.press("Tab");
    const id = await focusedId(page);
    if (id === "Edita" || id === "" || order.includes(id)) break;
    order.push(id);
  }
  return order;
}

// Narrow screens, and touch screens in landscape, which are wide enough for the desktop's window
// but whose targets would be too small to touch.
for (const [width, height, hasTouch] of [
  [320, 800, false],
  [390, 800, false],
  [768, 800, false],
  [844, 390, true],
  [915, 412, true],
]) {
  const screen = `${width} × ${height}${hasTouch ? ", touch" : ""}`;
  test(`one column at ${screen}: no sideways scroll, every control inside, large enough, in visual order`, async () => {
    const { page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height },
      hasTouch,
    });
    await page.click("#Button1");
    await page.click("#Button3");
    const { controls, texts, scrollWidth, clientWidth } = await geometry(page);
    assert.ok(scrollWidth <= clientWidth, `no sideways scroll: ${scrollWidth} > ${clientWidth}`);
    for (const control of controls) {
      assert.ok(
        control.left >= 0 && control.right <= width,
        `${control.id} inside: ${control.left}…${control.right}`,
      );
      if (control.tag !== "CANVAS")
        assert.ok(
          control.width >= 44 && control.height >= 44,
          `${control.id} is ${control.width} × ${control.height}`,
        );
    }
    for (const text of texts) assert.ok(text.size >= 16, `${text.id}: ${text.size} px`);
    // The coordinate system shrinks as a whole, never cut, one canvas pixel per device pixel.
    const image3 = controls.find((control) => control.id === "Image3");
    assert.ok(
      Math.abs(image3.width / image3.height - 297 / 289) < 0.01,
      "the coordinate system keeps its shape",
    );
    assert.equal(
      await page.evaluate(() => document.getElementById("Image3").width),
      Math.round(image3.width),
    );
    // In a wider column it grows by whole picture sizes, as far as the column allows.
    const column = await page.evaluate(
      () => document.querySelector(".coordinates").getBoundingClientRect().width,
    );
    if (column >= 297) {
      assert.equal(image3.width % 297, 0, `Image3 is ${image3.width} px wide`);
      assert.ok(image3.width + 297 > column, `Image3 grows with the column of ${column} px`);
    }
    // The tab order is the visual order: rows from the top, each from the left.
    const focusable = controls
      .filter((control) => control.tag !== "CANVAS")
      .sort((x, y) => (Math.abs(x.top - y.top) < 8 ? x.left - y.left : x.top - y.top))
      .map((control) => control.id);
    assert.deepEqual(await tabSequence(page), focusable);
    // Every control reachable: scrolled to, it lies inside the viewport.
    for (const id of focusable) {
      await page.focus(`#${id}`);
      const box = await page.locator(`#${id}`).boundingBox();
      assert.ok(
        box.y >= 0 && box.y + box.height <= height && box.x >= 0 && box.x + box.width <= width,
        `${id} reachable`,
      );
    }
    // The messages and the Rechenweg fit the viewport.
    await page.click("#RechenwegButton");
    const working = await page.locator("#Rechenweg").boundingBox();
    assert.ok(
      working.x >= 0 && working.x + working.width <= width && working.height <= height,
      "the Rechenweg fits",
    );
    await page.keyboard.press("Escape");
    await setEntries(page, ["5", "1", "7", "2", "1x", "4"]);
    await page.click("#Button1");
    const message = await page.locator("#message").boundingBox();
    assert.ok(message.x >= 0 && message.x + message.width <= width, "the message fits");
    assertNoTrouble(assert, trouble);
  });
}

// Where the one column ends and the desktop's window begins: at 810 CSS px and wider every
// control stands at its place of the window description, narrower the one column takes over;
// no width between gets neither.
test("the breakpoint: the one column up to 809 px, the desktop's geometry from 810 px", async () => {
  for (const [width, layout] of [
    [809, "one column"],
    [810, "desktop"],
    [815, "desktop"],
    [1024, "desktop"],
  ]) {
    const { context, page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height: 800 },
    });
    await page.click("#Button1");
    const misplaced = await page.evaluate(() => {
      const client = document.getElementById("Form1").getBoundingClientRect();
      const found = [];
      for (const control of window.determinanten.description.controls) {
        const element = document.getElementById(control.name);
        if (element.hidden) continue;
        const box = element.getBoundingClientRect();
        const place = [box.left - client.left, box.top - client.top, box.width, box.height];
        const described = [control.left, control.top, control.width, control.height];
        // Labels size themselves.
        const compared = control.type === "Label" ? 2 : 4;
        if (place.slice(0, compared).some((value, i) => value !== described[i]))
          found.push(`${control.name} at ${place.join(", ")}`);
      }
      return found;
    });
    const column = await page.evaluate(() => ({
      field: document.getElementById("Edita").getBoundingClientRect().height,
      window: document.getElementById("window").getBoundingClientRect().width,
    }));
    if (layout === "desktop") assert.deepEqual(misplaced, [], `${width} px`);
    else {
      assert.ok(misplaced.length > 0, `${width} px: not the desktop's geometry`);
      assert.deepEqual(column, { field: 44, window: width }, `${width} px`);
    }
    assertNoTrouble(assert, trouble);
    await context.close();
  }
});
