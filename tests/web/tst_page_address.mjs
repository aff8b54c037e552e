// SPDX-License-Identifier: GPL-3.0-or-later

// The six entries in the page's address (web/fragment.js): a link opens its system with the texts
// as sent, a reload keeps what was typed up to the longest entry the address holds, a new fragment
// and Back apply their system as typing would, and the field of an input error is marked invalid
// until its text changes.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  assertNoTrouble,
  buildDir,
  focusedId,
  launch,
  openPage,
  pageUrl,
  windowState,
} from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

const entryIds = ["Edita", "Editb", "Editu", "Editc", "Editd", "Editv"];
const entries = (page) =>
  page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), entryIds);
const defaultSystem = ["5", "1", "7", "2", "1", "4"];
const reloaded = async (page) => {
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
};

test("the entries in the address: a link opens its system, a reload keeps what was typed", async () => {
  const base = pageUrl(buildDir);
  const { page, trouble } = await openPage(browser, `${base}#a=1&b=2&u=3&c=2&d=4&v=7`);
  assert.deepEqual(await entries(page), ["1", "2", "3", "2", "4", "7"]);
  await page.click("#Button1");
  assert.equal(await page.inputValue("#Edit1"), "keine");
  await page.fill("#Editv", "-1.5e+2");
  assert.equal(await page.evaluate(() => location.hash), "#a=1&b=2&u=3&c=2&d=4&v=-1.5e%2B2");
  await reloaded(page);
  assert.equal(await page.inputValue("#Editv"), "-1.5e+2");
  // The longest entry the address holds goes into it and comes back; one character more leaves
  // the address as it was.
  const longest = `1${"0".repeat(63)}`;
  await page.fill("#Editb", longest);
  await page.fill("#Editv", "8");
  await page.fill("#Editb", `${longest}0`);
  await reloaded(page);
  assert.deepEqual(await entries(page), ["1", longest, "3", "2", "4", "8"]);
  assertNoTrouble(assert, trouble);
});

test("a new fragment and Back apply their system to the fields, the verdict stale as typed", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.click("#Button1");
  const staleResults = () =>
    page.evaluate(() => document.getElementById("Editx1").classList.contains("stale"));
  assert.equal(await staleResults(), false);
  await page.evaluate(() => {
    location.hash = "a=1&b=2&u=3&c=2&d=4&v=7";
  });
  await page.waitForFunction(() => document.getElementById("Edita").value === "1");
  assert.deepEqual(await entries(page), ["1", "2", "3", "2", "4", "7"]);
  assert.equal(await staleResults(), true, "the verdict is stale");
  await page.click("#Button1");
  assert.equal(await page.inputValue("#Edit1"), "keine");
  // Back to the address without a fragment: the default system, whose verdict is gone.
  await page.goBack();
  await page.waitForFunction(() => document.getElementById("Edita").value === "5");
  assert.deepEqual(await entries(page), defaultSystem);
  assert.equal(await staleResults(), true);
  await page.goForward();
  await page.waitForFunction(() => document.getElementById("Edita").value === "1");
  assert.equal(await staleResults(), false, "the solved system again: its verdict current");
  assertNoTrouble(assert, trouble);
});

test("a link whose entries are no numbers opens with them as sent; the first click names the field", async () => {
  const system = (field, text) => defaultSystem.map((t, i) => (i === field ? text : t));
  for (const [hash, sent, field, message] of [
    [
      "#a=1%2C5&b=1&u=7&c=2&d=1&v=4",
      system(0, "1,5"),
      "Edita",
      /^Gleichung 1, Koeffizient von x1: .*Punkt/,
    ],
    [
      "#b=1&u=7&c=2&d=1&v=4&a=1x",
      system(0, "1x"),
      "Edita",
      /^Gleichung 1, Koeffizient von x1: .*„⁨x⁩“ an Stelle 2/,
    ],
    [
      "#a=5&b=1&u=7&c=2&d=1&v=1e-5000",
      system(5, "1e-5000"),
      "Editv",
      /^Gleichung 2, rechte Seite: .*zu klein/,
    ],
    [
      "#a=5&b=1&u=7&c=2&d=1e99999&v=4",
      system(4, "1e99999"),
      "Editd",
      /^Gleichung 2, Koeffizient von x2: .*zu groß/,
    ],
    [
      "#a=+5&b=1&u=7&c=2&d=&v=4",
      ["+5", "1", "7", "2", "", "4"],
      "Editd",
      /^Gleichung 2, Koeffizient von x2: Das Feld ist leer/,
    ],
  ]) {
    const { context, page, trouble } = await openPage(browser, `${pageUrl(buildDir)}${hash}`);
    assert.deepEqual(await entries(page), sent, hash);
    assert.equal((await windowState(page)).message, null, hash);
    const invalid = () =>
      page.evaluate(() => [...document.querySelectorAll("[aria-invalid]")].map((e) => e.id));
    assert.deepEqual(await invalid(), [], hash);
    await page.click("#Button1");
    assert.match((await windowState(page)).message, message, hash);
    await page.keyboard.press("Escape");
    assert.equal(await focusedId(page), field, hash);
    // The field of the input error is marked invalid until its text changes.
    assert.deepEqual(await invalid(), [field], hash);
    assert.equal(await page.getAttribute(`#${field}`, "aria-invalid"), "true", hash);
    await page.keyboard.press("End");
    assert.deepEqual(await invalid(), [field], `${hash}: moving the cursor changes nothing`);
    await page.keyboard.type("0");
    assert.deepEqual(await invalid(), [], hash);
    assertNoTrouble(assert, trouble);
    await context.close();
  }
});

test("an address that does not name the six entries opens the default system and says nothing", async () => {
  const longest = "9".repeat(64);
  for (const [hash, opened] of [
    ["#a=1&b=2&u=3&c=2&d=4", defaultSystem],
    ["#a=1&b=2&u=3&c=2&d=4&v=7&w=1", defaultSystem],
    ["#a=1&a=2&u=3&c=2&d=4&v=7", defaultSystem],
    ["#a=1&b=2&u=3&c=2&d=4&v", defaultSystem],
    [`#a=1&b=2&u=3&c=2&d=4&v=${longest}9`, defaultSystem],
    [`#a=1&b=2&u=3&c=2&d=4&v=${longest}`, ["1", "2", "3", "2", "4", longest]],
    ["#%E0%A4%A", defaultSystem],
    ["#a=1&b=2&u=3&c=2&d=4&v=%E0%A4%A", defaultSystem],
    ["#garbage", defaultSystem],
    ["#", defaultSystem],
  ]) {
    const { context, page, trouble } = await openPage(browser, `${pageUrl(buildDir)}${hash}`);
    assert.deepEqual(await entries(page), opened, hash);
    assert.equal((await windowState(page)).message, null, hash);
    assertNoTrouble(assert, trouble);
    await context.close();
  }
});
