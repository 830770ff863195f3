// The editor in a web page, used in headless Chromium as a person would: a world opened through
// the page's file input, edited by keys, saved and downloaded, the tab reloaded and its unsaved
// edits recovered. What the canvas shows is compared cell for cell with the headless editor's
// screen after the same keys, and the downloaded world byte for byte with its save.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {Browser} from './chromium.mjs';
import {canvasColours, canvasText, differingCells, runHeadless, scratchFolder, servePage,
        testWorld, typeScript} from './page_fixture.mjs';

// Loads the world, moves, plots, types text and pastes more in text entry, draws a run with
// Shift, moves by Alt+arrow, plots, opens and leaves a palette with an F-key, undoes a step (the
// wait lets its note in the sidebar go).
const EDITS = 'L<Enter><Right><Right><Down><Down><Space><F4>Hi <PasteStart>there<PasteEnd><Esc>' +
              '<Down><Shift+Right><Shift+Right><Alt+Left><Space><F1><Esc><Ctrl+Z><Wait:2500>';
const SAVE = 'S<Enter>';
// The board's cursor blinks four times a second: the canvas shows one of its phases.
const CURSOR_PHASES = ['', '<Wait:250>', '<Wait:500>'];

let server;
let browser;
let world;

before(async () => {
  server = await servePage();
  browser = Browser.launch();
  world = testWorld();
});

after(async () => {
  try {
    await browser?.close();
  } finally {
    await server?.close();
  }
});

// A folder holding the world as the user has it on disk.
function userFolder() {
  const folder = scratchFolder();
  writeFileSync(join(folder, 'TOWN.ZZT'), world);
  mkdirSync(join(folder, 'downloads'));
  return folder;
}

// Notes what the page asks of Web Audio: each oscillator's type, and every value set on an
// oscillator's frequency or a gain's level, with its time.
const AUDIO_RECORDER = `
  window.audioLog = {types: [], frequency: [], gain: []};
  const record = (role) => function(value, time) {
    window.audioLog[role].push([value, time]);
    return AudioParam.prototype.setValueAtTime.call(this, value, time);
  };
  const createOscillator = BaseAudioContext.prototype.createOscillator;
  BaseAudioContext.prototype.createOscillator = function() {
    const oscillator = createOscillator.call(this);
    oscillator.frequency.setValueAtTime = record('frequency');
    const start = oscillator.start;
    oscillator.start = function(...args) {
      window.audioLog.types.push(this.type);
      return start.apply(this, args);
    };
    return oscillator;
  };
  const createGain = BaseAudioContext.prototype.createGain;
  BaseAudioContext.prototype.createGain = function() {
    const gain = createGain.call(this);
    gain.gain.setValueAtTime = record('gain');
    return gain;
  };`;

// The tones of a recorded log, as the headless editor logs them: [Hz (0 for silence), µs].
// Each tone sets the level at its start (and the pitch, when it sounds) and silence at its end.
function recordedTones({frequency, gain}) {
  const tones = [];
  let pitch = 0;
  for (let i = 0; i + 1 < gain.length; i += 2) {
    const [level, start] = gain[i];
    const end = gain[i + 1][1];
    while (frequency.length && frequency[0][1] <= start) pitch = frequency.shift()[0];
    tones.push([level > 0 ? pitch : 0, Math.round((end - start) * 1e6)]);
  }
  return tones;
}

// The editor in a fresh page (storage of its own), started and waiting for keys.
async function openEditor(folder, {beforeStart = ''} = {}) {
  const page = await browser.newPage();
  await page.allowDownloads(join(folder, 'downloads'));
  if (beforeStart) await page.send('Page.addScriptToEvaluateOnNewDocument', {source: beforeStart});
  await page.navigate(server.url);
  await page.waitUntil('Module.quillan && Module.quillan.settled');
  return page;
}

async function openWorld(page, folder) {
  await page.chooseFiles('#open-file', [join(folder, 'TOWN.ZZT')]);
  await page.waitUntil('document.getElementById("status").textContent.includes("TOWN.ZZT")');
  await page.waitUntil('Module.quillan.settled');
}

// The headless editor's screens after `script` in each phase of the cursor's blink, and the font.
function headlessScreens(script) {
  const runs = CURSOR_PHASES.map((phase) => runHeadless(userFolder(), script + phase));
  return {screens: runs.map((run) => run.screen), font: runs[0].font};
}

async function assertShowsWhatTheHeadlessEditorShows(page, script) {
  const {screens, font} = headlessScreens(script);
  const colours = await canvasColours(page);
  const differences = screens.map((screen) => differingCells(colours, screen, font));
  const closest = differences.reduce((a, b) => (b.length < a.length ? b : a));
  assert.deepEqual(closest, [], `cells where the canvas differs from the headless screen:\n` +
                                    closest.slice(0, 20).join('\n'));
}

async function screenText(page) {
  return canvasText(await canvasColours(page), runHeadless(scratchFolder(), '').font);
}

// The world as the headless editor saves it after the same keys.
function headlessSave(script) {
  const folder = userFolder();
  runHeadless(folder, script);
  return readFileSync(join(folder, 'TOWN.ZZT'));
}

test('a world opened in the page and edited by keys shows what the headless editor shows, ' +
     'and its save downloads the same bytes', async () => {
  const folder = userFolder();
  const page = await openEditor(folder);
  await openWorld(page, folder);
  await typeScript(page, EDITS);
  await assertShowsWhatTheHeadlessEditorShows(page, EDITS);

  const download = page.nextDownload();
  await typeScript(page, SAVE);
  const saved = await download;
  assert.equal(saved.name, 'TOWN.ZZT');
  assert.ok(saved.bytes.equals(headlessSave(EDITS + SAVE)),
            'the download is the headless editor\'s save');
  assert.ok(!saved.bytes.equals(world), 'the edits are in it');
});

// The mouse on the canvas: drags plot, a click moves the cursor for Space, a right click grabs
// into a slot chosen on the sidebar, the wheel changes the pattern, a Shift+drag selects a block
// that C copies and Ctrl+V pastes, a double click opens a tile's dialog that Esc closes.
const MOUSE_EDITS = 'L<Enter><Drag:10,5,20,8,22,12><Click:35,14><Space><Click:71,24>' +
                    '<RightClick:35,14><Wheel:Down><Wheel:Down><Drag:40,3,44,3>' +
                    '<Shift+Drag:10,5,15,9>c<Click:50,18><Ctrl+V><Wheel:Up><Wheel:Up>' +
                    '<Wheel:Up><Drag:3,22,8,22>';

test('the mouse on the canvas edits as it does in the headless editor', async () => {
  const folder = userFolder();
  const page = await openEditor(folder);
  await openWorld(page, folder);
  await typeScript(page, MOUSE_EDITS);
  await assertShowsWhatTheHeadlessEditorShows(page, MOUSE_EDITS);
});

test('a tab reloaded with edits not saved offers the recovery copy, which saves as the edits',
     async () => {
  const folder = userFolder();
  const page = await openEditor(folder);
  await openWorld(page, folder);
  await typeScript(page, EDITS);
  // The copy is written in passes without a key, text entry's too, at most every 3 seconds:
  // once they have passed, it holds the last edits, and is saved to the browser's storage.
  await new Promise((resolve) => setTimeout(resolve, 3500));
  await page.waitUntil(`(() => {
    try {
      return FS.readdir('/home/web_user/.local/state/quillan').some((f) => f.endsWith('.ZZT'));
    } catch {
      return false;  // no folder yet
    }
  })()`);
  await page.waitUntil('Module.quillan.settled');

  await page.reload();
  await page.waitUntil('Module.quillan && Module.quillan.settled');
  assert.match(await screenText(page), /Recover unsaved edits\? \(Y\/N\)/);

  const download = page.nextDownload();
  await typeScript(page, 'Y' + SAVE);
  const saved = await download;
  assert.equal(saved.name, 'TOWN.ZZT');
  assert.ok(saved.bytes.equals(headlessSave(EDITS + SAVE)),
            'the recovered world saves as the edits');
});

test('the test run says that it needs the desktop editor, and editing goes on', async () => {
  const page = await openEditor(userFolder());
  await typeScript(page, '<Alt+T>');
  assert.match(await screenText(page), /The test run needs the desktop editor/);
  await typeScript(page, '<Space>');
  await assertShowsWhatTheHeadlessEditorShows(page, '');
  const files = await page.evaluate('FS.readdir("/home/web_user")');
  assert.deepEqual(files.filter((name) => name.startsWith('~$TEST$~')), []);
});

test('the speaker plays through Web Audio as a square wave, the tones the headless editor logs',
     async () => {
  const page = await openEditor(userFolder(), {beforeStart: AUDIO_RECORDER});
  // An object whose program plays four notes, tried by the music tester.
  const script = '<Right><F2>O<Enter>#play cdeg<Alt+T>';
  await typeScript(page, script);
  const log = await page.evaluate('window.audioLog');
  assert.deepEqual(log.types, ['square']);

  const expected = runHeadless(scratchFolder(), script).sound;
  const tones = recordedTones(log);
  assert.equal(tones.length, expected.length, JSON.stringify(tones));
  tones.forEach(([hz, micros], i) => {
    assert.equal(hz, expected[i][0], `tone ${i}`);
    assert.ok(Math.abs(micros - expected[i][1]) <= 1, `tone ${i}: ${micros} µs`);
  });
});

test('a file dropped on the page goes into the editor\'s folder under its name in upper case; ' +
     'other kinds of file are refused', async () => {
  const page = await openEditor(userFolder());
  const drop = (name) => page.evaluate(`(() => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array([1, 2, 3])], ${JSON.stringify(name)}));
    document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, cancelable: true}));
  })()`);
  await drop('notes.txt');
  await page.waitUntil('document.getElementById("status").textContent.includes("notes.txt")');
  await drop('.hidden.zzt');
  await page.waitUntil('document.getElementById("status").textContent.includes(".hidden.zzt")');
  await drop('town.brd');
  await page.waitUntil('FS.readdir("/home/web_user").includes("TOWN.BRD")');
  const files = await page.evaluate('FS.readdir("/home/web_user")');
  assert.deepEqual(files.filter((name) => /notes|hidden|town/i.test(name)), ['TOWN.BRD']);
  assert.deepEqual(await page.evaluate('Array.from(FS.readFile("/home/web_user/TOWN.BRD"))'),
                   [1, 2, 3]);
});

test('a second tab waits for the editor\'s folder until the first tab is closed', async () => {
  const first = await openEditor(userFolder());
  const second = await browser.newPage({sameContextAs: first});
  await second.navigate(server.url);
  await second.waitUntil('document.getElementById("status").textContent.includes("another tab")');
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await second.evaluate('Module.quillan.settled'), false, 'not started');
  await first.close();
  await second.waitUntil('Module.quillan.settled');
  assert.equal(await second.evaluate('document.getElementById("status").textContent'), '');
});

test('Q then Y ends the editor, and the page starts a new one, which offers the edits not saved',
     async () => {
  const page = await openEditor(userFolder());
  const reloaded = page.event('Page.loadEventFired');
  await typeScript(page, '<Right><Space>Q');
  await typeScript(page, 'Y', {settle: false});
  await reloaded;
  await page.waitUntil('Module.quillan && Module.quillan.settled');
  assert.match(await screenText(page), /Recover unsaved edits\? \(Y\/N\)/);
  await typeScript(page, 'N');  // the copy goes: a new world as any start has it
  await assertShowsWhatTheHeadlessEditorShows(page, '');
});

test('the keys the browser would take for itself go to the editor', async () => {
  const page = await openEditor(userFolder());
  const prevented = await page.evaluate(`(() => {
    const screen = document.getElementById('screen');
    const press = (init) => {
      const event = new KeyboardEvent('keydown', {cancelable: true, bubbles: true, ...init});
      screen.dispatchEvent(event);
      return event.defaultPrevented;
    };
    return {
      f5: press({code: 'F5', key: 'F5'}),
      ctrlS: press({code: 'KeyS', key: 's', ctrlKey: true}),
      altF: press({code: 'KeyF', key: 'f', altKey: true}),
      tab: press({code: 'Tab', key: 'Tab'}),
      systemShortcut: press({code: 'KeyR', key: 'r', metaKey: true}),
      browserPaste: press({code: 'KeyV', key: 'V', ctrlKey: true, shiftKey: true}),
    };
  })()`);
  assert.deepEqual(prevented, {f5: true, ctrlS: true, altF: true, tab: true,
                               systemShortcut: false, browserPaste: false});
});
