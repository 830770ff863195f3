// What the browser tests share: the built page served from a local server, the headless
// editor's run of the same key script, the key script typed into the page as a person types,
// and the canvas read back cell by cell.
import {spawnSync} from 'node:child_process';
import {createServer} from 'node:http';
import {existsSync, mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const WEB_BUILD = resolve(process.env.QUILLAN_WEB_BUILD || join(ROOT, 'build-web'));
export const QUILLAN = resolve(process.env.QUILLAN_BINARY || join(ROOT, 'build/bin/quillan'));
const SHARED_WORLDS = join(ROOT, '../shared/worlds');

export const COLUMNS = 80;
export const ROWS = 25;
const CELL_WIDTH = 8;
const CELL_HEIGHT = 14;
const WIDTH = COLUMNS * CELL_WIDTH;
const EGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
             0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

export function scratchFolder() {
  return mkdtempSync(join(tmpdir(), 'quillan-browser-'));
}

// A real world of the game when the checkout has them beside it; otherwise one the headless
// editor makes and saves (a few walls and a line of text on a new world).
export function testWorld() {
  const real = join(SHARED_WORLDS, 'TOWN.ZZT');
  if (existsSync(real)) return readFileSync(real);
  const folder = scratchFolder();
  runHeadless(folder, '<Space><Right><Space><Down><F4>Made here<Esc>STOWN.ZZT<Enter>');
  return readFileSync(join(folder, 'TOWN.ZZT'));
}

// --- The page, from a server of its own on the loopback address.
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

export async function servePage(build = WEB_BUILD) {
  for (const file of ['quillan.html', 'quillan.js', 'quillan.wasm', 'quillan.data'])
    if (!existsSync(join(build, file)))
      throw new Error(`${join(build, file)} is missing: scripts/build-web makes it`);
  const server = createServer((request, response) => {
    const path = normalize(join(build, new URL(request.url, 'http://x').pathname));
    if (!path.startsWith(build) || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[extname(path)] || 'application/octet-stream'});
    response.end(readFileSync(path));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/quillan.html`,
          close: () => new Promise((resolve) => server.close(resolve))};
}

// --- The headless editor on the same script, started as the page starts it ('&'): its last
// screen, the font it showed, and its sound log as [Hz, µs] for each stretch of sound.
export function runHeadless(folder, script) {
  writeFileSync(join(folder, 'keys.txt'), script);
  const run = spawnSync(QUILLAN, ['--headless', '--keys', 'keys.txt', '--dump', 'screen.bin',
                                  '--dump-font', 'font.bin', '--sound-log', 'sound.txt', '&'],
                        {cwd: folder});
  if (run.status !== 3)
    throw new Error(`${QUILLAN} --headless ended with ${run.status}: ${run.error ?? run.stderr}`);
  const sound = readFileSync(join(folder, 'sound.txt'), 'utf8').trim();
  return {screen: readFileSync(join(folder, 'screen.bin')),
          font: readFileSync(join(folder, 'font.bin')),
          sound: sound ? sound.split('\n').map((line) => line.split(' ').map(Number)) : []};
}

// --- Key scripts (the headless driver's syntax) as key presses in the page.
const NAMED = {
  Enter: ['Enter', 'Enter', 13], Esc: ['Escape', 'Escape', 27], Tab: ['Tab', 'Tab', 9],
  Backspace: ['Backspace', 'Backspace', 8], Space: ['Space', ' ', 32],
  Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40],
  Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39],
  Home: ['Home', 'Home', 36], End: ['End', 'End', 35], PgUp: ['PageUp', 'PageUp', 33],
  PgDn: ['PageDown', 'PageDown', 34], Ins: ['Insert', 'Insert', 45], Del: ['Delete', 'Delete', 46],
  lt: ['Comma', '<', 188, 'Shift'],
};
for (let n = 1; n <= 10; ++n) NAMED['F' + n] = ['F' + n, 'F' + n, 111 + n];
const SHIFTED_DIGITS = ')!@#$%^&*(';
const PUNCTUATION = {
  '-': ['Minus', 189], '=': ['Equal', 187], '[': ['BracketLeft', 219],
  ']': ['BracketRight', 221], ';': ['Semicolon', 186], '\'': ['Quote', 222],
  '`': ['Backquote', 192], '\\': ['Backslash', 220], ',': ['Comma', 188], '.': ['Period', 190],
  '/': ['Slash', 191],
};
const SHIFTED_PUNCTUATION = '_+{}:"~|<>?';
const MODIFIER = {Alt: ['AltLeft', 'Alt', 18, 1], Ctrl: ['ControlLeft', 'Control', 17, 2],
                  Shift: ['ShiftLeft', 'Shift', 16, 8]};

// The key a US keyboard types `ch` with: [code, key, virtual key code, modifier?].
function characterKey(ch) {
  if (/[a-z]/.test(ch)) return ['Key' + ch.toUpperCase(), ch, ch.toUpperCase().charCodeAt(0)];
  if (/[A-Z]/.test(ch)) return ['Key' + ch, ch, ch.charCodeAt(0), 'Shift'];
  if (/[0-9]/.test(ch)) return ['Digit' + ch, ch, ch.charCodeAt(0)];
  if (SHIFTED_DIGITS.includes(ch)) {
    const digit = String(SHIFTED_DIGITS.indexOf(ch));
    return ['Digit' + digit, ch, digit.charCodeAt(0), 'Shift'];
  }
  if (ch === ' ') return NAMED.Space;
  if (PUNCTUATION[ch]) return [PUNCTUATION[ch][0], ch, PUNCTUATION[ch][1]];
  const shifted = SHIFTED_PUNCTUATION.indexOf(ch);
  if (shifted >= 0) {
    const plain = Object.keys(PUNCTUATION)[shifted];
    return [PUNCTUATION[plain][0], ch, PUNCTUATION[plain][1], 'Shift'];
  }
  throw new Error(`a US keyboard does not type ${JSON.stringify(ch)}`);
}

function namedKey(name) {
  const [, modifier, rest] = /^(?:(Alt|Ctrl|Shift)\+)?(.+)$/.exec(name);
  if (NAMED[rest] && (!modifier || /^(Up|Down|Left|Right)$/.test(rest)))
    return [...NAMED[rest].slice(0, 3), modifier || NAMED[rest][3]];
  if (modifier && modifier !== 'Shift' && /^[A-Za-z]$/.test(rest))
    return [...characterKey(rest.toLowerCase()).slice(0, 3), modifier];
  throw new Error(`the page test cannot type <${name}>`);
}

// A named key inside a paste, as the text it stands for.
function pastedKey(name) {
  const text = {lt: '<', Enter: '\n', Tab: '\t', Space: ' '}[name];
  if (text === undefined) throw new Error(`<${name}> cannot be pasted`);
  return text;
}

// A mouse name of the headless driver (<Click:X,Y>, <Drag:X1,Y1,X2,Y2...>, <Wheel:Up> and the
// others, after Shift+, Ctrl+ or Alt+) as mouse steps {mouse: {type, col, row, button, clicks,
// modifiers}}; the wheel turns where the mouse last was, `last.cell`, which a gesture moves.
// Nothing for another name.
const MOUSE_GESTURE = /^((?:(?:Shift|Ctrl|Alt)\+)*)(Click|RightClick|DoubleClick|Drag|RightDrag|Wheel):(.+)$/;
function mouseSteps(name, last) {
  const match = MOUSE_GESTURE.exec(name);
  if (!match) return null;
  const [, held, gesture, rest] = match;
  const modifiers = held.split('+').filter(Boolean).reduce((sum, m) => sum + MODIFIER[m][3], 0);
  if (gesture === 'Wheel')
    return [{mouse: {type: 'mouseWheel', col: last.cell[0], row: last.cell[1],
                     deltaY: rest === 'Up' ? -100 : 100, modifiers}}];
  const numbers = rest.split(',').map(Number);
  const cells = [];
  for (let i = 0; i < numbers.length; i += 2) cells.push([numbers[i], numbers[i + 1]]);
  const button = gesture.startsWith('Right') ? 'right' : 'left';
  const event = (type, [col, row], clicks) => ({mouse: {type, col, row, button, clicks, modifiers}});
  const steps = [event('mousePressed', cells[0], 1)];
  for (const cell of cells.slice(1)) steps.push(event('mouseMoved', cell, 0));
  steps.push(event('mouseReleased', cells[cells.length - 1], 1));
  if (gesture === 'DoubleClick')
    steps.push(event('mousePressed', cells[0], 2), event('mouseReleased', cells[0], 2));
  last.cell = cells[cells.length - 1];
  return steps;
}

// The steps of a script: {key: [code, key, vk, modifier?]}, {wait: ms}, {paste: text} or
// {mouse: ...}.
export function scriptSteps(script) {
  const steps = [];
  let paste = null;
  const mouse = {cell: [1, 1]};
  for (let at = 0; at < script.length;) {
    if (script[at] === '\n' || script[at] === '\r') {
      ++at;
      continue;
    }
    if (script[at] !== '<') {
      const ch = String.fromCodePoint(script.codePointAt(at));
      at += ch.length;
      if (paste !== null) paste += ch;
      else steps.push({key: characterKey(ch)});
      continue;
    }
    const end = script.indexOf('>', at);
    const name = script.slice(at + 1, end);
    at = end + 1;
    if (name === 'PasteStart') paste = '';
    else if (name === 'PasteEnd') steps.push({paste}), paste = null;
    else if (name.startsWith('Wait:')) steps.push({wait: Number(name.slice(5))});
    else if (paste !== null) paste += pastedKey(name);
    else steps.push(...(mouseSteps(name, mouse) ?? [{key: namedKey(name)}]));
  }
  return steps;
}

async function press(page, type, [code, key, vk], modifiers) {
  await page.send('Input.dispatchKeyEvent',
                  {type, code, key, windowsVirtualKeyCode: vk, modifiers});
}

// A mouse event on the middle of the cell, as the browser's input reports it.
async function moveMouse(page, {type, col, row, button, clicks, deltaY, modifiers}) {
  const box = await page.evaluate(`(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return [box.left, box.top, box.width, box.height];
  })()`);
  const x = box[0] + (col - 0.5) * box[2] / COLUMNS;
  const y = box[1] + (row - 0.5) * box[3] / ROWS;
  const held = type === 'mouseReleased' ? 0 : button === 'right' ? 2 : 1;
  await page.send('Input.dispatchMouseEvent',
                  {type, x, y, modifiers, button: type === 'mouseWheel' ? 'none' : button,
                   buttons: type === 'mouseWheel' ? 0 : held, clickCount: clicks ?? 0,
                   deltaX: 0, deltaY: deltaY ?? 0});
}

// Types the script into the page as a person would, then (unless `settle` is false: the last
// key ends the page) waits until the editor has acted on every key and waits for more.
export async function typeScript(page, script, {settle = true} = {}) {
  for (const step of scriptSteps(script)) {
    if (step.mouse !== undefined) {
      await moveMouse(page, step.mouse);
    } else if (step.wait !== undefined) {
      await page.waitUntil('Module.quillan.settled');
      await new Promise((resolve) => setTimeout(resolve, step.wait));
    } else if (step.paste !== undefined) {
      await page.evaluate(`(() => {
        const data = new DataTransfer();
        data.setData('text/plain', ${JSON.stringify(step.paste)});
        document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));
      })()`);
    } else {
      const modifier = MODIFIER[step.key[3]];
      const held = modifier ? modifier[3] : 0;
      if (modifier) await press(page, 'rawKeyDown', modifier, held);
      await press(page, 'rawKeyDown', step.key, held);
      await press(page, 'keyUp', step.key, held);
      if (modifier) await press(page, 'keyUp', modifier, 0);
    }
  }
  if (settle) await page.waitUntil('Module.quillan.settled');
}

// --- The screen.

// The canvas as colour numbers, one byte per pixel (255 for a colour not of the EGA palette).
export async function canvasColours(page) {
  const encoded = await page.evaluate(`(() => {
    const pixels = document.getElementById('screen').getContext('2d')
        .getImageData(0, 0, ${WIDTH}, ${ROWS * CELL_HEIGHT}).data;
    const palette = ${JSON.stringify(EGA)};
    const colours = new Uint8Array(pixels.length / 4);
    for (let i = 0; i < colours.length; ++i) {
      const index = palette.indexOf(pixels[4 * i] << 16 | pixels[4 * i + 1] << 8 | pixels[4 * i + 2]);
      colours[i] = index < 0 ? 255 : index;
    }
    let text = '';
    for (let i = 0; i < colours.length; i += 8192)
      text += String.fromCharCode.apply(null, colours.subarray(i, i + 8192));
    return btoa(text);
  })()`);
  return Buffer.from(encoded, 'base64');
}

// The 8 x 14 colour numbers of a cell of the canvas, row by row.
function cellPixels(colours, row, col) {
  const out = [];
  for (let line = 0; line < CELL_HEIGHT; ++line) {
    const start = (row * CELL_HEIGHT + line) * WIDTH + col * CELL_WIDTH;
    out.push(...colours.subarray(start, start + CELL_WIDTH));
  }
  return out;
}

// How a cell of a screen dump looks: glyph `ch` of the font in the attribute's colours, the
// glyph hidden in the blink's dark half when bit 7 is set.
function drawnCell(font, ch, attr, blinkHidden) {
  const out = [];
  const hidden = blinkHidden && (attr & 0x80);
  for (let line = 0; line < CELL_HEIGHT; ++line) {
    const bits = hidden ? 0 : font[ch * CELL_HEIGHT + line];
    for (let x = 0; x < CELL_WIDTH; ++x)
      out.push(bits & (0x80 >> x) ? attr & 15 : (attr >> 4) & 7);
  }
  return out;
}

// The cells where the canvas differs from a screen dump (4000 bytes: character, attribute),
// each as "row,column: character/attribute" of the dump; blinking cells may show either half
// of their blink.
export function differingCells(colours, dump, font) {
  const differ = [];
  for (let row = 0; row < ROWS; ++row) {
    for (let col = 0; col < COLUMNS; ++col) {
      const ch = dump[2 * (row * COLUMNS + col)];
      const attr = dump[2 * (row * COLUMNS + col) + 1];
      const shown = cellPixels(colours, row, col).join();
      if (shown !== drawnCell(font, ch, attr, false).join() &&
          shown !== drawnCell(font, ch, attr, true).join())
        differ.push(`${row + 1},${col + 1}: ${ch}/${attr.toString(16)}`);
    }
  }
  return differ;
}

// The canvas as text: each cell read as the printable character (32..126) whose glyph it shows,
// "?" where none fits.
export function canvasText(colours, font) {
  const lines = [];
  for (let row = 0; row < ROWS; ++row) {
    let line = '';
    for (let col = 0; col < COLUMNS; ++col) {
      const cell = cellPixels(colours, row, col);
      const colour = (ch) => {
        const pixels = drawnCell(font, ch, 0x0F, false);
        const on = cell.filter((_, i) => pixels[i] === 15);
        const off = cell.filter((_, i) => pixels[i] === 0);
        const same = (list) => list.every((c) => c === list[0]);
        return same(on) && same(off) && (on.length === 0 || off.length === 0 || on[0] !== off[0]);
      };
      let found = '?';
      for (let ch = 32; ch < 127; ++ch) {
        if (colour(ch)) {
          found = String.fromCharCode(ch);
          break;
        }
      }
      line += found;
    }
    lines.push(line);
  }
  return lines.join('\n');
}
