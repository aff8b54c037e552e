// SPDX-License-Identifier: GPL-3.0-or-later

// The page: builds the desktop program's window from the window description the module holds,
// and binds its controls to the module's click handlers and pictures. Nothing here computes a
// number, a text or a pixel of a picture: the module does, with the desktop's own C++.
//
// The page's public structure: every control is an element whose id is its name (Edita … Editv,
// Editx1, Editx2, Edit, Edit1 are <input>s, Button1 … Button3 <button>s, Image1 … Image3
// <canvas>es, Image1 and Image2 hidden as the lights are); a fault's message is the open
// <dialog id="message">, its text in #message-text; #verdict announces each verdict.

import { entriesFromFragment, writeFragment } from "./fragment.js";
import { arrange, place, workingButtonPlace } from "./layout.js";
import { loadModule } from "./load_module.js";

const entryNames = ["Edita", "Editb", "Editu", "Editc", "Editd", "Editv"];
const resultNames = ["Editx1", "Editx2", "Edit", "Edit1"];

// The text of an entry field as the desktop's reader takes it: one Latin-1 byte per UTF-16 code
// unit, "?" for a unit outside Latin-1.
function latin1Bytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    bytes[i] = unit < 0x100 ? unit : 0x3f;
  }
  return bytes;
}

// The decimal separator results are written with: the browser language's, when it is one
// Latin-1 character, else ".". Asked once, at the first click: the first Intl call costs tens
// of milliseconds, which the page's start does not wait for, and the language changes only with
// a new page.
function languageDecimalSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language)
      .formatToParts(1.5)
      .find((p) => p.type === "decimal");
    if (part && part.value.length === 1 && part.value.charCodeAt(0) < 0x100) return part.value;
  } catch (e) {
    // An unknown language: the default below.
  }
  return ".";
}

class Page {
  constructor(module) {
    this.module = module;
    this.description = JSON.parse(module.UTF8ToString(module._dt_description()));
    this.controls = new Map();
    this.pictures = new Map(); // canvas → { control, picture id, device size }
    this.mouseFocus = false;
    this.dialog = document.getElementById("message");
    this.verdict = document.getElementById("verdict");
    this.pendingFocus = null;
    this.announcement = 0;
    // The lights the verdict on screen showed, and whether it is shown as stale.
    this.greenShown = false;
    this.redShown = false;
    this.shownStale = false;
    this.elisions = new Map(); // result field → the element over it showing its shortened text
    module.resultFits = (field, text) => this.resultFits(resultNames[field], text);
  }

  get separator() {
    if (this.separatorCode === undefined) this.separatorCode = languageDecimalSeparator().charCodeAt(0);
    return this.separatorCode;
  }

  call(name, ...args) {
    return this.module["_" + name](...args);
  }

  // A UTF-8 string (or bytes) in the module's memory, for the length of one call.
  withBytes(bytes, use) {
    const pointer = this.call("dt_alloc", bytes.length);
    this.module.HEAPU8.set(bytes, pointer);
    try {
      return use(pointer, bytes.length);
    } finally {
      this.call("dt_free", pointer);
    }
  }

  withString(text, use) {
    const bytes = new TextEncoder().encode(text + "\0");
    return this.withBytes(bytes, (pointer) => use(pointer));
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

    // Every control at its place of the description, arranged in reading order (layout.js).
    for (const control of controls) {
      const element = this.create(control);
      element.id = control.name;
      place(element, control);
      element.hidden = !control.visible;
      this.controls.set(control.name, element);
    }
    arrange(client, this.controls, this.createWorkingButton());

    // A verdict is stale as soon as an entry field differs from the text it was computed from.
    entryNames.forEach((name, field) => {
      const edit = this.controls.get(name);
      edit.addEventListener("input", () => {
        this.showWhetherVerdictIsCurrent(this.setTyped(field));
        writeFragment(entryNames.map((entry) => this.controls.get(entry).value));
      });
    });
    // A result too long for its field shows its start and the end that matters while the field
    // lacks the focus; the field's value stays whole.
    for (const name of resultNames) {
      const edit = this.controls.get(name);
      const shown = document.createElement("span");
      shown.className = "elided";
      shown.setAttribute("aria-hidden", "true");
      shown.hidden = true;
      edit.after(shown);
      this.elisions.set(edit, shown);
      for (const type of ["input", "focus", "blur"]) edit.addEventListener(type, () => this.elide(edit));
    }
    // A field of another width (the other layout, a zoom) shortens its text again.
    const widths = new ResizeObserver((entries) => {
      for (const entry of entries) this.elide(entry.target);
    });
    for (const name of resultNames) widths.observe(this.controls.get(name));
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
    document.getElementById("message-title").textContent = this.description.title;
    this.bindWorkingWindow();
    // Where the focus goes back to when the Rechenweg window closes.
    client.addEventListener("focusin", (event) => {
      this.lastFocus = event.target;
    });
  }

  create(control) {
    switch (control.type) {
      case "Label": {
        const label = document.createElement("span");
        label.className = "label";
        // An empty caption is measured as one blank and shows only the window colour.
        label.textContent = control.text === "" ? " " : control.text;
        if (control.text === "") label.setAttribute("aria-hidden", "true");
        if (control.font) this.setFont(label, control.font);
        return label;
      }
      case "Edit": {
        const edit = document.createElement("input");
        edit.type = "text";
        edit.className = "edit";
        edit.value = control.text;
        edit.autocomplete = "off";
        edit.spellcheck = false;
        // A phone's full keyboard: its number keypads lack the minus sign or the decimal point.
        // Nothing corrected or capitalised; the Return key does nothing in a field.
        edit.setAttribute("autocapitalize", "off");
        edit.setAttribute("autocorrect", "off");
        edit.setAttribute("enterkeyhint", "done");
        edit.setAttribute("aria-label", control.accessibleName);
        this.autoSelect(edit);
        return edit;
      }
      case "Button": {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "button";
        button.textContent = control.text;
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
        canvas.setAttribute("aria-label", control.accessibleName);
        if (control.accessibleDescription)
          canvas.setAttribute("aria-description", control.accessibleDescription);
        canvas.style.setProperty("--aspect-ratio", `${control.width} / ${control.height}`);
        canvas.width = control.width;
        canvas.height = control.height;
        this.pictures.set(canvas, { control, id: control.picture, width: 0, height: 0 });
        return canvas;
      }
    }
    throw new Error(`unknown control type ${control.type}`);
  }

  // A label's own font: the style takes its parts, so that a narrow screen can enlarge it.
  setFont(label, font) {
    label.style.setProperty("--font-family", `${font.families.map((f) => `"${f}"`).join(", ")}, sans-serif`);
    label.style.setProperty("--font-size", `${font.size}px`);
    label.style.setProperty("--font-weight", font.bold ? "700" : "400");
  }

  // The page's own Rechenweg button beside the results: the working for a touch screen and for
  // anyone who does not know F1.
  createWorkingButton() {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "button";
    button.id = "RechenwegButton";
    button.textContent = this.description.working.title;
    button.setAttribute("aria-haspopup", "dialog");
    place(button, workingButtonPlace);
    button.addEventListener("click", () => this.openWorking());
    return button;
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
    const texts = this.description.working;
    document.getElementById("Rechenweg-title").textContent = texts.title;
    this.workingText.setAttribute("aria-label", texts.title);
    this.workingText.setAttribute("aria-description", texts.description);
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
      light.title = texts.open + texts.openKey;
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

  // The working of the last solve, shown at once while the window is open.
  refreshWorking(opening = false) {
    if (!opening && !this.working.open) return;
    const lines = JSON.parse(this.module.UTF8ToString(this.call("dt_working")));
    const text = lines.join("\n");
    if (this.workingText.value !== text) this.workingText.value = text;
  }

  // ---- The verdict on screen -------------------------------------------------------------

  // Hands the module an entry field's text as typed; tells whether the verdict is now stale.
  setTyped(field) {
    return this.withString(this.controls.get(entryNames[field]).value,
      (pointer) => this.call("dt_set_typed_entry", field, pointer)) !== 0;
  }

  // A stale verdict: the four result fields show their texts greyed out and are described as
  // "veraltet", and the light is hidden; the texts stay. Current again: as the solve left it.
  showWhetherVerdictIsCurrent(stale) {
    if (stale === this.shownStale) return;
    this.shownStale = stale;
    for (const name of resultNames) {
      const edit = this.controls.get(name);
      edit.classList.toggle("stale", stale);
      this.elisions.get(edit).classList.toggle("stale", stale);
      if (stale) edit.setAttribute("aria-description", "veraltet");
      else edit.removeAttribute("aria-description");
    }
    this.setLight("Image1", !stale && this.greenShown);
    this.setLight("Image2", !stale && this.redShown);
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
    const field = resultNames.indexOf(edit.id);
    const text = edit.value;
    const elided = edit.hidden || text === "" ? text : this.module.UTF8ToString(
      this.withString(text, (pointer) => this.call("dt_elided_result", field, pointer)));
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
        if (!device || Math.abs(device.inlineSize - box.inlineSize * ratio) > ratio) this.fit(entry.target);
        else this.fitTo(entry.target, device.inlineSize, device.blockSize, ratio * (box.inlineSize / this.pictures.get(entry.target).control.width));
      }
    });
    for (const canvas of this.pictures.keys()) observer.observe(canvas, { box: "device-pixel-content-box" });
    // A new ratio with the same size in device pixels (an emulated one) reaches no observer.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
        for (const canvas of this.pictures.keys()) this.fit(canvas);
        watchRatio();
      }, { once: true });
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
    const snapped = (start, length) => Math.round((start + length) * ratio) - Math.round(start * ratio);
    const control = this.pictures.get(canvas).control;
    this.fitTo(canvas, snapped(box.left, box.width), snapped(box.top, box.height),
      ratio * (box.width / control.width));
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
    const whole = area === null || canvas.width !== picture.width || canvas.height !== picture.height;
    const [left, top, right, bottom] = whole ? [0, 0, 1 << 20, 1 << 20] : area;
    const pointer = this.call("dt_render", picture.id, picture.ratio, left, top, right, bottom);
    if (!pointer) return;
    const info = new Int32Array(this.module.HEAP32.buffer, this.call("dt_render_info"), 6);
    const [width, height, dl, dt, dr, db] = info;
    const pixels = new Uint8ClampedArray(this.module.HEAPU8.buffer, pointer, width * height * 4);
    const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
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

  // ---- Clicks ----------------------------------------------------------------------------

  // One click, run to its end: the module reads the six entry fields as they are now, runs the
  // handler and tells what it wrote, drew and ended with.
  click(handler) {
    if (this.dialog.open) return;
    entryNames.forEach((name, field) => {
      this.withBytes(latin1Bytes(this.controls.get(name).value), (pointer, length) =>
        this.call("dt_set_entry", field, pointer, length));
      this.setTyped(field);
    });
    if (handler === "Button1Click") {
      // The verdict of this click is current whatever the last one was.
      this.greenShown = this.redShown = false;
      this.showWhetherVerdictIsCurrent(false);
    }
    const answer = JSON.parse(this.module.UTF8ToString(
      this.withString(handler, (pointer) => this.call("dt_click", pointer, this.separator))));
    for (const op of answer.ops) {
      const element = this.controls.get(op[1]);
      if (op[0] === "show") {
        element.hidden = false;
        this.elide(element);
      } else if (op[0] === "text") {
        element.value = op[2];
        element.setSelectionRange(0, 0);
        element.scrollLeft = 0;
        this.elide(element);
      } else if (op[0] === "visible") {
        this.setLight(op[1], op[2]);
      }
    }
    if (handler === "Button1Click") {
      this.greenShown = !this.controls.get("Image1").hidden;
      this.redShown = !this.controls.get("Image2").hidden;
    }
    const image3 = this.controls.get("Image3");
    if (answer.changed) this.paint(image3, answer.changed);
    // An open working shows the click's end before any message does (the typed message of an
    // input error comes with showFault).
    if (handler === "Button1Click" && !(answer.fault && answer.fault.typed)) this.refreshWorking();
    image3.setAttribute("aria-label", answer.image3Name);
    if (answer.fault) {
      // No verdict stays to be read after a fault: the message says what happened.
      this.announcement += 1;
      this.verdict.textContent = "";
      this.showFault(answer.fault);
    } else if (handler === "Button1Click") {
      this.announceVerdict();
    }
  }

  // What a screen reader says after a solve: each shown result with its caption, and the light.
  announceVerdict() {
    const parts = [];
    for (const name of ["Editx1", "Editx2", "Edit", "Edit1"]) {
      const field = this.controls.get(name);
      if (!field.hidden && field.value !== "") parts.push(`${field.getAttribute("aria-label")}: ${field.value}`);
    }
    for (const name of ["Image1", "Image2"]) {
      const light = this.controls.get(name);
      if (!light.hidden) parts.push(light.getAttribute("aria-label"));
    }
    const text = parts.join(". ");
    this.verdict.textContent = "";
    // Emptied first and written in the next frame, so that the same verdict twice is announced
    // twice; a later click's answer wins.
    const announcement = ++this.announcement;
    requestAnimationFrame(() => {
      if (announcement === this.announcement) this.verdict.textContent = text;
    });
  }

  // The fault display: the message in the modal box; after an input error, once the box is
  // closed, the focus goes to the field with its text selected.
  showFault(fault) {
    let message = fault.message;
    if (fault.field !== null) {
      const field = this.controls.get(fault.field);
      // An input error quotes the text as the user typed it; an overflow as the reader took it.
      if (fault.typed) {
        message = this.typedInputError(fault, field.value);
        this.refreshWorking();
      }
      this.pendingFocus = field;
    } else {
      this.pendingFocus = null;
    }
    document.getElementById("message-text").textContent = message;
    this.dialog.showModal();
    document.getElementById("message-ok").focus();
  }

  // The input error's message for the text as the user typed it: the characters the user sees
  // (grapheme clusters), the position of the one that holds the code unit the reader stopped at,
  // or the end.
  typedInputError(fault, text) {
    const segments = [...new Intl.Segmenter("de", { granularity: "grapheme" }).segment(text)];
    const unit = fault.position - 1;
    let position = 0;
    segments.forEach((segment, i) => {
      if (segment.index <= unit && unit < segment.index + segment.segment.length) position = i + 1;
    });
    if (position === 0) position = segments.length + 1;
    const encoder = new TextEncoder();
    const encoded = segments.map((s) => encoder.encode(s.segment));
    const all = new Uint8Array(encoded.reduce((n, e) => n + e.length, 0) + 1);
    const lengths = new Int32Array(Math.max(encoded.length, 1));
    let offset = 0;
    encoded.forEach((e, i) => {
      all.set(e, offset);
      offset += e.length;
      lengths[i] = e.length;
    });
    return this.withBytes(all, (characters) =>
      this.withBytes(new Uint8Array(lengths.buffer), (lengthsPointer) =>
        this.module.UTF8ToString(this.call("dt_input_error_message", fault.fieldIndex, characters,
          lengthsPointer, encoded.length, position, fault.digitMissing ? 1 : 0))));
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

  // The six entries of the page's address (fragment.js), when it holds a system.
  entriesFromAddress() {
    const texts = entriesFromFragment(location.hash, (field, text) => this.withString(text,
      (pointer) => this.call("dt_is_number", pointer)) !== 0);
    if (!texts) return;
    entryNames.forEach((name, field) => {
      this.controls.get(name).value = texts[field];
      this.setTyped(field);
    });
  }

  start() {
    this.build();
    this.entriesFromAddress();
    // The pictures are painted when the first layout gives their size, not before it.
    this.watchPictures();
    // At start the first control in tab order takes the focus, its text selected.
    this.controls.get("Edita").focus();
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

performance.mark("determinanten-script");
loadModule().then((module) => {
  performance.mark("determinanten-module");
  const page = new Page(module);
  page.start();
  window.determinanten = page;
});
