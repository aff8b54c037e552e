#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the page from web/ and the module: the folder (index.html, its stylesheet, script,
module and fonts, for any static host) and one self-contained file with all of it inlined (for
file://, a USB stick, no server). Both carry a Content-Security-Policy that allows no network
request at all: the self-contained file allows exactly its own scripts and style (by their
SHA-256), fonts and the pictures from data: URLs.

  build_page.py SOURCE_DIR MODULE NODE ESBUILD OUT_DIR SINGLE_FILE ICONS_DIR

The page's scripts are bundled and minified by ESBUILD (from web/node_modules, pinned in
web/package-lock.json): determinanten.js with the loader of each build.

MODULE is emscripten's module.mjs with its module.wasm beside it. The folder loads the module's
WebAssembly by streaming compilation and keeps its files in a service worker's cache (with a web
app manifest and the icons from ICONS_DIR, it installs and works offline after one visit); the
self-contained file carries the WebAssembly gzipped and base64 in its script, unpacks it and
hands it to the module, so that the module never fetches anything.

What the window description says (the window's caption and size, its controls, their texts and
fonts and the fonts' substitutes) is asked of the module itself, run once under NODE, which also
writes the window's markup as web/layout.js arranges it, with what the form shows before the
first click and the pictures as they start (PNG, as data: addresses in the style): the page's
first paint is the whole window, before its script has run. Nothing of it is written again here
or in the page's sources.

The fonts are the desktop's substitutes, found through fontconfig as the desktop finds them, cut
to Latin-1 and the punctuation the messages use, as WOFF2, with fonttools.
"""

import base64
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

from fontTools import subset

# The icons the manifest names (file, size in px, what it is for), made from the desktop's
# 256-pixel icon (ui/icons), and the tab's icon from the desktop's set.
MANIFEST_ICONS = [
    ("determinanten-192.png", 192, "any"),
    ("determinanten-512.png", 512, "any"),
    ("determinanten-maskable-512.png", 512, "maskable"),
]
FAVICON_SIZE = 32


def read_icon(path):
    """The desktop's icon (a PNG with a palette, its rows unfiltered, as tools/png_file.cpp writes
    it) as rows of (red, green, blue, alpha)."""
    data = open(path, "rb").read()
    chunks, at = {}, 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or kind != 3:
        sys.exit(f"build_page.py: {path} is not the 8-bit palette PNG expected")
    palette = chunks[b"PLTE"]
    alpha = chunks.get(b"tRNS", b"")
    raw = zlib.decompress(chunks[b"IDAT"])
    rows = []
    for y in range(height):
        row = raw[y * (width + 1) : (y + 1) * (width + 1)]
        if row[0] != 0:
            sys.exit(f"build_page.py: {path} has filtered rows")
        rows.append(
            [
                tuple(palette[3 * i : 3 * i + 3]) + (alpha[i] if i < len(alpha) else 255,)
                for i in row[1:]
            ]
        )
    return rows


def scaled_icon(rows, size):
    """The icon scaled to size × size pixels, each pixel the area-weighted mean of the pixels it
    covers (the colours weighted by their opacity)."""
    n = len(rows)
    out = []
    for y in range(size):
        y0, y1 = y * n / size, (y + 1) * n / size
        row = []
        for x in range(size):
            x0, x1 = x * n / size, (x + 1) * n / size
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), min(n, int(-(-y1 // 1)))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(n, int(-(-x1 // 1)))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    r, g, b, a = rows[sy][sx]
                    total[0] += r * a * w
                    total[1] += g * a * w
                    total[2] += b * a * w
                    total[3] += a * w
            area = (x1 - x0) * (y1 - y0)
            a = total[3]
            row.append(tuple(round(c / a) if a else 0 for c in total[:3]) + (round(a / area),))
        out.append(row)
    return out


def maskable_icon(rows, size, background):
    """The icon on a square of the background colour, size × size, at its own size in the middle,
    within the circle of 80 % of the size that every mask keeps."""
    n = len(rows)
    if n * 2**0.5 > 0.8 * size:
        sys.exit("build_page.py: the icon is too large for the maskable icon's safe zone")
    offset = (size - n) // 2
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = offset <= x < offset + n and offset <= y < offset + n
            r, g, b, a = rows[y - offset][x - offset] if inside else (0, 0, 0, 0)
            row.append(
                tuple(round((c * a + k * (255 - a)) / 255) for c, k in zip((r, g, b), background))
                + (255,)
            )
        out.append(row)
    return out


def png(rows):
    """Rows of (red, green, blue, alpha) as a PNG."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


# Latin-1 and the punctuation the messages quote and name with: dashes, quotes, the ellipsis,
# the figure and narrow no-break spaces, the isolates around quoted texts, the minus, "≈" and
# comparison signs of the working, the replacement character; the superscript digits beyond
# Latin-1's ¹²³ for the limits written as powers of ten (1,797·10³⁰⁸).
UNICODES = (
    "U+0020-007E,U+00A0-00FF,U+2007,U+2070,U+2074-2079,U+2013-2014,U+2018-201F,U+2026,U+202F,"
    "U+2066-2069,U+2212,U+2248,U+2260,U+2264-2265,U+FFFD"
)

# The folder fetches only its own files: the module's WebAssembly, and the service worker the
# files it keeps; the pictures as they start are data: addresses in its style.
FOLDER_POLICY = (
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "font-src 'self'; img-src 'self' data:; connect-src 'self'; worker-src 'self'; "
    "manifest-src 'self'; base-uri 'none'; form-action 'none'"
)

# The one colour of the browser's bar and the installed page's title bar: the caption bar's.
THEME_COLOUR = "#34538a"
# The maskable icon's background: the white of the icon's tile.
ICON_BACKGROUND = (255, 255, 255)


def window_of(node, module, layout):
    """The window description the module carries, and the window's markup and style rules
    (layout.js's windowMarkup), as JSON."""
    # Emscripten's loader, run by node, expects what a CommonJS module has. Each picture as its
    # form starts it, at one device pixel per pixel, as a PNG (its rows unfiltered).
    program = r"""
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
const [file, layout] = process.argv.slice(1);
globalThis.__dirname = path.dirname(file);
globalThis.require = createRequire(file);
const { default: createModule } = await import('file://' + file);
const { windowMarkup } = await import('file://' + layout);
const module = await createModule({ wasmBinary: readFileSync(file.replace(/[.]mjs$/, '.wasm')) });
module.characters = (text) => Array.from(text);
module.resultFits = () => true;
const description = module.description();
const operations = module.start();
const crcTable = Array.from({ length: 256 }, (_, n) => {
  for (let k = 0; k < 8; ++k) n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
  return n >>> 0;
});
const crc = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
};
// The coordinate system's speckled background is noise, 46 KB even as a PNG, more than the
// self-contained file has room for: in the markup its light pixels (every channel at least 224)
// are their mean grey, until the module paints the picture itself.
const smoothed = (pixels) => {
  const light = (i) => pixels[i] >= 224 && pixels[i + 1] >= 224 && pixels[i + 2] >= 224;
  let sum = 0, count = 0;
  for (let i = 0; i < pixels.length; i += 4) if (light(i)) (sum += pixels[i]), ++count;
  const out = Uint8Array.from(pixels);
  for (let i = 0; i < pixels.length; i += 4)
    if (light(i)) out.fill(Math.round(sum / count), i, i + 3);
  return out;
};
// A PNG with a palette of the picture's colours (a picture has at most 256, all opaque).
const png = ({ width, height, pixels }) => {
  const palette = new Map();
  const rows = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      if (!palette.has(colour)) palette.set(colour, palette.size);
      rows[y * (width + 1) + 1 + x] = palette.get(colour);
    }
  if (palette.size > 256) throw new Error('a picture of more than 256 colours');
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 3, 0, 0, 0], 8);
  const colours = Buffer.alloc(palette.size * 3);
  for (const [colour, index] of palette) colours.writeUIntBE(colour, index * 3, 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', colours),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
};
const pictures = {};
for (const control of description.controls.filter((c) => c.type === 'Image')) {
  const rendered = module.render(control.picture, 1, 0, 0, 1 << 20, 1 << 20);
  if (rendered)
    pictures[control.name] =
      'data:image/png;base64,' +
      png({ ...rendered, pixels: smoothed(rendered.pixels) }).toString('base64');
}
process.stdout.write(
  JSON.stringify({ description, ...windowMarkup(description, operations, pictures) }),
);
"""
    found = subprocess.run(
        [
            node,
            "--no-experimental-fetch",
            "--input-type=module",
            "-e",
            program,
            os.path.abspath(module),
            os.path.abspath(layout),
        ],
        check=True,
        capture_output=True,
        text=True,
    )
    return json.loads(found.stdout)


def bundle(esbuild, source, entry, name, options=()):
    """The script entry (JavaScript importing the page's scripts from SOURCE_DIR) bundled and
    minified by esbuild as one classic script; name is the file its messages name."""
    return subprocess.run(
        [
            esbuild,
            "--bundle",
            "--minify",
            "--format=iife",
            "--target=es2022",
            "--charset=utf8",
            "--legal-comments=none",
            "--log-level=warning",
            f"--sourcefile=entry-{name}",
            *options,
        ],
        input=entry,
        cwd=source,
        check=True,
        stdout=subprocess.PIPE,
        text=True,
    ).stdout


def escaped(text):
    return (
        text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    )


def fonts_of(description):
    """The fonts the page embeds: the family each font of the window maps to first, with its weight,
    and the file name the stylesheet gives it, in the order the window first uses them."""
    fonts = []
    used = [description["form"]["font"]] + [c["font"] for c in description["controls"] if c["font"]]
    for font in used:
        family = font["families"][0]
        weight = "bold" if font["bold"] else "regular"
        name = family.replace(" ", "") + ("-Bold" if font["bold"] else "") + ".woff2"
        if (family, weight, name) not in fonts:
            fonts.append((family, weight, name))
    return fonts


def font_faces(fonts):
    """The stylesheet's @font-face rules for the embedded fonts."""
    return "".join(
        f'@font-face {{ font-family: "{family}"; font-weight: '
        f'{700 if weight == "bold" else 400}; font-display: swap; '
        f'src: url("fonts/{name}") format("woff2"); }}\n'
        for family, weight, name in fonts
    )


def window_style(form):
    """The window's size from the description, for the stylesheet."""
    family = ", ".join(f'"{f}"' for f in form["font"]["families"]) + ", sans-serif"
    return (
        f":root {{ --window-width: {form['width']}px; --window-height: {form['height']}px; "
        f"--window-family: {family}; --window-font: {form['font']['size']}px {family}; }}\n"
    )


def font_file(family, weight):
    pattern = f"{family}:weight={'bold' if weight == 'bold' else 'regular'}"
    found = subprocess.run(
        ["fc-match", "-f", "%{family}\n%{file}", pattern],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.split("\n")
    families = found[0].split(",")
    if family not in families or not os.path.isfile(found[1]):
        sys.exit(
            f"build_page.py: the font {family} ({weight}) is missing: "
            "scripts/install-deps installs fonts-dejavu-core and fonts-liberation"
        )
    return found[1]


def subset_font(path):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.hinting = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def sha256(text):
    return (
        "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"
    )


def main():
    source, module, node, esbuild, out_dir, single, icons = sys.argv[1:8]
    found = window_of(node, module, os.path.join(source, "layout.js"))
    description = found["description"]
    caption = description["form"]["caption"]
    html = open(os.path.join(source, "index.html"), encoding="utf-8").read()
    # The texts of the window description the page's own elements show.
    texts = {
        "@TITLE@": caption,
        "@APPLICATION@": description["title"],
        "@WORKING_TITLE@": description["working"]["title"],
        "@WORKING_DESCRIPTION@": description["working"]["description"],
        "@THEME_COLOUR@": THEME_COLOUR,
    }
    for placeholder, text in texts.items():
        if placeholder not in html:
            sys.exit(f"build_page.py: index.html has no {placeholder}")
        html = html.replace(placeholder, escaped(text))
    if html.count("@WINDOW@") != 1:
        sys.exit("build_page.py: index.html has no @WINDOW@")
    html = html.replace("@WINDOW@", found["markup"])
    fonts = fonts_of(description)
    css = (
        font_faces(fonts)
        + window_style(description["form"])
        + found["style"]
        + open(os.path.join(source, "determinanten.css"), encoding="utf-8").read()
    )
    module_code = open(module, encoding="utf-8").read()
    wasm = open(os.path.splitext(module)[0] + ".wasm", "rb").read()
    font_data = {name: subset_font(font_file(family, weight)) for family, weight, name in fonts}
    page_entry = (
        'import { start } from "./determinanten.js";\n'
        'import { loadModule } from "./{}";\n'
        "start(loadModule);\n"
    )

    # The folder: the page's files, the module, the fonts, the icons, the manifest and the service
    # worker with the list of all of them.
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    os.makedirs(os.path.join(out_dir, "icons"), exist_ok=True)
    files = {}
    for name, data in font_data.items():
        files["fonts/" + name] = data
    files[f"icons/determinanten-{FAVICON_SIZE}.png"] = open(
        os.path.join(icons, f"determinanten-{FAVICON_SIZE}.png"), "rb"
    ).read()
    icon = read_icon(os.path.join(icons, "determinanten-256.png"))
    for name, size, purpose in MANIFEST_ICONS:
        files["icons/" + name] = png(
            maskable_icon(icon, size, ICON_BACKGROUND)
            if purpose == "maskable"
            else scaled_icon(icon, size)
        )
    manifest = {
        "id": "./",
        "name": caption,
        "short_name": description["title"],
        "lang": "de",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#c8ccd2",
        "theme_color": THEME_COLOUR,
        "icons": [
            {
                "src": "icons/" + name,
                "sizes": f"{size}x{size}",
                "type": "image/png",
                "purpose": purpose,
            }
            for name, size, purpose in MANIFEST_ICONS
        ],
    }
    files["manifest.webmanifest"] = json.dumps(manifest, ensure_ascii=False, indent=1).encode()
    files["determinanten.css"] = css.encode()
    # The page's script, with the module imported when it runs; the module as emscripten made it.
    files["determinanten.js"] = bundle(
        esbuild,
        source,
        page_entry.replace("{}", "load_module.js"),
        "determinanten.js",
        ["--external:./module.mjs"],
    ).encode()
    files["module.mjs"] = module_code.encode()
    files["module.wasm"] = wasm
    folder_html = html.replace("@CSP@", FOLDER_POLICY).replace(
        "<!-- @SCRIPT@ -->", '<script src="determinanten.js"></script>'
    )
    files["index.html"] = folder_html.replace("<!-- @MODULE_SCRIPT@ -->\n", "").encode()
    version = hashlib.sha256(
        b"".join(hashlib.sha256(files[n]).digest() for n in sorted(files))
    ).hexdigest()[:16]
    cached = ["./"] + sorted(files)
    worker = open(os.path.join(source, "service_worker.js"), encoding="utf-8").read()
    if "@VERSION@" not in worker or "/* @FILES@ */ []" not in worker:
        sys.exit("build_page.py: service_worker.js is not as expected")
    files["service_worker.js"] = (
        worker.replace("@VERSION@", "determinanten-" + version).replace(
            "/* @FILES@ */ []", json.dumps(cached)
        )
    ).encode()
    for name, data in files.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)

    # The self-contained file: the fonts as data: URLs in the style; the page's script in the
    # head, so that it keeps every click from the first paint on; the module and its binary in a
    # script at the end of the body, after the window's markup, which can be painted first. No
    # manifest and no service worker, which a file:// page cannot have.
    for name, data in font_data.items():
        url = "data:font/woff2;base64," + base64.b64encode(data).decode()
        css = css.replace(f'url("fonts/{name}")', f'url("{url}")')
    if 'url("fonts/' in css:
        sys.exit("build_page.py: the stylesheet names a font that is not embedded")
    # Gzipped before base64, which the page's gzip could not see through: a quarter smaller.
    packed = gzip.compress(wasm, compresslevel=9, mtime=0)
    page_script = "\n" + bundle(
        esbuild, source, page_entry.replace("{}", "load_inline_module.js"), "determinanten.js"
    )
    module_script = (
        "\n"
        + bundle(
            esbuild,
            os.path.dirname(module),
            f"export {{ default }} from {json.dumps(os.path.abspath(module))};\n",
            "module.mjs",
            ["--global-name=determinantenModule", "--define:import.meta.url=document.baseURI"],
        )
        + 'var determinantenBinary="'
        + base64.b64encode(packed).decode()
        + '";\n'
    )
    for script in (page_script, module_script):
        if "</script" in script.lower():
            sys.exit("build_page.py: a script holds </script")
    inline_style = "\n" + css + "\n"
    policy = (
        f"default-src 'none'; script-src {sha256(page_script)} {sha256(module_script)} "
        f"'wasm-unsafe-eval'; style-src {sha256(inline_style)}; font-src data:; img-src data:; "
        "connect-src 'none'; base-uri 'none'; form-action 'none'"
    )
    page = html.replace("@CSP@", policy)
    page = page.replace('<link rel="manifest" href="manifest.webmanifest">\n', "")
    page = page.replace(
        f'<link rel="icon" href="icons/determinanten-{FAVICON_SIZE}.png" '
        f'sizes="{FAVICON_SIZE}x{FAVICON_SIZE}">\n',
        "",
    )
    page = page.replace(
        '<link rel="stylesheet" href="determinanten.css">', "<style>" + inline_style + "</style>"
    )
    page = page.replace("<!-- @SCRIPT@ -->", "<script>" + page_script + "</script>")
    if page.count("<!-- @MODULE_SCRIPT@ -->") != 1:
        sys.exit("build_page.py: index.html is not as expected")
    page = page.replace("<!-- @MODULE_SCRIPT@ -->", "<script>" + module_script + "</script>")
    if "determinanten.css" in page or 'src="' in page or 'href="' in page:
        sys.exit("build_page.py: the page still refers to a file")
    with open(single, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
