// The page's side of the editor: the screen's canvas, the keyboard, pasted and dropped text,
// the files the user opens, the downloads of what the editor writes, the browser's storage of
// the editor's folder and the speaker. The editor (web_machine.cpp, page_bridge.cpp) calls in
// through Module.quillan; the page hands it input as text records (events/page_events.h).
Module.quillan = (() => {
  const SCREEN_WIDTH = 640;
  const SCREEN_HEIGHT = 350;
  // What the user may open: worlds, boards, font programs, object libraries.
  const OPENED_EXTENSIONS = ['.ZZT', '.BRD', '.COM', '.ZZL'];
  // A square wave is loud: the window's sound uses the same level, well below full scale.
  const VOLUME = 6000 / 32768;
  // Tones that start this close to where the last one ends follow it without a gap.
  const TONE_JOIN_SECONDS = 0.03;
  const FLAG = {shift: 1, ctrl: 2, alt: 4, altGraph: 8};

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const status = document.getElementById('status');
  const records = [];  // for the editor, oldest first
  let wakeEditor = null;
  let waiting = false;  // the editor sleeps with no key left to hand out
  let picture = null;
  let folder = '';
  let saving = false;
  let saveAgain = false;
  let audio = null;

  function say(text) {
    status.textContent = text;
  }

  function hand(record) {
    records.push(record);
    if (wakeEditor) wakeEditor();
  }

  // --- The screen, scaled by whole device pixels to the room below the buttons.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = document.getElementById('buttons').getBoundingClientRect().bottom;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / SCREEN_WIDTH,
                                                  (window.innerHeight - room) * ratio /
                                                      SCREEN_HEIGHT)));
    canvas.style.width = (SCREEN_WIDTH * scale / ratio) + 'px';
    canvas.style.height = (SCREEN_HEIGHT * scale / ratio) + 'px';
  }

  // --- Keys. Every key goes to the editor while the screen has the focus, so that the
  // browser's own shortcuts for Alt, Ctrl and the F-keys do nothing there; the system's own
  // (Cmd on a Mac) and Ctrl+Shift+V, the browser's paste, are left to it.
  function flags(event) {
    return (event.shiftKey ? FLAG.shift : 0) + (event.ctrlKey ? FLAG.ctrl : 0) +
           (event.altKey ? FLAG.alt : 0) +
           (event.getModifierState('AltGraph') ? FLAG.altGraph : 0);
  }
  function leftToBrowser(event) {
    return event.metaKey || event.isComposing ||
           (event.ctrlKey && event.shiftKey && event.code === 'KeyV');
  }
  canvas.addEventListener('keydown', (event) => {
    if (leftToBrowser(event)) return;
    event.preventDefault();
    wakeAudio();
    hand(['key', event.code, event.key, flags(event)].join('\t'));
  });
  // Alt or F10 let go alone would open the browser's menu.
  canvas.addEventListener('keyup', (event) => {
    if (!leftToBrowser(event)) event.preventDefault();
  });
  // --- The mouse, on the cell under it: a press on the screen, the moves to other cells while
  // the button is held (over the whole page, so that a drag may leave the screen) and its
  // release, and the wheel. The right button's menu is the editor's right click.
  let dragging = null;  // while a button is held: it, and the cell last reported
  function cellOf(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) / box.width * 80) + 1,
            Math.floor((event.clientY - box.top) / box.height * 25) + 1];
  }
  function handMouse(action, event, button, clicks) {
    const [col, row] = cellOf(event);
    hand(['mouse', action, button, col, row, flags(event), clicks].join('\t'));
    return {button, col, row};
  }
  canvas.addEventListener('mousedown', (event) => {
    event.preventDefault();
    canvas.focus();
    wakeAudio();
    dragging = handMouse('press', event, event.button, event.detail);
  });
  window.addEventListener('mousemove', (event) => {
    if (!dragging) return;
    const [col, row] = cellOf(event);
    if (col !== dragging.col || row !== dragging.row)
      dragging = handMouse('drag', event, dragging.button, 0);
  });
  window.addEventListener('mouseup', (event) => {
    if (!dragging) return;
    handMouse('release', event, dragging.button, 0);
    dragging = null;
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    if (event.deltaY !== 0) handMouse(event.deltaY < 0 ? 'up' : 'down', event, 0, 0);
  }, {passive: false});
  document.addEventListener('paste', (event) => {
    const text = event.clipboardData && event.clipboardData.getData('text/plain');
    if (!text) return;
    event.preventDefault();
    hand('paste\t' + text);
  });

  // --- Files the user opens: into the editor's folder, under the name the editor gives them.
  function folderName(name) {
    const upper = name.toUpperCase();
    const plain = !upper.startsWith('.') && !/[\x00-\x1f/\\]/.test(upper);
    return plain && OPENED_EXTENSIONS.some((extension) => upper.endsWith(extension)) ? upper
                                                                                     : null;
  }
  async function open(files) {
    const added = [];
    for (const file of files) {
      const name = folderName(file.name);
      if (!name) {
        say(file.name + ': only .ZZT, .BRD, .COM and .ZZL files can be opened.');
        return;
      }
      FS.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
      hand('file\t' + name);
      added.push(name);
    }
    if (added.length) say(added.join(', ') + ' in the editor\'s folder.');
  }
  const chooser = document.getElementById('open-file');
  const openButton = document.getElementById('open');
  openButton.addEventListener('click', () => chooser.click());
  // A click leaves the focus on the screen: keys typed next are the editor's, not the button's.
  openButton.addEventListener('mousedown', (event) => event.preventDefault());
  window.addEventListener('focus', () => canvas.focus());
  chooser.addEventListener('change', async () => {
    await open(Array.from(chooser.files));
    chooser.value = '';
    canvas.focus();
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const data = event.dataTransfer;
    if (data.files.length) {
      open(Array.from(data.files));
    } else {
      const text = data.getData('text/plain');
      if (text) hand('paste\t' + text);
    }
    canvas.focus();
  });

  // --- The speaker: one square wave whose pitch and level follow the tones in turn.
  function wakeAudio() {
    if (audio && audio.context.state === 'suspended') audio.context.resume();
  }
  function speaker() {
    if (!audio) {
      const context = new AudioContext();
      const wave = context.createOscillator();
      const level = context.createGain();
      wave.type = 'square';
      level.gain.value = 0;
      wave.connect(level).connect(context.destination);
      wave.start();
      audio = {context, wave, level, end: 0};
    }
    wakeAudio();
    return audio;
  }

  // --- The folder in the browser's storage: read once at the start, saved after each change
  // the editor makes (one save at a time; a change during a save is saved after it).
  function save() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) say('The browser did not keep the editor\'s files: ' + error);
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }
  window.addEventListener('pagehide', save);

  // Two tabs would each save their own folder over the other's: the second waits its turn.
  if (navigator.locks) {
    (Module.preRun = Module.preRun || []).push(() => {
      addRunDependency('quillan-folder');
      navigator.locks.request('quillan-folder', {ifAvailable: true}, (lock) => {
        if (lock) return holdFolder();
        say('The editor is open in another tab of this browser; it starts here once that tab ' +
            'is closed.');
        return navigator.locks.request('quillan-folder', holdFolder);
      });
    });
  }
  function holdFolder() {
    say('');
    removeRunDependency('quillan-folder');
    return new Promise(() => {});  // kept until the page goes
  }

  Module.onAbort = (what) => {
    say('The editor stopped (' + what + '). Reloading the page starts it again, and offers ' +
        'the edits not saved.');
  };

  window.addEventListener('resize', fit);
  fit();
  canvas.focus();

  return {
    // For automation: the editor waits for input and every change is saved.
    get settled() {
      return waiting && records.length === 0 && !saving;
    },
    // The next record for the editor, or null.
    take() {
      return records.length ? records.shift() : null;
    },
    // Resolves when a record comes or `seconds` have passed (never, when negative).
    wait(seconds, keysLeft) {
      return new Promise((resolve) => {
        if (records.length) return resolve();
        waiting = !keysLeft;
        const timer = seconds >= 0 ? setTimeout(() => wakeEditor(), seconds * 1000) : null;
        wakeEditor = () => {
          wakeEditor = null;
          waiting = false;
          clearTimeout(timer);
          resolve();
        };
      });
    },
    // Lets the page draw and take input during a long operation.
    breathe() {
      return new Promise((resolve) => setTimeout(resolve, 0));
    },
    // Puts the rectangle of the frame (640 x 350 RGBA pixels at `address`) on the canvas.
    draw(address, x, y, width, height) {
      if (!picture || picture.data.buffer !== HEAPU8.buffer || picture.address !== address) {
        picture = new ImageData(
            new Uint8ClampedArray(HEAPU8.buffer, address, SCREEN_WIDTH * SCREEN_HEIGHT * 4),
            SCREEN_WIDTH, SCREEN_HEIGHT);
        picture.address = address;
      }
      context.putImageData(picture, 0, 0, x, y, width, height);
    },
    // Seconds from local midnight to the moment performance.now() counts from.
    midnightOffset() {
      const now = new Date();
      const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
      return (now - midnight) / 1000 - performance.now() / 1000;
    },
    // A tone of `hz` (0: silence) `delay` seconds from now, `length` seconds long.
    tone(hz, delay, length) {
      const {context, wave, level} = speaker();
      let start = Math.max(context.currentTime, context.currentTime + delay);
      if (Math.abs(start - audio.end) < TONE_JOIN_SECONDS) start = audio.end;
      if (hz > 0) wave.frequency.setValueAtTime(hz, start);
      level.gain.setValueAtTime(hz > 0 ? VOLUME : 0, start);
      audio.end = start + length;
      level.gain.setValueAtTime(0, audio.end);
    },
    silence() {
      if (!audio) return;
      audio.level.gain.cancelScheduledValues(0);
      audio.level.gain.setValueAtTime(0, audio.context.currentTime);
      audio.wave.frequency.cancelScheduledValues(0);
      audio.end = 0;
    },
    // Mounts the browser's storage at `path` and reads the editor's folder back from it.
    load(path) {
      folder = path;
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
      return new Promise((resolve) => FS.syncfs(true, (error) => {
        if (error) say('The browser\'s storage could not be read: ' + error);
        resolve();
      }));
    },
    save,
    // Offers the file at `path` as a download named `name`.
    offer(path, name) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)]));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60 * 1000);
    },
    // The editor ended (Q, then Y): once its folder is saved, a new one starts.
    ended() {
      const restart = () => saving ? setTimeout(restart, 50) : location.reload();
      save();
      restart();
    },
  };
})();
