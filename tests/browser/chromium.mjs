// Chromium, headless, driven through its DevTools protocol over a pipe (--remote-debugging-pipe:
// JSON messages ended by a NUL byte on the browser's descriptors 3 and 4), so that the tests need
// no package beyond Node.js and the browser. The browser is found on PATH (chromium, or
// QUILLAN_CHROMIUM naming another).
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// Quiet and self-contained: no network of its own, no first-run screens, a profile of its own.
const FLAGS = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--remote-debugging-pipe',
];

export function chromiumPath() {
  const named = process.env.QUILLAN_CHROMIUM || 'chromium';
  if (named.includes('/')) return named;
  const found = spawnSync('sh', ['-c', 'command -v "$0"', named], {encoding: 'utf8'});
  return found.status === 0 ? found.stdout.trim() : null;
}

export class Browser {
  static launch() {
    const path = chromiumPath();
    if (!path) throw new Error('no chromium on PATH (scripts/install-deps --for-tests installs it)');
    const profile = mkdtempSync(join(tmpdir(), 'quillan-chromium-'));
    // Chromium will not start as root with its sandbox; users are not root, so only then.
    const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    const child = spawn(path, [...FLAGS, ...sandbox, `--user-data-dir=${profile}`, 'about:blank'],
                        {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.log = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.stderr.on('data', (data) => this.log = (this.log + data).slice(-20000));
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1))
        this.receive(JSON.parse(buffer.subarray(0, end).toString('utf8')));
    });
    child.once('exit', () => {
      for (const {reject} of this.pending.values())
        reject(new Error('chromium ended:\n' + this.log));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners) listener(message);
      return;
    }
    const call = this.pending.get(message.id);
    this.pending.delete(message.id);
    if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
    else call.resolve(message.result);
  }

  // Calls a method of the protocol, in the page's session when one is given.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = JSON.stringify({id, method, params, ...(sessionId ? {sessionId} : {})});
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(message + '\0');
    });
  }

  // Calls `listener` with every event; returns the function that stops it.
  listen(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  // A page in a browser context of its own (storage and downloads apart from every other
  // page's), or in `sameContextAs` page's, as another tab of the same browser.
  async newPage({sameContextAs = null} = {}) {
    const browserContextId = sameContextAs ? sameContextAs.browserContextId
                                           : (await this.send('Target.createBrowserContext'))
                                                 .browserContextId;
    const {targetId} =
        await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, browserContextId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    return page;
  }

  // Asks the browser to close (it ends its helper processes too), and then removes its profile.
  async close() {
    if (this.child.exitCode === null) {
      const killer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
      this.send('Browser.close').catch(() => {});  // it may end before it answers
      await this.exited;
      clearTimeout(killer);
    }
    rmSync(this.profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 50});
  }
}

export class Page {
  constructor(browser, sessionId, browserContextId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.browserContextId = browserContextId;
    this.targetId = targetId;
    this.console = [];
    browser.listen((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled')
        this.console.push(message.params.args.map((arg) => arg.value ?? arg.description).join(' '));
      if (message.method === 'Runtime.exceptionThrown')
        this.console.push('exception: ' + message.params.exceptionDetails.exception?.description);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The next event of this page named `method` that `accept` takes, within `ms`.
  event(method, accept = () => true, ms = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        stop();
        reject(new Error(`no ${method} within ${ms} ms`));
      }, ms);
      const stop = this.browser.listen((message) => {
        if (message.method !== method) return;
        if (message.sessionId !== undefined && message.sessionId !== this.sessionId) return;
        if (!accept(message.params)) return;
        clearTimeout(timer);
        stop();
        resolve(message.params);
      });
    });
  }

  async navigate(url) {
    const loaded = this.event('Page.loadEventFired');
    await this.send('Page.navigate', {url});
    await loaded;
  }

  // Closes the tab, as the user does.
  async close() {
    await this.browser.send('Target.closeTarget', {targetId: this.targetId});
  }

  async reload() {
    const loaded = this.event('Page.loadEventFired');
    await this.send('Page.reload');
    await loaded;
  }

  // Sets the files of a file input, as the user picking them in the browser's dialog.
  async chooseFiles(selector, paths) {
    const {root} = await this.send('DOM.getDocument');
    const {nodeId} = await this.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    await this.send('DOM.setFileInputFiles', {nodeId, files: paths});
  }

  // Downloads of this page's context go to `folder`, each under a name of the browser's own.
  async allowDownloads(folder) {
    this.downloads = folder;
    await this.browser.send('Browser.setDownloadBehavior', {
      behavior: 'allowAndName', browserContextId: this.browserContextId, downloadPath: folder,
      eventsEnabled: true});
  }

  // The next download once it is complete: the name the page gave it and its bytes. Call it
  // before what starts the download.
  nextDownload(ms = 30000) {
    return new Promise((resolve, reject) => {
      let begun = null;
      const completed = new Set();
      const timer = setTimeout(() => {
        stop();
        reject(new Error(`no download completed within ${ms} ms`));
      }, ms);
      const stop = this.browser.listen(({method, params}) => {
        if (method === 'Browser.downloadWillBegin' && !begun) begun = params;
        if (method === 'Browser.downloadProgress' && params.state === 'completed')
          completed.add(params.guid);
        if (!begun || !completed.has(begun.guid)) return;
        clearTimeout(timer);
        stop();
        resolve({name: begun.suggestedFilename,
                 bytes: readFileSync(join(this.downloads, begun.guid))});
      });
    });
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send(
        'Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ??
                                        exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is true in the page, looking every 20 ms for at most `ms`.
  async waitUntil(expression, ms = 30000) {
    const until = Date.now() + ms;
    while (!(await this.evaluate(expression))) {
      if (Date.now() > until)
        throw new Error(`not true within ${ms} ms: ${expression}\n${this.console.join('\n')}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
}
