// A static server for the browser build on 127.0.0.1 (a page from file:// cannot load its
// WebAssembly). `node web/tools/serve.js --root build-web [--port N]` serves until stopped; with
// port 0 (the default) the system picks a free port. The test uses createServer with a hook
// that may answer a request itself.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".json": "application/json", ".data": "application/octet-stream", ".png": "image/png",
};

// hook(request, response) returns true when it has answered the request.
function createServer(root, hook) {
  const base = path.resolve(root);
  return http.createServer((request, response) => {
    if (hook && hook(request, response)) return;
    const url = new URL(request.url, "http://127.0.0.1");
    const file = path.resolve(base, "." + decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(base + path.sep) || request.method !== "GET") {
      response.writeHead(request.method === "GET" ? 404 : 405).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        headers["Content-Encoding"] = "gzip";
        bytes = zlib.gzipSync(bytes, { level: 6 });
      }
      response.writeHead(200, headers).end(bytes);
    });
  });
}

function listen(server, port) {
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server.address().port)));
}

module.exports = { createServer, listen };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
  const root = option("--root", "build-web");
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`no page in ${root}: run make web first`);
    process.exit(1);
  }
  const server = createServer(root);
  listen(server, Number(option("--port", "0"))).then((port) => {
    console.log(`Frostdig in the browser: http://127.0.0.1:${port}/ (Ctrl-C stops)`);
  });
}
