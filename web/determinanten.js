// SPDX-License-Identifier: GPL-3.0-or-later

// The page: builds the desktop program's window from the window description the module holds,
// hands each DOM event to the module's form (a click, a typed text) and applies what the form
// wrote, in its order (docs/architecture.md). Nothing here computes a number, a text or a pixel
// of a picture, and no rule of the form stands here: the module has them, the desktop's own C++.
//
// The page's public structure: every control is an element whose id is its name (Edita … Editv,
// Editx1, Editx2, Edit, Edit1 are <input>s, Button1 … Button3 <button>s, Image1 … Image3
// <canvas>es, Image1 and Image2 hidden as the lights are); a fault's message is the open
// <dialog id="message">, its text in #message-text; #verdict announces each verdict.

import createModule from "./module.mjs";
import { moduleBinary } from "./module-binary.js";

// The browser language's decimal point, which the module makes the results' separator by the
// desktop's rule. Asked once, at start: the first Intl call costs tens of milliseconds, and the
// language changes only with a new page.
function languageDecimalPoint() {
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

// Tab and Shift+Tab in the open dialog stay on its one button: the focus never leaves the
// dialog, neither for the page behind it nor for the browser's own controls.
function keepTabInDialog(dialog, button) {
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || !dialog.open) return;
    event.preventDefault();
    button.focus();
  });
}

class Page {
  constructor(module) {
    this.module = module;
    this.description = module.description();
    this.controls = new Map();
    this.pictures = new Map(); // canvas → { control, picture id, device size }
    this.mouseFocus = false;
    this.dialog = document.getElementById("message");
    this.verdict = document.getElementById("verdict");
    this.pendingFocus = null;
    this.announcement = 0;
    this.elisions = new Map(); // result field → the element over it showing its shortened text
    // What the module asks of the browser.
    module.resultFits = (name, text) => this.resultFits(name, text);
    module.characters = characters;
    module.decimalPoint = languageDecimalPoint();
  }

  fontCss(font) {
    const families = font.families.map((f) => `"${f}"`).join(", ");
    return `${font.bold ? 700 : 400} ${font.size}px ${families}, sans-serif`;
  }

  build() {
    const { form, controls } = this.description;
    document.title = form.caption;
    document.getElementById("caption").textContent = form.caption;
    const client = document.getElementById("Form1");
    client.style.font = this.fontCss(form.font);

    // Labels and pictures in the stored order (a later one over an earlier one), then the edits
    // and buttons, which lie above them, in their tab order.
    const focusable = [];
    for (const control of controls) {
      const element = this.create(control);
      element.id = control.name;
      element.style.left = `${control.left}px`;
      element.style.top = `${control.top}px`;
      element.hidden = !control.visible;
      this.controls.set(control.name, element);
      if (control.tabOrder >= 0) focusable.push([control.tabOrder, element]);
      else client.append(element);
    }
    focusable.sort((x, y) => x[0] - y[0]);
    for (const [, element] of focusable) client.append(element);

    // Every edit's text goes to the module as the user types it.
    for (const control of controls.filter((c) => c.type === "Edit")) {
      const edit = this.controls.get(control.name);
      edit.addEventListener("input", () => this.typed(edit));
    }
    // A result too long for its field shows its start and the end that matters while the field
    // lacks the focus; the field's value stays whole.
    for (const control of controls.filter((c) => c.elided)) {
      const edit = this.controls.get(control.name);
      const shown = document.createElement("span");
      shown.className = "elided";
      shown.setAttribute("aria-hidden", "true");
      shown.hidden = true;
      edit.after(shown);
      this.elisions.set(edit, shown);
      for (const type of ["input", "focus", "blur"]) edit.addEventListener(type, () => this.elide(edit));
    }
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
    keepTabInDialog(this.dialog, document.getElementById("message-ok"));
    document.getElementById("message-title").textContent = this.description.title;
    this.bindWorkingWindow();
    // Where the focus goes back to when the Rechenweg window closes.
    client.addEventListener("focusin", (event) => {
      this.lastFocus = event.target;
    });
    // What the form shows before the first click: the accessible names and descriptions.
    this.apply(this.module.start());
  }

  create(control) {
    switch (control.type) {
      case "Label": {
        const label = document.createElement("span");
        label.className = "label";
        // An empty caption is measured as one blank and shows only the window colour.
        label.textContent = control.text === "" ? " " : control.text;
        if (control.text === "") label.setAttribute("aria-hidden", "true");
        if (control.font) label.style.font = this.fontCss(control.font);
        return label;
      }
      case "Edit": {
        const edit = document.createElement("input");
        edit.type = "text";
        edit.className = "edit";
        edit.value = control.text;
        edit.autocomplete = "off";
        edit.spellcheck = false;
        this.size(edit, control);
        this.autoSelect(edit);
        return edit;
      }
      case "Button": {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "button";
        button.textContent = control.text;
        this.size(button, control);
        if (control.onClick) {
          const handler = control.onClick;
          button.addEventListener("click", () => this.click(handler));
        }
        // Return and the keypad's Enter click once per key press, as Space does.
        button.addEventListener("keydown", (event) => {
          if (event.key !== "Enter" || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
          event.preventDefault();
          if (!event.repeat) button.click();
        });
        return button;
      }
      case "Image": {
        const canvas = document.createElement("canvas");
        canvas.className = "image";
        canvas.setAttribute("role", "img");
        this.size(canvas, control);
        canvas.width = control.width;
        canvas.height = control.height;
        this.pictures.set(canvas, { control, id: control.picture, width: 0, height: 0 });
        return canvas;
      }
    }
    throw new Error(`unknown control type ${control.type}`);
  }

  size(element, control) {
    element.style.width = `${control.width}px`;
    element.style.height = `${control.height}px`;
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
  // hand and the tooltip "Rechenweg anzeigen (F1)"); Escape or its close button closes it.
  bindWorkingWindow() {
    this.working = document.getElementById("Rechenweg");
    this.workingText = document.getElementById("RechenwegText");
    document.addEventListener("keydown", (event) => {
      if (event.key === "F1" && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey
          && !this.dialog.open) {
        event.preventDefault();
        this.openWorking();
      }
    });
    for (const name of ["Image1", "Image2"]) {
      const light = this.controls.get(name);
      light.classList.add("opens-working");
      light.title = "Rechenweg anzeigen (F1)";
      light.addEventListener("click", () => this.openWorking());
    }
    this.working.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        this.closeWorking();
      }
    });
    document.getElementById("Rechenweg-close").addEventListener("click", () => this.closeWorking());
  }

  openWorking() {
    this.refreshWorking(true);
    if (!this.working.open) this.working.show();
    this.workingText.focus();
    this.workingText.setSelectionRange(0, 0);
  }

  closeWorking() {
    this.working.close();
    (this.lastFocus && this.lastFocus.isConnected ? this.lastFocus : this.controls.get("Edita")).focus();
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

  // Each picture canvas has one pixel per device pixel: its size in device pixels follows the
  // display scale and the browser's zoom (both change devicePixelRatio), and the picture is
  // enlarged for it by the module's area-weighted scaling. The size is that of the canvas's
  // box snapped to the device pixel grid, as the browser draws it.
  deviceSize(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const snapped = (start, length) => Math.round((start + length) * ratio) - Math.round(start * ratio);
    return [snapped(box.left, box.width), snapped(box.top, box.height), ratio];
  }

  watchPictures() {
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) this.fit(entry.target);
    });
    for (const canvas of this.pictures.keys()) observer.observe(canvas);
    // A change of the display scale or the zoom changes the ratio; the zoom also the layout.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
        for (const canvas of this.pictures.keys()) this.fit(canvas);
        watchRatio();
      }, { once: true });
    };
    watchRatio();
    // The browser's zoom changes the viewport's size in CSS pixels too.
    window.addEventListener("resize", () => {
      for (const canvas of this.pictures.keys()) this.fit(canvas);
    });
  }

  // Repaints the whole picture when its canvas's size in device pixels or the ratio changed.
  fit(canvas) {
    const picture = this.pictures.get(canvas);
    if (canvas.hidden) return;
    const [width, height, ratio] = this.deviceSize(canvas);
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
    const whole = area === null || canvas.width !== picture.width || canvas.height !== picture.height;
    const [left, top, right, bottom] = whole ? [0, 0, 1 << 20, 1 << 20] : area;
    const rendered = this.module.render(picture.id, picture.ratio, left, top, right, bottom);
    if (!rendered) return;
    const { width, height } = rendered;
    const [dl, dt, dr, db] = rendered.area;
    const image = new ImageData(new Uint8ClampedArray(rendered.pixels), width, height);
    // Written pixel by pixel and read back by tests and tools: kept in memory, not on the GPU.
    const context = canvas.getContext("2d", { willReadFrequently: true });
    if (whole) {
      canvas.width = picture.width;
      canvas.height = picture.height;
      context.fillStyle = getComputedStyle(canvas).backgroundColor;
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.putImageData(image, 0, 0);
    } else if (dr > dl && db > dt) {
      context.putImageData(image, 0, 0, dl, dt, dr - dl, db - dt);
    }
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
  // entry field, once the box is closed, the focus goes to the field with its text selected.
  showFault(message, field) {
    this.pendingFocus = field === null ? null : this.controls.get(field);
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

  start() {
    this.build();
    this.watchPictures();
    for (const canvas of this.pictures.keys()) this.fit(canvas);
    // At start the first control in tab order takes the focus, its text selected.
    this.controls.get("Edita").focus();
    requestAnimationFrame(() => {
      performance.mark("determinanten-first-paint");
      document.documentElement.dataset.ready = "true";
    });
  }
}

// The module's WebAssembly comes with the page (gzipped, base64), so that nothing is fetched;
// the browser's own gzip unpacks it.
async function unpackModule(text) {
  const characters = atob(text);
  const bytes = new Uint8Array(characters.length);
  for (let i = 0; i < characters.length; ++i) bytes[i] = characters.charCodeAt(i);
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

performance.mark("determinanten-script");
unpackModule(moduleBinary).then((wasmBinary) => createModule({ wasmBinary })).then((module) => {
  performance.mark("determinanten-module");
  const page = new Page(module);
  page.start();
  window.determinanten = page;
});
