#!/usr/bin/env node
// The game in a real browser: the web build (build-web/) served over HTTP,
// played in headless Chromium with real mouse events (puppeteer-core), the
// same steps as the real-window test (tests/e2e/steps.script): the intro, the
// disclaimer box answered with a click on its OK button, the street, the
// bottle taken and dragged onto the tramp, a tooltip, the cursors, the close
// label. At each step the canvas must come to show what pomstalka-script
// draws for the same moment: every pixel outside the lines of text exactly,
// the text within a small tolerance (the browser rasterises glyphs its own
// way, see `textTolerance`). Then the end screen and a click on it, which
// offers to continue the game kept in localStorage; the page at twice the
// size; and the beach ending played to its end from the walkthrough's points
// (pomstalka-script --points), with the mouse, then with a finger on a phone
// upright and on its side: the page fitted to it, the tooltip of a held
// finger, the buttons beside the canvas and the narration for screen readers.
// Then what serves and loads it: the server (scripts/serve.py) hands out the
// folder's files alone, gzipped where the build put .gz files beside them;
// the progress bar on a slow network; a reload offline through the service
// worker, and a new build replacing its cache; a second tab, which says the
// game is open in the first and can take it over.
//
// usage: node browser.js POMSTALKA-SCRIPT SITE-DIR ARTEFACT-DIR
// (SITE-DIR: the served folder of the web build, build-web/site/)
// On failure the artefact folder keeps the references (ref/), the canvas
// (real/) and the page's log; E2E_KEEP=1 keeps it after a pass too.
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [runner, webDir, out] = process.argv.slice(2).map(p => p && path.resolve(p));
const tests = path.resolve(__dirname, '..');
const viewport = {width: 880, height: 660};   // the canvas at scale 1 (sharp), at 40,30
const origin = {x: 40, y: 30};
const away = {x: 4, y: 4};                     // a point off the canvas

// Text: each line of a frame is rasterised by the browser here and by
// SDL_ttf there, from the same font file at the same pixel size, with the
// glyphs at the same whole-pixel places (web/page.js lays lines out as SDL_ttf
// does), but hinted and antialiased each its own way: the edges of the glyphs
// differ by a few levels, and a glyph here and there by a pixel. Measured
// over the steps below: a mean difference of at most 8 of 255 per pixel of
// the lines' boxes, at most 3.5 % of their pixels more than 64 apart. Allowed:
// 12 and 6 %. A line wrapped elsewhere, moved, in another colour, size or
// font is far beyond that, and every pixel outside the lines must be exact.
const textTolerance = {meanDiff: 12, farShare: 0.06};

let passed = 0;
const pages = [];  // their console is shown on failure
const servers = [];
function pass(what) {
  passed++;
  console.log('ok: ' + what);
}
class Failure extends Error {}
function fail(what) { throw new Failure(what); }
const sleep = ms => new Promise(r => setTimeout(r, ms));

function run(args, opts = {}) {
  const r = spawnSync(args[0], args.slice(1), {encoding: 'utf8', ...opts});
  if (r.status !== 0) fail(args.join(' ') + ' failed:\n' + r.stdout + r.stderr);
  return r.stdout;
}

// --- references: pomstalka-script's pictures of the same moments ---

function references() {
  fs.rmSync(out, {recursive: true, force: true});
  for (const d of ['ref', 'real']) fs.mkdirSync(path.join(out, d), {recursive: true});
  fs.copyFileSync(path.join(tests, 'e2e/steps.script'), path.join(out, 'steps.script'));
  run([runner, 'steps.script'], {cwd: out});
  // The beach walkthrough with a picture of the ending's scene, and the
  // points of its input.
  const beach = fs.readFileSync(path.join(tests, 'endings/beach.script'), 'utf8')
                  .replace(/^expect scene pláž$/m, '$&\nshot ref/beach.png')
                  .replace(/^ok$/m, '$&\nexpect scene ulice\nshot ref/beach-street.png');
  if (!beach.includes('shot ref/beach.png')) fail('the beach walkthrough no longer names its scene');
  fs.writeFileSync(path.join(out, 'beach.script'), beach);
  const points = run([runner, '--points', 'beach.script'], {cwd: out}).split('\n')
                   .filter(l => /^(input|shot) /.test(l)).map(l => l.split(' '));
  pass('pomstalka-script drew the references and the points of the beach walkthrough');
  return points;
}

function png(name) { return fs.readFileSync(path.join(out, 'ref', name + '.png')).toString('base64'); }

// --- the server and the browser ---

// scripts/serve.py on `dir` (the site by default).
function serve(dir = webDir) {
  const server = spawn('python3', ['-u', path.join(tests, '../scripts/serve.py'), dir, '0'],
                       {stdio: ['ignore', 'pipe', 'pipe']});
  servers.push(server);
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', d => {
      text += d;
      const m = /port (\d+)/.exec(text);
      // The Czech game, whatever the browser's languages (?lang=cs).
      if (m) resolve({server, origin: 'http://127.0.0.1:' + m[1], url: 'http://127.0.0.1:' + m[1] + '/?lang=cs'});
    });
    server.on('exit', code => reject(new Failure('the HTTP server ended (' + code + ')')));
  });
}

// A page of its own browser context (its own localStorage, locks and
// service worker), or of `context`, showing its first frame.
async function openPage(browser, url, size = viewport, context = null) {
  const page = await newPage(context || await browser.createBrowserContext(), size);
  await page.goto(url);
  await firstFrame(page);
  return page;
}
async function newPage(context, size = viewport) {
  const page = await context.newPage();
  page.log = [];
  pages.push(page);
  page.on('console', m => page.log.push(m.text()));
  page.on('pageerror', e => page.log.push('error: ' + e.message));
  await page.setViewport(size);
  return page;
}
async function firstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => typeof Pom !== 'undefined' && Pom.frames.length > 0, {timeout});
}

// --- what the canvas shows ---

// The canvas against a reference picture: pixels differing outside the lines
// of text, and the difference inside them; nothing within `ignore` (a box
// over the window) counts.
async function compare(page, refBase64, ignore = [0, 0, 0, 0]) {
  return page.evaluate(async (b64, [ix, iy, iw, ih]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 800;
    c.height = 600;
    const cc = c.getContext('2d');
    cc.drawImage(img, 0, 0);
    const ref = cc.getImageData(0, 0, 800, 600).data;
    const cur = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, 600).data;
    const text = new Uint8Array(800 * 600);
    for (const [x, y, w, h] of Pom.texts)
      for (let yy = Math.max(0, y); yy < Math.min(600, y + h); yy++)
        for (let xx = Math.max(0, x - 2); xx < Math.min(800, x + w + 2); xx++) text[yy * 800 + xx] = 1;
    const r = {other: 0, textPixels: 0, sum: 0, far: 0};
    for (let y = 0; y < 600; y++)
      for (let x = 0; x < 800; x++) {
        if (x >= ix && y >= iy && x < ix + iw && y < iy + ih) continue;
        const i = (y * 800 + x) * 4;
        const d = Math.max(Math.abs(ref[i] - cur[i]), Math.abs(ref[i + 1] - cur[i + 1]), Math.abs(ref[i + 2] - cur[i + 2]));
        if (text[y * 800 + x]) {
          r.textPixels++;
          r.sum += d;
          if (d > 64) r.far++;
        } else if (d) {
          r.other++;
        }
      }
    r.meanDiff = r.textPixels ? r.sum / r.textPixels : 0;
    r.farShare = r.textPixels ? r.far / r.textPixels : 0;
    return r;
  }, refBase64, ignore);
}

function textOk(r) { return r.meanDiff <= textTolerance.meanDiff && r.farShare <= textTolerance.farShare; }
function describe(r) {
  return `${r.other} pixels off outside text; text: mean difference ${r.meanDiff.toFixed(1)}, ${(100 * r.farShare).toFixed(1)} % far off` +
         ` over ${r.textPixels} pixels`;
}

async function keepCanvas(page, name) {
  const data = await page.evaluate(() => document.getElementById('game').toDataURL('image/png'));
  fs.writeFileSync(path.join(out, 'real', name + '.png'), Buffer.from(data.split(',')[1], 'base64'));
}

const worst = {meanDiff: 0, farShare: 0};
// Waits until the canvas shows the reference `name` apart from the text
// tolerance, and from a box over it (`ignore`).
async function awaitShot(page, name, ignore) {
  const ref = png(name);
  let r;
  for (const deadline = Date.now() + 15000; Date.now() < deadline; await sleep(100)) {
    r = await compare(page, ref, ignore);
    if (r.other === 0 && textOk(r)) break;
  }
  await keepCanvas(page, name);
  if (!(r.other === 0 && textOk(r)))
    fail(`${name}: the canvas differs from pomstalka-script's picture: ${describe(r)}`);
  worst.meanDiff = Math.max(worst.meanDiff, r.meanDiff);
  worst.farShare = Math.max(worst.farShare, r.farShare);
  pass(`${name}: the canvas shows what pomstalka-script draws (text: mean ${r.meanDiff.toFixed(1)}, ` +
       `${(100 * r.farShare).toFixed(1)} % far off)`);
  return r;
}

// The game's message box, found on the canvas by its frame: centred
// vertically, its bottom edge dark grey (64) over grey (128), its top edge
// the face colour over white. Returns its edges, or null.
async function findBox(page) {
  return page.evaluate(() => {
    const d = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, 600).data;
    const is = (x, y, r, g, b) => d[(y * 800 + x) * 4] === r && d[(y * 800 + x) * 4 + 1] === g &&
                                  d[(y * 800 + x) * 4 + 2] === b;
    for (let bottom = 599; bottom > 300; bottom--) {
      if (!is(400, bottom, 64, 64, 64) || !is(400, bottom - 1, 128, 128, 128)) continue;
      for (let h = 60; h < 600; h++) {
        const top = (600 - h) >> 1;
        if (top + h - 1 !== bottom || !is(400, top, 212, 208, 200) || !is(400, top + 1, 255, 255, 255)) continue;
        let left = 400, right = 400;
        while (left > 0 && is(left - 1, bottom, 64, 64, 64)) left--;
        while (right < 799 && is(right + 1, bottom, 64, 64, 64)) right++;
        return {left, right, top, bottom, rect: [left, top, right - left + 1, bottom - top + 1]};
      }
    }
    return null;
  });
}

async function awaitBox(page) {
  for (let i = 0; i < 100; i++, await sleep(100)) {
    const box = await findBox(page);
    if (box) return box;
  }
  fail('no message box on the canvas');
}

// --- real input: page points of the game's pixels ---

let lastPress = {t: 0, x: -1000, y: -1000};
async function idle(page) {
  await page.waitForFunction(() => Pom.idle(), {timeout: 15000, polling: 10});
}
async function press(page, x, y) {
  // Presses near each other within the double-click time would make a
  // double click, as on the desktop: the walkthroughs' clicks are single.
  const wait = 550 - (Date.now() - lastPress.t);
  if (wait > 0 && Math.abs(x - lastPress.x) <= 32 && Math.abs(y - lastPress.y) <= 32) await sleep(wait);
  await page.mouse.move(origin.x + x, origin.y + y);
  await page.mouse.down();
  lastPress = {t: Date.now(), x, y};
}
async function click(page, x, y) {
  await press(page, x, y);
  await page.mouse.up();
  await page.mouse.move(away.x, away.y);
  await idle(page);
}
async function drag(page, x1, y1, x2, y2) {
  await press(page, x1, y1);
  await page.mouse.move(origin.x + (x1 + x2) / 2, origin.y + (y1 + y2) / 2, {steps: 4});
  await page.mouse.move(origin.x + x2, origin.y + y2, {steps: 4});
  await page.mouse.up();
  await page.mouse.move(away.x, away.y);
  await idle(page);
}

async function cursorAt(page, x, y, want) {
  await page.mouse.move(origin.x + x, origin.y + y);
  let got = '';
  for (let i = 0; i < 50; i++, await sleep(50)) {
    got = await page.evaluate(() => document.getElementById('game').style.cursor);
    if (got.includes('cursor_' + want + '.png')) break;
  }
  if (!got.includes('cursor_' + want + '.png')) fail(`cursor at ${x},${y}: expected ${want}, got ${got}`);
  pass(`cursor at ${x},${y} is ${want}`);
}

async function endScreen(page) {
  await page.waitForFunction(() => {
    const d = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, 600).data;
    let black = 0, white = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) black++;
      if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] > 200) white++;
    }
    return black > 800 * 600 * 0.98 && white > 50 && Pom.texts.length === 1;
  }, {timeout: 15000, polling: 100});
}

// --- the steps ---

async function steps(browser, url) {
  const page = await openPage(browser, url);
  const font = await page.evaluate(() =>
    [...document.fonts].filter(f => f.family.includes('Pomstalka')).map(f => f.status + ' ' + f.weight));
  if (font.length !== 2 || !font.every(f => f.startsWith('loaded'))) fail('the web font is not loaded: ' + font);
  pass('the web font (Liberation Sans, regular and bold) is loaded');

  const dal = [732, 184], bottle = [116, 436], tramp = [300, 300];
  await awaitShot(page, 'intro-title');
  await click(page, 400, 300);
  await awaitShot(page, 'intro-name');
  await click(page, 200, 450);
  await awaitShot(page, 'slide1');
  for (const n of [2, 3, 4]) {
    await click(page, ...dal);
    await awaitShot(page, 'slide' + n);
  }

  // "Pokračuj": the disclaimer box over the window, answered with a click
  // on its OK button.
  await click(page, ...dal);
  const box = await awaitBox(page);
  if (Math.abs(box.left + box.right - 799) > 1) fail(`the box is not centred: ${box.rect}`);
  await awaitShot(page, 'box', box.rect);
  pass(`the box is drawn centred over the window (${box.rect}), the window around it as pomstalka-script draws it`);
  await click(page, 400, box.bottom - 26);

  await awaitShot(page, 'street');
  await until(page, 'the picture of the map fetched ahead', () => performance.getEntriesByType('resource').some(
    e => e.name.endsWith('/assets/pictures/mapa.jpg')));
  pass('the picture of the scene the street leads to (the map) is fetched before it is shown');
  await cursorAt(page, ...bottle, 'take');
  await cursorAt(page, 60, 200, 'walk');
  await cursorAt(page, 600, 100, 'look');
  await cursorAt(page, ...tramp, 'talk');
  await awaitShot(page, 'hover');  // the tooltip once the pointer rests
  await page.mouse.move(away.x, away.y);
  await awaitShot(page, 'street');

  await click(page, ...bottle);
  await awaitShot(page, 'bottle');
  await drag(page, 705, 155, ...tramp);
  await awaitShot(page, 'stabbed');
  await cursorAt(page, ...tramp, 'look');
  await page.mouse.move(away.x, away.y);

  // The close label: where the desktop program ends, a black screen; the
  // game stays in localStorage, and a click offers to continue it.
  await click(page, 784, 16);
  await endScreen(page);
  pass('the close label shows the end screen');
  const kept = await page.evaluate(() => localStorage.getItem('pomstalka/autosave'));
  if (!kept || !kept.startsWith('pomstalka-save ')) fail('no autosave in localStorage: ' + kept);
  pass('the autosave is in localStorage');
  await click(page, 400, 300);
  await awaitBox(page);
  await page.keyboard.press('Enter');  // "Pokračovat", the first button
  await awaitShot(page, 'stabbed');
  pass('the click on the end screen offered the autosave, and it goes on where it was');
  await page.close();
}

// The page at a larger window: scale 2, sharp, and input mapped back.
async function scaled(browser, url) {
  const page = await openPage(browser, url, {width: 1700, height: 1300});
  await awaitShot(page, 'intro-title');
  const rect = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  if (rect.join() !== '50,50,1600,1200') fail('the canvas at 1700x1300 lies at ' + rect + ', not 50,50,1600,1200');
  const shot = (await page.screenshot({clip: {x: 50, y: 50, width: 1600, height: 1200}})).toString('base64');
  const off = await page.evaluate(async b64 => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 1600;
    c.height = 1200;
    const cc = c.getContext('2d');
    cc.drawImage(img, 0, 0);
    const seen = cc.getImageData(0, 0, 1600, 1200).data;
    const game = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, 600).data;
    let off = 0;
    for (let y = 0; y < 1200; y++)
      for (let x = 0; x < 1600; x++) {
        const i = (y * 1600 + x) * 4, j = ((y >> 1) * 800 + (x >> 1)) * 4;
        if (seen[i] !== game[j] || seen[i + 1] !== game[j + 1] || seen[i + 2] !== game[j + 2]) off++;
      }
    return off;
  }, shot);
  if (off) fail(`at scale 2 the screen is not the canvas with each pixel doubled: ${off} pixels differ`);
  pass('at 1700x1300 the canvas is shown at scale 2, each pixel doubled');
  await page.mouse.click(50 + 2 * 400, 50 + 2 * 300);
  await awaitShot(page, 'intro-name');
  pass('a click at scale 2 reaches the game at its own pixels');
  // A full HD window: scale 1 would fill a third of it; 1.8, smoothed, fills its height.
  await page.setViewport({width: 1920, height: 1080});
  await page.waitForFunction(() => document.getElementById('game').getBoundingClientRect().width === 1440,
                             {timeout: 5000}).catch(() => {});
  const wide = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height, Pom.shown.sharp];
  });
  if (wide.join() !== '240,0,1440,1080,false') fail('the canvas at 1920x1080 lies at ' + wide + ', not 240,0,1440,1080 smoothed');
  pass('resized to 1920x1080, the canvas fills its height, smoothly scaled by 1.8');
  await page.close();
}

// The beach ending, its walkthrough's input given as real mouse events, or
// by a finger (`phone`: the viewport of a phone, and what to check once the
// street shows).
async function beach(browser, url, points, phone) {
  const page = await openPage(browser, url, phone ? phone.size : viewport);
  const hand = phone ? await fingers(page) : {click: (...p) => click(page, ...p), drag: (...p) => drag(page, ...p)};
  if (phone) await fitted(page, phone.what);
  let moves = 0;
  for (const [kind, what, ...args] of points) {
    if (kind === 'shot') {
      await awaitShot(page, path.basename(what, '.png'));
      if (phone && phone.onStreet && what.endsWith('beach-street.png')) await phone.onStreet(page, hand);
      if (page.narrationBefore && what.endsWith('/beach.png')) {
        const now = await page.evaluate(() => document.getElementById('narration').textContent);
        if (!now || now === page.narrationBefore) fail(`the narration for screen readers did not follow the game: "${now}"`);
        pass(`on the beach the narration for screen readers follows ("${now.slice(0, 40)}…")`);
      }
      continue;
    }
    const n = args.map(Number);
    if (what === 'click') await hand.click(...n);
    else if (what === 'drag') await hand.drag(...n);
    else if (what === 'ok') await hand.click(400, (await awaitBox(page)).bottom - 26);
    else fail('the browser test does not replay "' + what + '"');
    moves++;
  }
  // The game's own end screen over the credits (its blue caption bar), whose
  // Konec (Escape) leads to the page's play-again screen.
  await page.waitForFunction(() => {
    const d = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, 600).data;
    let caption = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 40 && d[i + 2] > 120 && d[i + 2] > d[i + 1]) caption++;
    return caption > 3000;
  }, {timeout: 15000, polling: 100});
  await page.keyboard.press('Escape');
  await endScreen(page);
  const kept = await page.evaluate(() => localStorage.getItem('pomstalka/autosave'));
  if (kept !== null) fail('an ended game is still kept to be continued');
  pass(`the beach ending played to its end ${phone ? 'by touch on ' + phone.what : 'in the browser'} ` +
       `(${moves} moves), then the game's end screen, and its Konec the page's`);
  await page.close();
}

// --- a phone: a finger on the canvas (the DevTools protocol's touches) ---

const phones = {
  upright: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  lying: {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
};

async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

// Taps, holds and drags of one finger at the game's pixels: each at the
// middle of its CSS pixel's share of the canvas, so that it lands on the
// game pixel meant at any scale.
async function fingers(page) {
  const cdp = await page.createCDPSession();
  const r = await canvasRect(page);
  const at = (x, y) => ({x: r.left + (x + 0.5) * r.width / 800, y: r.top + (y + 0.5) * r.height / 600, id: 1});
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                        {type, touchPoints: type === 'touchEnd' ? [] : [at(x, y)]});
  let last = {t: 0, x: -1000, y: -1000};
  async function down(x, y) {
    // Taps near each other in quick succession make a double tap.
    const wait = 550 - (Date.now() - last.t);
    if (wait > 0 && Math.abs(x - last.x) <= 48 && Math.abs(y - last.y) <= 48) await sleep(wait);
    await touch('touchStart', x, y);
    last = {t: Date.now(), x, y};
  }
  return {
    touch, down,
    async click(x, y) {
      await down(x, y);
      await touch('touchEnd');
      await idle(page);
    },
    // The dragged item goes `lift` game pixels above the finger, less near
    // the bottom edge (Pump::lifted): the finger goes where that puts the
    // item on the target.
    async drag(x1, y1, x2, y2) {
      const lift = await page.evaluate(() => Pom.lift());
      const y = 3 * lift >= 600 ? y2 : y2 <= 600 - 3 * lift ? y2 + lift : Math.ceil(600 - 2 * (600 - y2) / 3);
      await down(x1, y1);
      for (let i = 1; i <= 6; i++) await touch('touchMove', x1 + (x2 - x1) * i / 6, y1 + (y - y1) * i / 6);
      await touch('touchEnd');
      await idle(page);
    },
  };
}

// The canvas inside the viewport, across its width upright and its full
// height lying, smoothly scaled (a whole number of device pixels would fill
// too little of it); the buttons beside it, inside the viewport, big enough
// for a finger; the page neither scrolls nor zooms.
async function fitted(page, what) {
  const f = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    const bs = [...document.querySelectorAll('#controls button')].map(b => b.getBoundingClientRect());
    return {vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio, r: [r.left, r.top, r.width, r.height],
            page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
            buttons: bs.map(b => [b.left, b.top, b.width, b.height]), shown: Pom.shown};
  });
  const [x, y, w, h] = f.r, upright = f.vh > f.vw;
  const inside = ([bx, by, bw, bh]) => bx >= 0 && by >= 0 && bx + bw <= f.vw + 0.5 && by + bh <= f.vh + 0.5;
  if (!inside(f.r)) fail(`${what}: the canvas ${f.r} is not inside the viewport ${f.vw}x${f.vh}`);
  if (Math.abs((upright ? w : h) - (upright ? f.vw : f.vh)) > 0.5)
    fail(`${what}: the canvas ${f.r} does not fill the viewport's ${upright ? 'width' : 'height'}`);
  if (Math.abs(w * 3 - h * 4) > 1) fail(`${what}: the canvas ${f.r} is not 4:3`);
  if (f.shown.sharp) fail(`${what}: whole device pixels would leave most of the screen empty, yet the scale is sharp`);
  if (f.page[0] > f.vw || f.page[1] > f.vh) fail(`${what}: the page (${f.page}) is larger than the viewport`);
  if (!f.shown.controls || f.buttons.length !== 5) fail(`${what}: the buttons are not shown`);
  for (const b of f.buttons) {
    if (!inside(b) || b[2] < 44 || b[3] < 44) fail(`${what}: a button at ${b} is off screen or small for a finger`);
    const beside = upright ? b[1] >= y + h - 0.5 : b[0] >= x + w - 0.5;
    if (!beside) fail(`${what}: a button at ${b} covers the canvas ${f.r}`);
  }
  pass(`${what}: the canvas fills the ${upright ? 'width' : 'height'} (${f.r.map(Math.round)}), ` +
       `the five buttons ${upright ? 'below' : 'beside'} it`);
}

// Whether the canvas shows a tooltip's pale yellow above row `y`.
async function tooltipAbove(page, y) {
  return page.evaluate(y => {
    const d = document.getElementById('game').getContext('2d').getImageData(0, 0, 800, y).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 225) n++;
    return n > 50;
  }, y);
}

// On the street of the upright phone: the narration for screen readers, a
// finger held on the bottle (its tooltip above the finger, nothing taken),
// the hotspots' button and the menu's.
async function phoneAids(page, hand) {
  const narration = () => page.evaluate(() => document.getElementById('narration').textContent);
  const live = await page.evaluate(() => document.getElementById('narration').getAttribute('aria-live'));
  const said = await narration();
  if (live !== 'polite' || !said) fail(`the narration is not in a polite live region: ${live} "${said}"`);
  const bottle = [116, 436];
  await hand.down(...bottle);
  await sleep(900);
  if (!(await tooltipAbove(page, bottle[1]))) fail('a finger held on the bottle shows no tooltip above it');
  await hand.touch('touchEnd');
  await idle(page);
  await awaitShot(page, 'beach-street');
  pass('a finger held on the bottle shows its tooltip above the finger, and takes nothing');

  const button = async id => {
    const b = await page.evaluate(id => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, id);
    await page.touchscreen.tap(...b);
    await sleep(300);
    await idle(page);
  };
  const differs = async () => (await compare(page, png('beach-street'))).other > 1000;
  await button('hotspots');
  if (!(await differs())) fail('the hotspots\' button shows no hotspots');
  await button('hotspots');
  await awaitShot(page, 'beach-street');
  pass('the hotspots\' button shows what reacts, and again hides it');
  await button('menu');
  if (!(await differs())) fail('the menu\'s button opens no menu');
  await button('menu');
  await awaitShot(page, 'beach-street');
  pass('the menu\'s button opens the game menu, and again closes it');
  const labels = await page.evaluate(() => [...document.querySelectorAll('#controls button')]
                                               .map(b => b.getAttribute('aria-label')));
  if (!labels.every(l => l && l.length > 3)) fail('a button has no label for screen readers: ' + labels);
  pass(`the narration is mirrored for screen readers ("${said.slice(0, 40)}…"), the buttons labelled`);
  page.narrationBefore = said;
}

// --- serving and loading ---

// One request as given (the path not normalised): its status, headers and
// the length of its body.
function request(origin, file, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = require('http').request(origin, {path: file, headers}, res => {
      let size = 0;
      res.on('data', d => { size += d.length; });
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, size}));
    });
    req.on('error', reject);
    req.end();
  });
}
const sizeOf = file => fs.statSync(path.join(webDir, file)).size;

// The folder holds the game's files alone; the server hands out nothing
// outside it, and the .gz beside a file to a browser that takes gzip.
async function serving(origin) {
  const files = fs.readdirSync(webDir, {recursive: true});
  const stray = files.filter(f => /CMake|\.ninja|\.a$|\.o$/.test(f));
  if (stray.length) fail('the served folder holds files of the build: ' + stray.join(' '));
  for (const p of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt', '/assets/../../build.ninja',
                   '//etc/passwd', '/assets/'])
    if ((await request(origin, p)).status !== 404) fail('the server hands out ' + p);
  pass('the folder holds only the game, and the server nothing outside it');

  const types = {'/pomstalka.wasm': 'application/wasm', '/pomstalka.js': 'text/javascript',
                 '/fonts/LiberationSans-Regular.ttf': 'font/ttf'};
  for (const [file, type] of Object.entries(types)) {
    const packed = await request(origin, file, {'accept-encoding': 'gzip, deflate, br'});
    const plain = await request(origin, file);
    if (packed.status !== 200 || packed.headers['content-encoding'] !== 'gzip' ||
        packed.headers['content-type'] !== type || packed.size !== sizeOf(file.slice(1) + '.gz'))
      fail(`${file} is not sent gzipped as ${type}: ${JSON.stringify(packed)}`);
    if (plain.headers['content-encoding'] || plain.size !== sizeOf(file.slice(1)))
      fail(`${file} is sent gzipped to a browser that does not ask for it`);
  }
  const manifest = await request(origin, '/manifest.webmanifest');
  if (manifest.headers['content-type'] !== 'application/manifest+json') fail('the manifest is sent as ' + manifest.headers['content-type']);
  pass('the wasm, the scripts and the font are sent gzipped (.gz) when asked, with their types');

  const code = ['pomstalka.wasm', 'pomstalka.js', 'page.js'].reduce((sum, f) => sum + sizeOf(f + '.gz'), 0);
  if (code >= 1 << 20) fail(`wasm and JavaScript are ${code} bytes gzipped, over 1 MB`);
  pass(`wasm and JavaScript: ${Math.round(code / 1024)} KB gzipped, under 1 MB`);
}

// On a slow network the page shows a progress bar of the bytes loaded until
// the first frame, then the game alone.
async function loading(browser, url) {
  const page = await newPage(await browser.createBrowserContext());
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',  // about 4 Mbit/s, 80 ms away
                 {offline: false, latency: 80, downloadThroughput: 500000, uploadThroughput: 500000});
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  let midway = null, end = null;
  for (const deadline = Date.now() + 30000; !end; await sleep(40)) {
    if (Date.now() > deadline) fail('no first frame within 30 s on a slow network');
    const s = await page.evaluate(() => {
      const box = document.getElementById('loading'), bar = document.getElementById('progress');
      return {shown: !box.hidden && box.getBoundingClientRect().width > 0, value: bar.value, max: bar.max,
              label: bar.labels[0] ? bar.labels[0].textContent : '',
              frames: typeof Pom === 'undefined' ? 0 : Pom.frames.length};
    });
    if (s.frames) end = s;
    else if (!midway && s.shown && s.value > 0 && s.value < s.max) {
      midway = s;
      await page.screenshot({path: path.join(out, 'loading.png')});
    }
  }
  if (!midway) fail('no progress bar on its way while loading');
  if (!midway.label) fail('the progress bar has no label');
  if (end.shown || end.value !== end.max) fail(`after the first frame the progress bar is ${JSON.stringify(end)}`);
  pass(`on a slow network a progress bar ("${midway.label}") shows the bytes loaded, and goes with the first frame`);

  // localStorage full: the page tells the game so, which says it in words.
  const full = await page.evaluate(() => {
    try {
      for (let i = 0; i < 100; i++) localStorage.setItem('filler/' + i, 'x'.repeat(1 << 20));
    } catch (e) {}
    const said = Pom.storageWrite('saves/1.sav', 'x'.repeat(1 << 20));
    localStorage.clear();
    return said;
  });
  if (full !== 'full') fail('a save into a full localStorage is told as ' + JSON.stringify(full));
  pass('a save into a full localStorage is told as such');
  await page.browserContext().close();
}

// Waits until `test` (run in the page) is true.
async function until(page, what, test, arg) {
  for (const deadline = Date.now() + 20000; !(await page.evaluate(test, arg)); await sleep(100))
    if (Date.now() > deadline) fail('timed out waiting for ' + what);
}

// Once open, the game plays offline through its service worker; a new build
// replaces the old cache. On a copy of the site, whose worker the test
// changes as a new build would.
async function offline(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pomstalka-site-'));
  try {
    fs.cpSync(webDir, dir, {recursive: true});
    fs.symlinkSync('/etc', path.join(dir, 'outside'));
    const {origin, url} = await serve(dir);
    if ((await request(origin, '/outside/hostname')).status !== 404) fail('the server follows a link out of its folder');
    const version = JSON.parse(fs.readFileSync(path.join(dir, 'files.json'))).version;
    const page = await openPage(browser, url);
    const cachedAs = v => until(page, 'the cache pomstalka-' + v, v => navigator.serviceWorker.controller &&
                                caches.keys().then(k => k.join() === 'pomstalka-' + v), v);
    await cachedAs(version);
    await page.setOfflineMode(true);
    await page.reload();
    await firstFrame(page);
    await awaitShot(page, 'intro-title');
    pass('offline, a reload plays the game from the service worker\'s cache');

    await page.setOfflineMode(false);
    const worker = path.join(dir, 'sw.js'), next = fs.readFileSync(worker, 'utf8').replaceAll(version, 'next');
    fs.writeFileSync(worker, next);
    if (fs.existsSync(worker + '.gz')) fs.writeFileSync(worker + '.gz', require('zlib').gzipSync(next));
    await page.reload();
    await firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
    await cachedAs('next');
    pass('a new build\'s service worker replaces the old cache');
    await page.browserContext().close();
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// A second tab of the game says so instead of playing over the first's
// autosave; the player can take the game over there, and the first then
// says so and saves nothing more.
async function twoTabs(browser, url) {
  const context = await browser.createBrowserContext();
  const first = await openPage(browser, url, viewport, context);
  const second = await newPage(context);
  await second.goto(url);
  const noticed = page => until(page, 'the notice of the other tab', () => !document.getElementById('notice').hidden);
  await noticed(second);
  const [said, frames] = await second.evaluate(() => [document.querySelector('#notice p').textContent, Pom.frames.length]);
  await second.screenshot({path: path.join(out, 'second-tab.png')});
  if (!said.includes('jiné záložce') || frames) fail(`the second tab says "${said}" and shows ${frames} frames`);
  pass('a second tab says that the game is open in another tab, and does not start it');

  await second.click('#notice button');
  await firstFrame(second);
  await noticed(first);
  const refused = await first.evaluate(() => Pom.storageWrite('autosave', 'pomstalka-save 1\n'));
  if (refused !== 'elsewhere') fail('the tab whose game was taken over still saves: ' + JSON.stringify(refused));
  pass('taken over, the second tab plays, and the first says so and saves nothing');

  await context.close();
}

// Chromium with a profile of its own, removed when it closes.
const browsers = [];
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pomstalka-chromium-'));
  const browser = await require('puppeteer-core').launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
           '--user-data-dir=' + profile]});
  browsers.push({browser, profile});
  return browser;
}

(async () => {
  try {
    if (!runner || !webDir || !out) fail('usage: node browser.js POMSTALKA-SCRIPT SITE-DIR ARTEFACT-DIR');
    if (!fs.existsSync(path.join(webDir, 'pomstalka.wasm'))) fail('no web build in ' + webDir);
    const points = references();
    const {url, origin} = await serve();
    const browser = await launch();
    await steps(browser, url);
    await scaled(browser, url);
    await beach(browser, url, points);
    // The phones each in a browser of their own, served anew, as the cases
    // below: what the pages before leave behind does not reach them.
    for (const phone of [{what: 'a phone upright (390x844)', size: phones.upright, onStreet: phoneAids},
                         {what: 'a phone lying (844x390)', size: phones.lying}])
      await beach(await launch(), (await serve()).url, points, phone);
    await serving(origin);
    // Each in a browser of its own: what the network, the workers and the
    // locks of one leave behind does not reach the next.
    await loading(await launch(), url);
    await offline(await launch());
    await twoTabs(await launch(), url);
    console.log(`text differences at worst: mean ${worst.meanDiff.toFixed(1)} of 255, ` +
                `${(100 * worst.farShare).toFixed(1)} % of the text pixels far off`);
    if (!process.env.E2E_KEEP) fs.rmSync(out, {recursive: true, force: true});
    console.log(`${passed} passed, 0 failed`);
    process.exitCode = 0;
  } catch (e) {
    console.log('FAILED: ' + (e instanceof Failure ? e.message : e.stack));
    for (const p of pages) for (const line of p.log) console.log('  page: ' + line);
    console.log('Pictures kept in ' + out + ' (ref/ pomstalka-script, real/ the canvas)');
    console.log(`${passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    for (const {browser, profile} of browsers) {
      await browser.close().catch(() => {});
      fs.rmSync(profile, {recursive: true, force: true});
    }
    for (const s of servers) s.kill();
  }
})();
