// A static file server for the page on 127.0.0.1, compressing with gzip as ordinary static
// servers do (the transfer sizes the browser test reports assume it).
//   node serve.mjs DIR [PORT] [--host ADDRESS] [--cert FILE --key FILE] [--file URLPATH=FILE]
// PORT 0 takes any free port; --host serves on another of this machine's addresses; --cert and
// --key serve HTTPS; --file answers one more path with a file from outside DIR.
import { createReadStream, readFileSync, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { createServer as createTlsServer } from 'node:https';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.crt': 'application/x-x509-ca-cert',
};
// Already compressed formats go as they are.
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg']);

// The server's `sent` array records every answered request: { path, status, bytes } (bytes on
// the wire, after compression). `options`: host (127.0.0.1 by default), tls ({ key, cert } in
// PEM: HTTPS), files ({ '/url-path': '/file/outside/dir' }).
export function startServer(dir, port = 0, options = {}) {
  const root = path.resolve(dir);
  const host = options.host || '127.0.0.1';
  const files = options.files || {};
  const sent = [];
  const handler = async (request, response) => {
    let bytes = 0;
    const write = response.write.bind(response);
    const end = response.end.bind(response);
    response.write = (chunk, ...rest) => {
      if (chunk) bytes += Buffer.byteLength(chunk);
      return write(chunk, ...rest);
    };
    response.end = (chunk, ...rest) => {
      if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk);
      return end(chunk, ...rest);
    };
    response.on('finish', () => sent.push({ path: request.url, status: response.statusCode, bytes }));
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      let file = files[url.pathname] || path.normalize(path.join(root, decodeURIComponent(url.pathname)));
      if (!files[url.pathname] && file !== root && !file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      let stat = await fs.stat(file).catch(() => null);
      if (stat && stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file).catch(() => null);
      }
      if (!stat || !stat.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
        response.writeHead(stat ? 405 : 404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const ext = path.extname(file);
      // Revalidation by size and time: a file kept by the browser costs a 304, not a download.
      const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = {
        'Content-Type': types[ext] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': etag,
        'Last-Modified': stat.mtime.toUTCString(),
      };
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers).end();
        return;
      }
      const gzip = compressible.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      if (gzip) {
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      } else {
        headers['Content-Length'] = stat.size;
      }
      response.writeHead(200, headers);
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      const stream = createReadStream(file);
      (gzip ? stream.pipe(zlib.createGzip({ level: 6 })) : stream).pipe(response);
    } catch (error) {
      response.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(error));
    }
  };
  const server = options.tls ? createTlsServer(options.tls, handler) : createServer(handler);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(Object.assign(server, { sent })));
  });
}

// Why a server could not start, in the words of someone who runs it.
function listenFailure(error, host, port) {
  if (error.code === 'EADDRINUSE') return `port ${port} is in use on ${host} (another server?); choose another with --port N`;
  if (error.code === 'EADDRNOTAVAIL') return `${host} is none of this machine's addresses`;
  if (error.code === 'EACCES') return `port ${port} is reserved for root; choose one above 1023 with --port N`;
  return error.message;
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const positional = [];
  const options = { files: {} };
  let cert = null;
  let key = null;
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') options.host = args[++i];
    else if (args[i] === '--cert') cert = args[++i];
    else if (args[i] === '--key') key = args[++i];
    else if (args[i] === '--file') {
      const [urlPath, file] = (args[++i] || '').split('=');
      options.files[urlPath] = path.resolve(file);
    } else positional.push(args[i]);
  }
  const [dir, port] = positional;
  if (!dir || !cert !== !key) {
    console.error('usage: node serve.mjs DIR [PORT] [--host ADDRESS] [--cert FILE --key FILE] ' +
                  '[--file URLPATH=FILE]');
    process.exit(2);
  }
  if (cert) options.tls = { cert: readFileSync(cert), key: readFileSync(key) };
  const host = options.host || '127.0.0.1';
  const wanted = Number(port || 8080);
  startServer(dir, wanted, options).then((server) => {
    const { port: bound } = server.address();
    console.log(`serving ${path.resolve(dir)} on ${cert ? 'https' : 'http'}://${host}:${bound}/`);
  }, (error) => {
    console.error(`cannot serve on ${host}:${wanted}: ${listenFailure(error, host, wanted)}`);
    process.exit(1);
  });
}
