#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1, compressed with gzip where
the browser asks for it (as a static host would), and prints the address.
Usage: serve.py SITE_DIR [PORT]   (PORT 0 picks a free one)"""
import email.utils
import functools
import gzip
import http.server
import os
import sys

COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".css")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}
    gz_cache = {}

    def end_headers(self):
        # Every request asks again; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (path.endswith(COMPRESSIBLE) and os.path.isfile(path)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            stat = os.stat(path)
            modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
            since = self.headers.get("If-Modified-Since")
            if since:
                try:
                    unchanged = email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime)
                except (TypeError, ValueError):
                    unchanged = False
                if unchanged:
                    self.send_response(304)
                    self.send_header("Last-Modified", modified)
                    self.end_headers()
                    return None
            key = (path, stat.st_mtime_ns, stat.st_size)
            body = self.gz_cache.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 9)
                self.gz_cache[key] = body
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Last-Modified", modified)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return _Body(body)
        return super().send_head()

    def log_message(self, fmt, *args):
        if os.environ.get("VESK_SERVE_LOG"):
            super().log_message(fmt, *args)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        d, self.data = self.data, b""
        return d

    def close(self):
        pass


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve-web: no site in {site}: run make web first")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    print(f"vesk: serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
