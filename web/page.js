// The page around the game (pomstalka.js and pomstalka.wasm, built from the
// game's C++): the canvas scaled to fit the browser window (a phone's too,
// upright or on its side), the pointer, the fingers and the keys queued as
// the game's input, the buttons beside the canvas for what the keys do,
// pictures, fonts, cursors, sounds, the narration for screen readers and the
// saved games in localStorage, the lock that lets one tab play, the progress
// bar while the game loads. The game calls in through `Pom`
// (src/platform/web/), and the page calls the game for each step of it.
'use strict';

const Pom = (() => {
  const W = 800, H = 600;
  const pictureDir = 'assets/pictures/', soundDir = 'assets/sounds/';
  const family = 'Pomstalka Sans';
  const canvas = document.getElementById('game');
  const view = canvas.getContext('2d', {alpha: false});

  // --- painting: each frame goes to `back`, and onto the page once whole ---
  const back = document.createElement('canvas');
  back.width = W;
  back.height = H;
  const base = back.getContext('2d', {alpha: false});
  let ctx = base;
  const outer = [];      // contexts beneath while painting a small picture
  let missing = [];      // pictures the frame lacked, still on their way
  let texts = [];        // the frame's lines of text: [x, y, w, h]

  // Drops the clip (and with it the font set since).
  function reset(c) {
    if (c.clipped) c.restore();
    c.clipped = false;
    c.currentFont = null;
  }
  function colour(rgb) { return '#' + (rgb | 0x1000000).toString(16).slice(1); }
  function fontOf(px, bold) { return (bold ? 'bold ' : '') + px + 'px "' + family + '"'; }
  function setFont(c, f) {
    if (c.currentFont !== f) {
      c.font = f;
      c.fontKerning = 'normal';
      c.currentFont = f;
    }
  }

  // Pictures, decoded by the browser on first use, or ahead of it (at a low
  // priority, beside those shown now).
  const pictures = new Map();
  function pictureOf(file, ahead = false) {
    let p = pictures.get(file);
    if (!p) {
      const img = new Image();
      if (ahead) img.fetchPriority = 'low';
      p = {img, ok: false, done: false};
      img.src = pictureDir + encodeURIComponent(file);
      p.arrived = img.decode().then(() => { p.ok = true; }, () => {
        console.warn('Pomstalka: picture ' + file + ' could not be loaded');
      }).then(() => { p.done = true; });
      pictures.set(file, p);
    }
    return p;
  }

  // Small pictures of a painted form (the menu's thumbnails), newest last.
  const smalls = new Map();
  // The `from` part of `src` shrunk to w x h, each pixel the average of those
  // it covers (as the desktop does it).
  function shrink(src, fx, fy, fw, fh, w, h) {
    const s = src.getContext('2d').getImageData(0, 0, src.width, src.height).data, sw = src.width;
    const out = new ImageData(w, h), d = out.data;
    for (let y = 0; y < h; y++) {
      const y0 = fy + Math.floor(y * fh / h), y1 = Math.max(y0 + 1, fy + Math.floor((y + 1) * fh / h));
      for (let x = 0; x < w; x++) {
        const x0 = fx + Math.floor(x * fw / w), x1 = Math.max(x0 + 1, fx + Math.floor((x + 1) * fw / w));
        let r = 0, g = 0, b = 0;
        for (let sy = y0; sy < y1; sy++)
          for (let sx = x0; sx < x1; sx++) {
            const i = (sy * sw + sx) * 4;
            r += s[i], g += s[i + 1], b += s[i + 2];
          }
        const n = (y1 - y0) * (x1 - x0), o = (y * w + x) * 4;
        d[o] = Math.floor((r + (n >> 1)) / n);
        d[o + 1] = Math.floor((g + (n >> 1)) / n);
        d[o + 2] = Math.floor((b + (n >> 1)) / n);
        d[o + 3] = 255;
      }
    }
    const small = document.createElement('canvas');
    small.width = w;
    small.height = h;
    small.getContext('2d').putImageData(out, 0, 0);
    return small;
  }

  // Lines laid out as SDL_ttf lays them out on the desktop, so that widths,
  // wrapping and the place of every glyph match: each glyph's advance rounded
  // to whole pixels (hinting), the kerning between two glyphs kept
  // fractional, each glyph at the whole pixel left of its pen position; the
  // width from the leftmost ink (or the start) to the rightmost ink or the
  // pen's end.
  const measure = document.createElement('canvas').getContext('2d');
  const fonts = new Map();  // font -> {glyphs, pairs, lines}
  function metricsOf(f) {
    let m = fonts.get(f);
    if (!m) fonts.set(f, m = {glyphs: new Map(), pairs: new Map(), lines: new Map()});
    return m;
  }
  function glyph(m, g) {
    let k = m.glyphs.get(g);
    if (!k) {
      const t = measure.measureText(g);
      m.glyphs.set(g, k = {advance: t.width, left: -t.actualBoundingBoxLeft, right: t.actualBoundingBoxRight});
    }
    return k;
  }
  function kerning(m, a, b) {
    const key = a + b;
    let k = m.pairs.get(key);
    if (k === undefined) m.pairs.set(key, k = measure.measureText(key).width - glyph(m, a).advance - glyph(m, b).advance);
    return k;
  }
  function layout(line, f) {
    const m = metricsOf(f);
    let l = m.lines.get(line);
    if (l) return l;
    setFont(measure, f);
    const glyphs = [...line], xs = [];
    let pen = 0, minx = 0, maxx = 0, prev = null;
    for (const g of glyphs) {
      const k = glyph(m, g);
      if (prev !== null) pen += kerning(m, prev, g);
      const at = Math.floor(pen);
      xs.push(at);
      minx = Math.min(minx, at + Math.floor(k.left));
      maxx = Math.max(maxx, at + Math.ceil(k.right));
      pen += Math.round(k.advance);
      prev = g;
    }
    l = {glyphs, xs: xs.map(x => x - minx), width: Math.max(maxx, Math.floor(pen)) - minx};
    if (m.lines.size > 5000) m.lines.clear();
    m.lines.set(line, l);
    return l;
  }

  // --- the game's steps: on input, when its time comes, when what it waits for arrives ---
  // The game never waits: the page calls it for a step (pom_step) as soon as
  // it can after input or a wake, and again after the milliseconds the step
  // asks for.
  let step = null;       // the game's step, once it runs
  let stepAsked = false; // a step is on its way
  let stepTimer = null;
  let pending = null;    // pictures a frame lacked, on their way
  function runStep() {
    stepAsked = false;
    clearTimeout(stepTimer);
    stepTimer = null;
    const ms = step();
    if (ms >= 0) stepTimer = setTimeout(runStep, ms);
  }
  function wake() {
    if (step && !stepAsked) {
      stepAsked = true;
      queueMicrotask(runStep);
    }
  }

  // --- input: a queue the game takes from at each step ---
  // Each event is queued by its kind's name ('down', 'keyUp', ...); the game
  // takes it as a record whose type numbers, field offsets and modifier bits
  // it hands over at its start (eventLayout). Counting presses into double
  // clicks, the key bindings and what losing the keyboard undoes are the
  // game's business.
  const queue = [];
  let record = null;  // how the game lays out an event, from eventLayout()
  function push(e) {
    queue.push({t: performance.now(), ...e});
    wake();
  }
  function gamePoint(ev) {
    const r = canvas.getBoundingClientRect();
    return {x: Math.floor((ev.clientX - r.left) * W / r.width), y: Math.floor((ev.clientY - r.top) * H / r.height)};
  }
  // A finger goes to the game as a touch (the game tells taps, holds, double
  // taps and drags apart), with how many game pixels a fingertip covers at
  // the scale shown: a dragged item goes that far above the finger.
  const fingerPx = 40;
  function lift() { return Math.round(fingerPx * W / (canvas.getBoundingClientRect().width || W)); }
  function finger(ev, type) {
    push({type, t: ev.timeStamp, finger: ev.pointerId, lift: lift(), ...gamePoint(ev)});
  }
  const isTouch = ev => ev.pointerType === 'touch';
  canvas.addEventListener('pointerdown', ev => {
    resumeAudio();
    canvas.focus({preventScroll: true});
    if (ev.button === 0) canvas.setPointerCapture(ev.pointerId);
    if (isTouch(ev)) finger(ev, 'touchDown');
    else push({type: 'down', t: ev.timeStamp, button: ev.button, ...gamePoint(ev)});
    if (ev.button === 0) ev.preventDefault();
  });
  canvas.addEventListener('pointermove', ev => {
    if (isTouch(ev)) finger(ev, 'touchMove');
    else push({type: 'move', t: ev.timeStamp, ...gamePoint(ev)});
  });
  canvas.addEventListener('pointerup', ev => {
    if (isTouch(ev)) finger(ev, 'touchUp');
    else push({type: 'up', t: ev.timeStamp, button: ev.button, ...gamePoint(ev)});
  });
  canvas.addEventListener('pointercancel', ev => {
    if (isTouch(ev)) finger(ev, 'touchCancel');
    else push({type: 'leave', t: ev.timeStamp});
  });
  canvas.addEventListener('pointerleave', ev => {
    if (!isTouch(ev)) push({type: 'leave', t: ev.timeStamp});
  });
  canvas.addEventListener('contextmenu', ev => ev.preventDefault());

  const keyNames = {Escape: 'Escape', Enter: 'Return', ' ': 'Space', Tab: 'Tab', ArrowUp: 'Up', ArrowDown: 'Down',
                    ArrowLeft: 'Left', ArrowRight: 'Right', '+': 'Plus', '=': 'Plus', '-': 'Minus'};
  // The game's name of a key (platform/keys.h), or '' for one it leaves to
  // the browser: those held with Ctrl or Meta, or with Alt but Alt+Enter.
  function keyName(ev) {
    if (ev.ctrlKey || ev.metaKey || (ev.altKey && ev.key !== 'Enter')) return '';
    if (keyNames[ev.key]) return keyNames[ev.key];
    if (/^F([1-9]|1[01])$/.test(ev.key)) return ev.key;
    return /^[a-z]$/i.test(ev.key) ? ev.key.toUpperCase() : '';
  }
  function held(ev) { return {shift: ev.shiftKey, alt: ev.altKey, ctrl: ev.ctrlKey}; }
  function modsOf(e) {
    return (e.shift ? record.mods.shift : 0) | (e.alt ? record.mods.alt : 0) | (e.ctrl ? record.mods.ctrl : 0);
  }
  window.addEventListener('keydown', ev => {
    resumeAudio();
    const name = keyName(ev);
    if (!name) return;
    ev.preventDefault();  // F5 opens the game menu, not a reload
    if (!ev.repeat) push({type: 'keyDown', t: ev.timeStamp, key: name, ...held(ev)});
  });
  window.addEventListener('keyup', ev => {
    const name = keyName(ev);
    if (name) push({type: 'keyUp', t: ev.timeStamp, key: name, ...held(ev)});
  });
  window.addEventListener('blur', () => {
    push({type: 'focusLost'});
    pressed(buttons.hotspots, false);  // the game lets the held key go
  });
  document.addEventListener('fullscreenchange', () => {
    push({type: 'fullscreen', x: document.fullscreenElement ? 1 : 0});
    pressed(buttons.fullscreen, !!document.fullscreenElement);
    fit();
  });
  const encoder = new TextEncoder();

  // --- the buttons beside the canvas: what the keys do, for fingers ---
  const bar = document.getElementById('controls');
  const buttons = {};
  for (const b of bar.querySelectorAll('button')) buttons[b.id] = b;
  function pressed(b, on) { b.setAttribute('aria-pressed', on ? 'true' : 'false'); }
  function tapKey(key) {
    push({type: 'keyDown', key});
    push({type: 'keyUp', key});
  }
  const labels = {
    cs: {canvas: 'Pomstalka: obraz hry', controls: 'Ovládání hry', menu: 'Nabídka hry (F5)',
         hotspots: 'Ukázat, co reaguje (Tab)', sound: 'Zvuk (M)', sharp: 'Ostré pixely',
         fullscreen: 'Celá obrazovka (F11)'},
    en: {canvas: 'Pomstalka: the game\'s picture', controls: 'Game controls', menu: 'Game menu (F5)',
         hotspots: 'Show what reacts (Tab)', sound: 'Sound (M)', sharp: 'Sharp pixels',
         fullscreen: 'Full screen (F11)'},
  };
  // The labels for screen readers in the language shown.
  function label(lang) {
    const l = labels[lang] || labels.cs;
    document.documentElement.lang = labels[lang] ? lang : 'cs';
    canvas.setAttribute('aria-label', l.canvas);
    bar.setAttribute('aria-label', l.controls);
    for (const id in buttons) buttons[id].setAttribute('aria-label', l[id]);
  }
  for (const b of Object.values(buttons)) {
    // The keyboard stays with the canvas; a finger on a button is no tap of the game.
    b.addEventListener('pointerdown', ev => ev.preventDefault());
    b.addEventListener('click', () => resumeAudio());
  }
  buttons.menu.addEventListener('click', () => tapKey('F5'));
  buttons.sound.addEventListener('click', () => tapKey('M'));
  // The hotspots show while Tab (or Space) is held: the button holds it,
  // and lets go. Tab, as the game menu takes no Tab (Space chooses there).
  buttons.hotspots.addEventListener('click', () => {
    const on = buttons.hotspots.getAttribute('aria-pressed') !== 'true';
    pressed(buttons.hotspots, on);
    push({type: on ? 'keyDown' : 'keyUp', key: 'Tab'});
  });
  buttons.fullscreen.addEventListener('click', () => api.toggleFullscreen());
  let sharpWanted = false;
  try { sharpWanted = localStorage.getItem('pomstalka/sharp') === '1'; } catch (e) {}
  // Chosen by its button or by the game menu's item, remembered here.
  function chooseSharp(on) {
    sharpWanted = on;
    try { localStorage.setItem('pomstalka/sharp', sharpWanted ? '1' : '0'); } catch (e) {}
    fit();
  }
  buttons.sharp.addEventListener('click', () => chooseSharp(!sharpWanted));

  // --- the canvas scaled to the browser window ---
  // Fitted to what the browser shows (the visual viewport, in CSS pixels): a
  // whole number of device pixels for each game pixel where that fills most
  // of the space (sharp; always with "sharp pixels" chosen), else the
  // fraction that fills it (smoothed). On a touch screen the buttons get a
  // strip of their own: below the game when the screen stands upright (the
  // game across its width), beside it when it lies (the game its full
  // height). Elsewhere they show in the black margin when there is room.
  const coarse = window.matchMedia('(pointer: coarse)');
  const strip = 52;        // the buttons' strip, CSS pixels
  const mostOfIt = 0.75;   // sharp pixels cover at least this share of the area that fits
  const shown = {scale: 1, sharp: true, controls: false};
  function fit() {
    const vv = window.visualViewport;
    const vw = vv ? vv.width : window.innerWidth, vh = vv ? vv.height : window.innerHeight;
    const dpr = window.devicePixelRatio || 1;
    const upright = vh > vw, touch = coarse.matches;
    const aw = vw - (touch && !upright ? strip : 0), ah = vh - (touch && upright ? strip : 0);
    const k = Math.max(0.01, Math.min(aw / W, ah / H)), whole = Math.floor(k * dpr);
    const sharp = whole >= 1 && (sharpWanted || (whole / (k * dpr)) ** 2 >= mostOfIt);
    const scale = sharp ? whole / dpr : k;
    const w = W * scale, h = H * scale;
    const room = upright ? vh - h : vw - w;
    const controls = touch || room >= 2 * strip;
    let left = (vw - w) / 2, top = (vh - h) / 2;
    if (touch && upright) top = Math.max(0, (vh - h - strip) / 2);
    else if (touch) left = Math.max(0, (vw - w - strip) / 2);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.max(0, left) + 'px';
    canvas.style.top = Math.max(0, top) + 'px';
    canvas.classList.toggle('sharp', sharp);
    bar.classList.toggle('shown', controls);
    bar.classList.toggle('column', !upright);
    const s = bar.style;
    if (upright) Object.assign(s, {left: '0px', width: vw + 'px', top: (top + h) + 'px', height: strip + 'px'});
    else Object.assign(s, {left: (left + w) + 'px', width: strip + 'px', top: '0px', height: vh + 'px'});
    pressed(buttons.sharp, sharpWanted);
    Object.assign(shown, {scale, sharp, controls});
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  coarse.addEventListener?.('change', fit);

  // --- sounds through Web Audio; one at a time, a new one replaces it ---
  let audio = null, playing = null, wanted = null, gain = null, level = 1;
  // Everything heard goes through one gain: the player's volume.
  function output() {
    if (!gain) {
      gain = audio.createGain();
      gain.gain.value = level;
      gain.connect(audio.destination);
    }
    return gain;
  }
  const sounds = new Map();
  function resumeAudio() {
    try {
      if (!audio) audio = new AudioContext();
      if (audio.state === 'suspended') audio.resume();
    } catch (e) {
      audio = null;
    }
  }

  const cursorNames = [null, 'walk', 'look', 'take', 'talk', 'point'];
  const frames = [];

  // --- one tab plays: it holds the lock, another says so and can take over ---
  let site = null;       // files.json: the build's files, sizes and version
  let elsewhere = false; // another tab took the game over: nothing is saved here
  let locked = false;    // this tab holds the lock: the game may show
  const lockName = 'pomstalka/game';
  // The lock, taken when free (or from the tab holding it, `steal`), held
  // while the page is open. Whether this tab holds it now.
  function takeLock(steal, lost) {
    return new Promise(got => {
      navigator.locks.request(lockName, steal ? {steal: true} : {ifAvailable: true}, lock => {
        got(!!lock);
        if (lock) return new Promise(() => {});
      }).catch(lost);  // taken over by another tab
    });
  }
  // Says `text` over the page with one button; resolves on its click.
  function notice(text, button) {
    const box = document.getElementById('notice');
    box.querySelector('p').textContent = text;
    const b = box.querySelector('button');
    b.textContent = button;
    b.onkeydown = ev => ev.stopPropagation();  // Return and Space press it, not the game's keys
    document.getElementById('loading').hidden = true;
    box.hidden = false;
    b.focus();
    return new Promise(done => b.addEventListener('click', () => {
      box.hidden = true;
      done();
    }, {once: true}));
  }

  const api = {
    frames,          // {form, t}: every frame shown (for measurements)
    texts: [],       // the lines of text of the frame shown

    beginFrame() {
      outer.length = 0;
      ctx = base;
      reset(ctx);
      missing = [];
      texts = [];
    },
    // Shows the frame painted, unless it lacked pictures: then the game is
    // woken to paint it again once they have arrived (or failed).
    present() {
      if (missing.length) {
        const waited = pending = Promise.all(missing).then(() => {
          if (pending === waited) pending = null;
          wake();
        });
        return 0;
      }
      pending = null;
      view.drawImage(back, 0, 0);
      api.texts = texts;
      return 1;
    },
    clip(x, y, w, h) {
      reset(ctx);
      ctx.save();
      ctx.clipped = true;
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    fill(x, y, w, h, r, g, b) {
      if (w <= 0 || h <= 0) return;
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(x, y, w, h);
    },
    picture(file, x, y) {
      const p = pictureOf(file);
      if (p.ok) ctx.drawImage(p.img, x, y);
      else if (!p.done) missing.push(p.arrived);
    },
    // One line, its top left corner at x,y: the baseline lies `ascent` below.
    text(line, px, bold, ascent, x, y, w, h, rgb, back) {
      if (back >= 0) {
        ctx.fillStyle = colour(back);
        ctx.fillRect(x, y, w, h);
      }
      const f = fontOf(px, bold), l = layout(line, f);
      setFont(ctx, f);
      ctx.fillStyle = colour(rgb);
      for (let i = 0; i < l.glyphs.length; i++) ctx.fillText(l.glyphs[i], x + l.xs[i], y + ascent);
      if (ctx === base) texts.push([x, y, w, h]);
    },
    textWidth(line, px, bold) { return layout(line, fontOf(px, bold)).width; },
    beginSmall(key, w, h) {
      if (smalls.has(key)) return 0;
      const big = document.createElement('canvas');
      big.width = w;
      big.height = h;
      outer.push({ctx, missing: missing.length});
      ctx = big.getContext('2d', {alpha: false, willReadFrequently: true});
      return 1;
    },
    endSmall(key, fx, fy, fw, fh, x, y, w, h) {
      if (outer.length) {
        const big = ctx.canvas, was = outer.pop();
        reset(ctx);
        ctx = was.ctx;
        // One that lacked pictures is painted again when they are there.
        if (missing.length === was.missing) {
          smalls.set(key, shrink(big, fx, fy, fw, fh, w, h));
          if (smalls.size > 24) smalls.delete(smalls.keys().next().value);
        }
      }
      const small = smalls.get(key);
      if (small) ctx.drawImage(small, x, y);
    },

    // The game's step, called from now on (see runStep).
    begin(gameStep) {
      step = gameStep;
      wake();
    },
    // The game asks for a step as soon as can be (something it waits for
    // arrived).
    wake,
    // Whether the game has taken every input given, and shows a whole frame.
    idle() { return step !== null && !stepAsked && !queue.length && !pending; },
    // How the game lays out an event (see eventLayout in
    // src/platform/web/frontend.cpp).
    eventLayout(l) { record = l; },
    // Writes the next event into the game's record at `at` in `heap` (a
    // record of type 0 when none is queued).
    takeEvent(at, heap) {
      const e = queue.shift(), o = record.offsets;
      heap.fill(0, at, at + record.size);
      if (!e) return;
      const view = new DataView(heap.buffer, heap.byteOffset);
      view.setInt32(at + o.type, record.types[e.type], true);
      view.setInt32(at + o.t, Math.round(e.t), true);
      view.setInt32(at + o.x, e.x | 0, true);
      view.setInt32(at + o.y, e.y | 0, true);
      view.setInt32(at + o.button, e.button | 0, true);
      view.setInt32(at + o.mods, modsOf(e), true);
      view.setInt32(at + o.finger, e.finger | 0, true);
      view.setInt32(at + o.lift, e.lift | 0, true);
      encoder.encodeInto(e.key || '', heap.subarray(at + o.key, at + o.key + record.keyBytes - 1));
    },

    cursor(kind) {
      const name = cursorNames[kind];
      canvas.style.cursor = name ? 'url(' + pictureDir + 'cursor_' + name + '.png) 16 16, default' : 'default';
    },
    // "Sharp pixels": whole device pixels for each game pixel, whatever they fill.
    sharpPixels() { return sharpWanted; },
    setSharpPixels(on) { chooseSharp(!!on); },
    // Fullscreen on a phone lies on its side where the browser lets it.
    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen({navigationUI: 'hide'}).then(() => {
          if (coarse.matches && screen.orientation && screen.orientation.lock)
            return screen.orientation.lock('landscape');
        }).catch(() => {});
      }
    },
    sound(file) {
      if (!audio || audio.state !== 'running') return;
      wanted = file;
      let s = sounds.get(file);
      if (!s) {
        s = fetch(soundDir + encodeURIComponent(file))
              .then(r => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
              .then(data => audio.decodeAudioData(data))
              .catch(() => null);
        sounds.set(file, s);
      }
      s.then(buffer => {
        if (!buffer || wanted !== file) return;
        wanted = null;
        if (playing) try { playing.stop(); } catch (e) {}
        playing = audio.createBufferSource();
        playing.buffer = buffer;
        playing.connect(output());
        playing.start();
      });
    },

    // The player's volume (0 to 100) and muting, for the effects and the
    // reading aloud.
    volume(percent, muted) {
      pressed(buttons.sound, !muted);
      level = muted ? 0 : percent / 100;
      if (gain) gain.gain.value = level;
      if (muted) api.speak('');
    },
    // The narration and the boxes read aloud by the browser's own speech, in
    // the language shown; a new text cuts the one before off.
    speak(text, lang) {
      if (!window.speechSynthesis) return;
      speechSynthesis.cancel();
      if (!text || level === 0) return;
      const u = new SpeechSynthesisUtterance(text);
      u.lang = lang === 'en' ? 'en-GB' : 'cs-CZ';
      u.volume = level;
      speechSynthesis.speak(u);
    },
    // The narration shown, for screen readers (a polite live region).
    narration(text) { document.getElementById('narration').textContent = text; },
    // The language the game shows now: the page's labels follow it.
    languageShown(code) { label(code); },
    shown,           // the scale shown and whether the buttons are (for tests)
    lift,
    // The language the page asks for, of the game's `codes` (Czech first):
    // ?lang=CODE, else the first of the browser's languages the game has,
    // else the first.
    language(codes) {
      const asked = new URLSearchParams(location.search).get('lang');
      if (codes.includes(asked)) return asked;
      return (navigator.languages || [navigator.language || '']).map(l => l.slice(0, 2))
               .find(l => codes.includes(l)) || codes[0];
    },

    // Saved games, each by its name under "pomstalka/".
    storageRead(name) {
      try { return localStorage.getItem('pomstalka/' + name); } catch (e) { return null; }
    },
    // '' when written, 'full' when the browser's room for the page's data
    // is used up, 'elsewhere' when another tab plays; the game says it in
    // words.
    storageWrite(name, text) {
      if (elsewhere) return 'elsewhere';
      try {
        localStorage.setItem('pomstalka/' + name, text);
        return '';
      } catch (e) {
        if (e.name === 'QuotaExceededError' || e.code === 22) return 'full';
        return e.message;
      }
    },
    storageRemove(name) {
      try { localStorage.removeItem('pomstalka/' + name); } catch (e) {}
    },

    // Whether the build put this file beside the page (files.json).
    listed(file) { return !!(site && site.files && file in site.files); },
    // A picture the next scenes show, fetched and decoded now.
    fetchAhead(file) { pictureOf(file, true); },
    // Whether this tab holds the game's lock (holdLock).
    locked() { return locked; },
    // Takes the game's lock for this tab: at once when no other tab plays;
    // else after the player took the game over from there, when the page
    // said `text` with a button `takeOver`; then wakes the game. A tab whose
    // game is taken over by another saves no more and says `lost`; its
    // button reloads it to go on from what the other saved.
    holdLock(text, takeOver, lost) {
      api.takeLock(text, takeOver, lost).then(() => {
        locked = true;
        wake();
      });
    },
    async takeLock(text, takeOver, lost) {
      if (!navigator.locks) return;
      const onLost = () => {
        elsewhere = true;
        notice(lost, takeOver).then(() => {
          sessionStorage.setItem('pomstalka/takeOver', '1');
          location.reload();
        });
      };
      const asked = sessionStorage.getItem('pomstalka/takeOver');
      sessionStorage.removeItem('pomstalka/takeOver');
      if (!asked && await takeLock(false, onLost)) return;
      if (!asked) await notice(text, takeOver);
      await takeLock(true, onLost);
    },
    setSite(list) { site = list; },

    frameShown(form) {
      if (!frames.length) {
        document.getElementById('loading').hidden = true;
        if (site && 'serviceWorker' in navigator)
          navigator.serviceWorker.register('sw.js').catch(e => console.warn('Pomstalka: no service worker', e));
      }
      frames.push({form, t: performance.now()});
      if (frames.length > 1000) frames.splice(0, 500);
    },
  };
  fit();
  return api;
})();

// Loading: the font (the same Liberation Sans as on the desktop), the wasm
// and the script fetched at once, their bytes shown by the progress bar
// against the sizes the build lists (files.json); then the game. Once it
// shows its first frame the service worker (sw.js) is registered: it keeps
// the game for playing offline.
(async () => {
  const bar = document.getElementById('progress');
  let site = null;
  try {
    site = await (await fetch('files.json', {cache: 'no-cache'})).json();
  } catch (e) {
    console.warn('Pomstalka: no list of the files (files.json)', e);
  }
  Pom.setSite(site);
  const first = ['fonts/LiberationSans-Regular.ttf', 'fonts/LiberationSans-Bold.ttf', 'pomstalka.wasm', 'pomstalka.js'];
  bar.max = first.reduce((sum, f) => sum + ((site && site.files[f]) || 0), 0) || 1;
  const counted = async file => {
    const r = await fetch(file);
    if (!r.ok) throw new Error(file + ': ' + r.status);
    const parts = [], reader = r.body.getReader();
    let size = 0;
    for (let part; !(part = await reader.read()).done;) {
      parts.push(part.value);
      size += part.value.length;
      bar.value = Math.min(bar.max, bar.value + part.value.length);
    }
    const bytes = new Uint8Array(size);
    parts.reduce((at, p) => (bytes.set(p, at), at + p.length), 0);
    return bytes.buffer;
  };
  const [regular, bold, wasm, js] = await Promise.all(first.map(f => counted(f).catch(e => {
    console.warn('Pomstalka: ' + f + ' could not be loaded', e);
    return null;
  })));
  for (const [bytes, weight] of [[regular, '400'], [bold, '700']]) {
    try {
      document.fonts.add(await new FontFace('Pomstalka Sans', bytes, {weight}).load());
    } catch (e) {
      console.warn('Pomstalka: the font could not be loaded', e);
    }
  }
  window.Module = {wasmBinary: wasm};
  const script = document.createElement('script');
  if (js) script.textContent = new TextDecoder().decode(js);
  else script.src = 'pomstalka.js';
  document.body.appendChild(script);
})();
