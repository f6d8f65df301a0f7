#!/usr/bin/env python3
"""Serves the built site as a real host should (scripts/web; docs/DEPLOY.md says the same
for nginx).

- the content types a browser insists on for the program and the manifest;
- text and the program gzipped for a browser that takes it (the atlas and the sounds in the
  data package are compressed already, but its tables are not);
- files whose names carry their content's hash (snowrider.0123456789ab.wasm) cached for a
  year: another build has other names; every other file (index.html, sw.js, the manifest,
  the icons) revalidated at each visit, so a new build is picked up.
"""

import argparse
import email.utils
import functools
import gzip
import http.server
import os
import re

HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/json",
                    "application/manifest+json", "application/octet-stream", "image/svg+xml")


def cache_control(path):
    if HASHED_NAME.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }
    gzipped = {}  # path -> (mtime, bytes): each file compressed once

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = self.guess_type(path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or not wants_gzip or not kind.startswith(COMPRESSED_TYPES):
            return super().send_head()
        mtime = os.path.getmtime(path)
        # What the browser revalidates with (no-cache): unchanged, it keeps its copy.
        modified = email.utils.formatdate(int(mtime), usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        cached = self.gzipped.get(path)
        if not cached or cached[0] != mtime:
            with open(path, "rb") as f:
                cached = (mtime, gzip.compress(f.read(), 9))
            self.gzipped[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Last-Modified", modified)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)

    def end_headers(self):
        self.send_header("Cache-Control", cache_control(self.path.split("?")[0]))
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


class _Body:
    """What send_head returns: copyfile() reads it, close() ends it."""

    def __init__(self, data):
        self.data = data

    def read(self, n=-1):
        data, self.data = (self.data, b"") if n < 0 else (self.data[:n], self.data[n:])
        return data

    def close(self):
        pass


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--port", type=int, default=8000)
    p.add_argument("--root", required=True)
    p.add_argument("--quiet", action="store_true", help="no line for each request")
    a = p.parse_args()
    handler = functools.partial(Handler, directory=a.root)
    with http.server.ThreadingHTTPServer(("", a.port), handler) as server:
        server.quiet = a.quiet
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
