#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the page from web/ and the module: the folder (index.html, its stylesheet, script,
module and fonts, for any static host) and one self-contained file with all of it inlined (for
file://, a USB stick, no server). Both carry a Content-Security-Policy that allows no network
request at all: the self-contained file allows exactly its own script and style (by their
SHA-256) and fonts from data: URLs.

  build_page.py SOURCE_DIR MODULE NODE OUT_DIR SINGLE_FILE ICONS_DIR

MODULE is emscripten's module.mjs with its module.wasm beside it. The folder loads the module's
WebAssembly by streaming compilation and keeps its files in a service worker's cache (with a web
app manifest and the icons from ICONS_DIR, it installs and works offline after one visit); the
self-contained file carries the WebAssembly gzipped and base64 in its script, unpacks it and
hands it to the module, so that the module never fetches anything.

What the window description says (the window's caption and size, the fonts of its controls and
their substitutes) is asked of the module itself, run once under NODE: nothing of it is written
again here or in the page's sources.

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
import subprocess
import sys

from fontTools import subset

# The icons the manifest names (sizes in px), from the desktop's icon set, and the tab's.
ICON_SIZES = [128, 256]
FAVICON_SIZE = 32

# Latin-1 and the punctuation the messages quote and name with: dashes, quotes, the ellipsis,
# the figure and narrow no-break spaces, the isolates around quoted texts, the minus, "≈" and
# comparison signs of the working, the replacement character.
UNICODES = (
    "U+0020-007E,U+00A0-00FF,U+2007,U+2013-2014,U+2018-201F,U+2026,U+202F,U+2066-2069,"
    "U+2212,U+2248,U+2260,U+2264-2265,U+FFFD"
)

# The folder fetches only its own files: the module's WebAssembly, and the service worker the
# files it keeps.
FOLDER_POLICY = (
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "font-src 'self'; img-src 'self'; connect-src 'self'; worker-src 'self'; "
    "manifest-src 'self'; base-uri 'none'; form-action 'none'"
)

# The page's own scripts, which determinanten.js imports; the self-contained file inlines them.
LOCAL_IMPORT = re.compile(r'^import \{[^}]*\} from "\./([a-z_]+\.js)";\n', re.M)


def description_of(node, module):
    """The window description the module carries, as its JSON."""
    # Emscripten's loader, run by node, expects what a CommonJS module has.
    program = (
        "import { createRequire } from 'node:module';"
        "import { readFileSync } from 'node:fs';"
        "import path from 'node:path';"
        "const file = process.argv[1];"
        "globalThis.__dirname = path.dirname(file);"
        "globalThis.require = createRequire(file);"
        "const { default: createModule } = await import('file://' + file);"
        "const module = await createModule("
        "{ wasmBinary: readFileSync(file.replace(/[.]mjs$/, '.wasm')) });"
        "process.stdout.write(JSON.stringify(module.description()));"
    )
    found = subprocess.run(
        [
            node,
            "--no-experimental-fetch",
            "--input-type=module",
            "-e",
            program,
            os.path.abspath(module),
        ],
        check=True,
        capture_output=True,
        text=True,
    )
    return json.loads(found.stdout)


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
        f'{700 if weight == "bold" else 400}; src: url("fonts/{name}") format("woff2"); }}\n'
        for family, weight, name in fonts
    )


def window_style(form):
    """The window's size from the description, for the stylesheet."""
    family = ", ".join(f'"{f}"' for f in form["font"]["families"]) + ", sans-serif"
    return (
        f":root {{ --window-width: {form['width']}px; --window-height: {form['height']}px; "
        f"--window-family: {family}; --window-font: {form['font']['size']}px {family}; }}\n"
    )


def inline_imports(script, source, replacements):
    """The script with each import of a page script replaced by that script's text (its exports
    made plain declarations), or by the text replacements gives for its name."""

    def inline(match):
        name = match.group(1)
        text = replacements.get(name)
        if text is None:
            text = open(os.path.join(source, name), encoding="utf-8").read()
        return re.sub(r"^export ", "", text, flags=re.M) + "\n"

    return LOCAL_IMPORT.sub(inline, script)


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
    source, module, node, out_dir, single, icons = sys.argv[1:7]
    description = description_of(node, module)
    caption = description["form"]["caption"]
    html = open(os.path.join(source, "index.html"), encoding="utf-8").read()
    if "@TITLE@" not in html:
        sys.exit("build_page.py: index.html has no @TITLE@")
    html = html.replace("@TITLE@", caption.replace("&", "&amp;").replace("<", "&lt;"))
    fonts = fonts_of(description)
    css = (
        font_faces(fonts)
        + window_style(description["form"])
        + open(os.path.join(source, "determinanten.css"), encoding="utf-8").read()
    )
    script = open(os.path.join(source, "determinanten.js"), encoding="utf-8").read()
    module_code = open(module, encoding="utf-8").read()
    wasm = open(os.path.splitext(module)[0] + ".wasm", "rb").read()
    font_data = {name: subset_font(font_file(family, weight)) for family, weight, name in fonts}

    # The folder: the page's files, the module, the fonts, the icons, the manifest and the service
    # worker with the list of all of them.
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    os.makedirs(os.path.join(out_dir, "icons"), exist_ok=True)
    files = {}
    for name, data in font_data.items():
        files["fonts/" + name] = data
    for size in [FAVICON_SIZE] + ICON_SIZES:
        files[f"icons/determinanten-{size}.png"] = open(
            os.path.join(icons, f"determinanten-{size}.png"), "rb"
        ).read()
    manifest = {
        "name": caption,
        "short_name": description["title"],
        "lang": "de",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#c8ccd2",
        "theme_color": "#2f4a73",
        "icons": [
            {
                "src": f"icons/determinanten-{size}.png",
                "sizes": f"{size}x{size}",
                "type": "image/png",
                "purpose": "any",
            }
            for size in ICON_SIZES
        ],
    }
    files["manifest.webmanifest"] = json.dumps(manifest, ensure_ascii=False, indent=1).encode()
    files["determinanten.css"] = css.encode()
    for name in re.findall(r'^import \{[^}]*\} from "\./([a-z_]+\.js)";', script, re.M) + [
        "determinanten.js"
    ]:
        files[name] = open(os.path.join(source, name), "rb").read()
    files["module.mjs"] = module_code.encode()
    files["module.wasm"] = wasm
    files["index.html"] = html.replace("@CSP@", FOLDER_POLICY).encode()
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

    # The self-contained file: the fonts as data: URLs in the style, the module, its binary and
    # the page's scripts as one inline module script; no manifest and no service worker, which
    # a file:// page cannot have.
    for name, data in font_data.items():
        url = "data:font/woff2;base64," + base64.b64encode(data).decode()
        css = css.replace(f'url("fonts/{name}")', f'url("{url}")')
    if 'url("fonts/' in css:
        sys.exit("build_page.py: the stylesheet names a font that is not embedded")
    if "export default createModule;" not in module_code:
        sys.exit("build_page.py: the module is not as expected")
    # Gzipped before base64, which the page's gzip could not see through: a quarter smaller.
    packed = gzip.compress(wasm, compresslevel=9, mtime=0)
    loader = (
        "// The module.\n"
        + module_code.replace("export default createModule;", "")
        + "\n// The module's WebAssembly, gzipped, base64.\nconst moduleBinary = \""
        + base64.b64encode(packed).decode()
        + '";\n'
        + open(os.path.join(source, "load_inline_module.js"), encoding="utf-8").read()
    )
    inline_script = "\n" + inline_imports(script, source, {"load_module.js": loader}) + "\n"
    if re.search(r"^import ", inline_script, re.M):
        sys.exit("build_page.py: the script imports what is not inlined")
    if "</script" in inline_script.lower():
        sys.exit("build_page.py: the script holds </script")
    inline_style = "\n" + css + "\n"
    policy = (
        f"default-src 'none'; script-src {sha256(inline_script)} 'wasm-unsafe-eval'; "
        f"style-src {sha256(inline_style)}; font-src data:; img-src 'none'; "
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
    # The inline script at the end of the body: a module script runs after the parsing anyway, and
    # there its 200 KB of text come after the window's markup, which can be painted first.
    page = page.replace('<script type="module" src="determinanten.js"></script>\n', "")
    if page.count("</body>") != 1:
        sys.exit("build_page.py: index.html is not as expected")
    page = page.replace("</body>", '<script type="module">' + inline_script + "</script>\n</body>")
    if "determinanten.css" in page or 'src="' in page or 'href="' in page:
        sys.exit("build_page.py: the page still refers to a file")
    with open(single, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
