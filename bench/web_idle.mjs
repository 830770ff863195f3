// What the editor in a web page costs while it sits in the main loop with nothing typed: the
// time the page's main thread was busy (running tasks, scripts included) per second, over
// SECONDS (10 by default), in headless Chromium. An empty page is measured in the same run as
// the floor; every WEB_BUILD given (a build-web folder) is measured in turn, so that a build
// before and one after a change are compared in one run:
//
//   node bench/web_idle.mjs [-s SECONDS] WEB_BUILD [WEB_BUILD...]
import {resolve} from 'node:path';

import {Browser} from '../tests/browser/chromium.mjs';
import {servePage} from '../tests/browser/page_fixture.mjs';

const args = process.argv.slice(2);
let seconds = 10;
if (args[0] === '-s') {
  seconds = Number(args[1]);
  args.splice(0, 2);
}
if (!args.length || !(seconds > 0)) {
  console.error('usage: node bench/web_idle.mjs [-s SECONDS] WEB_BUILD [WEB_BUILD...]');
  process.exit(2);
}

async function busy(page) {
  const {metrics} = await page.send('Performance.getMetrics');
  const value = (name) => metrics.find((m) => m.name === name).value;
  return {task: value('TaskDuration'), script: value('ScriptDuration')};
}

// Loads the page, lets it settle, then measures.
async function measure(browser, url, ready) {
  const page = await browser.newPage();
  await page.send('Performance.enable');
  await page.navigate(url);
  if (ready) await page.waitUntil(ready);
  await new Promise((done) => setTimeout(done, 1000));
  const before = await busy(page);
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const after = await busy(page);
  const perSecond = (name) => ((after[name] - before[name]) / seconds * 1000).toFixed(2);
  return `busy ${perSecond('task')} ms/s (scripts ${perSecond('script')} ms/s)`;
}

const browser = Browser.launch();
try {
  console.log(`over ${seconds} s idle`);
  console.log(`empty page: ${await measure(browser, 'about:blank', null)}`);
  for (const build of args) {
    const server = await servePage(resolve(build));
    try {
      console.log(`${build}: ${await measure(browser, server.url, 'Module.quillan?.settled')}`);
    } finally {
      await server.close();
    }
  }
} finally {
  await browser.close();
}
