// SPDX-License-Identifier: GPL-3.0-or-later

// What the result fields show beside their texts, as the desktop window shows it: a verdict
// greyed out, described as "veraltet" and without its light as soon as an entry field differs
// from the text it was computed from, and current again when the text is typed back; a result
// too long for its field shown as its start, "…" and the end that matters while the field lacks
// the focus, the field's value and tooltip the whole text.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { assertNoTrouble, buildDir, launch, openPage, pageUrl, setEntries } from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

// A screen with room for the Rechenweg beside the window, where it is not modal.
const wide = { viewport: { width: 1400, height: 800 } };

async function resultState(page) {
  return page.evaluate(() => ({
    stale: ["Editx1", "Editx2", "Edit", "Edit1"].map((id) =>
      document.getElementById(id).classList.contains("stale"),
    ),
    described: ["Editx1", "Editx2", "Edit", "Edit1"].map((id) =>
      document.getElementById(id).getAttribute("aria-description"),
    ),
    colour: getComputedStyle(document.getElementById("Editx1")).color,
    green: !document.getElementById("Image1").hidden,
    red: !document.getElementById("Image2").hidden,
    x1: document.getElementById("Editx1").value,
  }));
}

async function descriptionInTree(page, id) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getPartialAXTree", {
    backendNodeId: (
      await session.send("DOM.describeNode", {
        objectId: (
          await session.send("Runtime.evaluate", { expression: `document.getElementById("${id}")` })
        ).result.objectId,
      })
    ).node.backendNodeId,
    fetchRelatives: false,
  });
  await session.detach();
  return nodes[0].description ? nodes[0].description.value : "";
}

test("a verdict turns stale when an entry field changes, and current when typed back", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await page.click("#Button1");
  let state = await resultState(page);
  assert.deepEqual(state.stale, [false, false, false, false]);
  assert.equal(state.green, true);
  const current = state.colour;

  await page.focus("#Edita");
  await page.keyboard.type("6");
  state = await resultState(page);
  assert.deepEqual(state.stale, [true, true, true, true]);
  assert.deepEqual(state.described, ["veraltet", "veraltet", "veraltet", "veraltet"]);
  assert.notEqual(state.colour, current, "greyed out");
  assert.equal(state.green, false, "no light for a stale verdict");
  assert.equal(state.x1, "1", "the texts stay");
  assert.equal(await descriptionInTree(page, "Editx1"), "veraltet");

  await page.keyboard.press("Backspace");
  await page.keyboard.type("5");
  state = await resultState(page);
  assert.deepEqual(state.stale, [false, false, false, false]);
  assert.equal(state.green, true, "the light is back");
  assert.equal(state.colour, current);
  assert.equal(await descriptionInTree(page, "Editx1"), "");

  // A plot changes nothing of it; a solve of other texts is current; a failed solve leaves none.
  await setEntries(page, ["1", "2", "3", "2", "4", "7"]);
  assert.equal((await resultState(page)).red, false);
  await page.click("#Button2");
  assert.deepEqual((await resultState(page)).stale, [true, true, true, true]);
  await page.click("#Button1");
  state = await resultState(page);
  assert.deepEqual(state.stale, [false, false, false, false]);
  assert.equal(state.red, true);
  await setEntries(page, ["1", "2", "3", "2", "x", "7"]);
  await page.click("#Button1");
  await page.click("#message-ok");
  await setEntries(page, ["1", "2", "3", "2", "4", "8"]);
  state = await resultState(page);
  assert.deepEqual(state.stale, [false, false, false, false], "no verdict, nothing stale");
  assert.equal(state.red || state.green, false);
  assertNoTrouble(assert, trouble);
});

test("a result too long for its field shows its start, … and the end that matters", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir));
  await setEntries(page, ["1", "3", "1e20", "2", "6", "2e20"]);
  await page.click("#Button1");
  await page.focus("#Edita");
  const shown = await page.evaluate(() => {
    const field = document.getElementById("Editx2");
    const over = field.nextElementSibling;
    return {
      value: field.value,
      title: field.title,
      text: over.textContent,
      hidden: over.hidden,
      fits: over.scrollWidth <= over.clientWidth,
      transparent: getComputedStyle(field).color,
    };
  });
  assert.equal(shown.value, "3.33333333333333E+19- 0.33x1", "the value is the whole text");
  assert.equal(shown.title, shown.value, "the tooltip is the whole text");
  assert.equal(shown.hidden, false);
  // The coefficient stays in sight, and the constant's exponent.
  assert.match(shown.text, /^3\.3+…E\+19- 0\.33x1$/, shown.text);
  assert.ok(shown.value.startsWith(shown.text.slice(0, shown.text.indexOf("…"))));
  assert.ok(shown.fits, "the shortened text fits the field");
  assert.equal(shown.transparent, "rgba(0, 0, 0, 0)", "the field's own text is not drawn under it");
  // Texts that fit are shown as they are.
  assert.equal(
    await page.evaluate(() => document.getElementById("Editx1").nextElementSibling.hidden),
    true,
  );
  // With the focus the field shows its whole text.
  await page.focus("#Editx2");
  assert.equal(
    await page.evaluate(() => document.getElementById("Editx2").nextElementSibling.hidden),
    true,
  );
  await page.focus("#Edita");
  assert.equal(
    await page.evaluate(() => document.getElementById("Editx2").nextElementSibling.hidden),
    false,
  );
  assertNoTrouble(assert, trouble);
});

test("the Rechenweg window: F1 or a click on the light opens it, Escape closes it", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir), wide);
  const open = () => page.evaluate(() => document.getElementById("Rechenweg").open);
  await page.keyboard.press("F1");
  assert.equal(await open(), true, "F1 before any solve");
  assert.match(await page.inputValue("#RechenwegText"), /\S/);
  await page.keyboard.press("Escape");
  assert.equal(await open(), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), "Edita", "the focus is back");

  await page.click("#Button1");
  assert.equal(await page.getAttribute("#Image1", "title"), "Rechenweg anzeigen (F1)");
  assert.equal(
    await page.getAttribute("#Image1", "aria-description"),
    "Ampel grün: das Gleichungssystem ist lösbar. Rechenweg anzeigen: F1 oder ein Klick auf die Ampel.",
  );
  await page.click("#Image1");
  assert.equal(await open(), true, "a click on the light");
  assert.equal(await page.evaluate(() => document.activeElement.id), "RechenwegText");
  assert.match(await page.inputValue("#RechenwegText"), /^Gleichung 1: 5·x1 \+ x2 = 7\n/);
  // Beside the window, not modal: the window goes on, and the working follows each solve at once.
  await page.fill("#Edita", "3");
  await page.click("#Button1");
  assert.equal(await open(), true);
  assert.match(await page.inputValue("#RechenwegText"), /^Gleichung 1: 3·x1 \+ x2 = 7\n/);
  const names = await page.evaluate(() => {
    const text = document.getElementById("RechenwegText");
    return [text.getAttribute("aria-label"), text.getAttribute("aria-description"), text.readOnly];
  });
  assert.deepEqual(names, [
    "Rechenweg",
    "Der Rechenweg der letzten Rechnung; Escape schließt das Fenster.",
    true,
  ]);
  await page.click("#Rechenweg-close");
  assert.equal(await open(), false);
  assertNoTrouble(assert, trouble);
});

test("the open Rechenweg window shows the working of a click that ends in an overflow", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir), wide);
  await page.click("#Button1");
  await page.keyboard.press("F1");
  assert.match(await page.inputValue("#RechenwegText"), /^Gleichung 1: 5·x1 \+ x2 = 7\n/);
  const closeMessage = async () => {
    await page.focus("#message-ok");
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.getElementById("message").open), false);
  };

  // A result beyond the range: the system and its determinants, then where it stopped.
  await setEntries(page, ["1e-300", "0", "1e300", "0", "1", "0"]);
  await page.click("#Button1");
  let working = await page.inputValue("#RechenwegText");
  assert.match(working, /^Gleichung 1: 1E-300·x1 \+ 0·x2 = 1E\+300\n/);
  assert.match(working, /\nAbgebrochen: ein Ergebnis liegt außerhalb des Zahlbereichs/);
  assert.match(working, /\nMeldung: Gleitkommaüberlauf\.$/);
  await closeMessage();

  // A field beyond the range: the field it names.
  await setEntries(page, ["5", "1", "7", "2", "1", "1e400"]);
  await page.click("#Button1");
  working = await page.inputValue("#RechenwegText");
  assert.match(
    working,
    /^Nicht berechnet: eine Zahl ist zu groß für die Rechnung\.\nFeld: Gleichung 2, rechte Seite\n/,
  );
  await closeMessage();
  assertNoTrouble(assert, trouble);
});

// A result field typed over is stale as an edited entry is; while the verdict is stale the open
// Rechenweg says so at its top and is greyed out, and the live region announces nothing.
test("a result typed over makes the verdict stale, the Rechenweg says so, nothing stale is announced", async () => {
  const { page, trouble } = await openPage(browser, pageUrl(buildDir), wide);
  const verdict = () => page.evaluate(() => document.getElementById("verdict").textContent);
  const working = () =>
    page.evaluate(() => {
      const text = document.getElementById("RechenwegText");
      return {
        text: text.value,
        stale: text.classList.contains("stale"),
        colour: getComputedStyle(text).color,
      };
    });
  await page.click("#Button1");
  await page.waitForFunction(() => document.getElementById("verdict").textContent !== "");
  await page.keyboard.press("F1");
  const current = await working();
  assert.match(current.text, /^Gleichung 1: 5·x1/);
  assert.equal(current.stale, false);

  for (const [field, typed, notice] of [
    ["Editx1", "99", "Veraltet: ein Ergebnisfeld wurde seit dieser Rechnung geändert."],
    ["Edita", "6", "Veraltet: die Eingaben haben sich seit dieser Rechnung geändert."],
  ]) {
    const original = await page.inputValue(`#${field}`);
    await page.fill(`#${field}`, typed);
    const state = await resultState(page);
    assert.deepEqual(state.stale, [true, true, true, true], `${field} typed over`);
    assert.deepEqual(state.described, ["veraltet", "veraltet", "veraltet", "veraltet"]);
    assert.equal(state.green, false, "no light for a stale verdict");
    const stale = await working();
    assert.equal(stale.text, `${notice}\n\n${current.text}`);
    assert.equal(stale.stale, true);
    assert.notEqual(stale.colour, current.colour, "greyed out");
    assert.equal(await verdict(), "", "nothing stale is announced");

    await page.fill(`#${field}`, original);
    assert.deepEqual((await resultState(page)).stale, [false, false, false, false]);
    assert.equal((await resultState(page)).green, true, "the light is back");
    assert.deepEqual(await working(), current);
  }
  assertNoTrouble(assert, trouble);
});

// The Rechenweg window is as tall as its text, up to the viewport: the whole text in sight and
// no empty space under it; a text longer than the viewport scrolls inside a window that stays in it.
test("the Rechenweg window is as tall as its text, up to the viewport", async () => {
  for (const [width, height] of [
    [1280, 800],
    [390, 844],
  ]) {
    const screen = `${width} × ${height}`;
    const { context, page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height },
    });
    await page.click("#Button1");
    await page.keyboard.press("F1");
    const measure = () =>
      page.evaluate(() => {
        const dialog = document.getElementById("Rechenweg").getBoundingClientRect();
        const text = document.getElementById("RechenwegText");
        const box = text.getBoundingClientRect();
        // The text's own height: the field's scroll height while the field has none.
        const shown = text.clientHeight;
        text.style.flex = "none";
        text.style.height = "0px";
        const content = text.scrollHeight;
        text.style.flex = text.style.height = "";
        return {
          hidden: text.scrollHeight - text.clientHeight,
          empty: shown - content + (dialog.bottom - box.bottom),
          bottom: dialog.bottom,
        };
      });
    const short = await measure();
    assert.ok(short.hidden <= 1, `${screen}: ${short.hidden} px of the text hidden`);
    assert.ok(short.empty <= 2, `${screen}: ${short.empty} px empty under the text`);
    // A text of more lines than the viewport holds: the window ends inside the viewport.
    await page.evaluate(() => {
      const text = document.getElementById("RechenwegText");
      text.value += "\n".repeat(Math.ceil(window.innerHeight / 10));
      text.dispatchEvent(new Event("input"));
    });
    const long = await measure();
    assert.ok(long.bottom <= height, `${screen}: the long text's window ends at ${long.bottom}`);
    assert.ok(long.hidden > 0, `${screen}: the long text scrolls`);
    assertNoTrouble(assert, trouble);
    await context.close();
  }
});

// The Rechenweg never hides the control with the focus: where it covers part of the page it is
// modal (Tab and Shift+Tab go round its own controls, Escape closes it and the focus returns);
// beside the window it covers none.
test("the focus never lies under the Rechenweg window", async () => {
  for (const [width, height, modal] of [
    [320, 640, true],
    [390, 844, true],
    [1024, 768, true],
    [1400, 800, false],
  ]) {
    const screen = `${width} × ${height}`;
    const { context, page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height },
    });
    await page.click("#Button1");
    await page.focus("#Button3");
    await page.keyboard.press("F1");
    assert.equal(
      await page.evaluate(() => document.getElementById("Rechenweg").matches(":modal")),
      modal,
      `${screen}: modal`,
    );
    const hidden = () =>
      page.evaluate(() => {
        const focused = document.activeElement;
        const dialog = document.getElementById("Rechenweg");
        if (dialog.contains(focused)) return null;
        // The browser's own controls.
        if (focused === document.body) return "";
        const over = dialog.getBoundingClientRect();
        const box = focused.getBoundingClientRect();
        const covered =
          box.left < over.right &&
          over.left < box.right &&
          box.top < over.bottom &&
          over.top < box.bottom;
        return covered ? focused.id || focused.tagName : "";
      });
    const reached = new Set();
    for (const key of ["Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"]) {
      await page.keyboard.press(key);
      const covered = await hidden();
      assert.ok(!covered, `${screen}: ${key} reaches ${covered}, which lies under the Rechenweg`);
      reached.add(covered === null ? "inside" : "page");
    }
    assert.deepEqual([...reached].sort(), modal ? ["inside"] : ["inside", "page"], screen);
    if (modal) {
      await page.keyboard.press("Escape");
      assert.equal(await page.evaluate(() => document.getElementById("Rechenweg").open), false);
      assert.equal(
        await page.evaluate(() => document.activeElement.id),
        "Button3",
        `${screen}: the focus is back`,
      );
    }
    assertNoTrouble(assert, trouble);
    await context.close();
  }
});

test("in one column the four result fields start at the same left edge", async () => {
  for (const width of [360, 600]) {
    const { page, trouble } = await openPage(browser, pageUrl(buildDir), {
      viewport: { width, height: 800 },
    });
    await page.click("#Button1");
    const lefts = await page.evaluate(() =>
      ["Editx1", "Editx2", "Edit", "Edit1"].map(
        (id) => document.getElementById(id).getBoundingClientRect().left,
      ),
    );
    for (const left of lefts)
      assert.ok(Math.abs(left - lefts[0]) < 0.1, `${width} px wide: ${lefts.join(", ")}`);
    assertNoTrouble(assert, trouble);
  }
});
