// Serves a folder of static files on 127.0.0.1, for the page and its tests:
//   node platforms/web/serve.mjs FOLDER [PORT]     (port 0 picks a free one)
// Prints the page's address once it listens. Only files inside the folder
// are served, judged by their real paths; a request it cannot read is
// answered 400, one for anything else 404, and the server goes on serving.
import { createServer } from "node:http";
import { createReadStream, realpathSync, statSync } from "node:fs";
import { extname, resolve, sep } from "node:path";
import { pipeline } from "node:stream";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".css": "text/css; charset=utf-8",
};

// The page's own paths are a few dozen characters.
export const longestTarget = 1024;

// What a request target asks for: { status: 400 } when it cannot be read as
// a path, else { path } (decoded, starting with "/"). Backslashes and NUL
// have no place in the page's paths, raw or escaped.
export function requestedPath(target) {
  if (typeof target !== "string" || !target.startsWith("/") || target.length > longestTarget) return { status: 400 };
  const raw = target.split(/[?#]/, 1)[0];
  let path;
  try {
    path = decodeURIComponent(raw);
  } catch {
    return { status: 400 }; // a malformed escape
  }
  if (path.includes("\0") || path.includes("\\")) return { status: 400 };
  return { path: path === "/" ? "/vorex.html" : path };
}

// The real path of the regular file that path names inside the folder whose
// real path is root, or null: a name that resolves, through ".." or a link,
// to anything outside the folder is not there. The folder's own path is
// compared with a separator after it, so a sibling whose name starts the
// same way is outside.
export function fileInside(root, path) {
  const inside = root.endsWith(sep) ? root : root + sep;
  try {
    const real = realpathSync(resolve(root, `.${path}`));
    if (!real.startsWith(inside)) return null;
    return statSync(real).isFile() ? real : null;
  } catch {
    return null; // missing, unreadable, a name too long
  }
}

function answer(response, status, text) {
  response.writeHead(status, { "content-type": "text/plain" }).end(`${text}\n`);
}

export function serve(folder, port = 0) {
  const root = realpathSync(resolve(folder));
  const server = createServer((request, response) => {
    const asked = requestedPath(request.url);
    if (asked.status) {
      answer(response, asked.status, "bad request");
      return;
    }
    const file = fileInside(root, asked.path);
    let size = -1;
    if (file) {
      try {
        size = statSync(file).size;
      } catch {
        size = -1;
      }
    }
    if (size < 0) {
      answer(response, 404, "not found");
      return;
    }
    // A file that cannot be opened after all ends the answer, not the server.
    const stream = createReadStream(file);
    stream.once("open", () => {
      response.writeHead(200, {
        "content-type": types[extname(file)] || "application/octet-stream",
        "content-length": size,
      });
      pipeline(stream, response, () => {});
    });
    stream.once("error", () => {
      if (!response.headersSent) answer(response, 404, "not found");
      else response.destroy();
    });
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const folder = process.argv[2] || ".";
  let isFolder = false;
  try {
    isFolder = statSync(folder).isDirectory();
  } catch {
    isFolder = false;
  }
  if (!isFolder) {
    console.error(`vorex: ${folder} is not a folder`);
    process.exit(1);
  }
  const server = await serve(folder, Number(process.argv[3] || 8014));
  console.log(`vorex: http://127.0.0.1:${server.address().port}/vorex.html`);
}
