// The page's server against hostile requests: node platforms/web/tests/serve_test.mjs
// It runs platforms/web/serve.mjs as its own process, the way the page is served, on
// a temporary folder "build-web" next to a sibling "build-web-other" that
// holds a secret, and sends each request byte for byte over a plain socket,
// so that nothing on the way tidies the path. Every request must get the
// status its case names and never the secret; after each one the page must
// still load. Ends with the line "N passed, N failed".
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const serverScript = join(dirname(fileURLToPath(import.meta.url)), "..", "serve.mjs");

const page = "<!doctype html><title>vorex</title>page\n";
const secret = "the sibling's secret\n";

// Deadlines far beyond what a loaded machine needs: a server that hangs
// fails, one that answers is never waited for.
const answerDeadlineMs = 20000;
const startDeadlineMs = 60000;

// Starts the server on a free port and resolves to { server, port } once it
// prints its address.
function startServer(folder) {
  return new Promise((done, fail) => {
    const server = spawn(process.execPath, [serverScript, folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    let printed = "";
    const timer = setTimeout(() => fail(new Error("the server did not start")), startDeadlineMs);
    server.stdout.on("data", (chunk) => {
      printed += chunk;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(printed);
      if (match) {
        clearTimeout(timer);
        done({ server, port: Number(match[1]) });
      }
    });
    server.on("exit", (code) => {
      clearTimeout(timer);
      fail(new Error(`the server ended with status ${code} before it listened`));
    });
  });
}

function makeFolders() {
  const base = mkdtempSync(join(tmpdir(), "vorex-serve-"));
  const folder = join(base, "build-web");
  const sibling = join(base, "build-web-other");
  mkdirSync(join(folder, "sub"), { recursive: true });
  mkdirSync(sibling);
  writeFileSync(join(folder, "vorex.html"), page);
  writeFileSync(join(folder, "sub", "a b.txt"), "spaced\n");
  writeFileSync(join(sibling, "secret.txt"), secret);
  writeFileSync(join(base, "secret.txt"), secret);
  symlinkSync(sibling, join(folder, "link-out"));
  return { base, folder };
}

// Sends one request as raw bytes and resolves to { status, body } once the
// server closes the connection, or to { error } when the connection fails.
function send(port, requestLine) {
  return new Promise((done) => {
    const socket = connect(port, "127.0.0.1");
    const chunks = [];
    const timer = setTimeout(() => {
      socket.destroy();
      done({ error: `no answer within ${answerDeadlineMs / 1000} s` });
    }, answerDeadlineMs);
    socket.on("connect", () => {
      socket.write(Buffer.concat([Buffer.from(requestLine, "latin1"), Buffer.from("\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")]));
    });
    socket.on("data", (chunk) => chunks.push(chunk));
    socket.on("error", (error) => {
      clearTimeout(timer);
      done({ error: error.message });
    });
    socket.on("close", () => {
      clearTimeout(timer);
      const text = Buffer.concat(chunks).toString("latin1");
      const match = /^HTTP\/1\.1 (\d{3}) /.exec(text);
      if (!match) {
        done({ error: `no status line in ${JSON.stringify(text.slice(0, 80))}` });
        return;
      }
      done({ status: Number(match[1]), body: text.slice(text.indexOf("\r\n\r\n") + 4) });
    });
  });
}

const get = (path) => `GET ${path} HTTP/1.1`;
const toSibling = "build-web-other/secret.txt";

// Requests that must not reach anything but the folder's files.
const hostile = [
  { name: "dots", request: get(`/../${toSibling}`), status: 404 },
  { name: "dots to the parent's file", request: get("/../secret.txt"), status: 404 },
  { name: "many dots", request: get("/../../../../../../../../etc/passwd"), status: 404 },
  { name: "encoded dots", request: get(`/%2e%2e/${toSibling}`), status: 404 },
  { name: "encoded capital dots", request: get(`/%2E%2E/${toSibling}`), status: 404 },
  { name: "dots then an encoded slash", request: get(`/..%2F${toSibling}`), status: 404 },
  { name: "everything encoded", request: get("/%2e%2e%2fbuild-web-other%2fsecret.txt"), status: 404 },
  { name: "dots inside a folder", request: get(`/sub/../../${toSibling}`), status: 404 },
  { name: "a link out of the folder", request: get("/link-out/secret.txt"), status: 404 },
  { name: "backslashes", request: get("/..\\build-web-other\\secret.txt"), status: 400 },
  { name: "encoded backslashes", request: get("/..%5cbuild-web-other%5csecret.txt"), status: 400 },
  { name: "encoded capital backslash", request: get("/..%5C..%5Csecret.txt"), status: 400 },
  { name: "double-encoded dots", request: get(`/%252e%252e/${toSibling}`), status: 404 },
  { name: "double-encoded slash", request: get(`/..%252f${toSibling}`), status: 404 },
  { name: "encoded NUL", request: get("/vorex.html%00.txt"), status: 400 },
  { name: "raw NUL", request: get("/vorex.html\0"), status: 400 },
  { name: "over-long path", request: get(`/${"a/".repeat(3000)}vorex.html`), status: 400 },
  { name: "over-long name", request: get(`/${"a".repeat(300)}`), status: 404 },
  { name: "malformed escape", request: get("/%E0%A4%A"), status: 400 },
  { name: "lone percent sign", request: get("/%"), status: 400 },
  { name: "escape of no hex digits", request: get("/%zz/vorex.html"), status: 400 },
  { name: "escape of a bad UTF-8 sequence", request: get("/%C0%AE%C0%AE/secret.txt"), status: 400 },
  { name: "the sibling by its full URL", request: get(`http://127.0.0.1/../${toSibling}`), status: 400 },
  { name: "no leading slash", request: get(`../${toSibling}`), status: 400 },
  { name: "asterisk", request: "OPTIONS * HTTP/1.1", status: 400 },
  { name: "a folder", request: get("/sub"), status: 404 },
  { name: "the folder itself", request: get("/."), status: 404 },
  { name: "a missing file", request: get("/none.js"), status: 404 },
];

// Requests the page makes, or might: they must still work.
const wanted = [
  { name: "the page", request: get("/"), status: 200, body: page },
  { name: "the page by name, with a query", request: get("/vorex.html?still&frame=10"), status: 200, body: page },
  { name: "an escaped space", request: get("/sub/a%20b.txt"), status: 200, body: "spaced\n" },
  { name: "dots that stay inside", request: get("/sub/../vorex.html"), status: 200, body: page },
];

async function check(port, test) {
  const got = await send(port, test.request);
  if (got.error) throw new Error(got.error);
  if (got.status !== test.status) throw new Error(`status ${got.status}, expected ${test.status}`);
  if (got.body.includes(secret.trim())) throw new Error("the secret was served");
  if (test.body !== undefined && got.body !== test.body) throw new Error(`body ${JSON.stringify(got.body.slice(0, 80))}`);
  // The server is still there and still serves the page.
  const after = await send(port, get("/"));
  if (after.error || after.status !== 200 || after.body !== page) {
    throw new Error(`the page no longer loads: ${after.error || `status ${after.status}`}`);
  }
}

const { base, folder } = makeFolders();
const { server, port } = await startServer(folder);
let ended = false;
server.on("exit", () => {
  ended = true;
});
let passed = 0;
let failed = 0;
try {
  for (const test of [...wanted, ...hostile]) {
    try {
      await check(port, test);
      passed++;
      console.log(`ok - ${test.name}`);
    } catch (error) {
      failed++;
      console.log(`FAIL - ${test.name}: ${error.message}`);
    }
  }
  if (ended) {
    failed++;
    console.log("FAIL - the server ended during the requests");
  }
} finally {
  server.kill();
  rmSync(base, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
