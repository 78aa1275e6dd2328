// A site folder served as static files on 127.0.0.1, on a port the system picks, for
// the browser test and the page benchmark.
import { spawn } from 'node:child_process';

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
