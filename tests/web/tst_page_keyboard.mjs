// SPDX-License-Identifier: GPL-3.0-or-later

// The page by keyboard, as the desktop window: the focus at start on Edita with its text
// selected, the Tab order (the reading order) with the result fields hidden and shown, AutoSelect, Return and the
// keypad's Enter and Space on buttons (one click per key press), Return in a field doing nothing,
// an input error's message and the focus back in its field with the text selected, a fault's
// message, no verdict left after a fault, and Escape and Return closing the message.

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
  windowState,
} from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

async function fresh() {
  return openPage(browser, pageUrl(buildDir));
}

async function selection(page) {
  return page.evaluate(() => {
    const field = document.activeElement;
    return [field.selectionStart, field.selectionEnd, field.selectionDirection];
  });
}

async function tabOrder(page, count) {
  const order = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focusedId(page));
  }
  return order;
}

test("the focus starts on Edita with its text selected; typing replaces it", async () => {
  const { page, trouble } = await fresh();
  assert.equal(await focusedId(page), "Edita");
  assert.deepEqual(await selection(page), [0, 1, "backward"]);
  await page.keyboard.type("3");
  assert.equal(await page.inputValue("#Edita"), "3");
  assertNoTrouble(assert, trouble);
});

// The page's tab order is its reading order (the desktop window's keeps the stored one, with
// Editx2 before Button1): the equations, the solve, the results from the top, the Rechenweg
// button, the two plots.
test("Tab goes through the controls in reading order, skipping hidden fields", async () => {
  const { page, trouble } = await fresh();
  assert.deepEqual(await tabOrder(page, 9), [
    "Editb",
    "Editu",
    "Editc",
    "Editd",
    "Editv",
    "Button1",
    "RechenwegButton",
    "Button2",
    "Button3",
  ]);
  await page.click("#Button1");
  await page.focus("#Edita");
  assert.deepEqual(await tabOrder(page, 13), [
    "Editb",
    "Editu",
    "Editc",
    "Editd",
    "Editv",
    "Button1",
    "Editx1",
    "Editx2",
    "Edit",
    "Edit1",
    "RechenwegButton",
    "Button2",
    "Button3",
  ]);
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focusedId(page), "Button2");
  assertNoTrouble(assert, trouble);
});

test("a field reached by Tab has its whole text selected, one clicked keeps the caret", async () => {
  const { page, trouble } = await fresh();
  await page.fill("#Editb", "123.5");
  await page.focus("#Edita");
  await page.keyboard.press("Tab");
  assert.deepEqual(await selection(page), [0, 5, "backward"]);
  await page.keyboard.press("Shift+Tab");
  await page.click("#Editb", { position: { x: 30, y: 10 } });
  const [start, end] = await selection(page);
  assert.equal(start, end, "a click places the caret");
  assertNoTrouble(assert, trouble);
});

test("Return, the keypad's Enter and Space click a button once per key press", async () => {
  const { page, trouble } = await fresh();
  await page.evaluate(() => {
    window.clicks = 0;
    document.getElementById("Button1").addEventListener("click", () => ++window.clicks);
  });
  await page.focus("#Button1");
  await page.keyboard.press("Enter");
  assert.equal(await page.inputValue("#Editx1"), "1");
  await page.keyboard.press("NumpadEnter");
  await page.keyboard.press("Space");
  assert.equal(await page.evaluate(() => window.clicks), 3);
  // A held key: the first press clicks, its repeats do not.
  await page.keyboard.down("Enter");
  await page.keyboard.down("Enter");
  await page.keyboard.down("Enter");
  await page.keyboard.up("Enter");
  assert.equal(await page.evaluate(() => window.clicks), 4);
  await page.focus("#Button2");
  await page.keyboard.press("Enter");
  assert.equal(
    await page.getAttribute("#Image3", "aria-label"),
    "Koordinatensystem, 1 Gerade gezeichnet",
  );
  assertNoTrouble(assert, trouble);
});

test("Return in a field does nothing", async () => {
  const { page, trouble } = await fresh();
  await page.keyboard.press("Enter");
  await page.focus("#Editv");
  await page.keyboard.press("Enter");
  const state = await windowState(page);
  assert.equal(state.fields.Editx1.visible, false);
  assert.equal(state.message, null);
  assert.equal(await focusedId(page), "Editv");
  assertNoTrouble(assert, trouble);
});

test("an input error: its message, Escape closes it, the focus is back in the field", async () => {
  const { page, trouble } = await fresh();
  await page.click("#Button1");
  await setEntries(page, ["5", "1", "7", "2", "1x", "4"]);
  await page.click("#Button1");
  const state = await windowState(page);
  // The quoted texts are isolated from the message's direction (U+2068 … U+2069).
  assert.equal(
    state.message,
    "Gleichung 2, Koeffizient von x2: „\u20681x\u2069“ ist keine gültige " +
      "Zahl: das Zeichen „\u2068x\u2069“ an Stelle 2 wird nicht verstanden.",
  );
  assert.equal(
    await page.evaluate(() => document.getElementById("message").matches(":modal")),
    true,
  );
  // No verdict of the earlier solve stays.
  for (const field of Object.values(state.fields))
    assert.deepEqual(field, { visible: true, text: "", description: "" });
  assert.equal(state.Image1, false);
  assert.equal(state.Image2, false);
  // The window behind the message takes no click.
  await page.click("#Button2", { force: true, timeout: 2000 }).catch(() => {});
  assert.equal(
    await page.getAttribute("#Image3", "aria-label"),
    "Koordinatensystem, keine Gerade gezeichnet",
  );
  await page.keyboard.press("Escape");
  assert.equal((await windowState(page)).message, null);
  assert.equal(await focusedId(page), "Editd");
  assert.deepEqual(await selection(page), [0, 2, "backward"]);
  assertNoTrouble(assert, trouble);
});

test("an overflowing field: the message names it, the focus goes there", async () => {
  const { page, trouble } = await fresh();
  await setEntries(page, ["5", "1", "7", "2", "1e309", "4"]);
  await page.click("#Button1");
  const state = await windowState(page);
  assert.equal(
    state.message,
    "Gleichung 2, Koeffizient von x2: „\u20681e309\u2069“ ist zu groß: ein Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.",
  );
  await page.keyboard.press("Enter");
  assert.equal(await focusedId(page), "Editd");
  assert.deepEqual(await selection(page), [0, 5, "backward"]);
  assertNoTrouble(assert, trouble);
});

test("a fault: its message, Return on OK closes it, no verdict stays", async () => {
  const { page, trouble } = await fresh();
  await page.click("#Button1");
  await setEntries(page, ["1e-300", "0", "1e300", "0", "1", "1"]);
  await page.focus("#Button1");
  await page.keyboard.press("Enter");
  const state = await windowState(page);
  assert.match(state.message, /^Gleitkommaüberlauf/);
  for (const field of Object.values(state.fields)) assert.equal(field.text, "");
  assert.equal(state.Image1 || state.Image2, false);
  assert.equal(await focusedId(page), "message-ok");
  // Tab and Shift+Tab keep the focus on the message's button, never on the page behind it.
  for (const key of ["Tab", "Shift+Tab", "Tab", "Tab"]) {
    await page.keyboard.press(key);
    assert.equal(await focusedId(page), "message-ok", key);
  }
  await page.keyboard.press("Enter");
  assert.equal((await windowState(page)).message, null);
  assert.equal(await focusedId(page), "Button1");
  // The next solve writes a whole new verdict.
  await setEntries(page, ["5", "1", "7", "2", "1", "4"]);
  await page.click("#Button1");
  assert.equal(await page.inputValue("#Edit1"), "eine");
  assertNoTrouble(assert, trouble);
});
