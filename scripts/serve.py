#!/usr/bin/env python3
"""Serves the browser version's folder (build-web/site/, see web/site.py) and
nothing outside it, on 127.0.0.1.

A file with a precompressed FILE.gz beside it is sent as that, with
`Content-Encoding: gzip`, to a browser that accepts gzip (as nginx's
`gzip_static on;` does); the types are those a browser needs (the wasm as
application/wasm, the manifest as application/manifest+json). Paths are
resolved by the standard library's handler, which drops `..` and the like,
and a path that still leads outside the folder (a link) is refused.

usage: serve.py FOLDER [PORT]     (PORT 0: any free one; it is printed)
"""
import http.server
import os
import sys
from functools import partial

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.mo': 'application/octet-stream',
    '.ttf': 'font/ttf',
    '.wav': 'audio/wav',
}


def accepts_gzip(header):
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        if name.strip().lower() in ('gzip', '*'):
            q = params.strip()
            return not (q.startswith('q=') and float(q[2:] or 0) == 0)
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def inside(self, path):
        root = os.path.realpath(self.directory)
        return os.path.commonpath([root, os.path.realpath(path)]) == root

    def send_head(self):
        path = self.translate_path(self.path)
        if not self.inside(path):
            self.send_error(404)
            return None
        if os.path.isdir(path):
            index = os.path.join(path, 'index.html')
            if not self.path.split('?', 1)[0].endswith('/') or not os.path.isfile(index):
                return super().send_head()  # the redirect to FOLDER/, or 404
            path = index
        packed = path + '.gz'
        if (os.path.isfile(path) and os.path.isfile(packed) and self.inside(packed)
                and accepts_gzip(self.headers.get('Accept-Encoding'))):
            f = open(packed, 'rb')
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
            self.vary = True
            self.end_headers()
            return f
        self.vary = os.path.isfile(packed)  # the same address is sent gzipped to others
        return super().send_head()

    def list_directory(self, path):
        self.send_error(404)
        return None

    vary = False

    def end_headers(self):
        if self.vary:
            self.send_header('Vary', 'Accept-Encoding')
        # The worker and the file list are asked anew each time: they say
        # which build is the current one.
        if self.path.split('?', 1)[0].endswith(('/sw.js', '/files.json')):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit('usage: serve.py FOLDER [PORT]')
    folder, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    if not os.path.isfile(os.path.join(folder, 'index.html')):
        sys.exit(f'serve.py: no game in {folder} (scripts/web.sh --build)')
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), partial(Handler, directory=folder))
    print(f'Serving HTTP on 127.0.0.1 port {server.server_port} (http://127.0.0.1:{server.server_port}/)',
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
