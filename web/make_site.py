#!/usr/bin/env python3
"""Assembles the web site from the built program and the game's files.

The site is a plain folder that any static host can serve:

  index.html, page.HASH.js    the page (with folder_lease.js and page.css)
  snowrider.HASH.js, .wasm    the program
  snowrider.HASH.data         the data package (asset tables, atlas, sounds), and
  snowrider-data.HASH.js      its loader
                              (HASH: of the file's bytes, so a host can cache them for good)
  manifest.webmanifest        name, orientation, colours, icons: installable
  icons/                      drawn here from the game's own art (the atlas)
  sw.js                       the service worker, versioned by a hash of every other file

Usage: make_site.py --program DIR --page DIR --assets DIR --build-assets DIR
                    [--gfx DIR] --packager file_packager.py --out DIR
  --gfx: the atlas the page draws with (default BUILD-ASSETS/gfx); the build gives the
         web's own, drawn at a lower resolution
"""

import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A snowy conifer reads as the game at 32 pixels (the rider is drawn in layers); any
# sprite will do when the art has no tree.
ICON_SPRITE = ("sprTree", 0)
TERSER = "/usr/share/nodejs/terser"
# The page's own files, copied from web/.
PAGE_SCRIPTS = ("folder_lease.js", "page.js")
PAGE_FILES = ("index.html", "page.css") + PAGE_SCRIPTS
# What a player downloads at the first visit, gzipped: a phone on a slow network.
DOWNLOAD_BUDGET = 1536 * 1024

# (file, pixels, maskable): what Android, iOS and desktop browsers ask for.
ICONS = [
    ("icon-32.png", 32, False),
    ("apple-touch-icon.png", 180, False),
    ("icon-192.png", 192, False),
    ("icon-512.png", 512, False),
    ("icon-maskable-512.png", 512, True),
]


def fail(text):
    sys.exit("make_site: " + text)


def copy_tree_files(src, dst, keep):
    """Copies the files under src for which keep(name) holds, keeping the layout."""
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not keep(name):
                continue
            rel = os.path.relpath(os.path.join(root, name), src)
            os.makedirs(os.path.dirname(os.path.join(dst, rel)), exist_ok=True)
            shutil.copy2(os.path.join(root, name), os.path.join(dst, rel))


def stage_data(assets, build_assets, gfx, stage):
    """The files the program opens, where it looks for them (app/web/main.cpp)."""
    # The asset tables only: recipes and sources stay behind.
    copy_tree_files(assets, os.path.join(stage, "assets"), lambda n: n.endswith(".txt"))
    if os.path.isdir(gfx):
        staged = os.path.join(stage, "build-assets", "gfx")
        copy_tree_files(gfx, staged, lambda n: not is_page(n))
        stage_pages_as_webp(gfx, staged)
    else:
        print("make_site: no gfx in %s: the page plays without it" % build_assets)
    sounds = os.path.join(build_assets, "sounds")
    if os.path.isdir(sounds):
        stage_sounds(sounds, os.path.join(stage, "build-assets", "sounds"))
    else:
        print("make_site: no sounds in %s: the page plays silent" % build_assets)


def stage_sounds(src, dst):
    """Each sound as the game loads it: NAME.ogg or NAME.adpcm where the build made one,
    else NAME.wav (docs/SOUNDS.md says which sounds ship compressed, and why)."""
    os.makedirs(dst, exist_ok=True)
    names = set(os.listdir(src))
    for name in sorted(names):
        base, ext = os.path.splitext(name)
        if ext == ".wav" and (base + ".ogg" in names or base + ".adpcm" in names):
            continue
        shutil.copy2(os.path.join(src, name), os.path.join(dst, name))


def is_page(name):
    return name.startswith("page") and name.endswith(".png")


def stage_pages_as_webp(src, dst):
    """The atlas pages as lossless WebP (a sixth smaller than the 256-colour PNG, the same
    wherever a pixel shows), which the browser decodes for the program (web/page.js); atlas.txt
    names them so."""
    metrics = os.path.join(dst, "atlas.txt")
    with open(metrics) as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        w = line.split()
        if len(w) >= 3 and w[0] == "page" and is_page(w[2]):
            webp = w[2][:-4] + ".webp"
            subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "6",
                            os.path.join(src, w[2]), "-o", os.path.join(dst, webp)], check=True)
            w[2] = webp
            lines[i] = " ".join(w)
    with open(metrics, "w") as f:
        f.write("\n".join(lines))


def name_package_by_content(out):
    """The packager names each package with a random UUID: the data's own hash instead, so
    that the same data makes the same loader (and the service worker's version with it)."""
    with open(os.path.join(out, "snowrider.data"), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    uuid = "%s-%s-%s-%s-%s" % (digest[:8], digest[8:12], digest[12:16], digest[16:20], digest[20:32])
    loader = os.path.join(out, "snowrider-data.js")
    with open(loader) as f:
        text = f.read()
    text, n = re.subn(r'"package_uuid": *"[0-9a-f-]{36}"', '"package_uuid": "%s"' % uuid, text)
    if n != 1:
        fail("the data loader names its package %d times, not once: the packager changed" % n)
    with open(loader, "w") as f:
        f.write(text)


# The files renamed with their content's hash, each after the files it names: a host can
# let browsers keep them for a year (docs/DEPLOY.md), since another build's file has another
# name. The page, the worker, the manifest and the icons keep their names.
HASHED = [
    ("snowrider.wasm", []),
    ("snowrider.data", []),
    ("snowrider.js", ["snowrider.wasm"]),
    ("snowrider-data.js", ["snowrider.data"]),
    ("page.js", ["snowrider.js", "snowrider-data.js"]),
]


def name_files_by_content(out):
    """Renames the HASHED files to NAME.HASH.EXT and points every reference at the new
    name; returns the renames."""
    renamed = {}
    for name, refs in HASHED:
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            data = f.read()
        for ref in refs:
            quoted = re.compile(rb"""(['"])%s\1""" % re.escape(ref.encode()))
            data, n = quoted.subn(lambda m: m.group(1) + renamed[ref].encode() + m.group(1), data)
            if n == 0:
                fail("%s does not name %s: its loader changed" % (name, ref))
        base, ext = os.path.splitext(name)
        renamed[name] = "%s.%s%s" % (base, hashlib.sha256(data).hexdigest()[:12], ext)
        os.remove(path)
        with open(os.path.join(out, renamed[name]), "wb") as f:
            f.write(data)
    # The data loader names its package inside strings too ("datafile_snowrider.data").
    index = os.path.join(out, "index.html")
    with open(index) as f:
        html = f.read()
    html, n = re.subn(r'src="page\.js"', 'src="%s"' % renamed["page.js"], html)
    if n != 1:
        fail("index.html loads page.js %d times, not once" % n)
    with open(index, "w") as f:
        f.write(html)
    return renamed


def check_no_build_paths(out, paths):
    """No file of the site may carry a path of the machine that built it."""
    for f in site_files(out) + ["sw.js"]:
        with open(os.path.join(out, f), "rb") as fh:
            data = fh.read()
        for p in paths:
            if p.encode() in data:
                fail("%s holds the build machine's path %s" % (f, p))


def check_budget(out):
    """The whole download, each file gzipped as a server sends it, within the budget."""
    total = 0
    for f in site_files(out) + ["sw.js"]:
        with open(os.path.join(out, f), "rb") as fh:
            total += len(gzip.compress(fh.read(), 9, mtime=0))
    if total > DOWNLOAD_BUDGET:
        fail("the site weighs %d KB gzipped, more than the budget of %d KB" %
             (total // 1024, DOWNLOAD_BUDGET // 1024))
    return total


def read_atlas(gfx):
    """Pages and sprite frames from the atlas tool's atlas.txt."""
    pages, sprites, current = {}, {}, None
    path = os.path.join(gfx, "atlas.txt")
    if not os.path.exists(path):
        return pages, sprites
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "page" and len(w) >= 5:
                pages[int(w[1])] = (os.path.join(gfx, w[2]), int(w[3]), int(w[4]))
            elif w[0] == "sprite" and len(w) >= 2:
                current = sprites.setdefault(w[1], [])
            elif w[0] == "frame" and current is not None and len(w) >= 6:
                current.append(tuple(int(v) for v in w[1:6]))
    return pages, sprites


def icon_art(gfx):
    """(page png, page w, page h, frame x, y, w, h) of the icon's sprite, or None."""
    pages, sprites = read_atlas(gfx)
    name, index = ICON_SPRITE
    frames = sprites.get(name) or next((f for f in sprites.values() if f), None)
    if not frames:
        return None
    page, x, y, w, h = frames[min(index, len(frames) - 1)]
    if page not in pages or not os.path.exists(pages[page][0]):
        return None
    png, pw, ph = pages[page]
    return png, pw, ph, x, y, w, h


def icon_svg(size, maskable, art):
    # A maskable icon is cut to a circle or a squircle: its art keeps to the middle 80%.
    radius = 0 if maskable else size * 0.19
    share = 0.55 if maskable else 0.72
    slope = " ".join("%g,%g" % (size * x, size * y) for x, y in
                     [(0, .74), (.3, .5), (.52, .64), (.72, .44), (1, .7), (1, 1), (0, 1)])
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">' % (size, size, size, size),
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2b5c8f"/><stop offset="0.7" stop-color="#9cc3e8"/>'
        '</linearGradient><clipPath id="shape"><rect width="%d" height="%d" rx="%g"/></clipPath>'
        '</defs>' % (size, size, radius),
        '<g clip-path="url(#shape)"><rect width="%d" height="%d" fill="url(#sky)"/>' % (size, size),
        '<polygon points="%s" fill="#f0f4fa"/>' % slope,
    ]
    if art:
        png, pw, ph, x, y, w, h = art
        with open(png, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        box = size * share
        parts.append(
            '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%d %d %d %d" '
            'preserveAspectRatio="xMidYMid meet">'
            '<clipPath id="frame"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>'
            '<image width="%d" height="%d" clip-path="url(#frame)" '
            'xlink:href="data:image/png;base64,%s"/></svg>'
            % ((size - box) / 2, (size - box) / 2, box, box, x, y, w, h, x, y, w, h, pw, ph, data))
    parts.append("</g></svg>")
    return "".join(parts)


def make_icons(gfx, out):
    art = icon_art(gfx)
    if not art:
        print("make_site: no sprite in the atlas; the icons show the slope alone")
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    entries = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, size, maskable in ICONS:
            svg = os.path.join(tmp, name + ".svg")
            with open(svg, "w") as f:
                f.write(icon_svg(size, maskable, art))
            drawn = os.path.join(tmp, name)
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", drawn, svg],
                           check=True)
            # 256 colours: a third of the bytes, and the same file from the same drawing;
            # then the same pixels deflated harder (another 6 %).
            quantized = os.path.join(tmp, "256-" + name)
            subprocess.run(["pngquant", "--speed", "1", "--strip", "--force", "--output",
                            quantized, "256", drawn], check=True)
            subprocess.run(["zopflipng", "-y", quantized,
                            os.path.join(out, "icons", name)], check=True,
                           stdout=subprocess.DEVNULL)
            if name.startswith("icon-") and size >= 192:
                entries.append({"src": "icons/" + name, "sizes": "%dx%d" % (size, size),
                                "type": "image/png", "purpose": "maskable" if maskable else "any"})
    return entries


def minify_js(paths):
    # Debian's node packages live outside node's own search path.
    env = dict(os.environ, NODE_PATH=os.path.dirname(TERSER))
    subprocess.run(["node", os.path.join(os.path.dirname(__file__), "minify.cjs")] + paths,
                   check=True, env=env)


def site_files(out):
    files = []
    for root, _, names in os.walk(out):
        for n in names:
            files.append(os.path.relpath(os.path.join(root, n), out).replace(os.sep, "/"))
    return sorted(f for f in files if f != "sw.js")


def content_hash(out, files):
    h = hashlib.sha256()
    for f in files:
        h.update(f.encode() + b"\0")
        with open(os.path.join(out, f), "rb") as fh:
            h.update(hashlib.sha256(fh.read()).digest())
    return h.hexdigest()[:16]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("program", "page", "assets", "build-assets", "packager", "out"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--gfx")
    a = p.parse_args()
    gfx = a.gfx or os.path.join(a.build_assets, "gfx")

    for f in ("snowrider.js", "snowrider.wasm"):
        if not os.path.exists(os.path.join(a.program, f)):
            fail("%s is not built in %s" % (f, a.program))
    if shutil.which("rsvg-convert") is None:
        fail("rsvg-convert is missing (librsvg2-bin; scripts/setup installs it)")
    if shutil.which("cwebp") is None:
        fail("cwebp is missing (webp; scripts/setup installs it)")
    if shutil.which("pngquant") is None:
        fail("pngquant is missing (scripts/setup installs it)")
    if shutil.which("zopflipng") is None:
        fail("zopflipng is missing (zopfli; scripts/setup installs it)")
    if not os.path.exists(TERSER):
        fail("terser is missing (node-terser; scripts/setup installs it)")

    out = a.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for f in ("snowrider.js", "snowrider.wasm"):
        shutil.copy2(os.path.join(a.program, f), out)
    for f in PAGE_FILES:
        shutil.copy2(os.path.join(a.page, f), out)

    with tempfile.TemporaryDirectory() as stage:
        stage_data(a.assets, a.build_assets, gfx, stage)
        staged_at = stage
        # Run in the site's folder with names relative to it: the packager writes the data
        # file's name as given into the loader, and it must not be this machine's path.
        packed = subprocess.run([sys.executable, os.path.abspath(a.packager), "snowrider.data",
                                 "--preload", stage + "@/", "--js-output=snowrider-data.js",
                                 "--no-node", "--use-preload-plugins"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, cwd=out)
        # The packager reminds every build to link the program with -sFORCE_FILESYSTEM,
        # which app/web/CMakeLists.txt does: that line alone is left out.
        for line in packed.stderr.splitlines():
            if "FORCE_FILESYSTEM" not in line:
                print(line, file=sys.stderr)
        if packed.returncode != 0:
            fail("the file packager failed (status %d)" % packed.returncode)
    name_package_by_content(out)

    # The icons are drawn from the desktop's sharper atlas where there is one.
    icons = make_icons(os.path.join(a.build_assets, "gfx"), out)
    with open(os.path.join(a.page, "manifest.webmanifest")) as f:
        manifest = f.read().replace("@ICONS@", json.dumps(icons, indent=2).replace("\n", "\n  "))
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        f.write(manifest)

    minify_js([os.path.join(out, f) for f in ("snowrider.js", "snowrider-data.js") + PAGE_SCRIPTS])
    name_files_by_content(out)

    files = site_files(out)
    version = content_hash(out, files)
    with open(os.path.join(a.page, "sw.js")) as f:
        sw = f.read()
    cached = ["./"] + [f for f in files]
    sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(sw)
    with open(os.path.join(out, "version.txt"), "w") as f:
        f.write(version + "\n")
    here = os.path.dirname(os.path.abspath(__file__))
    check_no_build_paths(out, sorted({os.path.abspath(out), os.path.dirname(here),
                                      os.path.abspath(a.build_assets), staged_at}))
    gz = check_budget(out)
    print("make_site: %s, version %s, %d files, %d KB gzipped" % (out, version, len(files) + 1,
                                                                  gz // 1024))


if __name__ == "__main__":
    main()
