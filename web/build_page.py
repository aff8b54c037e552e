#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the page from web/ and the module: the folder (index.html, its stylesheet, script,
module and fonts, for any static host) and one self-contained file with all of it inlined (for
file://, a USB stick, no server). Both carry a Content-Security-Policy that allows no network
request at all: the self-contained file allows exactly its own script and style (by their
SHA-256) and fonts from data: URLs.

  build_page.py SOURCE_DIR MODULE OUT_DIR SINGLE_FILE

MODULE is emscripten's module.mjs; its module.wasm beside it goes into a script of its own
(module-binary.js, gzipped and base64), which the page unpacks and hands to the module, so that
the module never fetches anything.

The fonts are the desktop's substitutes, found through fontconfig as the desktop finds them, cut
to Latin-1 and the punctuation the messages use, as WOFF2, with fonttools.
"""

import base64
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys

from fontTools import subset

# The families the window's fonts map to (form/font_substitutes.cpp), with the weight the
# window uses them in, and the file name the stylesheet gives each.
FONTS = [
    ("DejaVu Sans Condensed", "regular", "DejaVuSansCondensed.woff2"),
    ("DejaVu Sans", "bold", "DejaVuSans-Bold.woff2"),
    ("Liberation Serif", "bold", "LiberationSerif-Bold.woff2"),
]

# Latin-1 and the punctuation the messages quote and name with: dashes, quotes, the ellipsis,
# the figure and narrow no-break spaces, the isolates around quoted texts, the minus, "≈" and
# comparison signs of the working, the replacement character.
UNICODES = ("U+0020-007E,U+00A0-00FF,U+2007,U+2013-2014,U+2018-201F,U+2026,U+202F,U+2066-2069,"
            "U+2212,U+2248,U+2260,U+2264-2265,U+FFFD")

FOLDER_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                 "font-src 'self'; img-src 'none'; connect-src 'none'; base-uri 'none'; "
                 "form-action 'none'")


def font_file(family, weight):
    pattern = f"{family}:weight={'bold' if weight == 'bold' else 'regular'}"
    found = subprocess.run(["fc-match", "-f", "%{family}\n%{file}", pattern],
                           check=True, capture_output=True, text=True).stdout.split("\n")
    families = found[0].split(",")
    if family not in families or not os.path.isfile(found[1]):
        sys.exit(f"build_page.py: the font {family} ({weight}) is missing: "
                 "scripts/install-deps installs fonts-dejavu-core and fonts-liberation")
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
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main():
    source, module, out_dir, single = sys.argv[1:5]
    html = open(os.path.join(source, "index.html"), encoding="utf-8").read()
    css = open(os.path.join(source, "determinanten.css"), encoding="utf-8").read()
    script = open(os.path.join(source, "determinanten.js"), encoding="utf-8").read()
    module_code = open(module, encoding="utf-8").read()
    wasm = open(os.path.splitext(module)[0] + ".wasm", "rb").read()
    # Gzipped before base64, which the page's gzip could not see through: a quarter smaller.
    packed = gzip.compress(wasm, compresslevel=9, mtime=0)
    binary_code = ('// The module\'s WebAssembly, gzipped, base64.\nexport const moduleBinary = "'
                   + base64.b64encode(packed).decode() + '";\n')

    fonts = {name: subset_font(font_file(family, weight)) for family, weight, name in FONTS}

    # The folder.
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    for name, data in fonts.items():
        with open(os.path.join(out_dir, "fonts", name), "wb") as f:
            f.write(data)
    for name, text in (("determinanten.css", css), ("determinanten.js", script),
                       ("module.mjs", module_code), ("module-binary.js", binary_code),
                       ("index.html", html.replace("@CSP@", FOLDER_POLICY))):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(text)

    # The self-contained file: the fonts as data: URLs in the style, the module and the page's
    # script as one inline module script.
    for name, data in fonts.items():
        url = "data:font/woff2;base64," + base64.b64encode(data).decode()
        css = css.replace(f'url("fonts/{name}")', f'url("{url}")')
    if 'url("fonts/' in css:
        sys.exit("build_page.py: the stylesheet names a font that is not embedded")
    imports = ['import createModule from "./module.mjs";',
               'import { moduleBinary } from "./module-binary.js";']
    if any(line not in script for line in imports) or "export default createModule;" not in module_code:
        sys.exit("build_page.py: the script or the module is not as expected")
    for line in imports:
        script = script.replace(line, "")
    inline_script = ("\n" + module_code.replace("export default createModule;", "")
                     + "\n" + binary_code.replace("export const", "const")
                     + "\n" + script + "\n")
    if "</script" in inline_script.lower():
        sys.exit("build_page.py: the script holds </script")
    inline_style = "\n" + css + "\n"
    policy = (f"default-src 'none'; script-src {sha256(inline_script)} 'wasm-unsafe-eval'; "
              f"style-src {sha256(inline_style)}; font-src data:; img-src 'none'; "
              "connect-src 'none'; base-uri 'none'; form-action 'none'")
    page = html.replace("@CSP@", policy)
    page = page.replace('<link rel="stylesheet" href="determinanten.css">',
                        "<style>" + inline_style + "</style>")
    page = page.replace('<script type="module" src="determinanten.js"></script>',
                        '<script type="module">' + inline_script + "</script>")
    if "determinanten.css" in page or 'src="' in page:
        sys.exit("build_page.py: the page still refers to a file")
    with open(single, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
