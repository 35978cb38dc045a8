#!/usr/bin/env python3
"""The small server of scripts/web.sh (scripts/serve.py) fed raw requests
over a socket, on a folder made here: each row a request and what the
answer must be (its status, headers, body). Every request is answered,
malformed ones with 400; files go with their types, the .gz beside them to
a browser that takes gzip, tags for a 304; connections stay open between
requests; nothing outside the folder and no folder listing. Then its
command line: a usage line and exit code 2 for a bad argument, --help, a
port taken. Never a traceback in its log.

usage: serve_test.py SERVE.PY
"""
import gzip
import os
import re
import socket
import subprocess
import sys
import tempfile

serve = os.path.realpath(sys.argv[1])
passed = failed = 0


def ok(what):
    global passed
    passed += 1
    print(f'ok: {what}')


def bad(what):
    global failed
    failed += 1
    print(f'FAILED: {what}')


# The folder served: a page, a script with its .gz, the worker and the file
# list, the wasm and the manifest, a folder without a page, and a link out.
site = tempfile.mkdtemp()
outside = tempfile.mkdtemp()
files = {
    'index.html': b'<!doctype html><title>Pomstalka</title>',
    'app.js': b'console.log("pomstalka");\n' * 50,
    'sw.js': b'self.addEventListener("fetch", () => {});\n',
    'files.json': b'{"files": []}\n',
    'pomstalka.wasm': b'\0asm\1\0\0\0',
    'manifest.webmanifest': b'{}',
    'dir/readme.txt': b'no page here\n',
}
for name, body in files.items():
    os.makedirs(os.path.dirname(os.path.join(site, name)), exist_ok=True)
    with open(os.path.join(site, name), 'wb') as f:
        f.write(body)
packed = gzip.compress(files['app.js'], mtime=0)
with open(os.path.join(site, 'app.js.gz'), 'wb') as f:
    f.write(packed)
with open(os.path.join(outside, 'secret'), 'wb') as f:
    f.write(b'secret')
os.symlink(outside, os.path.join(site, 'outside'))

log = tempfile.TemporaryFile()
server = subprocess.Popen([sys.executable, '-u', serve, site, '0'], stdout=subprocess.PIPE, stderr=log)
line = server.stdout.readline().decode()
m = re.search(r'port (\d+)', line)
if not m:
    print(f'FAILED: the server did not start: {line}')
    sys.exit(1)
port = int(m.group(1))


class Connection:
    """A connection to the server, requests sent raw and answers read whole."""

    def __init__(self):
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=10)
        self.buf = b''

    def read_until(self, marker):
        while marker not in self.buf:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError('closed')
            self.buf += chunk
        head, _, self.buf = self.buf.partition(marker)
        return head

    def read_bytes(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError('closed')
            self.buf += chunk
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def ask(self, raw, head_only=False):
        """(status, headers with lower-case names, body, whether it closes)."""
        self.sock.sendall(raw)
        head = self.read_until(b'\r\n\r\n').decode('latin-1').split('\r\n')
        status = int(head[0].split()[1])
        headers = {}
        for h in head[1:]:
            name, _, value = h.partition(':')
            headers[name.strip().lower()] = value.strip()
        n = 0 if head_only or status == 304 else int(headers.get('content-length', '0'))
        body = self.read_bytes(n)
        closes = headers.get('connection', '').lower() == 'close' or not head[0].startswith('HTTP/1.1 ')
        return status, headers, body, closes


def request(path, headers=(), method='GET'):
    lines = [f'{method} {path} HTTP/1.1', 'Host: 127.0.0.1'] + list(headers)
    return ('\r\n'.join(lines) + '\r\n\r\n').encode('latin-1')


# The tags of the page and of the script, plain and gzipped, as the
# server gives them.
_, page, _, _ = Connection().ask(request('/'))
_, plain, _, _ = Connection().ask(request('/app.js'))
_, zipped, _, _ = Connection().ask(request('/app.js', ['Accept-Encoding: gzip']))

# name | request | status | headers that must be there (None: must not) | body
rows = [
    ('the page', request('/'), 200,
     {'content-type': 'text/html', 'etag': page.get('etag'), 'last-modified': page.get('last-modified')},
     files['index.html']),
    ('a script to a browser that takes gzip', request('/app.js', ['Accept-Encoding: gzip, deflate, br, zstd']), 200,
     {'content-type': 'text/javascript', 'content-encoding': 'gzip', 'vary': 'Accept-Encoding',
      'cache-control': None}, packed),
    ('a script to one that does not say', request('/app.js'), 200,
     {'content-type': 'text/javascript', 'content-encoding': None, 'vary': 'Accept-Encoding'}, files['app.js']),
    ('a script to one that refuses gzip', request('/app.js', ['Accept-Encoding: gzip;q=0, deflate']), 200,
     {'content-encoding': None}, files['app.js']),
    ('gzip refused by name, anything else taken', request('/app.js', ['Accept-Encoding: *;q=1, gzip;q=0']), 200,
     {'content-encoding': None}, files['app.js']),
    ('gzip taken as anything', request('/app.js', ['Accept-Encoding: *']), 200, {'content-encoding': 'gzip'}, packed),
    ('the wasm', request('/pomstalka.wasm'), 200, {'content-type': 'application/wasm', 'vary': None},
     files['pomstalka.wasm']),
    ('the manifest', request('/manifest.webmanifest'), 200, {'content-type': 'application/manifest+json'},
     files['manifest.webmanifest']),
    ('the worker, asked anew each time', request('/sw.js'), 200, {'cache-control': 'no-cache'}, files['sw.js']),
    ('the file list, asked anew each time', request('/files.json?v=2'), 200,
     {'content-type': 'application/json', 'cache-control': 'no-cache'}, files['files.json']),
    ('only the head', request('/app.js', method='HEAD'), 200,
     {'content-length': str(len(files['app.js']))}, b''),
    # Asked again with what the browser kept.
    ('the page not changed (its tag)', request('/', [f'If-None-Match: {page.get("etag")}']), 304,
     {'etag': page.get('etag')}, b''),
    ('the page not changed (a weak tag among others)', request('/', [f'If-None-Match: "x", W/{page.get("etag")}']),
     304, {}, b''),
    ('the page not changed (any tag)', request('/', ['If-None-Match: *']), 304, {}, b''),
    ('the page changed (another tag)', request('/', ['If-None-Match: "other"']), 200, {}, files['index.html']),
    ('the page not changed (its date)', request('/', [f'If-Modified-Since: {page.get("last-modified")}']), 304, {},
     b''),
    ('the page changed (an earlier date)', request('/', ['If-Modified-Since: Thu, 01 Jan 1970 00:00:00 GMT']), 200,
     {}, files['index.html']),
    ('an ill-formed date is ignored', request('/', ['If-Modified-Since: yesterday']), 200, {}, files['index.html']),
    ('the gzipped script not changed', request('/app.js', ['Accept-Encoding: gzip', f'If-None-Match: {zipped.get("etag")}']),
     304, {'vary': 'Accept-Encoding'}, b''),
    ('the plain script\'s tag is not the gzipped one\'s',
     request('/app.js', ['Accept-Encoding: gzip', f'If-None-Match: {plain.get("etag")}']), 200,
     {'content-encoding': 'gzip'}, packed),
    # What it does not serve.
    ('a file that is not there', request('/nothing.js'), 404, {}, None),
    ('a link out of the folder', request('/outside/secret'), 404, {}, None),
    ('.. out of the folder', request('/../' + os.path.basename(outside) + '/secret'), 404, {}, None),
    ('a folder without a slash', request('/dir'), 301, {'location': '/dir/'}, b''),
    ('a folder without a page is not listed', request('/dir/'), 404, {}, None),
    # Malformed requests.
    ('a malformed quality', request('/app.js', ['Accept-Encoding: gzip;q=abc']), 400, {}, None),
    ('a quality above 1', request('/app.js', ['Accept-Encoding: gzip;q=2']), 400, {}, None),
    ('a NUL in the path', request('/%00'), 400, {}, None),
    ('a path that is no UTF-8 (a lone surrogate)', request('/%ed%a0%80'), 400, {}, None),
    ('a path that is no UTF-8 (a stray byte)', request('/%ff.js'), 404, {}, None),
    ('a request line of nonsense', b'NONSENSE\r\n\r\n', 400, {}, None),
    ('a version of HTTP from the future', b'GET / HTTP/9.9\r\n\r\n', 505, {}, None),
    ('a method it does not serve', request('/', method='POST'), 501, {}, None),
]

conn = Connection()
kept = 0  # answers after which the connection stayed open and served the next
for name, raw, status, want, body in rows:
    try:
        got, headers, got_body, closes = conn.ask(raw, head_only=b'HEAD ' in raw[:5])
    except (OSError, ValueError, IndexError) as e:
        bad(f'{name}: no answer ({e})')
        conn = Connection()
        continue
    problems = []
    if got != status:
        problems.append(f'status {got}, not {status}')
    for header, value in want.items():
        if value is None and header in headers:
            problems.append(f'{header}: {headers[header]} (none wanted)')
        elif value is not None and not headers.get(header, '').startswith(value):
            problems.append(f'{header}: {headers.get(header)}, not {value}')
    if body is not None and got_body != body:
        problems.append(f'a body of {len(got_body)} bytes, not the {len(body)} wanted')
    if problems:
        bad(f'{name}: ' + '; '.join(problems))
    else:
        ok(f'{name}: {status}')
    if closes:
        conn.sock.close()
        conn = Connection()
    else:
        kept += 1
if kept >= 20:
    ok(f'HTTP/1.1: {kept} answers on connections kept open')
else:
    bad(f'only {kept} answers kept their connection open')

# The command line: name | arguments | exit code | what it says
port_taken = socket.socket()
port_taken.bind(('127.0.0.1', 0))
port_taken.listen()
empty = tempfile.mkdtemp()
cli = [
    ('no folder', [], 2, 'usage: serve.py FOLDER'),
    ('--help', ['--help'], 0, 'usage: serve.py FOLDER'),
    ('a port that is no number', [site, 'abc'], 2, '"abc" is no port'),
    ('a port too large', [site, '70000'], 2, '"70000" is no port'),
    ('a port below zero', [site, '-1'], 2, 'usage: serve.py FOLDER'),
    ('an unknown option', ['--frob', site], 2, 'unknown option "--frob"'),
    ('too many arguments', [site, '0', 'more'], 2, 'usage: serve.py FOLDER'),
    ('a folder without the game', [empty, '0'], 2, 'no game in'),
    ('a port taken', [site, str(port_taken.getsockname()[1])], 1, 'cannot listen on 127.0.0.1 port'),
]
for name, args, code, says in cli:
    r = subprocess.run([sys.executable, serve] + args, capture_output=True, text=True, timeout=10)
    said = r.stdout + r.stderr
    if r.returncode == code and says in said and 'Traceback' not in said:
        ok(f'{name}: exit code {code}, "{says}"')
    else:
        bad(f'{name}: exit code {r.returncode} (not {code}), said: {said.strip()[:300]}')
port_taken.close()

server.terminate()
server.wait(timeout=10)
log.seek(0)
text = log.read().decode(errors='replace')
if 'Traceback' in text:
    bad('a traceback in the server\'s log:\n' + text[text.index('Traceback'):][:2000])
else:
    ok('no traceback in the server\'s log')
print(f'{passed} passed, {failed} failed')
sys.exit(1 if failed else 0)
