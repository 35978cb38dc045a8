#!/usr/bin/env python3
"""Puts the browser version's files, and nothing else of the build, into a
folder of their own that a web host serves as it is (build-web/site/):

  index.html, page.js, manifest.webmanifest, icons/  the page (web/)
  pomstalka.js, pomstalka.wasm                       the game (the build)
  assets/pictures, assets/sounds, assets/locale      its data
  fonts/                                             Liberation Sans
  files.json   every file with its size, the build's version and the
               languages: the page's progress bar and language list
  sw.js        the service worker (web/sw.js) with the version and the
               files it keeps for playing offline
  *.gz         gzip -9 beside the files that shrink by a tenth or more
               (the wasm, the scripts, the font; pictures
               seldom do), for a server that
               sends them as they are (scripts/serve.py, nginx gzip_static)

The version is a hash of every file's name and bytes: a new build with any
change has a new one, and its service worker replaces the old cache. Files
already there with the same bytes are left alone; files no longer part of
the game are removed.

usage: site.py WEB_SOURCES BUILD_DIR FONT_DIR OUT_DIR
"""
import gzip
import hashlib
import json
import os
import sys
from pathlib import Path

web, build, fonts, out = (Path(a) for a in sys.argv[1:5])

# The game's files by their path in the site, each from where it comes.
files = {
    'index.html': web / 'index.html',
    'page.js': web / 'page.js',
    'manifest.webmanifest': web / 'manifest.webmanifest',
    'pomstalka.js': build / 'pomstalka.js',
    'pomstalka.wasm': build / 'pomstalka.wasm',
    'fonts/LiberationSans-Regular.ttf': fonts / 'LiberationSans-Regular.ttf',
    'fonts/LiberationSans-Bold.ttf': fonts / 'LiberationSans-Bold.ttf',
}
for icon in sorted((web / 'icons').glob('*.png')):
    files['icons/' + icon.name] = icon
assets = web.parent / 'assets'
for kind, pattern in (('pictures', '*'), ('sounds', '*.wav')):
    for f in sorted((assets / kind).glob(pattern)):
        if f.is_file():
            files[f'assets/{kind}/{f.name}'] = f
languages = ['cs']
for mo in sorted((build / 'assets/locale').glob('*/LC_MESSAGES/pomstalka.mo')):
    files['assets/' + mo.relative_to(build / 'assets').as_posix()] = mo
    languages.append(mo.parent.parent.name)

data = {name: src.read_bytes() for name, src in files.items()}
version = hashlib.sha256()
for name in sorted(data):
    version.update(name.encode() + b'\0' + hashlib.sha256(data[name]).digest())
version = version.hexdigest()[:16]

data['files.json'] = json.dumps({
    'version': version,
    'languages': languages,
    'files': {name: len(b) for name, b in sorted(data.items())},
}, indent=1).encode()
# The worker keeps every file, the page also by its folder's own address.
cached = ['./'] + sorted(data)
data['sw.js'] = ((web / 'sw.js').read_text(encoding='utf-8')
                 .replace("'@VERSION@'", json.dumps(version))
                 .replace("['@FILES@']", json.dumps(cached, indent=1))).encode()

for name in list(data):
    if len(data[name]) < 1024:
        continue
    packed = gzip.compress(data[name], 9, mtime=0)
    if len(packed) <= len(data[name]) * 0.9:
        data[name + '.gz'] = packed

out.mkdir(parents=True, exist_ok=True)
for name, b in data.items():
    path = out / name
    if path.is_file() and path.read_bytes() == b:
        continue
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(path.name + '.part')
    tmp.write_bytes(b)
    os.replace(tmp, path)
for path in sorted(out.rglob('*'), reverse=True):
    name = path.relative_to(out).as_posix()
    if path.is_file() and name not in data:
        path.unlink()
    elif path.is_dir() and not any(path.iterdir()):
        path.rmdir()
print(f'site: {len(files)} files of the game in {out}, version {version}')
