// SPDX-License-Identifier: GPL-3.0-or-later

// The page: takes over the desktop program's window, which the page's markup holds as the
// window description made it (layout.js, written by build_page.py), hands each DOM event to the
// module's form (a click, a typed text) and applies what the form
// wrote, in its order (docs/architecture.md). Nothing here computes a number, a text or a pixel
// of a picture, and no rule of the form stands here: the module has them, the desktop's own C++.
//
// The page's public structure: every control is an element whose id is its name (Edita … Editv,
// Editx1, Editx2, Edit, Edit1 are <input>s, Button1 … Button3 <button>s, Image1 … Image3
// <canvas>es, Image1 and Image2 hidden as the lights are); a fault's message is the open
// <dialog id="message">, its text in #message-text; #verdict announces each verdict.

import { entriesFromFragment, fragmentKeys, writeFragment } from "./fragment.js";

// The browser language's decimal point, which the module makes the results' separator by the
// desktop's rule. Asked once: the first Intl call of a page costs as much as a hundred clicks (on
// a slow phone more than half a second), so it is asked in idle time after the first paint, or
// when the module needs it first (the first result) if that comes sooner; the language changes
// only with a new page.
let decimalPoint;
function languageDecimalPoint() {
  if (decimalPoint === undefined) decimalPoint = askDecimalPoint();
  return decimalPoint;
}
function askDecimalPoint() {
  try {
    const part = new Intl.NumberFormat(navigator.language)
      .formatToParts(1.5)
      .find((p) => p.type === "decimal");
    if (part) return part.value;
  } catch (e) {
    // An unknown language: none, and the module's default.
  }
  return "";
}

// The characters the user sees in a text (grapheme clusters), as the module asks for them (for an
// input error's message); the segmenter is made at the first ask.
let graphemes = null;
function characters(text) {
  graphemes = graphemes || new Intl.Segmenter("de", { granularity: "grapheme" });
  return Array.from(graphemes.segment(text), (part) => part.segment);
}

// Tab and Shift+Tab in a modal dialog go round its controls: the focus never leaves the dialog,
// neither for the page behind it nor for the browser's own controls.
function keepTabInDialog(dialog, controls) {
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || !dialog.matches(":modal")) return;
    event.preventDefault();
    const at = controls.indexOf(document.activeElement);
    controls[(at + (event.shiftKey ? controls.length - 1 : 1)) % controls.length].focus();
  });
}

class Page {
  constructor(module) {
    this.module = module;
    this.description = module.description();
    this.controls = new Map(
      [...this.description.controls.map((c) => c.name), "RechenwegButton"].map((name) => [
        name,
        document.getElementById(name),
      ]),
    );
    this.pictures = new Map(); // canvas → { control, picture id, device size }
    this.mouseFocus = false;
    this.dialog = document.getElementById("message");
    this.verdict = document.getElementById("verdict");
    this.pendingFocus = null;
    this.invalidField = null; // the field of the last input error while its text stands
    this.announcement = 0;
    this.elisions = new Map(); // result field → the element over it showing its shortened text
    // What the module asks of the browser.
    module.resultFits = (name, text) => this.resultFits(name, text);
    module.characters = characters;
    Object.defineProperty(module, "decimalPoint", { get: languageDecimalPoint });
  }

  // Takes over the window's elements: their handlers, the pictures' canvases, the result fields'
  // shortened texts.
  build() {
    const { controls } = this.description;
    const client = document.getElementById("Form1");
    for (const control of controls) {
      const element = this.controls.get(control.name);
      if (!element) throw new Error(`the page lacks the control ${control.name}`);
      if (control.type === "Edit") this.autoSelect(element);
      if (control.type === "Button") this.bindButton(element, control.onClick);
      if (control.type === "Image")
        this.pictures.set(element, { control, id: control.picture, width: 0, height: 0 });
    }
    this.controls.get("RechenwegButton").addEventListener("click", () => this.openWorking());

    // Every edit's text goes to the module as the user types it.
    for (const control of controls.filter((c) => c.type === "Edit")) {
      const edit = this.controls.get(control.name);
      edit.addEventListener("input", () => this.typed(edit));
    }
    // The six entries stand in the page's address (fragment.js).
    for (const key of fragmentKeys)
      this.controls
        .get(`Edit${key}`)
        .addEventListener("input", () =>
          writeFragment(fragmentKeys.map((entry) => this.controls.get(`Edit${entry}`).value)),
        );
    // A result too long for its field shows its start and the end that matters while the field
    // lacks the focus; the field's value stays whole.
    for (const control of controls.filter((c) => c.elided)) {
      const edit = this.controls.get(control.name);
      this.elisions.set(edit, edit.nextElementSibling);
      for (const type of ["input", "focus", "blur"])
        edit.addEventListener(type, () => this.elide(edit));
    }
    // A field of another width (the other layout, a zoom) shortens its text again.
    const widths = new ResizeObserver((entries) => {
      for (const entry of entries) this.elide(entry.target);
    });
    for (const edit of this.elisions.keys()) widths.observe(edit);
    document.fonts.addEventListener("loadingdone", () => {
      for (const edit of this.elisions.keys()) this.elide(edit);
    });

    // OK and Escape close the message, and the focus moves on at once, within the same event.
    document.getElementById("message-ok").addEventListener("click", () => this.closeMessage());
    this.dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.closeMessage();
    });
    this.dialog.addEventListener("close", () => this.messageClosed());
    keepTabInDialog(this.dialog, [document.getElementById("message-ok")]);
    this.bindWorkingWindow();
    // Where the focus goes back to when the Rechenweg window closes.
    client.addEventListener("focusin", (event) => {
      this.lastFocus = event.target;
    });
    // What the form shows before the first click: the accessible names and descriptions.
    this.apply(this.module.start());
  }

  // A button's click runs its handler of the form; Return and the keypad's Enter click once per
  // key press, as Space does.
  bindButton(button, handler) {
    if (handler) button.addEventListener("click", () => this.click(handler));
    button.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
        return;
      event.preventDefault();
      if (!event.repeat) button.click();
    });
  }

  // AutoSelect: whenever an edit receives the focus other than by the mouse, its whole text is
  // selected from the end back to the start, so the cursor stands at the start.
  autoSelect(edit) {
    edit.addEventListener("mousedown", () => {
      this.mouseFocus = true;
    });
    edit.addEventListener("focus", () => {
      if (!this.mouseFocus) edit.setSelectionRange(0, edit.value.length, "backward");
      this.mouseFocus = false;
    });
    edit.addEventListener("mouseup", () => {
      this.mouseFocus = false;
    });
  }

  // ---- The Rechenweg window ---------------------------------------------------------------

  // It opens by F1 anywhere in the page and by a click on a traffic light (which shows a pointing
  // hand and a tooltip that says so); Escape or its close button closes it.
  bindWorkingWindow() {
    this.working = document.getElementById("Rechenweg");
    this.workingText = document.getElementById("RechenwegText");
    document.addEventListener("keydown", (event) => {
      if (
        event.key === "F1" &&
        !event.altKey &&
        !event.ctrlKey &&
        !event.metaKey &&
        !event.shiftKey &&
        !this.dialog.open
      ) {
        event.preventDefault();
        this.openWorking();
      }
    });
    for (const name of ["Image1", "Image2"])
      this.controls.get(name).addEventListener("click", () => this.openWorking());
    this.working.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        this.closeWorking();
      }
    });
    this.working.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.closeWorking();
    });
    const close = document.getElementById("Rechenweg-close");
    close.addEventListener("click", () => this.closeWorking());
    keepTabInDialog(this.working, [close, this.workingText]);
    // Printed, an open Rechenweg follows the window (the print style), which it cannot as a modal
    // dialog; modal again after the print.
    window.addEventListener("beforeprint", () => {
      this.printedModal = this.working.matches(":modal");
      if (!this.printedModal) return;
      this.working.close();
      this.working.show();
    });
    window.addEventListener("afterprint", () => {
      if (!this.printedModal) return;
      this.printedModal = false;
      this.working.close();
      this.working.showModal();
      this.workingText.focus();
    });
  }

  // Beside the window where the screen has room, not modal; where it covers a control, modal,
  // so that the focus never lies hidden behind it.
  openWorking() {
    this.refreshWorking(true);
    if (!this.working.open) {
      this.working.show();
      if (this.coversControls(this.working)) {
        this.working.close();
        this.working.showModal();
      }
    }
    this.workingText.focus();
    this.workingText.setSelectionRange(0, 0);
  }

  coversControls(dialog) {
    const over = dialog.getBoundingClientRect();
    return [...this.controls.values()].some((control) => {
      const box = control.getBoundingClientRect();
      return (
        !control.hidden &&
        box.left < over.right &&
        over.left < box.right &&
        box.top < over.bottom &&
        over.top < box.bottom
      );
    });
  }

  closeWorking() {
    this.working.close();
    (this.lastFocus && this.lastFocus.isConnected
      ? this.lastFocus
      : this.controls.get("Edita")
    ).focus();
  }

  // The working of the last solve, shown at once while the window is open; greyed out while
  // the verdict is stale.
  refreshWorking(opening = false) {
    if (!opening && !this.working.open) return;
    const { lines, stale } = this.module.working();
    const text = lines.join("\n");
    if (this.workingText.value !== text) this.workingText.value = text;
    this.workingText.classList.toggle("stale", stale);
  }

  // ---- The verdict on screen -------------------------------------------------------------

  // Hands the module an edit's text as typed, and shows what that changed.
  typed(edit) {
    if (edit === this.invalidField) {
      edit.removeAttribute("aria-invalid");
      this.invalidField = null;
    }
    this.apply(this.module.typed(edit.id, edit.value));
  }

  // A stale verdict: the four result fields show their texts greyed out. Current again: as the
  // solve left them.
  showStale(stale) {
    for (const [edit, shown] of this.elisions) {
      edit.classList.toggle("stale", stale);
      shown.classList.toggle("stale", stale);
    }
  }

  setLight(name, visible) {
    const light = this.controls.get(name);
    light.hidden = !visible;
    if (visible) this.fit(light);
  }

  // Whether a text fits the result field as its text is laid out: its advance and the caret's
  // pixel within the field's inner width.
  resultFits(name, text) {
    const edit = this.controls.get(name);
    const style = getComputedStyle(edit);
    this.measure = this.measure || document.createElement("canvas").getContext("2d");
    this.measure.font = style.font;
    const inner = edit.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return this.measure.measureText(text).width + 1 <= inner;
  }

  // Shows a result field's text shortened while the field lacks the focus and the text is too
  // long; the whole text is the field's tooltip.
  elide(edit) {
    const shown = this.elisions.get(edit);
    const text = edit.value;
    const elided = edit.hidden || text === "" ? text : this.module.elided(edit.id, text);
    const shorter = elided !== text;
    edit.title = shorter ? text : "";
    const showing = shorter && document.activeElement !== edit;
    edit.classList.toggle("elided-text", showing);
    shown.hidden = !showing;
    if (showing) {
      shown.textContent = elided;
      shown.style.left = `${edit.offsetLeft}px`;
      shown.style.top = `${edit.offsetTop}px`;
      shown.style.width = `${edit.offsetWidth}px`;
      shown.style.height = `${edit.offsetHeight}px`;
    }
  }

  // ---- Pictures --------------------------------------------------------------------------

  // Each picture canvas has one pixel per device pixel: its size in device pixels, as the
  // browser's layout gives it (ResizeObserver's device-pixel box), follows the display scale, the
  // browser's zoom and a narrow screen's smaller coordinate system, and the picture is scaled for
  // it by the module's area-weighted scaling, by the device pixels per picture pixel.
  watchPictures() {
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) {
        const device = entry.devicePixelContentBoxSize?.[0];
        const box = entry.contentBoxSize[0];
        if (box.inlineSize === 0) continue;
        const ratio = window.devicePixelRatio || 1;
        // A browser without the device-pixel box (Safari), or one whose box misses an emulated
        // ratio (developer tools, the tests' headless browser): the box snapped as it is drawn.
        if (!device || Math.abs(device.inlineSize - box.inlineSize * ratio) > ratio)
          this.fit(entry.target);
        else
          this.fitTo(
            entry.target,
            device.inlineSize,
            device.blockSize,
            ratio * (box.inlineSize / this.pictures.get(entry.target).control.width),
          );
      }
    });
    for (const canvas of this.pictures.keys())
      observer.observe(canvas, { box: "device-pixel-content-box" });
    // A new ratio with the same size in device pixels (an emulated one) reaches no observer.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
        "change",
        () => {
          for (const canvas of this.pictures.keys()) this.fit(canvas);
          watchRatio();
        },
        { once: true },
      );
    };
    watchRatio();
  }

  // The canvas's box snapped to the device pixel grid, as the browser draws it: for a light just
  // shown (painted at once, the observer follows before the next frame) and where the observer
  // gives no device-pixel box.
  fit(canvas) {
    if (canvas.hidden) return;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const snapped = (start, length) =>
      Math.round((start + length) * ratio) - Math.round(start * ratio);
    const control = this.pictures.get(canvas).control;
    this.fitTo(
      canvas,
      snapped(box.left, box.width),
      snapped(box.top, box.height),
      ratio * (box.width / control.width),
    );
  }

  // The hidden pictures (the lights) painted ahead, at the size they will have: shown for a
  // moment within one task, which the screen never sees, so that the first verdict does not pay
  // for a picture's first enlargement (on a slow phone a hundred milliseconds and more).
  prepareHiddenPictures() {
    for (const canvas of this.pictures.keys()) {
      if (!canvas.hidden) continue;
      canvas.hidden = false;
      this.fit(canvas);
      canvas.hidden = true;
    }
  }

  // Repaints the whole picture when its canvas's size in device pixels or the scale changed.
  fitTo(canvas, width, height, ratio) {
    const picture = this.pictures.get(canvas);
    if (width === picture.width && height === picture.height && ratio === picture.ratio) return;
    picture.width = width;
    picture.height = height;
    picture.ratio = ratio;
    this.paint(canvas, null);
  }

  // Paints the picture (area: the picture pixels that changed, or null for all of it).
  paint(canvas, area) {
    const picture = this.pictures.get(canvas);
    if (picture.id < 0 || picture.width === 0) return;
    const whole =
      area === null || canvas.width !== picture.width || canvas.height !== picture.height;
    const [left, top, right, bottom] = whole ? [0, 0, 1 << 20, 1 << 20] : area;
    const rendered = this.module.render(picture.id, picture.ratio, left, top, right, bottom);
    if (!rendered) return;
    const [dl, dt, dr, db] = rendered.area;
    // Written pixel by pixel and read back by tests and tools: kept in memory, not on the GPU.
    const context = canvas.getContext("2d", { willReadFrequently: true });
    if (whole) {
      canvas.width = picture.width;
      canvas.height = picture.height;
      context.fillStyle = getComputedStyle(canvas).backgroundColor;
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    // Only the area that changed is copied out of the module's memory and into the canvas.
    if (dr > dl && db > dt)
      context.putImageData(
        new ImageData(new Uint8ClampedArray(rendered.pixels), dr - dl, db - dt),
        dl,
        dt,
      );
  }

  // ---- Clicks --------------------------------------------------------------------------

  // One click, run to its end by the module, which tells what it wrote, drew and ended with.
  click(handler) {
    if (this.dialog.open) return;
    this.apply(this.module.click(handler));
  }

  // Applies what the module's form wrote, in its order.
  apply(operations) {
    for (const [kind, ...args] of operations) {
      switch (kind) {
        case "show": {
          const element = this.controls.get(args[0]);
          element.hidden = false;
          this.elide(element);
          break;
        }
        case "text": {
          const element = this.controls.get(args[0]);
          element.value = args[1];
          element.setSelectionRange(0, 0);
          element.scrollLeft = 0;
          this.elide(element);
          break;
        }
        case "visible":
          this.setLight(args[0], args[1]);
          break;
        case "stale":
          this.showStale(args[0]);
          break;
        case "name":
          this.controls.get(args[0]).setAttribute("aria-label", args[1]);
          break;
        case "description":
          if (args[1] === "") this.controls.get(args[0]).removeAttribute("aria-description");
          else this.controls.get(args[0]).setAttribute("aria-description", args[1]);
          break;
        case "announce":
          this.announce(args[0]);
          break;
        case "working":
          this.refreshWorking();
          break;
        case "picture":
          this.paint(this.controls.get(args[0]), args[1]);
          break;
        case "fault":
          this.showFault(args[0], args[1]);
          break;
        default:
          throw new Error(`unknown operation ${kind}`);
      }
    }
  }

  // The live region: the verdict a screen reader announces after a solve, or nothing.
  announce(text) {
    const announcement = ++this.announcement;
    this.verdict.textContent = "";
    if (text === "") return;
    // Emptied first and written in the next frame, so that the same verdict twice is announced
    // twice; a later answer wins.
    requestAnimationFrame(() => {
      if (announcement === this.announcement) this.verdict.textContent = text;
    });
  }

  // The fault display: the message in the modal box; after an input error or an overflow of an
  // entry field, once the box is closed, the focus goes to the field with its text selected, and
  // the field is marked invalid until its text changes.
  showFault(message, field) {
    this.pendingFocus = field === null ? null : this.controls.get(field);
    if (this.pendingFocus) {
      if (this.invalidField) this.invalidField.removeAttribute("aria-invalid");
      this.invalidField = this.pendingFocus;
      this.invalidField.setAttribute("aria-invalid", "true");
    }
    document.getElementById("message-text").textContent = message;
    this.dialog.showModal();
    document.getElementById("message-ok").focus();
  }

  closeMessage() {
    if (this.dialog.open) this.dialog.close();
    this.messageClosed();
  }

  messageClosed() {
    const field = this.pendingFocus;
    this.pendingFocus = null;
    if (field) {
      this.mouseFocus = false;
      field.focus();
      field.setSelectionRange(0, field.value.length, "backward");
    }
  }

  // The six entries of the page's address (fragment.js): the texts it sends, or the default
  // system where it sends none; each changed field goes to the module as typed, so that the
  // verdict turns stale as a typed change would make it. At start, on a new fragment and on Back.
  entriesFromAddress() {
    const texts =
      entriesFromFragment(location.hash) ||
      fragmentKeys.map(
        (key) => this.description.controls.find((c) => c.name === `Edit${key}`).text,
      );
    fragmentKeys.forEach((key, field) => {
      const edit = this.controls.get(`Edit${key}`);
      if (edit.value === texts[field]) return;
      edit.value = texts[field];
      this.typed(edit);
    });
  }

  start() {
    this.build();
    // The address's system is in the fields already (applyAddressEarly); a later change of the
    // fragment (a new link, Back) is applied as typing would.
    window.addEventListener("hashchange", () => this.entriesFromAddress());
    // The pictures are painted when the first layout gives their size, not before it; the
    // hidden ones now, and the decimal point asked now if idle time has not come yet, so that
    // the first click pays for neither.
    this.watchPictures();
    this.prepareHiddenPictures();
    languageDecimalPoint();
    // Ready once the first frame has laid out and painted the pictures (the observer's first
    // answer comes after the first frame's callbacks).
    requestAnimationFrame(() => {
      performance.mark("determinanten-first-paint");
      requestAnimationFrame(() => {
        document.documentElement.dataset.ready = "true";
      });
    });
  }
}

// ---- The start ---------------------------------------------------------------------------

// Until the module is ready, the window's markup is all there is: each click on a button or a
// picture of the window and each text typed into a field is kept, in its order, and handed to the
// page, in the same order, once it is.
const kept = [];
function keep(event) {
  const target = event.target;
  if (!(target instanceof Element) || !target.closest("#Form1")) return;
  if (event.type === "input" && target instanceof HTMLInputElement)
    kept.push({ target, value: target.value });
  else if (event.type === "click" && target.closest("button, canvas"))
    kept.push({ target: target.closest("button, canvas") });
}
const kinds = ["click", "input"];

// The field being typed in, its text and its cursor, before the page takes over.
function focusedSelection() {
  const focused = document.activeElement;
  return (
    focused instanceof HTMLInputElement && [
      focused,
      focused.value,
      focused.selectionStart,
      focused.selectionEnd,
      focused.selectionDirection,
    ]
  );
}

function replayKept(selection) {
  for (const kind of kinds) document.removeEventListener(kind, keep, true);
  for (const { target, value } of kept.splice(0)) {
    if (value === undefined) {
      target.click();
    } else {
      target.value = value;
      target.dispatchEvent(new Event("input", { bubbles: true }));
    }
  }
  // The field being typed in keeps its cursor.
  if (selection && selection[0].value === selection[1])
    selection[0].setSelectionRange(selection[2], selection[3], selection[4]);
}

// A link's system goes into the fields with the first paint, kept like a typed text until the
// module is ready; an address that does not name the six entries leaves the window's own.
function applyAddressEarly() {
  const texts = entriesFromFragment(location.hash);
  if (!texts) return;
  fragmentKeys.forEach((key, field) => {
    const edit = document.getElementById(`Edit${key}`);
    if (edit.value === texts[field]) return;
    edit.value = texts[field];
    kept.push({ target: edit, value: texts[field] });
  });
}

// A start that failed (the module missing, not loaded, not WebAssembly): said in the page and
// reported, never a window that silently does nothing.
function startFailed(error) {
  console.error("Determinanten: the page could not start:", error);
  const message = document.createElement("p");
  message.id = "start-error";
  message.className = "start-error";
  message.setAttribute("role", "alert");
  message.textContent =
    `Die Seite konnte ihr Rechenprogramm nicht starten (${error && error.message}). ` +
    "Neu laden kann helfen, sonst ein anderer Browser.";
  document.body.prepend(message);
}

// Runs work in idle time, within a second at the latest.
const whenIdle = (work) =>
  window.requestIdleCallback ? requestIdleCallback(work, { timeout: 1000 }) : setTimeout(work, 0);

const parsed = () =>
  new Promise((resolve) => {
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", resolve, { once: true });
    else resolve();
  });

// Starts the page: loadModule gives the module (load_module.js for the folder,
// load_inline_module.js for the self-contained file).
export function start(loadModule) {
  performance.mark("determinanten-script");
  for (const kind of kinds) document.addEventListener(kind, keep, true);
  const module = loadModule();
  parsed().then(() => {
    applyAddressEarly();
    // At start the first control in tab order takes the focus, its text selected.
    const first = document.getElementById("Edita");
    if (document.activeElement === document.body) {
      first.focus();
      first.setSelectionRange(0, first.value.length, "backward");
    }
    // The decimal point in idle time after the first paint.
    requestAnimationFrame(() => whenIdle(languageDecimalPoint));
  });
  Promise.all([module, parsed()])
    .then(([module]) => {
      performance.mark("determinanten-module");
      const selection = focusedSelection();
      const page = new Page(module);
      page.start();
      window.determinanten = page;
      replayKept(selection);
    })
    .catch(startFailed);
}
