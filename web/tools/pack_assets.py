#!/usr/bin/python3
"""Packs the game's asset tree for the page, once per change of the assets.

The font is cut to the glyphs the game can show: every character of the text resources and of
the program's own texts, plus printable ASCII. The tree then goes into one data file with
emscripten's file packager, and a manifest gives its size and SHA-256 so the page can tell a
damaged or missing download from a good one.

usage: pack_assets.py --assets DIR --sources DIR [DIR...] --out DIR
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

FONT = "fonts/Thonburi-Bold.ttc"
# The Korean face of the Noto CJK collection, the one the desktop opens first.
FONT_FACE = 1


def texts_of_plists(folder):
    chars = set()
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".plist"):
                for element in ElementTree.parse(os.path.join(root, name)).iter():
                    chars.update(element.text or "")
    return chars


def texts_of_sources(folders):
    chars = set()
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as source:
                        for match in literal.finditer(source.read()):
                            chars.update(c for c in match.group(1) if ord(c) >= 0x80)
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    tree = os.path.join(args.out, "pack")
    shutil.rmtree(tree, ignore_errors=True)
    # Links are followed: the desktop tree links the system font in.
    shutil.copytree(args.assets, tree, symlinks=False,
                    ignore=shutil.ignore_patterns(".stamp", "*.md"))

    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= texts_of_plists(tree) | texts_of_sources(args.sources)
    chars = {c for c in chars if c not in "\n\r\t"}
    text_file = os.path.join(args.out, "font-chars.txt")
    with open(text_file, "w", encoding="utf-8") as out:
        out.write("".join(sorted(chars)))
    font = os.path.join(tree, FONT)
    subset = font + ".subset"
    subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=%d" % FONT_FACE,
                    "--text-file=" + text_file, "--output-file=" + subset, "--layout-features=*",
                    "--no-hinting", "--desubroutinize"], check=True)
    os.replace(subset, font)

    data = os.path.join(args.out, "frostdig.data")
    loader = os.path.join(args.out, "frostdig-data.js")
    packager = os.path.join(os.environ.get("EMSCRIPTEN_ROOT", "/usr/share/emscripten"), "tools", "file_packager.py")
    subprocess.run([sys.executable, packager, data, "--preload", tree + "@/assets",
                    "--js-output=" + loader, "--no-node"], check=True, stdout=subprocess.DEVNULL)
    with open(data, "rb") as packed:
        digest = hashlib.sha256(packed.read()).hexdigest()
    with open(os.path.join(args.out, "frostdig-data.json"), "w") as manifest:
        json.dump({"file": "frostdig.data", "size": os.path.getsize(data), "sha256": digest,
                   "glyphs": len(chars)}, manifest)
    shutil.rmtree(tree)


if __name__ == "__main__":
    main()
