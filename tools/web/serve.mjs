// A static server for the page's folder on 127.0.0.1, as any static host
// would serve it. As a program: node serve.mjs FOLDER [--port N] prints the
// address and serves until Ctrl-C; without --port it takes a free port.
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.txt': 'text/plain' };

// The file a request names inside `folder`, or null when its path cannot be
// decoded (a 400); a path outside the folder is a file that is not there.
function fileFor(folder, requestUrl) {
  let path;
  try {
    path = normalize(decodeURIComponent(new URL(requestUrl, 'http://x').pathname));
  } catch (e) {
    return null;
  }
  return join(folder, path.endsWith('/') || path.endsWith(sep) ? path + 'index.html' : path);
}

// Answers one request; returns the status sent.
function answer(folder, request, response) {
  const file = fileFor(folder, request.url);
  if (file === null) {
    response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request: the path is not valid URL encoding\n');
    return 400;
  }
  if (!(file === folder || file.startsWith(folder + sep)) || !existsSync(file) || statSync(file).isDirectory()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return 404;
  }
  response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
  response.end(readFileSync(file));
  return 200;
}

// Serves `folder` on 127.0.0.1 at `port` (0: a free one); resolves to
// { url, close }, or rejects with the listen error (EADDRINUSE, EACCES).
// `heard(path, status)`, if given, hears of every request answered.
export function serveFolder(folder, port = 0, heard = () => {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let statusCode = 500;
    try {
      statusCode = answer(root, request, response);
    } catch (error) {
      if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain' });
      response.end('the file could not be read\n');
    }
    heard(request.url, statusCode);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
      done({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

const USAGE = 'usage: node serve.mjs FOLDER [--port N] (FOLDER holds index.html; N from 1 to 65535, 0 for a free one)';

function parseArguments(args) {
  let folder = null;
  let port = 0;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      const text = args[++i] ?? '';
      if (!/^\d{1,5}$/.test(text) || Number(text) > 65535) return null;
      port = Number(text);
    } else if (args[i].startsWith('--port=')) {
      return parseArguments([...args.slice(0, i), '--port', args[i].slice(7), ...args.slice(i + 1)]);
    } else if (folder === null && !args[i].startsWith('-')) {
      folder = args[i];
    } else {
      return null;
    }
  }
  return folder === null ? null : { folder, port };
}

function listenFailure(error, port) {
  if (error.code === 'EADDRINUSE') return `Port ${port} on 127.0.0.1 is taken by another program: choose another with --port N, or leave --port out for a free one.`;
  if (error.code === 'EACCES') return `Port ${port} needs more rights than this user has: choose one above 1023 with --port N.`;
  return `The server could not listen on 127.0.0.1 port ${port}: ${error.message}`;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const options = parseArguments(process.argv.slice(2));
  if (!options || !existsSync(join(options.folder, 'index.html'))) {
    console.error(USAGE);
    process.exit(2);
  }
  try {
    const { url } = await serveFolder(options.folder, options.port);
    console.log(`Calorith is burning at ${url} (Ctrl-C stops the server)`);
  } catch (error) {
    console.error(listenFailure(error, options.port));
    process.exit(1);
  }
}
