// The web build in headless Chromium: the page as a player meets it, through the program's own reports.
//   node --test tests/web/BrowserTest.mjs   (site: build/web/site, or WATERBLOOM_WEB_SITE)
// WATERBLOOM_WEB_PHONE_SHOT=FILE also writes the phone-sized picture of the first stage there.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { describeScreen, framesRun, launchBrowser, openGame, openPage, setPageHidden, waitForScreen } from './support/Game.mjs';
import { decodePng, distance, pixelAt, shadedDistance } from './support/Pixels.mjs';
import { startSite } from './support/Site.mjs';

const SITE = process.env.WATERBLOOM_WEB_SITE || join(dirname(fileURLToPath(import.meta.url)), '../../build/web/site');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOTS = 7;

let site;
let browser;

before(async () => {
  site = await startSite(SITE);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// A page on fresh storage, closed with its context after the test.
async function freshPage(t, options = {}) {
  const context = await browser.newContext(options);
  t.after(() => context.close());
  return openPage(context);
}

// Once the water has opened the flowers next to the source.
const someFlowerOpen = (report) => report.flowers.some((flower) => flower.open && flower.press);
// From the water's arrival until every heart and its mark have grown in.
const BLOOM_MILLISECONDS = 2000;

// The canvas as the player sees it, and how screen points map onto its pixels.
async function canvasPicture(page, report) {
  const image = await decodePng(page, await page.locator('#canvas').screenshot());
  const scale = image.width / report.screen[0];
  return { image, at: (point) => pixelAt(image, point[0] * scale, point[1] * scale) };
}

// Each flower on the board shows its colour somewhere in its patch.
function assertFlowersInTheirColours(report, at) {
  const shown = report.flowers.filter((flower) => flower.patch && !flower.inTray);
  assert.ok(shown.length >= 3, 'flowers show on the board');
  for (const flower of shown) {
    const [low, high] = flower.patch;
    let closest = Infinity;
    for (let y = Math.min(low[1], high[1]); y <= Math.max(low[1], high[1]); y += 1)
      for (let x = Math.min(low[0], high[0]); x <= Math.max(low[0], high[0]); x += 1)
        closest = Math.min(closest, shadedDistance(at([x, y]), flower.color));
    assert.ok(closest < 0.1, `flower ${flower.id} shows its colour (nearest ${closest.toFixed(3)})`);
  }
}

const smoothsEdges = (page) => page.evaluate(() => Module._waterbloom_smooths_edges() === 1);
const PASS_OFF_LINE = /anti-alias pass, under 60 a second: the pass is off/;

describe('the page', () => {
  test('loads with no console error and draws the first stage: each flower in its colour, the seven slots', async (t) => {
    const page = await freshPage(t, PHONE);
    await openGame(page, site.url);
    const report = await waitForScreen(page, someFlowerOpen);
    assert.equal(report.level, 1);
    assert.equal(report.stage, 1);
    await page.waitForTimeout(BLOOM_MILLISECONDS);
    if (process.env.WATERBLOOM_WEB_PHONE_SHOT)
      await page.screenshot({ path: process.env.WATERBLOOM_WEB_PHONE_SHOT });

    const { image, at } = await canvasPicture(page, report);
    assert.equal(image.width, PHONE.viewport.width * PHONE.deviceScaleFactor, 'drawn at the device pixel ratio');
    assertFlowersInTheirColours(report, at);

    assert.equal(report.slots.length, SLOTS);
    const background = pixelAt(image, 0, image.height - 1);
    for (const slot of report.slots) {
      assert.ok(slot.center && slot.shelf, `slot ${slot.index} is on screen`);
      assert.ok(distance(at(slot.center), at(slot.shelf)) > 0.08, `slot ${slot.index} stands out of the shelf`);
      assert.ok(distance(at(slot.shelf), background) > 0.08, `the shelf shows behind slot ${slot.index}`);
    }
    assert.deepEqual(page.errors, []);
  });

  test('?aa=off draws the first stage without the anti-alias pass', async (t) => {
    const page = await freshPage(t);
    await openGame(page, site.url + '?aa=off');
    const report = await waitForScreen(page, someFlowerOpen);
    await page.waitForTimeout(BLOOM_MILLISECONDS);
    assert.equal(await smoothsEdges(page), false);
    assertFlowersInTheirColours(report, (await canvasPicture(page, report)).at);
    assert.deepEqual(page.errors, []);
  });

  test('frames that miss 60 a second turn the anti-alias pass off once, with a line saying so', async (t) => {
    const page = await freshPage(t);
    await openGame(page, site.url);
    assert.equal(await smoothsEdges(page), true, 'on at the start');
    // However fast this machine draws, each frame now takes longer than two display frames.
    await page.evaluate(() => {
      Module.preMainLoop = () => {
        const end = performance.now() + 20;
        while (performance.now() < end);
      };
    });
    // The pointer keeps the board from resting, which would stop the drawing the page watches.
    const deadline = Date.now() + 20000;
    while (!page.lines.some((line) => PASS_OFF_LINE.test(line))) {
      assert.ok(Date.now() < deadline, `no line said the pass went off; the last: ${page.lines.slice(-3).join(' | ')}`);
      await page.mouse.move(20 + Math.random() * 40, 300);
      await page.waitForTimeout(200);
    }
    assert.equal(await smoothsEdges(page), false);
    // Fast frames again bring no second change.
    await page.evaluate(() => { Module.preMainLoop = null; });
    const framesAtOff = await framesRun(page);
    await page.waitForFunction((count) => Module._waterbloom_frames_run() > count + 30, framesAtOff);
    assert.equal(page.lines.filter((line) => PASS_OFF_LINE.test(line)).length, 1);
    assert.equal(await smoothsEdges(page), false);
    assert.deepEqual(page.errors, []);
  });

  test('a touch on an open flower sends it to the tray', async (t) => {
    const page = await freshPage(t, PHONE);
    await openGame(page, site.url);
    const report = await waitForScreen(page, someFlowerOpen);
    const flower = report.flowers.find((candidate) => candidate.open && candidate.press);
    const box = await page.locator('#canvas').boundingBox();
    const scale = box.width / report.screen[0];
    await page.touchscreen.tap(box.x + flower.press[0] * scale, box.y + flower.press[1] * scale);
    const later = await waitForScreen(page, (next) => next.flowers.some((f) => f.id === flower.id && f.inTray));
    assert.equal(later.slots.filter((slot) => slot.filled).length, 1);
    assert.deepEqual(page.errors, []);
  });

  test('a hidden page runs no frames, and runs again when shown', async (t) => {
    const page = await freshPage(t);
    await openGame(page, site.url, 10);
    await setPageHidden(page, true);
    const hiddenAt = await framesRun(page);
    await page.waitForTimeout(500);
    assert.equal(await framesRun(page), hiddenAt);
    await setPageHidden(page, false);
    await page.waitForFunction((count) => Module._waterbloom_frames_run() > count + 5, hiddenAt);
    assert.deepEqual(page.errors, []);
  });

  test('the sound waits for the first touch, then plays', async (t) => {
    const page = await freshPage(t, PHONE);
    // Anything the driver runs in the page counts as a gesture, so the page itself reports its sound.
    await page.addInitScript(() => {
      const Original = window.AudioContext;
      window.AudioContext = function (...settings) {
        const context = new Original(...settings);
        console.log('sound: ' + context.state);
        context.addEventListener('statechange', () => console.log('sound: ' + context.state));
        return context;
      };
    });
    await page.goto(site.url);
    await waitForLine(page, /^sound: suspended$/, 20000);
    await page.waitForTimeout(1000);
    assert.ok(!page.lines.includes('sound: running'), 'no sound before a gesture');
    // On the tray, from the viewport's size: even reading the page's layout would count as a gesture.
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height * 0.9);
    await waitForLine(page, /^sound: running$/, 5000);
    assert.deepEqual(page.errors, []);
  });

  test('once loaded it plays offline', async (t) => {
    const page = await freshPage(t);
    await openGame(page, site.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.context().setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._waterbloom_frames_run() > 5);
    assert.equal((await waitForScreen(page, someFlowerOpen)).slots.length, SLOTS);
    assert.deepEqual(page.errors, []);
  });

  test('?autoplay=3&seed=1 wins three levels, and a reload keeps the level reached', async (t) => {
    const page = await freshPage(t);
    await openGame(page, site.url + '?autoplay=3&seed=1');
    const summary = await waitForLine(page, /^autoplay: won \d+ of 3 levels/, 180000);
    assert.match(summary, /^autoplay: won 3 of 3 levels/);
    assert.ok(page.lines.some((line) => /^level 1 stage 1: won/.test(line)), 'a line per stage');
    // The storage is written back within a second of the last change.
    await page.waitForTimeout(1500);
    await openGame(page, site.url);
    assert.equal((await describeScreen(page)).level, 4);
    assert.deepEqual(page.errors, []);
  });
});

async function waitForLine(page, pattern, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.lines.find((text) => pattern.test(text));
    if (line)
      return line;
    if (Date.now() > deadline)
      throw new Error(`no console line matched ${pattern}; the last: ${page.lines.slice(-5).join(' | ')}`);
    await page.waitForTimeout(100);
  }
}
