// SPDX-License-Identifier: GPL-3.0-or-later

// The page on every device and for every reader, checked by tools nobody here wrote and by the
// geometry itself: axe-core's WCAG 2.2 A/AA rules over the states of the window (initial, after a
// solve, stale, a message open, the Rechenweg open) in the desktop layout and the one-column
// layout; the one-column layout at 320, 390 and 768 px wide (no sideways scroll, every control
// inside the viewport and large enough to touch, text of 16 px and more, the tab order the visual
// order); forced colours; the WCAG text spacing; the entries in the page's address; the print
// style.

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

for (const width of [320, 390, 768]) {
  test(`one column at ${width} px: no sideways scroll, every control inside, large enough, in visual order`, async () => {
    const { page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height: 800 },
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
        box.y >= 0 && box.y + box.height <= 800 && box.x >= 0 && box.x + box.width <= width,
        `${id} reachable`,
      );
    }
    // The messages and the Rechenweg fit the viewport.
    await page.click("#RechenwegButton");
    const working = await page.locator("#Rechenweg").boundingBox();
    assert.ok(
      working.x >= 0 && working.x + working.width <= width && working.height <= 800,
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

test("the entries in the address: a link opens its system, a reload keeps what was typed", async () => {
  const base = pageUrl(buildDir);
  const { page, trouble } = await openPage(browser, `${base}#a=1&b=2&u=3&c=2&d=4&v=7`);
  assert.deepEqual(
    await page.evaluate(() =>
      ["Edita", "Editb", "Editu", "Editc", "Editd", "Editv"].map(
        (id) => document.getElementById(id).value,
      ),
    ),
    ["1", "2", "3", "2", "4", "7"],
  );
  await page.click("#Button1");
  assert.equal(await page.inputValue("#Edit1"), "keine");
  await page.fill("#Editv", "-1.5e2");
  assert.equal(await page.evaluate(() => location.hash), "#a=1&b=2&u=3&c=2&d=4&v=-1.5e2");
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  assert.equal(await page.inputValue("#Editv"), "-1.5e2");
  assertNoTrouble(assert, trouble);
});

test("an address that is not six numbers opens the default system and says nothing", async () => {
  for (const hash of [
    "#a=x&b=2&u=3&c=2&d=4&v=7",
    "#a=1&b=2&u=3&c=2&d=4",
    "#a=1&b=2&u=3&c=2&d=4&v=7&w=1",
    "#a=1&a=2&u=3&c=2&d=4&v=7",
    "#a=1e99999&b=2&u=3&c=2&d=4&v=7",
    "#%E0%A4%A",
    "#garbage",
  ]) {
    const { context, page, trouble } = await openPage(browser, `${pageUrl(buildDir)}${hash}`);
    assert.deepEqual(
      await page.evaluate(() =>
        ["Edita", "Editb", "Editu", "Editc", "Editd", "Editv"].map(
          (id) => document.getElementById(id).value,
        ),
      ),
      ["5", "1", "7", "2", "1", "4"],
      hash,
    );
    assert.equal((await windowState(page)).message, null, hash);
    assertNoTrouble(assert, trouble);
    await context.close();
  }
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
  assertNoTrouble(assert, trouble);
});
