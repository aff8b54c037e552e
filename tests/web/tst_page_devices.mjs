// SPDX-License-Identifier: GPL-3.0-or-later

// The page on every device and for every reader, checked by tools nobody here wrote and by the
// geometry itself: axe-core's WCAG 2.2 A/AA rules over the states of the window (initial, after a
// solve, stale, a message open, the Rechenweg open) in the desktop layout and the one-column
// layout (the layouts' geometry: tst_page_layout.mjs); a phone's keyboard; forced colours; the
// WCAG text spacing; the Rechenweg button; the print style.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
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

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

const layouts = {
  desktop: { width: 820, height: 540 },
  phone: { width: 390, height: 844 },
};

// The violations of WCAG 2.2 A and AA axe-core finds in the page as it is, as "rule: targets".
async function axeViolations(page) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {
        type: "tag",
        values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"],
      },
    });
    return {
      passed: result.passes.map((rule) => rule.id),
      // What axe-core cannot decide: text on a gradient (the title bars, the buttons), whose
      // contrast the style's comments give.
      undecided: result.incomplete
        .filter((rule) => rule.id !== "color-contrast")
        .map((rule) => `${rule.id}: ${rule.nodes.map((n) => n.target.join(" ")).join(", ")}`),
      violations: result.violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`,
      ),
    };
  });
  for (const rule of ["color-contrast", "aria-allowed-attr", "button-name"])
    assert.ok(violations.passed.includes(rule), `axe-core checked ${rule}`);
  assert.deepEqual(violations.undecided, [], "undecided");
  return violations.violations;
}

// Each state from a fresh page, as a user reaches it.
const states = {
  initial: async () => {},
  solved: async (page) => {
    await page.click("#Button1");
    await page.click("#Button2");
  },
  stale: async (page) => {
    await page.click("#Button1");
    await page.fill("#Edita", "6");
  },
  "message open": async (page) => {
    await setEntries(page, ["5", "1", "7", "2", "1x", "4"]);
    await page.click("#Button1");
    assert.notEqual((await windowState(page)).message, null);
  },
  "Rechenweg open": async (page) => {
    await page.click("#Button1");
    await page.click("#RechenwegButton");
    assert.equal(await page.evaluate(() => document.getElementById("Rechenweg").open), true);
  },
};

for (const [layout, viewport] of Object.entries(layouts)) {
  test(`no WCAG 2.2 A/AA violation in any state (${layout} layout)`, async () => {
    for (const [name, reach] of Object.entries(states)) {
      const { context, page, trouble } = await openPage(browser, pageUrl(buildDir), { viewport });
      await reach(page);
      assert.deepEqual(await axeViolations(page), [], `${layout}, ${name}`);
      assertNoTrouble(assert, trouble);
      await context.close();
    }
  });
}

test("a phone's keyboard: the full one, nothing corrected or capitalised, Return marked done", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir), { viewport: layouts.phone });
  const attributes = await page.evaluate(() =>
    ["Edita", "Editv"].map((id) => {
      const field = document.getElementById(id);
      return [
        field.type,
        field.inputMode,
        field.getAttribute("autocapitalize"),
        field.getAttribute("autocorrect"),
        field.spellcheck,
        field.enterKeyHint,
      ];
    }),
  );
  // No inputmode: the decimal keypad of German phones shows "," and often no minus sign, the
  // numeric one neither "." nor "-"; the text keyboard has both.
  for (const field of attributes)
    assert.deepEqual(field, ["text", "", "off", "off", false, "done"]);
  assertNoTrouble(assert, trouble);
});

test("forced colours: a stale verdict in GrayText, a shortened result over its own text, the icon kept", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.emulateMedia({ forcedColors: "active" });
  await setEntries(page, ["1", "3", "1e20", "2", "6", "2e20"]);
  await page.click("#Button1");
  await page.focus("#Edita");
  await page.fill("#Edita", "2");
  const colours = await page.evaluate(() => {
    const probe = document.createElement("span");
    probe.style.color = "GrayText";
    document.body.append(probe);
    const grey = getComputedStyle(probe).color;
    probe.style.color = "Field";
    const field = getComputedStyle(probe).color;
    probe.remove();
    const over = document.getElementById("Editx2").nextElementSibling;
    const box = over.getBoundingClientRect(),
      under = document.getElementById("Editx2").getBoundingClientRect();
    return {
      grey,
      field,
      stale: getComputedStyle(document.getElementById("Editx1")).color,
      overStale: getComputedStyle(over).color,
      overShown: !over.hidden,
      overBackground: getComputedStyle(over).backgroundColor,
      covers:
        box.left <= under.left + 1 &&
        box.right >= under.right - 1 &&
        box.top <= under.top + 1 &&
        box.bottom >= under.bottom - 1,
    };
  });
  assert.equal(colours.stale, colours.grey);
  assert.equal(colours.overStale, colours.grey);
  assert.ok(colours.overShown, "the shortened text is shown");
  assert.equal(colours.overBackground, colours.field, "it covers the field's own text");
  assert.ok(colours.covers);
  await setEntries(page, ["5", "1", "7", "2", "1x", "4"]);
  await page.click("#Button1");
  const icon = await page.evaluate(
    () => getComputedStyle(document.querySelector(".message-icon")).backgroundColor,
  );
  assert.equal(icon, "rgb(208, 49, 45)");
  assertNoTrouble(assert, trouble);
});

test("the WCAG text spacing: in one column nothing is cut or covered, nothing scrolls sideways", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir), {
    viewport: layouts.phone,
    bypassCSP: true,
  });
  await page.addStyleTag({
    content:
      "* { line-height: 1.5 !important; letter-spacing: 0.12em !important; " +
      "word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }",
  });
  await page.click("#Button1");
  const problems = await page.evaluate(() => {
    const found = [];
    const boxes = [
      ...document.querySelectorAll("#Form1 .label, #Form1 input, #Form1 button, #Form1 canvas"),
    ].filter((element) => element.getClientRects().length > 0);
    for (const element of boxes)
      if (element.scrollWidth > element.clientWidth + 1 && element.tagName !== "INPUT")
        found.push(`${element.id} cut`);
    for (let i = 0; i < boxes.length; ++i)
      for (let j = i + 1; j < boxes.length; ++j) {
        const a = boxes[i].getBoundingClientRect(),
          b = boxes[j].getBoundingClientRect();
        if (
          a.left < b.right - 1 &&
          b.left < a.right - 1 &&
          a.top < b.bottom - 1 &&
          b.top < a.bottom - 1
        )
          found.push(`${boxes[i].id} over ${boxes[j].id}`);
      }
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth)
      found.push("sideways scroll");
    return found;
  });
  assert.deepEqual(problems, []);
  assertNoTrouble(assert, trouble);
});

test("the Rechenweg button: in the page beside the results, by keyboard and by touch", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.click("#Button1");
  const box = await page.locator("#RechenwegButton").boundingBox();
  const first = await page.locator("#Editx1").boundingBox();
  const last = await page.locator("#Edit1").boundingBox();
  assert.ok(
    box.y >= last.y + last.height && box.x === first.x && box.width === first.width,
    "under the results",
  );
  await page.focus("#RechenwegButton");
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => document.getElementById("Rechenweg").open), true);
  assert.equal(await focusedId(page), "RechenwegText");
  await page.keyboard.press("Escape");
  assert.equal(await focusedId(page), "RechenwegButton", "the focus is back on the button");
  assertNoTrouble(assert, trouble);
});

test("print: the window with its results and the open Rechenweg, no message box", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.click("#Button1");
  await page.click("#RechenwegButton");
  // Printed, it follows the window, where the modal one would lie over it (the browser sends
  // beforeprint; the emulated print medium does not).
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await page.emulateMedia({ media: "print" });
  const printed = await page.evaluate(() => {
    const working = document.getElementById("Rechenweg");
    const text = document.getElementById("RechenwegText");
    return {
      position: getComputedStyle(working).position,
      whole: text.scrollHeight <= text.clientHeight + 1,
      result: document.getElementById("Editx1").getClientRects().length > 0,
    };
  });
  assert.deepEqual(printed, { position: "static", whole: true, result: true });
  await page.emulateMedia({ media: "screen" });
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  assert.equal(
    await page.evaluate(() => document.getElementById("Rechenweg").matches(":modal")),
    true,
  );
  assertNoTrouble(assert, trouble);
});
