// A site folder served as static files on 127.0.0.1, on a port the system picks, for
// the browser test and the page benchmark; and a free port for a server that takes no
// port 0.
import { spawn } from 'node:child_process';
import net from 'node:net';

// { server, url }: the server's process (kill it when done) and the site's address.
export function serve(site) {
  return new Promise((resolve) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                         { cwd: site, stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(data.toString());
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}` });
    });
  });
}

// A port free on 127.0.0.1 now, for a server that takes no port 0.
export function free_port() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}
