// Serves the built web app: every file as it is, or its precompressed .gz
// twin when the browser accepts gzip. Only files inside the site folder are
// served; nothing is listed. Every response is revalidated: the service
// worker is the app's cache.
//   node serve.mjs SITE_DIR [--host 127.0.0.1] [--port 8080]
import { createServer } from "node:http";
import { stat, readFile } from "node:fs/promises";
import { resolve, join, extname, sep } from "node:path";

const args = process.argv.slice(2);
const site = resolve(args[0] || ".");
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const host = option("--host", "127.0.0.1");
const port = Number(option("--port", "8080"));
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};

async function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const full = resolve(join(site, path));
  if (full !== site && !full.startsWith(site + sep)) return null;
  if (full.endsWith(".gz")) return null;
  try {
    if ((await stat(full)).isFile()) return full;
  } catch {}
  return null;
}

const server = createServer(async (req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const full = await fileFor(req.url || "/");
  if (!full) {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = { "Content-Type": types[extname(full)] || "application/octet-stream", "Cache-Control": "no-cache",
                    "Vary": "Accept-Encoding", "X-Content-Type-Options": "nosniff" };
  let body;
  if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
    try {
      body = await readFile(full + ".gz");
      headers["Content-Encoding"] = "gzip";
    } catch {}
  }
  if (!body) body = await readFile(full);
  headers["Content-Length"] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === "HEAD" ? undefined : body);
});
server.listen(port, host, () => console.log(`serving ${site} on http://${host}:${port}/`));
