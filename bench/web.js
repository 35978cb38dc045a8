// bench/web.sh: the page in headless Chromium. Prints "first-frame MS" for
// each of RUNS cold loads (navigation start to the first frame shown, each
// in a browser context of its own), "first-frame-slow MS" for as many on a
// network throttled to 4 Mbit/s with 80 ms latency, "click MS" for each
// click on the street (the press to the next frame the page shows), then
// "tap MS" for as many taps of a finger (its lifting, when a tap clicks, to
// the next frame).
// usage: node web.js URL RUNS CLICKS
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));
const [url, runs, clicks] = [process.argv[2], +process.argv[3], +process.argv[4]];
const sleep = ms => new Promise(r => setTimeout(r, ms));

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pomstalka-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile]});
  try {
    let page;
    for (const slow of [true, false])
      for (let i = 0; i < runs; i++) {
        const context = await browser.createBrowserContext();
        page = await context.newPage();
        await page.setViewport({width: 800, height: 600});
        if (slow) {
          const cdp = await page.createCDPSession();
          await cdp.send('Network.enable');
          await cdp.send('Network.emulateNetworkConditions',
                         {offline: false, latency: 80, downloadThroughput: 500000, uploadThroughput: 500000});
        }
        await page.goto(url, {waitUntil: 'domcontentloaded'});
        await page.waitForFunction(() => typeof Pom !== 'undefined' && Pom.frames.length > 0, {timeout: 30000});
        const t = (await page.evaluate(() => Pom.frames[0].t)).toFixed(1);
        console.log((slow ? 'first-frame-slow ' : 'first-frame ') + t);
        if (slow || i + 1 < runs) await context.close();
      }
    // To the street: the title, the name, "Přeskočit intro", the box's OK.
    for (const [x, y] of [[400, 300], [200, 450], [732, 208]]) {
      await page.mouse.click(x, y);
      await sleep(600);
    }
    await page.keyboard.press('Enter');
    await sleep(500);
    await page.evaluate(() => document.getElementById('game').addEventListener('pointerdown', e => {
      window.pressedAt = e.timeStamp;
    }));
    // Clicks alternately on the tags and on the tramp, each of which changes
    // the narration.
    for (let i = 0; i < clicks; i++) {
      const [x, y] = i % 2 ? [300, 300] : [600, 100];
      await page.mouse.move(x, y);
      await sleep(50);
      await page.mouse.click(x, y);
      const ms = await page.evaluate(async () => {
        for (;;) {
          const f = Pom.frames.find(f => f.t > window.pressedAt);
          if (f) return f.t - window.pressedAt;
          await new Promise(r => setTimeout(r, 1));
        }
      });
      console.log('click ' + ms.toFixed(2));
      await sleep(550);  // not a double click
    }
    // The same by touch (the DevTools protocol's touches).
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    await sleep(300);
    await page.evaluate(() => document.getElementById('game').addEventListener('pointerup', e => {
      window.liftedAt = e.timeStamp;
    }));
    const r = await page.evaluate(() => {
      const b = document.getElementById('game').getBoundingClientRect();
      return {x: b.left, y: b.top, k: b.width / 800};
    });
    for (let i = 0; i < clicks; i++) {
      const [x, y] = i % 2 ? [300, 300] : [600, 100];
      const point = {x: r.x + (x + 0.5) * r.k, y: r.y + (y + 0.5) * r.k};
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      const ms = await page.evaluate(async () => {
        for (;;) {
          const f = Pom.frames.find(f => f.t > window.liftedAt);
          if (f) return f.t - window.liftedAt;
          await new Promise(r => setTimeout(r, 1));
        }
      });
      console.log('tap ' + ms.toFixed(2));
      await sleep(550);  // not a double tap
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
})();
