#!/usr/bin/env python3
"""Serves the browser version's folder (build-web/site/, see web/site.py) and
nothing outside it, on 127.0.0.1.

A file with a precompressed FILE.gz beside it is sent as that, with
`Content-Encoding: gzip`, to a browser that accepts gzip (as nginx's
`gzip_static on;` does), and with `Vary: Accept-Encoding` either way; the
types are those a browser needs (the wasm as application/wasm, the manifest
as application/manifest+json); `sw.js` and `files.json` go with
`Cache-Control: no-cache`. It speaks HTTP/1.1 with connections kept open,
and every file goes with an `ETag` and a `Last-Modified`, so that a browser
asking again with `If-None-Match` or `If-Modified-Since` gets a short 304.
Paths are resolved by the standard library's handler, which drops `..` and
the like, and a path that still leads outside the folder (a link) is
refused. Folders are not listed. Every request is answered: 404 for what it
does not serve, 400 for one it cannot make sense of (a path with a NUL or
bytes that are no UTF-8, a malformed Accept-Encoding).

usage: serve.py FOLDER [PORT]     (PORT 0: any free one; it is printed)
"""
import email.utils
import http.server
import os
import re
import sys
import urllib.parse
from functools import partial
from http import HTTPStatus

USAGE = 'usage: serve.py FOLDER [PORT]   (PORT 0 to 65535, 8000 unless given; 0: any free one)'

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.mo': 'application/octet-stream',
    '.ttf': 'font/ttf',
    '.wav': 'audio/wav',
}


class BadRequest(Exception):
    pass


# A quality value as HTTP writes it: 0 to 1, at most three decimals.
QVALUE = re.compile(r'(0(\.[0-9]{0,3})?|1(\.0{0,3})?)')
TOKEN = re.compile(r"[!#$%&'*+.^_`|~0-9A-Za-z-]+")


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip: named with a quality
    above 0, or not named and `*` taken. BadRequest for a malformed one."""
    qualities = {}
    for part in (header or '').split(','):
        if not part.strip():
            continue
        name, *params = [p.strip() for p in part.split(';')]
        if not TOKEN.fullmatch(name):
            raise BadRequest(f'a coding named "{name}"')
        q = 1.0
        for param in params:
            key, _, value = param.partition('=')
            if key.strip().lower() == 'q':
                if not QVALUE.fullmatch(value.strip()):
                    raise BadRequest(f'a quality of "{value.strip()}"')
                q = float(value)
        qualities.setdefault(name.lower(), q)
    q = qualities.get('gzip', qualities.get('*', 0))
    return q > 0


def entity_tags(header):
    """The entity tags of an If-None-Match header, weak ones as strong."""
    return {t[2:] if t.startswith('W/') else t for t in (p.strip() for p in header.split(',')) if t}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    protocol_version = 'HTTP/1.1'  # connections kept open: every answer says its length
    # A request line without a version is answered with a status line and
    # headers all the same, not as HTTP/0.9 (a bare page).
    default_request_version = 'HTTP/1.0'
    timeout = 60  # an idle connection is closed after a minute
    vary = False

    def inside(self, path):
        root = os.path.realpath(self.directory)
        return os.path.commonpath([root, os.path.realpath(path)]) == root

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def parse_request(self):
        self.vary = False  # of this request, not the one before on the connection
        return super().parse_request()

    def answer(self, body):
        try:
            f = self.send_head()
        except (BadRequest, ValueError) as e:  # ValueError: a NUL, a path that is no UTF-8
            self.send_error(HTTPStatus.BAD_REQUEST, explain=str(e))
            return
        if f:
            try:
                if body:
                    self.copyfile(f, self.wfile)
            finally:
                f.close()

    def send_head(self):
        url = urllib.parse.urlsplit(self.path).path
        path = self.translate_path(self.path)
        if not self.inside(path):
            return self.not_found()
        if os.path.isdir(path):
            if not url.endswith('/'):
                return super().send_head()  # the redirect to FOLDER/
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or path.endswith('/'):
            return self.not_found()
        packed = path + '.gz'
        has_packed = os.path.isfile(packed) and self.inside(packed)
        gzipped = has_packed and accepts_gzip(self.headers.get('Accept-Encoding'))
        try:
            f = open(packed if gzipped else path, 'rb')
        except OSError:
            return self.not_found()
        st = os.fstat(f.fileno())
        # The gzipped file has a tag of its own: the two are different bodies.
        tag = f'"{st.st_mtime_ns:x}-{st.st_size:x}{"-gz" if gzipped else ""}"'
        modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        self.vary = has_packed  # the same address is sent gzipped to others
        if self.not_modified(tag, int(st.st_mtime)):
            f.close()
            self.send_response(HTTPStatus.NOT_MODIFIED)
            self.send_header('ETag', tag)
            self.send_header('Last-Modified', modified)
            self.end_headers()
            return None
        self.send_response(HTTPStatus.OK)
        self.send_header('Content-Type', self.guess_type(path))
        if gzipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(st.st_size))
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', modified)
        self.end_headers()
        return f

    def not_modified(self, tag, mtime):
        """If-None-Match, or without it If-Modified-Since (an ill-formed date
        is ignored, as HTTP says)."""
        if 'If-None-Match' in self.headers:
            tags = entity_tags(self.headers['If-None-Match'])
            return '*' in tags or tag in tags
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                return mtime <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                return False
        return False

    def not_found(self):
        self.send_error(HTTPStatus.NOT_FOUND)
        return None

    def list_directory(self, path):
        return self.not_found()

    def end_headers(self):
        if self.vary:
            self.send_header('Vary', 'Accept-Encoding')
        # The worker and the file list are asked anew each time: they say
        # which build is the current one.
        # (No path for a request line it could not read.)
        if urllib.parse.urlsplit(getattr(self, 'path', '')).path.endswith(('/sw.js', '/files.json')):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def usage(why):
    print(f'serve.py: {why}\n{USAGE}', file=sys.stderr)
    return 2


def main():
    args = sys.argv[1:]
    if '--help' in args or '-h' in args:
        print(__doc__.strip())
        return 0
    options = [a for a in args if a.startswith('-')]
    if options:
        return usage(f'unknown option "{options[0]}"')
    if len(args) not in (1, 2):
        return usage('a folder and at most a port, please')
    folder = args[0]
    port = args[1] if len(args) == 2 else '8000'
    if not port.isascii() or not port.isdigit() or int(port) > 65535:
        return usage(f'"{port}" is no port')
    if not os.path.isfile(os.path.join(folder, 'index.html')):
        return usage(f'no game in {folder} (scripts/web.sh --build)')
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', int(port)), partial(Handler, directory=folder))
    except OSError as e:
        print(f'serve.py: cannot listen on 127.0.0.1 port {port}: {e.strerror or e}', file=sys.stderr)
        return 1
    print(f'Serving HTTP on 127.0.0.1 port {server.server_port} (http://127.0.0.1:{server.server_port}/)',
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
